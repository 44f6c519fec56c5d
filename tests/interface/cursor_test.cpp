/*
 * Drives the cursor through its selection, its drawing and the limits on its position. The
 * selection is one integer: 0 and up index the icon list, -1 means walking and -2 means an
 * inventory item is in hand. The fixture fills the icon list before a test body runs, and a
 * derived fixture adds an active door to show which use button a selection leads to. The later
 * tests draw the cursor as GUI quads or through a canvas copy, let a click marker shrink away, and
 * hold the pointer within a menu's rectangle.
 */
#include "interface/cursor/canvas_ui_cursor.h"
#include "interface/cursor/click_marker.h"
#include "interface/hotspots/hotspot.h"
#include "interface/menus/menu.h"
#include "interface_fixture.h"
#include "platform/gui/gui_pass.h"
#include "platform/render/image.h"
#include "platform/render/render_assets.h"
#include "platform/scene/instantiate.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "world/cameras/main_camera.h"

#include <vector>

namespace {

class CursorTest : public Testing::InterfaceFixture {
protected:
    // Index 1 (ID 11) is kept out of cycling, so going forwards the tests see 0, 2, 3 and then -1.
    // The icons go into the list as copies, which is why dontCycle is set on the stored entry and
    // not on the loop's local icon.
    CursorTest() {
        settings.interactionMethod = Tovel::Tovel_InteractionMethod::ChooseInteractionThenHotspot;
        // IDs differ from indices, so a mix-up of the two shows.
        for (int id : {10, 11, 12, 13}) {
            Tovel::CursorIcon icon;
            icon.id = id;
            icon.label = "Icon " + std::to_string(id);
            cursors.cursorIcons.push_back(icon);
        }
        cursors.cursorIcons[1].dontCycle = true;
        Tovel::EventManager::OnChangeCursorMode->Subscribe([this](int value) { changes.push_back(value); });
    }

