// Rectangles against their anchors, canvases against the screen, and the automatic layouts.

#include "platform/scene/transform.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/ui_text.h"

#include "platform/text/fonts.h"
#include "ui_fixture.h"

using namespace Platform;

namespace {

class Layout : public Testing::UiTest {};

TEST_F(Layout, AnchorsPivotAndSizePlaceARectangleInItsParent) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect expected; ///< in the parent's units, from its bottom left
    };
    // The parent is 200 × 100 with its bottom left at the canvas's.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20}, {80, 40, 40, 20}},
        {"pivot at a corner", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {40, 20}, {100, 50, 40, 20}},
        {"moved from the anchor", {0, 1}, {0, 1}, {0, 1}, {10, -5}, {40, 20}, {10, 75, 40, 20}},
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 200, 100}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {5, 0}, {-20, -10}, {15, 5, 180, 90}},
        {"stretched across only", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, {0, 70, 200, 30}},
        {"pivot outside", {0, 0}, {0, 0}, {2, 0}, {100, 0}, {10, 10}, {80, 0, 10, 10}},
    };
    SceneObject& canvas = MakeCanvas();
    RectTransform& parent = MakeRect(canvas, "Parent", {0, 0, 200, 100});
    // The canvas is 400 × 800 with its pivot at the centre; the parent's bottom left is the screen's.
    parent.anchorMin = parent.anchorMax = {0.0f, 0.0f};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        RectTransform& rect = MakeRect(parent.Owner(), each.name, {});
        rect.anchorMin = each.anchorMin;
        rect.anchorMax = each.anchorMax;
        rect.pivot = each.pivot;
        rect.anchoredPosition = each.anchoredPosition;
        rect.sizeDelta = each.sizeDelta;
        Rect placed = rect.CanvasRect();
        Rect expected = each.expected;
        expected.x -= 200.0f;
        expected.y -= 400.0f;
        EXPECT_NEAR(placed.x, expected.x, 1e-4f);
        EXPECT_NEAR(placed.y, expected.y, 1e-4f);
        EXPECT_NEAR(placed.width, expected.width, 1e-4f);
        EXPECT_NEAR(placed.height, expected.height, 1e-4f);
        // On an overlay canvas at scale 1, canvas units are screen pixels.
        Vector2 inside = each.expected.center();
        EXPECT_TRUE(rect.ContainsScreenPoint(inside));
        EXPECT_FALSE(rect.ContainsScreenPoint(each.expected.max() + Vector2{1.0f, 1.0f}));
    }
}

TEST_F(Layout, ScalerModesAgainstAReferenceSize) {
    struct Case {
        const char* name;
        ScaleMode mode;
        ScreenMatchMode match;
        float matchWidthOrHeight;
        Vector2 screen;
        float expected;
    };
    const Case cases[] = {
        {"constant", ScaleMode::ConstantPixelSize, ScreenMatchMode::Expand, 0, {1000, 500}, 2.0f},
        {"match width",
         ScaleMode::ScaleWithScreenSize,
         ScreenMatchMode::MatchWidthOrHeight,
         0,
         {800, 2400},
         2.0f},
        {"match height",
         ScaleMode::ScaleWithScreenSize,
         ScreenMatchMode::MatchWidthOrHeight,
         1,
         {800, 2400},
         3.0f},
        // Halfway on a log scale: the geometric mean of 2 and 8.
        {"match halfway",
         ScaleMode::ScaleWithScreenSize,
         ScreenMatchMode::MatchWidthOrHeight,
         0.5f,
         {800, 6400},
         4.0f},
        {"expand", ScaleMode::ScaleWithScreenSize, ScreenMatchMode::Expand, 0, {800, 2400}, 2.0f},
        {"shrink", ScaleMode::ScaleWithScreenSize, ScreenMatchMode::Shrink, 0, {800, 2400}, 3.0f},
        {"no screen", ScaleMode::ScaleWithScreenSize, ScreenMatchMode::Shrink, 0, {0, 0}, 1.0f},
    };
    SceneObject& canvas = MakeCanvas();
    auto& scaler = canvas.AddComponent<CanvasScaler>();
    scaler.scaleFactor = 2.0f;
    scaler.referenceResolution = {400.0f, 800.0f};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        scaler.uiScaleMode = each.mode;
        scaler.screenMatchMode = each.match;
        scaler.matchWidthOrHeight = each.matchWidthOrHeight;
        EXPECT_NEAR(scaler.ScaleFor(each.screen), each.expected, 1e-4f);
    }
}

