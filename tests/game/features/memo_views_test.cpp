/*
 * Checks the memo screen in two set-ups: one assembled in code, where row height, view height and
 * icons have known numbers, and one loaded from content. Tests of the first add documents, call
 * Build, which leaves the screen inactive, and then Open; the list makes its rows on opening and
 * shows the selected memo in the data view. Scrolling is tested there by placing the selected row
 * at a chosen offset from the mark, while the loaded screen gets touch events, one per frame. Both
 * set-ups work through the same `list` pointer.
 */
#include "game/features/feature_fixture.h"
#include "game/features/memo_views.h"
#include "game/features/ui_tweens.h"

#include "core/kick_starter.h"
#include "data/documents/document.h"
#include "data/runtime_documents.h"
#include "platform/assets/resources.h"
#include "platform/input/input_service.h"
#include "platform/render/image.h"
#include "platform/render/render_assets.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_service.h"
#include "platform/ui/ui_text.h"
#include "save/options.h"

namespace Quorrin::Testing {
namespace {

using namespace Platform;

/// A memo screen on a 600-unit-high view with 100-unit rows and the centre mark in the middle, built
/// closed; `Open` enables it.
class MemoListTest : public FeatureTest {
protected:
    // The returned reference stays good when more documents are added, because the list grows by
    // shared pointers while each document stays where it is. The document only gets a raw pointer
    // to its texture, so `textures` must keep the asset alive for the whole test. With
    // `withTexture` false the pointer is left alone, which gives a memo without a picture.
    Tovel::Document& AddDocument(int id, std::string title, int category, bool withTexture = true) {
        auto document = std::make_shared<Tovel::Document>(id);
        document->title = std::move(title);
        document->binID = category;
        document->pages.emplace_back(-1, document->title + " page");
        if (withTexture) {
            document->texture = textures.emplace_back(TextureAsset::FromImage(Image(64, 32))).get();
        }
        inventoryManager->documents.push_back(document);
        return *document;
    }

