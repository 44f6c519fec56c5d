/*
 * Tests a scrolling disk list built in code: which rows it makes and in what order, how its
 * selection steps as the content moves, and how the detail panel follows. Disks have to be defined
 * before Build, which creates the rows from them. Tests imitate a drag by holding the pointer with
 * Press, placing the selected row at an offset from the centre mark and stepping a frame for the
 * list to react. Stepping relies on the interval between rows, which Build measures after layout
 * unless told not to.
 */
#include "game/features/disk_data.h"
#include "game/features/disk_data_view.h"
#include "game/features/disk_list.h"
#include "game/features/disk_node.h"
#include "game/features/feature_fixture.h"
#include "game/features/ui_tweens.h"

#include "data/inventory/inv_item.h"
#include "platform/input/input_service.h"
#include "platform/render/render_assets.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_service.h"
#include "platform/ui/ui_text.h"
#include "save/options.h"

#include <cmath>

namespace Quorrin::Testing {
namespace {

using namespace Platform;
using Status = DiskNode::DiskStatus;

/// A disk list on a 600-unit-high view with 100-unit rows, a centre mark in the middle of the view and a
/// detail panel with both text layouts.
class DiskListTest : public FeatureTest {
protected:
    void Build(bool measure = true) {
        SceneObject& row = Template("Row");
        row.AddComponent<RectTransform>().sizeDelta = {300.0f, 100.0f};
        auto& node = row.AddComponent<DiskNode>();
        node.musicImage = &row.AddComponent<UiImage>();
        SceneObject& noDiskRow = Template("NoDiskRow");
        noDiskRow.AddComponent<RectTransform>().sizeDelta = {300.0f, 100.0f};
        auto& noDisk = noDiskRow.AddComponent<DiskNode>();
        // Set on the template and so carried over to its copies, which lets a test tell which
        // template a row was made from.
        noDisk.isNoDisk = true;
        noDisk.musicImage = &noDiskRow.AddComponent<UiImage>();
        noDisk.questionImage = &UiChild(noDiskRow, "Question").AddComponent<UiImage>();
        StartMain([this, &node, &noDisk](Scene&) {
            UiService::Get().SetScreenSize({720.0f, 1560.0f});
            SceneObject& canvas = SceneObject::Create("Bag");
            canvas.AddComponent<RectTransform>();
            canvas.AddComponent<Canvas>();
            list = &canvas.AddComponent<DiskList>();
            list->diskNodeTemplate = &node;
            list->diskNodeTemplate_noDisk = &noDisk;
            list->unacquiredSprite = &unacquired;
            BuildScroller(*list, canvas);
            SceneObject& panel = UiChild(canvas, "Panel");
            view_ = &panel.AddComponent<DiskDataView>();
            list->dataView = view_;
            view_->havingView = &UiChild(panel, "Having");
            view_->noDiskView = &UiChild(panel, "NoDisk");
            view_->vkIconObj = &UiChild(*view_->havingView, "VK");
            view_->musicImage = &UiChild(*view_->havingView, "Jacket").AddComponent<UiImage>();
            view_->musicTitleText = &UiChild(*view_->havingView, "Title").AddComponent<UiText>();
            // The first pass fills the short layout and the second the long one. Both get the same
            // children, so a test can check the same texts in either language.
            for (bool english : {false, true}) {
                SceneObject& layout = UiChild(*view_->havingView, english ? "Long" : "Short");
                SceneObject& info = UiChild(layout, "Info");
                auto& lyrics = UiChild(info, "Lyrics").AddComponent<UiText>();
                auto& flavour = UiChild(info, "Flavour").AddComponent<UiText>();
                (english ? view_->longLangTextObj : view_->shortLangTextObj) = &layout;
                (english ? view_->infoObj_longLang : view_->infoObj_shortLang) = &info;
                (english ? view_->musicLyricText_longLang : view_->musicLyricText_shortLang) = &lyrics;
                (english ? view_->musicFlavorText_longLang : view_->musicFlavorText_shortLang) = &flavour;
            }
        });
        list->InitializeDiskList();
        // The interval comes from where the rows lie, so the layout gets some frames to place them
        // before it is measured.
        Step(3);
        if (measure) {
            list->SetNodeInterval();
        }
    }

    // Follows the row order, so one comparison shows both the sorting and which disks were left
    // out.
    std::vector<std::string> Titles() const {
        std::vector<std::string> titles;
        for (const auto& node : list->Nodes()) {
            titles.push_back(node->TargetItem()->label);
        }
        return titles;
    }
    float Offset() const { return SelectedOffset(*list); }
    void PlaceSelected(float offset) { FeatureTest::PlaceSelected(*list, offset); }