    // The value carried by each OnChangeCursorMode event, in order, so that a repeated call that
    // raises nothing can be told from a real change.
    std::vector<int> changes;
};

TEST_F(CursorTest, CyclingStepsOverIconsThatDoNotCycle) {
    struct Case {
        int from;
        bool forwards;
        int to;
    };
    // Each case sets its own start, so none depends on the one before. Forwards from 0, index 1 is
    // passed over and 2 is chosen; forwards from 3 no icon is left, so the result is -1. Going
    // back from -1 wraps to the last icon, 3.
    const Case cases[] = {{0, true, 2}, {3, true, -1}, {2, false, 0}, {-1, false, 3}, {0, false, -1}};
    for (const Case& c : cases) {
        cursor->SetSelectedCursor(c.from);
        if (c.forwards) {
            cursor->CycleCursors();
        } else {
            cursor->CycleCursorsBack();
        }
        EXPECT_EQ(cursor->GetSelectedCursor(), c.to) << "from " << c.from;
    }
}

TEST_F(CursorTest, CyclingPastTheIconsTakesUpTheLastItemAgain) {
    auto tape = std::make_shared<Tovel::InvItem>();
    tape->id = 5;
    tape->label = "Tape";
    inventory.items.push_back(tape);
    auto* carried = Tovel::KickStarter::runtimeInventory();
    // The third argument puts the tape straight into the hand, which gives the cycle an item to
    // come back to after an icon has replaced it.
    carried->Add(5, 1, true);
    cursor->SetSelectedCursor(3);
    EXPECT_EQ(carried->SelectedInstance(), nullptr) << "choosing an icon puts the item down";
    cursor->CycleCursors();
    EXPECT_EQ(cursor->GetSelectedCursor(), -2) << "past the last icon, the item again";
    EXPECT_EQ(carried->SelectedItem(), tape.get());
    // Choosing -1 puts the tape down again, so the step back has to take it up anew and not just
    // find it still selected.
    cursor->SetSelectedCursor(-1);
    cursor->CycleCursorsBack();
    EXPECT_EQ(cursor->GetSelectedCursor(), -2) << "back from walking, the item again";
    // With item cursors left out of the cycle, the same step back from -1 skips -2 and lands on
    // the last icon, 3.
    settings.cycleInventoryCursors = false;
    cursor->SetSelectedCursor(-1);
    cursor->CycleCursorsBack();
    EXPECT_EQ(cursor->GetSelectedCursor(), 3);
}

TEST_F(CursorTest, SelectionIsAnIndexAndNamesItsIconsID) {
    cursor->ShowCycleCursor(12);
    EXPECT_EQ(cursor->GetSelectedCursor(), 2);
    EXPECT_EQ(cursor->GetSelectedCursorID(), 12);
    // ShowCycleCursor(12) has already chosen index 2, so choosing 2 again must raise nothing:
    // changes holds a single 2, the index and not the ID.
    cursor->SetSelectedCursor(2);
    EXPECT_EQ(changes, (std::vector<int>{2}));
    // An index past the four icons is accepted as a selection but has no icon, so its ID reads -1.
    cursor->SetSelectedCursor(9);
    EXPECT_EQ(cursor->GetSelectedCursorID(), -1);
    cursor->SetCursorFromID(13);
    EXPECT_EQ(cursor->GetSelectedCursor(), 3);
}

TEST_F(CursorTest, ManualCursorIDNeedsTheCustomScriptMethod) {
    // The expected warning is registered before the call that logs it. The refused call must also
    // leave the manual ID at -1; the same call succeeds once the method is CustomScript.
    game.log.Expect(Platform::LogLevel::Warning, "The cursor ID can only be set manually");
    cursor->SetSelectedCursorID(3);
    EXPECT_EQ(cursor->ManualCursorID(), -1);
    settings.interactionMethod = Tovel::Tovel_InteractionMethod::CustomScript;
    cursor->SetSelectedCursorID(3);
    EXPECT_EQ(cursor->ManualCursorID(), 3);
}

TEST_F(CursorTest, HotspotLabelTakesTheChosenIconsLabelAndLowerCasesTheName) {
    auto& object = Platform::SceneObject::Create("Door");
    auto& door = object.AddComponent<Tovel::Hotspot>();
    door.canBeLowerCase = true;
    cursors.addHotspotPrefix = true;
    cursors.cursorIcons[2].label = "Open";
    // The prefix setting is on, but with no icon chosen the name stands alone and keeps its
    // capital. Only behind a prefix is it lower-cased, giving "Open door"; index 7 has no icon and
    // so gives no prefix.
    EXPECT_EQ(door.GetFullLabel(0), "Door");
    cursor->SetSelectedCursor(2);
    EXPECT_EQ(door.GetFullLabel(0), "Open door");
    cursor->SetSelectedCursor(7);
    EXPECT_EQ(door.GetFullLabel(0), "Door");
}

TEST(CursorManagerIcons, UnknownIDsGiveNoLabelAndTheFirstIndex) {
    Tovel::CursorManager manager;
    Tovel::CursorIcon icon;
    icon.id = 5;
    icon.label = "Look at";
    manager.cursorIcons.push_back(icon);
    EXPECT_EQ(manager.GetIntFromID(5), 0);
    // An unknown ID gives 0, the same answer as for the icon really at index 0. A caller that must
    // tell the two apart has to use GetCursorIconFromID, which gives null for 6.
    EXPECT_EQ(manager.GetIntFromID(6), 0);
    EXPECT_EQ(manager.GetCursorIconFromID(6), nullptr);
    EXPECT_EQ(manager.cursorIcons[0].GetButtonName(), "Icon_Lookat");
    std::vector<int> taken{0, 1, 3};
    // A new icon takes the lowest ID not in the list: with 0, 1 and 3 taken it gets 2, not 4.
    EXPECT_EQ(Tovel::CursorIcon(taken).id, 2);
}

} // namespace

namespace {

// Puts a door with uses for icons 10 and 12 under the cursor. Detection is by script, so the door
// is made active by a direct call and needs neither a layer nor a place on the screen.
class ChooseIconThenHotspotTest : public CursorTest {
protected:
    ChooseIconThenHotspotTest() {
        settings.hotspotDetection = Tovel::HotspotDetection::CustomScript;
        auto& object = Platform::SceneObject::Create("Door");
        door = &object.AddComponent<Tovel::Hotspot>();
        door->provideUseInteraction = true;
        for (int icon : {10, 12}) {
            Tovel::Button use;
            use.iconID = icon;
            door->useButtons.push_back(use);
        }
        Tovel::EventManager::OnHotspotInteract->Subscribe(
            [this](Tovel::Hotspot*, Tovel::Button* button) { used.push_back(button ? button->iconID : -9); });
        interaction->SetActiveHotspot(door);
    }

