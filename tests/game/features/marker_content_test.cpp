// The memo, status, picture, banner and conversation screens and the world markers as authored in the
// content folder: each template reads without an error, and its parts are wired to one another.
#include "game/features/area_title.h"
#include "game/features/conversation_addons.h"
#include "game/features/conversation_event.h"
#include "game/features/door_area_markers.h"
#include "game/features/hotspot_sprite_changer.h"
#include "game/features/image_view_canvas.h"
#include "game/features/memo_views.h"
#include "game/game_types.h"

#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/assets/resources.h"
#include "platform/audio/audio_types.h"
#include "platform/render/render_types.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "support/runtime_fixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace Quorrin::Testing {
namespace {

using namespace Platform;

// Copies the authored content into the fixture's file store before a test runs, so an edit in the
// content folder is tested as it stands on disk and the templates load by their resource paths.
class MarkerContentTest : public ::testing::Test {
protected:
    // The order counts: types are registered before anything is read, the files are in place
    // before the content is installed, and the asset store is fetched from the runtime after that.
    // googletest builds a new fixture for each test, so the copy is made anew.
    void SetUp() override {
        TypeRegistry& types = TypeRegistry::Global();
        RegisterAllTypes(types);
        std::filesystem::path root = std::filesystem::path(QUORRIN_SOURCE_DIR) / "content";
        // A template that refers to an asset outside these folders needs its folder added here, or
        // the reference has nothing to resolve to.
        for (const char* folder :
             {"templates", "sprites", "pictures/ui", "pictures/disks", "animation", "sound"}) {
            // The iterator throws on a folder that does not exist, so a renamed folder fails the
            // test here instead of quietly copying less.
            for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
                if (!entry.is_regular_file()) {
                    continue;
                }
                // Binary mode keeps the bytes of pictures and sounds as they are, where text mode
                // may translate line ends.
                std::ifstream in(entry.path(), std::ios::binary);
                std::stringstream bytes;
                bytes << in.rdbuf();
                // The key is relative to the root, with forward slashes whatever the platform: a
                // file x in templates/screens is stored as content/templates/screens/x.
                fixture.files.WriteAtomic(
                    "content/" + std::filesystem::relative(entry.path(), root).generic_string(), bytes.str());
            }
        }
        // A failed install ends SetUp, and googletest then skips the test body, so Load does not
        // run without content.
        ASSERT_TRUE(InstallContent(fixture.runtime()));
        AssetStore& store = *fixture.runtime().Service<AssetStore>();
        RegisterRenderKinds(store);
        RegisterAudioKinds(store);
    }

    // Returns a reference, so a missing template has to leave by an exception: the ASSERT macros
    // need a function returning void. googletest catches it and reports a failure with the path.
    SceneObject& Load(const std::string& path) {
        auto* loaded = Resources::Load<SceneObject>(path);
        if (!loaded) {
            throw std::runtime_error("cannot load " + path);
        }
        return *loaded;
    }

    ::Testing::RuntimeFixture fixture;
};

TEST_F(MarkerContentTest, TheMemoScreenAndItsRowAreWired) {
    SceneObject& root = Load("templates/screens/memo");
    auto* list = root.GetComponent<MemoList>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->memoNodeTemplate && list->listContentTr && list->canvasRectTr &&
                list->contentLayoutGroup && list->centerPoint && list->upArrowImage && list->downArrowImage &&
                list->listContentRectTr && list->centerPointCanvasGroup && list->dataView && list->selectSFX);
    // The data view and the row are reached through the list's own references, so the links are
    // tested from where they start and not by searching the template.
    MemoDataView& view = *list->dataView;
    EXPECT_TRUE(view.havingView && view.shortLangTextObj && view.longLangTextObj && view.noMemoView &&
                view.noMemoData_shortLang && view.noMemoData_longLang && view.graphicImage &&
                view.memoTitleText_shortLang && view.memoTitleText_longLang &&
                view.memoContentText_shortLang && view.memoContentText_longLang && view.iconImage_shortLang &&
                view.iconImage_longLang && view.iconImage_noMemo_shortLang && view.iconImage_noMemo_longLang);
    MemoNode& row = *list->memoNodeTemplate;
    EXPECT_TRUE(row.havingGroup && row.noMemoGroup && row.baseImage && row.iconImage && row.titleText &&
                row.baseImage_noMemo && row.iconImage_noMemo && row.titleText_noMemo);
}

TEST_F(MarkerContentTest, TheSmallViewsAreWired) {
    auto* status = Load("templates/screens/status").GetComponent<InGameStatusView>();
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->radioIcon && status->timeIcon && status->radioText && status->timeText);
    auto* viewer = Load("templates/screens/image_view").GetComponent<ImageViewCanvas>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->pictureGroup && viewer->picture);
    // The group is authored invisible, so the viewer shows no picture until its alpha is raised.
    EXPECT_FLOAT_EQ(viewer->pictureGroup->alpha, 0.0f);

    SceneObject& banner = Load("templates/screens/area_title");
    auto* title = banner.GetComponent<AreaTitleCanvas>();
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->areaTitleText && title->canvasGroup);
    const AnimatorController& controller = *banner.GetComponent<Animator>()->controller;
    // A different count stops the test, as layer 0 is indexed next.
    ASSERT_EQ(controller.layers.size(), 1u);
    // An index of 0 or more counts as found, so the state may stand anywhere in the layer.
    EXPECT_GE(controller.layers[0].FindState("Show"), 0);
}

TEST_F(MarkerContentTest, TheConversationMenuHasFourSlotsAndTheHintIsAnAddOn) {
    auto* menu =
        Load("templates/screens/conversation_slots").GetComponent<ConversationButtonInteractableController>();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->slots.size(), 4u);
    for (size_t i = 0; i < menu->slots.size(); i++) {
        const OptionSlot& slot = menu->slots[i];
        EXPECT_TRUE(slot.buttonImage && slot.buttonComponent && slot.buttonText && slot.disabledButtonObj &&
                    slot.buttonIcon)
            << i;
        // Slots take consecutive ids in list order, 60 for the first and 63 for the last, so
        // reordering them in the template without their ids fails here.
        EXPECT_EQ(slot.targetVariableId, 60 + static_cast<int>(i));
    }
    auto* hint = Load("templates/conversation/addon_hint").GetComponent<ConversationEvent>();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->EventID(), 2);
}

TEST_F(MarkerContentTest, TheWorldMarkersCarryTheirParts) {
    SceneObject& icon = Load("templates/markers/hotspot_icon");
    auto* changer = icon.GetComponent<HotSpotSpriteChanger>();
    ASSERT_NE(changer, nullptr);
    EXPECT_TRUE(changer->normalSprite && changer->attentionSprite);
    EXPECT_NE(icon.GetComponent<UIWave>(), nullptr);
    SceneObject& door = Load("templates/markers/door_marker");
    EXPECT_NE(door.GetComponent<DoorAreaGraphic>(), nullptr);
    EXPECT_NE(door.GetComponent<SpriteRenderer>()->sprite.Get(), nullptr);
    SceneObject& sick = Load("templates/markers/sick_icon");
    // Compares with the renderer on the same object, which a test for non-null would not prove.
    EXPECT_EQ(sick.GetComponent<SickIcon>()->rend.Get(), sick.GetComponent<SpriteRenderer>());
}

} // namespace
} // namespace Quorrin::Testing