    Sprite unacquired;
    DiskList* list = nullptr;
    DiskDataView* view_ = nullptr;
};

TEST_F(DiskListTest, RowsFollowPriorityThenDefinitionOrderAndTheTopRowIsSelected) {
    DefineDisk({.itemID = 1, .title = "A", .priority = 3, .status = 1});
    DefineDisk({.itemID = 2, .title = "B", .priority = 1, .status = 2});
    DefineDisk({.itemID = 3, .title = "C", .priority = 3, .status = 0});
    Build();
    // B leads with priority 1, while A and C tie at 3 and keep the order in which they were
    // defined.
    EXPECT_EQ(Titles(), (std::vector<std::string>{"B", "A", "C"}));
    // The padding lets the first and last rows reach the centre mark: a 600-unit view less a
    // 100-unit row leaves 500, half of it on each side.
    EXPECT_EQ(list->contentLayoutGroup->padding.top, 250);
    EXPECT_EQ(list->contentLayoutGroup->padding.bottom, 250);
    EXPECT_EQ(list->SelectedIndex(), 0);
    EXPECT_FALSE(list->upArrowImage->Enabled());
    EXPECT_TRUE(list->downArrowImage->Enabled());
    EXPECT_NEAR(list->NodeInterval(), 100.0f, 0.01f);
    // The layout group places its children in sibling order, so the hierarchy has to agree with
    // the list's own order or the rows would appear in the wrong places.
    for (int index = 0; index < 3; index++) {
        EXPECT_EQ(list->Nodes()[index]->Owner().SiblingIndex(), index);
    }
    EXPECT_TRUE(list->Nodes()[2]->isNoDisk) << "a disk not found gets the no-disk row";

    // B is handed over: jacket and title with the VK icon in place of the texts.
    EXPECT_TRUE(view_->havingView->ActiveSelf());
    EXPECT_FALSE(view_->noDiskView->ActiveSelf());
    EXPECT_TRUE(view_->vkIconObj->ActiveSelf());
    EXPECT_FALSE(view_->infoObj_shortLang->ActiveSelf());
    EXPECT_EQ(view_->musicTitleText->text, "B");

    // Row 1 is A with status 1, so the texts return and the icon goes. Each selection has to
    // switch both, or the view of the row before would linger.
    list->SelectDiskNode(1, false);
    EXPECT_TRUE(view_->infoObj_shortLang->ActiveSelf());
    EXPECT_FALSE(view_->vkIconObj->ActiveSelf());
    EXPECT_EQ(view_->musicLyricText_shortLang->text, "A lyrics");
    EXPECT_EQ(view_->musicFlavorText_shortLang->text, "A flavour");
    EXPECT_EQ(list->Nodes()[1]->musicImage->sprite.Get(), list->Nodes()[1]->TargetDiskData()->MusicImage());

    list->SelectDiskNode(2, false);
    EXPECT_FALSE(view_->havingView->ActiveSelf());
    EXPECT_TRUE(view_->noDiskView->ActiveSelf());
    EXPECT_FALSE(list->downArrowImage->Enabled());
    EXPECT_EQ(view_->musicTitleText->text, "A") << "the panel keeps what it showed";
}

TEST_F(DiskListTest, AnUnknownStatusShowsTheUnacquiredPictureAndKeepsThePanel) {
    DefineDisk({.itemID = 1, .title = "A", .priority = 1, .status = 1});
    // Status 3 is neither not found (0) nor one of the two found states (1 and 2). The row still
    // comes from the ordinary template, and selecting it leaves A's details in the panel.
    DefineDisk({.itemID = 2, .title = "Odd", .priority = 2, .status = 3});
    Build();
    ASSERT_EQ(list->Nodes().size(), 2u);
    EXPECT_FALSE(list->Nodes()[1]->isNoDisk);
    EXPECT_EQ(list->Nodes()[1]->musicImage->sprite.Get(), &unacquired);
    list->SelectDiskNode(1, false);
    EXPECT_EQ(view_->musicTitleText->text, "A");
}

TEST_F(DiskListTest, DisksThatBreakTheContractAreLeftOutWithAWarning) {
    DefineDisk({.itemID = 1, .title = "Good", .priority = 1, .status = 1});
    DefineDisk({.itemID = 2, .title = "NoName", .status = 1, .withName = false});
    DefineDisk({.itemID = 3, .title = "NoPriority", .status = 1, .withPriority = false});
    DefineDisk({.itemID = 4, .title = "NoData", .status = 1, .withTemplate = false});
    DefineDisk({.itemID = 5, .title = "Unfound", .priority = 2, .status = 0, .withTemplate = false});
    Tovel::InvItem& lost = DefineDisk({.itemID = 6, .title = "Lost", .status = 1});
    // The property is present but names a variable that can't be found, so this disk fails at the
    // lookup and not for a missing property.
    lost.GetProperty(1)->textVal = "NoSuchVariable";
    // The warnings are logged while the rows are made, so they have to be expected before Build
    // runs.
    fixture.log.Expect(LogLevel::Warning, "'NoName'");
    fixture.log.Expect(LogLevel::Warning, "'NoPriority'");
    fixture.log.Expect(LogLevel::Warning, "'NoData'");
    fixture.log.Expect(LogLevel::Warning, "NoSuchVariable");
    Build();
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Good", "Unfound"}))
        << "a disk not found needs no DiskData";
}

TEST_F(DiskListTest, WithoutDisksNothingIsSelectedAndNothingBreaks) {
    Build();
    EXPECT_TRUE(list->Nodes().empty());
    // With no rows there is no selected node to read, so pressing, releasing, playing and centring
    // each have to cope with an empty list.
    Press();
    Step(3);
    Release();
    Step(3);
    list->PlaySelectedNode(0);
    list->MoveSelectedNodeToCenterPoint();
}

TEST_F(DiskListTest, WithOneDiskThereIsNothingToStepTo) {
    DefineDisk({.itemID = 1, .title = "Only", .priority = 1, .status = 1});
    Build();
    EXPECT_EQ(list->NodeInterval(), 0.0f);
    // Between rows 100 units apart, 90 would be enough for a step. A single row has no neighbour
    // to measure against, so the interval stays 0 and the selection stays put.
    PlaceSelected(90.0f);
    Press();
    Step();
    EXPECT_EQ(list->SelectedIndex(), 0);
}

TEST_F(DiskListTest, DraggingARowPastTwoThirdsOfAnIntervalStepsTheSelectionOnce) {
    for (int id = 1; id <= 3; id++) {
        DefineDisk({.itemID = id,
                    .title = std::string(1, static_cast<char>('A' + id - 1)),
                    .priority = id,
                    .status = 1});
    }
    Build();
    Press();
    // The threshold is two thirds of the 100-unit interval, about 66.7, so 60 leaves the selection
    // alone and 70 moves it. The pointer stays held throughout.
    PlaceSelected(60.0f);
    Step();
    EXPECT_EQ(list->SelectedIndex(), 0) << "0.6 of an interval is not enough";
    EXPECT_FLOAT_EQ(list->centerPointCanvasGroup->alpha, 0.0f) << "the mark hides while dragging";
    PlaceSelected(70.0f);
    Step();
    EXPECT_EQ(list->SelectedIndex(), 1);
    // The offset now applies to row 1, the newly selected one. Three whole intervals would reach
    // beyond the end of the list, yet one frame moves the selection by a single row.
    PlaceSelected(300.0f);
    Step();
    EXPECT_EQ(list->SelectedIndex(), 2) << "one step a frame";
    PlaceSelected(300.0f);
    Step();
    EXPECT_EQ(list->SelectedIndex(), 2) << "the last row stays selected";
    EXPECT_FALSE(list->downArrowImage->Enabled());

    // Released and still: the scroll has settled, and from the next frame the row snaps to the mark.
    Release();
    // 20 units is below the step threshold, so the last row stays selected and only the snapping
    // moves it.
    PlaceSelected(20.0f);
    Step(2);
    // Read after the snapping has begun, so the check covers a single frame of it. Each such frame
    // keeps 95% of the distance: 20 would become 19, then 18.05.
    float before = Offset();
    Step();
    EXPECT_NEAR(Offset(), before * 0.95f, 0.01f);
    EXPECT_FLOAT_EQ(list->centerPointCanvasGroup->alpha, 1.0f);
}

TEST_F(DiskListTest, UntilTheIntervalIsMeasuredAHeldPointerMovesNothing) {
    DefineDisk({.itemID = 1, .title = "A", .priority = 1, .status = 1});
    DefineDisk({.itemID = 2, .title = "B", .priority = 2, .status = 1});
    DefineDisk({.itemID = 3, .title = "C", .priority = 3, .status = 1});
    // Without a measured interval there is no threshold to compare with, so the 90 units that
    // would step a measured list do nothing here.
    Build(false);
    PlaceSelected(90.0f);
    Press();
    Step(2);
    EXPECT_EQ(list->SelectedIndex(), 0);
}

TEST_F(DiskListTest, EnglishUsesTheLongTextLayout) {
    DefineDisk({.itemID = 1, .title = "A", .priority = 1, .status = 1});
    Build();
    Tovel::OptionsData* options = Tovel::Options::optionsData();
    ASSERT_NE(options, nullptr);
    options->language = 1;
    // The view switches its layout first and is then given the row again, so the texts land in the
    // layout that is now shown.
    view_->LanguageViewChange();
    view_->SetDataView(*list->Nodes()[0]);
    EXPECT_TRUE(view_->longLangTextObj->ActiveSelf());
    EXPECT_FALSE(view_->shortLangTextObj->ActiveSelf());
    EXPECT_EQ(view_->musicLyricText_longLang->text, "A lyrics");
    // The options are reached through a static accessor and not through this fixture, so the
    // language is put back by hand.
    options->language = 0;
}

} // namespace
} // namespace Quorrin::Testing