TEST_F(Layout, TheCanvasFollowsTheScreenAndAReferenceSizeThatChanges) {
    SceneObject& canvas = MakeCanvas();
    auto& scaler = canvas.AddComponent<CanvasScaler>();
    scaler.uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {200.0f, 400.0f};
    RectTransform& corner = MakeRect(canvas, "Corner", {});
    corner.anchorMin = corner.anchorMax = {1.0f, 1.0f};
    corner.pivot = {1.0f, 1.0f};
    corner.sizeDelta = {50.0f, 50.0f};
    fixture.Step();
    EXPECT_EQ(canvas.GetComponent<Canvas>()->Size(), Vector2(200.0f, 400.0f));
    // 50 units at twice the reference's size: the top-right 100 pixels of the screen.
    EXPECT_TRUE(corner.ContainsScreenPoint({310.0f, 710.0f}));
    EXPECT_FALSE(corner.ContainsScreenPoint({290.0f, 690.0f}));
    EXPECT_NEAR(corner.GetTransform().Position().x, 400.0f, 1e-3f);

    scaler.referenceResolution = {400.0f, 800.0f};
    UiService::Get().SetScreenSize({800.0f, 1600.0f});
    fixture.Step();
    EXPECT_EQ(canvas.GetComponent<Canvas>()->Size(), Vector2(400.0f, 800.0f));
    EXPECT_TRUE(corner.ContainsScreenPoint({710.0f, 1510.0f}));
    EXPECT_NEAR(corner.GetTransform().Position().y, 1600.0f, 1e-3f);
}

// A game that shows its picture in part of the screen lays its canvases out there: scaled for that part,
// standing in it, and taking hits there; a part reaching past the screen is cut to it, and none is the whole.
TEST_F(Layout, TheCanvasKeepsToTheAreaTheGameGivesIt) {
    SceneObject& canvas = MakeCanvas();
    auto& scaler = canvas.AddComponent<CanvasScaler>();
    scaler.uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler.screenMatchMode = ScreenMatchMode::Expand;
    scaler.referenceResolution = {200.0f, 400.0f};
    RectTransform& corner = MakeRect(canvas, "Corner", {});
    corner.anchorMin = corner.anchorMax = {1.0f, 1.0f};
    corner.pivot = {1.0f, 1.0f};
    corner.sizeDelta = {50.0f, 50.0f};
    UiService::Get().SetScreenSize({600.0f, 800.0f});
    // Over the whole of a screen wider than the reference, the canvas grows across it.
    fixture.Step();
    EXPECT_EQ(canvas.GetComponent<Canvas>()->Size(), Vector2(300.0f, 400.0f));
    EXPECT_TRUE(corner.ContainsScreenPoint({590.0f, 790.0f}));

    // A column of the reference's shape in the middle: the canvas is the reference, inside it.
    UiService::Get().canvasArea = [](Vector2) {
        return Rect{100.0f, 0.0f, 400.0f, 800.0f};
    };
    fixture.Step();
    EXPECT_EQ(canvas.GetComponent<Canvas>()->Size(), Vector2(200.0f, 400.0f));
    EXPECT_NEAR(canvas.GetComponent<Canvas>()->ScaleFactor(), 2.0f, 1e-4f);
    EXPECT_TRUE(corner.ContainsScreenPoint({490.0f, 790.0f}));
    EXPECT_FALSE(corner.ContainsScreenPoint({590.0f, 790.0f})) << "nothing stands beside the column";
    EXPECT_NEAR(corner.GetTransform().Position().x, 500.0f, 1e-3f);

    // Past the screen's edge the area is cut to it; an empty one gives the whole screen back.
    UiService::Get().canvasArea = [](Vector2) {
        return Rect{400.0f, 0.0f, 400.0f, 800.0f};
    };
    EXPECT_EQ(UiService::Get().CanvasArea(), (Rect{400.0f, 0.0f, 200.0f, 800.0f}));
    UiService::Get().canvasArea = [](Vector2) {
        return Rect{};
    };
    EXPECT_EQ(UiService::Get().CanvasArea(), (Rect{0.0f, 0.0f, 600.0f, 800.0f}));
    UiService::Get().canvasArea = nullptr;
}

TEST_F(Layout, LayoutIsValidStraightAfterActivationAndHitsWorkWhileInactive) {
    SceneObject& canvas = MakeCanvas();
    SceneObject& holder = SceneObject::Create("Menu");
    holder.SetParent(&canvas, false);
    holder.AddComponent<RectTransform>().Stretch();
    holder.SetActive(false);
    RectTransform& button = MakeRect(holder, "Button", {20, 30, 100, 40});
    EXPECT_TRUE(button.ContainsScreenPoint({25.0f, 35.0f}));
    EXPECT_FALSE(button.ContainsScreenPoint({15.0f, 35.0f}));

    holder.SetActive(true);
    // The canvas's centre is the origin of its units; the button's pivot is its bottom left.
    Vector3 local = button.GetTransform().LocalPosition();
    EXPECT_FLOAT_EQ(local.x, 20.0f - 200.0f);
    EXPECT_FLOAT_EQ(local.y, 30.0f - 400.0f);
    EXPECT_NEAR(button.GetTransform().Position().x, 20.0f, 1e-3f);
}