    // Sets the mouse state by hand and runs the interaction step directly, without a frame in
    // between that could read the input afresh.
    void Click() {
        input->mouseState = Tovel::MouseState::SingleClick;
        interaction->HandleInteraction();
    }

    Tovel::Hotspot* door = nullptr;
    std::vector<int> used;
};

TEST_F(ChooseIconThenHotspotTest, AClickUsesTheButtonOfTheChosenIcon) {
    cursor->SetSelectedCursor(2);
    Click();
    // Index 2 holds ID 12, so the second button is used. Had the index been compared with the
    // button's iconID, nothing would have matched.
    EXPECT_EQ(used, (std::vector<int>{12}));
}

TEST_F(ChooseIconThenHotspotTest, ASelectionPastTheIconsOrInWalkModeUsesNothing) {
    cursor->SetSelectedCursor(7);
    Click();
    cursor->ResetSelectedCursor();
    Click();
    EXPECT_TRUE(used.empty());
}

TEST_F(CursorTest, TheSoftwareCursorDrawsThePointerOrTheChosenIconAtThePointer) {
    auto pointer = Platform::TextureAsset::FromImage(Platform::Image(4, 4), "pointer");
    auto chosen = Platform::TextureAsset::FromImage(Platform::Image(4, 4), "use");
    cursors.allowMainCursor = true;
    cursors.pointerIcon.texture = pointer.get();
    cursors.cursorIcons[2].texture = chosen.get();
    // Updates the cursor first, since that settles which picture is drawn. The pass is cleared
    // before and after drawing, so the returned quads come from this one draw alone.
    auto drawn = [this]() {
        cursor->UpdateCursor();
        Platform::GuiPass::Get().Clear();
        cursor->DrawCursor();
        std::vector<Platform::GuiQuad> quads = Platform::GuiPass::Get().Ordered();
        Platform::GuiPass::Get().Clear();
        return quads;
    };
    std::vector<Platform::GuiQuad> quads = drawn();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].texture, pointer.get());
    // The width is worked out from the screen, not from the 4-pixel texture: 0.015 of 1280 is 19.2
    // pixels.
    EXPECT_NEAR(quads[0].rect.width, 0.015f * 1280.0f, 0.01f) << "a share of the screen's width";

    cursor->SetSelectedCursor(2);
    quads = drawn();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].texture, chosen.get());

    cursor->SetForceOffCursor(true);
    EXPECT_TRUE(drawn().empty());
}

TEST_F(CursorTest, UnderCanvasRenderingACopyOfTheCanvasCursorShowsTheIconAtThePointer) {
    auto pointer = Platform::TextureAsset::FromImage(Platform::Image(8, 6), "pointer");
    cursors.allowMainCursor = true;
    cursors.pointerIcon.texture = pointer.get();
    cursors.cursorRendering = Tovel::CursorRendering::CanvasUI;
    // The template is a detached object held by this pointer, so it has to outlive the cursor's
    // use of it. The object found in the scene further down is the copy, and the checks read the
    // copy's own image and rectangle.
    std::unique_ptr<Platform::SceneObject> canvasCursor = Platform::MakeTemplate("CanvasCursor");
    canvasCursor->AddComponent<Platform::RectTransform>();
    canvasCursor->AddComponent<Platform::Canvas>();
    auto& scaler = canvasCursor->AddComponent<Platform::CanvasScaler>();
    scaler.uiScaleMode = Platform::ScaleMode::ScaleWithScreenSize;
    scaler.screenMatchMode = Platform::ScreenMatchMode::Shrink;
    // On a 1280 x 720 screen the width ratio is 1280 / 2560 = 0.5 and the height ratio 720 / 720 =
    // 1. The two differ on purpose, so the scale shows which one was taken.
    scaler.referenceResolution = {2560.0f, 720.0f};
    auto& shown = canvasCursor->AddComponent<Tovel::CanvasUICursor>();
    Platform::SceneObject& picture =
        Platform::AdoptDetached(*canvasCursor, Platform::MakeTemplate("Picture"));
    shown.rectTransformToPosition = &picture.AddComponent<Platform::RectTransform>();
    shown.rawImageToControl = &picture.AddComponent<Platform::RawImage>();
    cursors.uiCursorTemplate = canvasCursor.get();

    input->SetSimulatedCursorPosition({740.0f, 300.0f});
    game.Step();
    Platform::SceneObject* made = game.runtime().Find("CanvasCursor");
    ASSERT_NE(made, nullptr) << "the cursor makes its canvas copy under its template's name";
    auto* copy = made->GetComponent<Tovel::CanvasUICursor>();
    EXPECT_FLOAT_EQ(copy->PixelScale(), 1.0f) << "shrink takes the larger of 0.5 and 1";
    cursor->UpdateCursor();
    Platform::RawImage* image = copy->rawImageToControl.Get();
    EXPECT_EQ(image->texture.Get(), pointer.get());
    EXPECT_TRUE(image->Enabled());
    Platform::RectTransform* rect = copy->rectTransformToPosition.Get();
    EXPECT_EQ(rect->sizeDelta, Platform::Vector2(8.0f, 6.0f));
    game.Step();
    // The pointer at (740, 300) less the screen's centre (640, 360) is (100, -60), which a pixel
    // scale of 1 leaves unchanged.
    EXPECT_EQ(rect->PivotInParent(), Platform::Vector2(100.0f, -60.0f)) << "the pointer from the centre";
    EXPECT_EQ(made->GetComponent<Platform::Canvas>()->sortingOrder, 100);

    cursor->SetForceOffCursor(true);
    cursor->UpdateCursor();
    EXPECT_FALSE(image->Enabled()) << "a hidden cursor hands over no picture";
}

} // namespace