    void Build() {
        SceneObject& row = Template("MemoRow");
        row.AddComponent<RectTransform>().sizeDelta = {300.0f, 100.0f};
        auto& node = row.AddComponent<MemoNode>();
        node.deselectedColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
        node.havingGroup = &UiChild(row, "Having");
        node.noMemoGroup = &UiChild(row, "NoMemo");
        node.baseImage = &UiChild(*node.havingGroup, "Base").AddComponent<UiImage>();
        node.iconImage = &UiChild(*node.havingGroup, "Icon").AddComponent<UiImage>();
        node.iconImage->color = Color(0.2f, 0.4f, 0.6f, 1.0f);
        node.titleText = &UiChild(*node.havingGroup, "Title").AddComponent<UiText>();
        node.titleText->GetRectTransform()->anchoredPosition = {40.0f, 0.0f};
        node.baseImage_noMemo = &UiChild(*node.noMemoGroup, "Base").AddComponent<UiImage>();
        node.iconImage_noMemo = &UiChild(*node.noMemoGroup, "Icon").AddComponent<UiImage>();
        node.titleText_noMemo = &UiChild(*node.noMemoGroup, "Title").AddComponent<UiText>();
        node.titleText_noMemo->text = "???";
        StartMain([this, &node](Scene&) {
            UiService::Get().SetScreenSize({720.0f, 1560.0f});
            SceneObject& canvas = SceneObject::Create("Memo");
            // Switched off before any component is added, so that the list and the view do not
            // start while their references are still being filled in; Open starts them once
            // everything is wired.
            canvas.SetActive(false);
            canvas.AddComponent<RectTransform>();
            canvas.AddComponent<Canvas>();
            list = &canvas.AddComponent<MemoList>();
            list->memoNodeTemplate = &node;
            // Three cases for the icon lookup: category 1 is listed twice, to show which entry
            // wins, category 2 has an entry with no sprite, and any other number, such as the 9 of
            // one test, has no entry at all.
            list->iconDatas = {{1, &letterIcon}, {1, &otherIcon}, {2, nullptr}};
            BuildScroller(*list, canvas);
            SceneObject& panel = UiChild(canvas, "Panel");
            view_ = &panel.AddComponent<MemoDataView>();
            list->dataView = view_;
            view_->havingView = &UiChild(panel, "Having");
            view_->noMemoView = &UiChild(panel, "NoMemo");
            view_->graphicImage = &UiChild(*view_->havingView, "Graphic").AddComponent<UiImage>();
            // Builds the same set of parts twice, once for each text layout. The conditional
            // expressions yield the member itself, so each assignment fills the short or the long
            // field, depending on the pass.
            for (bool longText : {false, true}) {
                SceneObject& layout = UiChild(*view_->havingView, longText ? "Long" : "Short");
                SceneObject& missing = UiChild(*view_->noMemoView, longText ? "Long" : "Short");
                (longText ? view_->longLangTextObj : view_->shortLangTextObj) = &layout;
                (longText ? view_->noMemoData_longLang : view_->noMemoData_shortLang) = &missing;
                (longText ? view_->memoTitleText_longLang : view_->memoTitleText_shortLang) =
                    &UiChild(layout, "Title").AddComponent<UiText>();
                (longText ? view_->memoContentText_longLang : view_->memoContentText_shortLang) =
                    &UiChild(layout, "Content").AddComponent<UiText>();
                (longText ? view_->iconImage_longLang : view_->iconImage_shortLang) =
                    &UiChild(layout, "Icon").AddComponent<UiImage>();
                (longText ? view_->iconImage_noMemo_longLang : view_->iconImage_noMemo_shortLang) =
                    &UiChild(missing, "Icon").AddComponent<UiImage>();
            }
        });
        // Can be set this late because the list was given the icon's address and makes no rows
        // before Open. The rows then find a 24 by 16 sprite and size their icon image to it.
        letterIcon.rect = {0.0f, 0.0f, 24.0f, 16.0f};
    }
    void Open() {
        list->Owner().SetActive(true);
        Step(3);
    }
    void Close() { list->Owner().SetActive(false); }
    // Used while the screen is closed: the tests count on the next Open to turn the row from
    // missing to found.
    void Collect(const Tovel::Document& document) {
        Tovel::KickStarter::runtimeDocuments()->AddToCollection(document);
    }
    float Offset() const { return SelectedOffset(*list); }
    // The base class must be named here: this one-argument version hides the inherited one, and an
    // unqualified call would look only at this class and not compile.
    void PlaceSelected(float offset) { FeatureTest::PlaceSelected(*list, offset); }