TEST_F(Layout, TurnedAndScaledRectanglesHitWhereTheyAreDrawn) {
    SceneObject& canvas = MakeCanvas();
    RectTransform& rect = MakeRect(canvas, "Turned", {200, 400, 100, 10});
    rect.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    rect.GetTransform().SetLocalScale({2.0f, 1.0f, 1.0f});
    // Turned a quarter about its bottom-left pivot and twice as long: it now runs 200 pixels up from there.
    EXPECT_TRUE(rect.ContainsScreenPoint({195.0f, 590.0f}));
    EXPECT_FALSE(rect.ContainsScreenPoint({250.0f, 405.0f}));
}

TEST_F(Layout, AVerticalStackPlacesItsChildrenAndAFitterSizesItToThem) {
    SceneObject& canvas = MakeCanvas();
    RectTransform& list = MakeRect(canvas, "List", {0, 0, 200, 10});
    list.anchorMin = list.anchorMax = {0.0f, 1.0f};
    list.pivot = {0.0f, 1.0f};
    list.anchoredPosition = {0.0f, 0.0f};
    auto& group = list.Owner().AddComponent<VerticalLayoutGroup>();
    group.padding = {10, 10, 5, 7};
    group.spacing = 4.0f;
    list.Owner().AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
    RectTransform& first = MakeRect(list.Owner(), "First", {0, 0, 50, 30});
    RectTransform& hidden = MakeRect(list.Owner(), "Hidden", {0, 0, 50, 99});
    hidden.Owner().SetActive(false);
    RectTransform& second = MakeRect(list.Owner(), "Second", {0, 0, 50, 20});
    fixture.Step();

    EXPECT_FLOAT_EQ(list.GetRect().height, 5.0f + 30.0f + 4.0f + 20.0f + 7.0f);
    // Top of the screen is 800; children are as wide as the list less its padding.
    EXPECT_EQ(first.CanvasRect(), (Rect{10.0f - 200.0f, 400.0f - 35.0f, 180.0f, 30.0f}));
    EXPECT_EQ(second.CanvasRect(), (Rect{10.0f - 200.0f, 400.0f - 59.0f, 180.0f, 20.0f}));
}

TEST_F(Layout, ATextSizesItsRectangleAndAStackMakesRoomForIt) {
    UiService::Get().defaultFont = Testing::RegularFont();
    SceneObject& canvas = MakeCanvas();
    RectTransform& list = MakeRect(canvas, "List", {0, 0, 120, 10});
    auto& group = list.Owner().AddComponent<VerticalLayoutGroup>();
    group.childControlHeight = true;
    list.Owner().AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
    auto& line = MakeRect(list.Owner(), "Line", {}).Owner().AddComponent<UiText>();
    line.text = "短い";
    line.fontSize = 20;
    auto& paragraph = MakeRect(list.Owner(), "Paragraph", {}).Owner().AddComponent<UiText>();
    paragraph.text = "A longer line of English that has to wrap at least once in the box.";
    paragraph.fontSize = 20;
    fixture.Step();

    float lineHeight = line.GetRectTransform()->GetRect().height;
    float paragraphHeight = paragraph.GetRectTransform()->GetRect().height;
    EXPECT_GT(lineHeight, 15.0f);
    EXPECT_GT(paragraphHeight, lineHeight * 1.5f);
    EXPECT_FLOAT_EQ(list.GetRect().height, lineHeight + paragraphHeight);

    auto& label = MakeRect(canvas, "Label", {}).Owner().AddComponent<UiText>();
    label.text = "OK";
    label.wrap = false;
    label.fitRectangle = true;
    fixture.Step();
    EXPECT_EQ(label.GetRectTransform()->GetRect().size(), label.PreferredSize());
    EXPECT_GT(label.PreferredSize().x, 0.0f);
}

TEST_F(Layout, ATextIsLaidOutAgainWhenItsWordsStyleOrBoxChange) {
    UiService::Get().defaultFont = Testing::RegularFont();
    SceneObject& canvas = MakeCanvas();
    auto& label = MakeRect(canvas, "Label", {0, 0, 200, 40}).Owner().AddComponent<UiText>();
    label.text = "ab";
    auto glyphs = [&] {
        return UiService::Get().BuildCanvas(*canvas.GetComponent<Canvas>());
    };
    ASSERT_EQ(glyphs().size(), 2u);
    label.text = "abc";
    EXPECT_EQ(glyphs().size(), 3u);
    label.color = {1, 0, 0, 1};
    EXPECT_EQ(glyphs().front().quad.color, label.color);
    float before = glyphs().front().quad.rect.x;
    label.alignment = TextAnchor::UpperRight;
    EXPECT_GT(glyphs().front().quad.rect.x, before + 100.0f);
    label.visibleCharacters = 1;
    EXPECT_EQ(glyphs().size(), 1u);
    label.GetRectTransform()->sizeDelta.x = 400.0f;
    EXPECT_GT(glyphs().front().quad.rect.x, before + 300.0f);
}

} // namespace