namespace {

TEST_F(CursorTest, AClickMarkerShrinksAwayOverItsLife) {
    auto& mark = Platform::SceneObject::Create("Mark");
    mark.GetTransform().SetLocalScale(Platform::Vector3(2.0f));
    mark.AddComponent<Tovel::ClickMarker>().lifeTime = 1.0f;
    // The marker removes its own object, so the test watches it through a Ref, which reads as
    // empty after the object is gone.
    Platform::Ref<Platform::SceneObject> held = &mark;
    // Five steps of 0.1 reach 0.5 of the 1.0 second life, when the scale must lie strictly between
    // 0 and its starting 2. Eight more reach 1.3, safely past the end.
    game.Step(5, 0.1);
    float halfway = held->GetTransform().LocalScale().x;
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 2.0f);
    game.Step(8, 0.1);
    EXPECT_TRUE(held.Empty()) << "gone once its life is over";
}

} // namespace

namespace {

TEST_F(CursorTest, ThePointerIsKeptInsideTheMenuItIsLimitedTo) {
    settings.inputMethod = Tovel::InputMethod::MouseAndKeyboard;
    game.runtime().Find("Camera")->AddComponent<Tovel::MainCamera>();
    Platform::Vector2 pointer{1000.0f, 700.0f};
    // The delegate stands in for the mouse and captures the local by reference, so a new value is
    // picked up on the next step.
    input->InputMousePositionDelegate = [&pointer](bool) {
        return pointer;
    };
    Tovel::Menu menu;
    // A quarter of the screen's width and half its height, centred at a quarter across: 160 to 480 across,
    // 180 to 540 down from the top.
    menu.SetManualSize({0.25f, 0.5f});
    menu.SetCentre({0.25f, 0.5f});
    ASSERT_FLOAT_EQ(menu.GetRect().x, 160.0f);

    game.Step();
    EXPECT_EQ(input->GetMousePosition(), pointer) << "free without a limit";

    cursor->SetLimitCursorToMenu(&menu);
    struct Case {
        Platform::Vector2 raw;
        Platform::Vector2 limited;
    };
    // The first two cases leave the rectangle on both axes and are pulled to opposite corners,
    // (480, 540) and (160, 180). The third is already inside and must come through unchanged.
    for (Case c : {Case{{1000, 700}, {480, 540}}, Case{{10, 10}, {160, 180}}, Case{{300, 400}, {300, 400}}}) {
        pointer = c.raw;
        game.Step();
        EXPECT_EQ(input->GetMousePosition(), c.limited) << c.raw.x << "," << c.raw.y;
    }

    // Null lifts the limit, and does so before the local menu goes out of scope.
    cursor->SetLimitCursorToMenu(nullptr);
    pointer = {1000.0f, 700.0f};
    game.Step();
    EXPECT_EQ(input->GetMousePosition(), pointer);
}

} // namespace