    Sprite letterIcon;
    Sprite otherIcon;
    std::vector<std::unique_ptr<TextureAsset>> textures;
    MemoList* list = nullptr;
    MemoDataView* view_ = nullptr;
};

TEST_F(MemoListTest, RowsShowFoundAndMissingMemosWithTheirCategoryIcons) {
    Tovel::Document& letter = AddDocument(1, "Letter", 1);
    AddDocument(2, "Ticket", 2);
    AddDocument(3, "Chart", 9, false);
    Build();
    Collect(letter);
    Open();
    ASSERT_EQ(list->Nodes().size(), 3u);
    // The padding lets the first row reach the centre mark: 250 above it plus half of its 100
    // units is 300, the middle of the 600-unit view.
    EXPECT_EQ(list->contentLayoutGroup->padding.top, 250);
    MemoNode& first = *list->Nodes()[0];
    EXPECT_FALSE(first.IsNoMemo());
    EXPECT_TRUE(first.havingGroup->ActiveSelf());
    EXPECT_EQ(first.titleText->text, "Letter");
    EXPECT_EQ(first.Icon(), &letterIcon) << "the first entry of a doubled category wins";
    EXPECT_EQ(first.iconImage->GetRectTransform()->sizeDelta, Vector2(24.0f, 16.0f));
    ASSERT_NE(first.MemoGraphic(), nullptr);
    EXPECT_EQ(first.MemoGraphic()->pivot, Vector2(0.0f, 0.0f));

    MemoNode& ticket = *list->Nodes()[1];
    EXPECT_TRUE(ticket.IsNoMemo());
    EXPECT_TRUE(ticket.noMemoGroup->ActiveSelf());
    EXPECT_EQ(ticket.titleText_noMemo->text, "???") << "the template's text";
    EXPECT_FALSE(ticket.iconImage_noMemo->Enabled()) << "an empty icon entry";
    EXPECT_EQ(ticket.titleText_noMemo->GetRectTransform()->anchoredPosition, Vector2(0.0f, 0.0f));

    // The selected row keeps its authored colours; the others are dimmed, titles following their icons.
    EXPECT_EQ(first.titleText->color, Color(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_EQ(ticket.baseImage_noMemo->color, Color(0.5f, 0.5f, 0.5f, 1.0f));

    EXPECT_TRUE(view_->havingView->ActiveSelf());
    EXPECT_EQ(view_->memoTitleText_shortLang->text, "Letter");
    EXPECT_EQ(view_->memoContentText_shortLang->text, "Letter page");
    EXPECT_EQ(view_->graphicImage->sprite.Get(), first.MemoGraphic());
    EXPECT_FALSE(list->upArrowImage->Enabled());

    // Row 2 is the last one, so the down arrow goes off, and its memo was never collected, so the
    // panel changes to its missing half.
    list->SelectMemoNode(2, false);
    EXPECT_TRUE(view_->noMemoView->ActiveSelf());
    EXPECT_FALSE(view_->iconImage_noMemo_shortLang->Owner().ActiveSelf()) << "a category without an entry";
    EXPECT_FALSE(list->downArrowImage->Enabled());
}

TEST_F(MemoListTest, AReopeningRefreshesTheRowsAndKeepsTheSelection) {
    AddDocument(1, "Letter", 1);
    Tovel::Document& ticket = AddDocument(2, "Ticket", 1, false);
    Build();
    Open();
    list->SelectMemoNode(1, false);
    Close();
    // Collected between closing and opening, together with a change of language, so the rows and
    // the panel must both be brought up to date by the second opening and not just shown again.
    Collect(ticket);
    Tovel::Options::optionsData()->language = 1;
    Open();
    EXPECT_EQ(list->SelectedIndex(), 1);
    EXPECT_FALSE(list->Nodes()[1]->IsNoMemo());
    EXPECT_TRUE(view_->longLangTextObj->ActiveSelf());
    EXPECT_FALSE(view_->shortLangTextObj->ActiveSelf());
    // The missing half follows the language too, although this memo is found and the other half is
    // the one on show.
    EXPECT_TRUE(view_->noMemoData_longLang->ActiveSelf());
    EXPECT_EQ(view_->memoTitleText_longLang->text, "Ticket");
    EXPECT_EQ(view_->graphicImage->sprite.Get(), nullptr) << "a memo without a texture has no picture";
    // The options outlive this test's screen, so the language goes back to 0 for whatever runs
    // next. The checks above are EXPECTs, which do not leave the function when they fail.
    Tovel::Options::optionsData()->language = 0;
}

TEST_F(MemoListTest, DraggingStepsTheSelectionAndReleasingSnaps) {
    for (int id = 1; id <= 3; id++) {
        AddDocument(id, "Memo " + std::to_string(id), 1);
    }
    Build();
    Open();
    Press();
    PlaceSelected(-90.0f);
    Step();
    EXPECT_EQ(list->SelectedIndex(), 0) << "nothing above the first row";
    // Rows are 100 units apart, so an offset of 60 is 0.6 of an interval and 70 is 0.7. The point
    // at which the selection moves on lies between the two.
    PlaceSelected(60.0f);
    Step();
    EXPECT_EQ(list->SelectedIndex(), 0) << "0.6 of an interval is not enough";
    EXPECT_FLOAT_EQ(list->centerPointCanvasGroup->alpha, 0.0f);
    PlaceSelected(70.0f);
    Step();
    EXPECT_EQ(list->SelectedIndex(), 1);
    EXPECT_NEAR(list->NodeInterval(), 100.0f, 0.01f);

    Release();
    PlaceSelected(20.0f);
    Step(2);
    // Read after two frames, so that the comparison spans exactly one frame of the snap. Each
    // frame keeps 95% of the distance: an offset of 19 would become 18.05.
    float before = Offset();
    Step();
    EXPECT_NEAR(Offset(), before * 0.95f, 0.01f);
    EXPECT_FLOAT_EQ(list->centerPointCanvasGroup->alpha, 1.0f);
}

TEST_F(MemoListTest, WithNoOrOneMemoNothingSteps) {
    Build();
    Open();
    EXPECT_TRUE(list->Nodes().empty());
    Press();
    // There is nothing to expect beyond getting through these frames: with no rows there is no
    // selected node to measure from, either under the finger or while snapping.
    Step(2);
    Release();
    Step(2);
}

TEST_F(MemoListTest, ASingleRowIsNeverSteppedAway) {
    AddDocument(1, "Letter", 1);
    Build();
    Open();
    // An offset of 90 would be well past the stepping point if the row had a neighbour. With one
    // row there is no second one to measure an interval to, so it stays 0 and must not be used as
    // a divisor or a threshold.
    PlaceSelected(90.0f);
    Press();
    Step(2);
    EXPECT_EQ(list->SelectedIndex(), 0);
    EXPECT_EQ(list->NodeInterval(), 0.0f);
}

/// The memo screen as authored, on a phone-sized screen, under a finger.
class AuthoredMemoTest : public MemoListTest {
protected:
    // Does not go through Build: `list` comes from the loaded template, and `view_` stays null in
    // these tests. The memos are collected before the screen is instantiated, so its first opening
    // already finds all eight, and the second of stepping lets the list come to rest.
    void SetUp() override {
        UseAuthoredScreens();
        for (int id = 1; id <= 8; id++) {
            AddDocument(id, "Memo " + std::to_string(id), 0);
        }
        StartMain([](Scene&) { SceneObject::Create("EventSystem").AddComponent<EventSystem>(); });
        UiService::Get().SetScreenSize({720.0f, 1560.0f});
        for (const auto& document : inventoryManager->documents) {
            Collect(*document);
        }
        list = Instantiate(*Resources::Load<SceneObject>("templates/screens/memo")).GetComponent<MemoList>();
        StepSeconds(1.0);
    }
    // Feeds one event and runs one frame, so that a series of moves is seen as motion over time
    // and not as a single jump. The touch id is 1 throughout, which makes it one finger.
    void Touch(InputEventKind kind, Vector2 at) {
        Input().Feed(InputEvent::Touch(kind, 1, at));
        Step();
    }
};

TEST_F(AuthoredMemoTest, AFlingGlidesOnWithTheSelectionFollowingAndEndsOnARow) {
    ASSERT_EQ(list->Nodes().size(), 8u);
    EXPECT_NEAR(Offset(), 0.0f, 1.0f) << "the top row starts at the mark";
    Vector2 at{360.0f, 1100.0f};
    Touch(InputEventKind::TouchDown, at);
    // Five moves of 50 take the finger from 1100 to 1350, still on the 1560-high screen. Letting
    // go straight after the last move, at the same spot, is what leaves speed for the glide.
    for (int step = 0; step < 5; step++) {
        at.y += 50.0f;
        Touch(InputEventKind::TouchMove, at);
    }
    ASSERT_EQ(list->SelectedIndex(), 1) << "the selection follows the finger";
    Touch(InputEventKind::TouchUp, at);
    StepSeconds(5.0);
    EXPECT_GT(list->SelectedIndex(), 1) << "the selection follows the glide";
    EXPECT_NEAR(Offset(), 0.0f, 1.0f) << "and the row it ends on rests on the mark";
}

} // namespace
} // namespace Quorrin::Testing
