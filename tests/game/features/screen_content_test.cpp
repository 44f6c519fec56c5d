// The screens as authored in the content folder: each template reads without an error, and its parts are
// wired to one another.
#include "core/managers/inventory_manager.h"
#include "core/managers/menu_manager.h"
#include "core/managers/variables_manager.h"
#include "game/features/ap_count_up_ui.h"
#include "game/features/disk_bag.h"
#include "game/features/disk_data.h"
#include "game/features/disk_data_view.h"
#include "game/features/disk_list.h"
#include "game/features/disk_node.h"
#include "game/features/feature_fixture.h"
#include "game/features/get_disk.h"
#include "game/features/set_disk_instance.h"
#include "game/game_types.h"
#include "game/services/share_system.h"
#include "interface/menus/menu.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/render/camera.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"

#include "core/tovel_types.h"
#include "interface/sound.h"
#include "platform/animation/animation_types.h"
#include "platform/assets/resources.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_types.h"
#include "platform/physics/physics_types.h"
#include "platform/render/render_types.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/ui_text.h"
#include "platform/ui/ui_types.h"
#include "support/runtime_fixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace Quorrin::Testing {
namespace {

using namespace Platform;

// Reads the content as loaded, without instantiating any screen, so what is checked is the wiring
// stored in the files and not what the components do once they run. Each test starts with a fresh
// fixture and its own copy of the content.
class ScreenContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterContentTypes();
        // The menu list names every menu's template, the flow's too (the debug menu with its presets), and
        // the lists its buttons run, so all sprites and pictures come along.
        CopyContent(fixture, {"templates", "debug", "sprites", "pictures", "animation", "actionlists",
                              "managers/menu.yaml", "managers/inventory.yaml", "managers/variables.yaml",
                              "sound/sfx_vk_tick.ogg", "sound/sfx_open.ogg", "sound/sfx_close.ogg",
                              "sound/sfx_tap.ogg"});
        // The content types are registered before this, so that component names in the files can
        // be turned into objects. A failure here is fatal, and GoogleTest then skips the test body
        // instead of running it without content.
        ASSERT_TRUE(InstallContent(fixture.runtime()));
        // The render and audio kinds go in before the first Load; the templates refer to sprites,
        // pictures and sounds, which the store must know how to read.
        AssetStore& store = *fixture.runtime().Service<AssetStore>();
        RegisterRenderKinds(store);
        RegisterAudioKinds(store);
    }

    // Throws instead of returning null, so callers can use the reference at once. GoogleTest
    // reports the exception as a failure of that test, with the path in the message. The result is
    // the shared template itself, so the tests should only read it.
    SceneObject& Load(const std::string& path) {
        auto* loaded = Resources::Load<SceneObject>(path);
        if (!loaded) {
            throw std::runtime_error("cannot load " + path);
        }
        return *loaded;
    }

    ::Testing::RuntimeFixture fixture;
};

TEST_F(ScreenContentTest, EachDiskLinksItsJacketAndItsSong) {
    for (const char* key : {"morning", "foghorn", "glass", "lantern", "shanty", "lullaby"}) {
        auto* disk = Load(std::string("templates/disks/") + key).GetComponent<DiskData>();
        ASSERT_NE(disk, nullptr) << key;
        // Only the name is compared, for example "disk_morning" for the key "morning". The music
        // is not among the copied sounds, so this does not show that the clip can be loaded.
        EXPECT_EQ(disk->MusicClipName(), std::string("disk_") + key);
        EXPECT_NE(disk->MusicImage(), nullptr) << key;
    }
}

TEST_F(ScreenContentTest, EachDiskItemNamesItsStatusVariableOrderTextsAndTemplate) {
    auto* inventory = Resources::Load<Tovel::InventoryManager>("managers/inventory");
    auto* variables = Resources::Load<Tovel::VariablesManager>("managers/variables");
    ASSERT_NE(inventory, nullptr);
    ASSERT_NE(variables, nullptr);
    std::vector<int> orders;
    for (const auto& item : inventory->items) {
        // The inventory holds other items as well; only those in bin 0 are taken to be disks and
        // have to meet the rules below.
        if (item->binID != 0) {
            continue;
        }
        EXPECT_GE(item->lineID, 0) << item->label << ": the title is translated";
        Tovel::InvVar* status = item->GetProperty(DiskList::INV_DISK_VARIABLE_NAME_PROPERTY_ID);
        Tovel::InvVar* order = item->GetProperty(DiskList::INV_DISK_PRIORITY_PROPERTY_ID);
        // Fatal, because both properties are dereferenced from here on; a disk without them would
        // otherwise crash the run instead of naming itself.
        ASSERT_TRUE(status && order) << item->label;
        bool known = false;
        // The status property holds a variable's label as text, so nothing ties the two files
        // together but this spelling. A label that matches no variable fails here.
        for (const auto& variable : variables->vars) {
            known = known || variable->label == status->textVal;
        }
        EXPECT_TRUE(known) << status->textVal;
        EXPECT_EQ(order->type, Tovel::VariableType::Integer);
        orders.push_back(order->val);
        for (int id :
             {DiskDataView::INV_DISK_LYRICS_PROPERTY_ID, DiskDataView::INV_DISK_FLAVOR_PROPERTY_ID}) {
            Tovel::InvVar* text = item->GetProperty(id);
            ASSERT_NE(text, nullptr) << item->label;
            EXPECT_TRUE(text->canTranslate && text->textValLineID >= 0 && !text->textVal.empty())
                << item->label;
        }
        // The link can hold more than one type of asset, so the cast gives null both for an empty
        // link and for one that points to something other than a scene object.
        auto* linked = dynamic_cast<SceneObject*>(item->linkedTemplate.Get());
        ASSERT_NE(linked, nullptr) << item->label;
        EXPECT_NE(linked->GetComponent<DiskData>(), nullptr) << item->label;
    }
    // Also guards the loop above: if the bin number changed and every item were skipped, no check
    // in it would have run.
    ASSERT_EQ(orders.size(), 6u);
    EXPECT_FALSE(std::is_sorted(orders.begin(), orders.end())) << "the bag's order differs from the list's";
    // Sorting puts equal numbers side by side, where `adjacent_find` sees them. Orders of 1, 2, 4,
    // 3, 5, 6 pass both checks: 3 after 4 is out of order, and no two are equal once sorted. With
    // 1, 2, 3, 3, 5, 6 the pair of threes would be found.
    std::sort(orders.begin(), orders.end());
    EXPECT_EQ(std::adjacent_find(orders.begin(), orders.end()), orders.end()) << "each order is its own";
}

// The three templates have the same parts and differ in `mode`, so one loop can check them all;
// the path in each message tells which one failed.
TEST_F(ScreenContentTest, TheThreeCountersShareOnePopup) {
    const std::pair<const char*, WakeUpMode> popups[] = {
        {"templates/screens/vk_count1", WakeUpMode::Count1},
        {"templates/screens/vk_count99", WakeUpMode::Count99},
        {"templates/screens/vk_count0", WakeUpMode::Count0},
    };
    for (const auto& [path, mode] : popups) {
        SceneObject& root = Load(path);
        auto* popup = root.GetComponent<APCountUpUI>();
        ASSERT_NE(popup, nullptr) << path;
        EXPECT_EQ(popup->mode, mode);
        EXPECT_TRUE(popup->textUI && popup->rect && popup->popup && popup->sourceA && popup->sourceB) << path;
        // Compares addresses, not names: the number text must be the one below this very root. A
        // reference into one of the other two templates would be non-null as well and pass the
        // line above.
        EXPECT_EQ(&popup->textUI->Owner(), root.FindChild("Meter")->FindChild("Number"))
            << "refers into itself";
    }
}

TEST_F(ScreenContentTest, TheDiskObtainedScreenIsWiredAndItsAnimatorHasTheStatesItWaitsFor) {
    SceneObject& root = Load("templates/screens/get_disk");
    auto* screen = root.GetComponent<GetDiskCanvas>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->musicImage && screen->musicTitleText && screen->soundPlayer &&
                screen->ribonImageRectTr && screen->shareButton && screen->canvasAnimator);
    EXPECT_EQ(screen->soundPlayer->soundComponent->soundType, Tovel::SoundType::Music);
    ASSERT_NE(screen->shareSystemTemplate.Get(), nullptr);
    EXPECT_NE(screen->shareSystemTemplate->rawImage.Get(), nullptr);
    SceneObject* shareCamera = screen->shareSystemTemplate->Owner().FindChild("ShareCamera");
    ASSERT_NE(shareCamera, nullptr);
    EXPECT_EQ(shareCamera->tag, "ShareCamera");

    const AnimatorController& controller = *screen->canvasAnimator->controller;
    ASSERT_EQ(controller.layers.size(), 1u);
    // The states and the parameter are looked up by name, so a rename in the controller would
    // break the screen without a compile error. The lookups give an index, and a negative one
    // means not found.
    for (const char* state : {"Open", "Close"}) {
        EXPECT_GE(controller.layers[0].FindState(state), 0) << state;
    }
    EXPECT_GE(controller.FindParameter("Open"), 0);
    // Fatal, since the next line reads the first entry. The button stores its target method as
    // text, so the name has to be compared here.
    ASSERT_EQ(screen->shareButton->onClick.calls.size(), 1u);
    EXPECT_EQ(screen->shareButton->onClick.calls[0].method, "OnShareClick");
}

TEST_F(ScreenContentTest, TheDiskBagIsWiredToItsListPanelRowsAndMenu) {
    SceneObject& root = Load("templates/screens/disk_bag");
    auto* bag = root.GetComponent<DiskBagCanvas>();
    auto* list = root.GetComponent<DiskList>();
    // The bag and its list are two components on the same root object; everything below goes
    // through one of these pointers.
    ASSERT_TRUE(bag && list);
    EXPECT_TRUE(bag->canvasAnimator && bag->diskList && bag->soundPlayer && bag->closeButton);
    EXPECT_EQ(bag->canvasAnimator->updateMode, AnimatorUpdateMode::UnscaledTime) << "the bag pauses the game";
    // The sound needs its own switch for the pause: the animator's unscaled time does nothing for
    // audio.
    EXPECT_TRUE(bag->soundPlayer->soundComponent->playWhilePaused);
    EXPECT_TRUE(list->listContentTr && list->listContentRectTr && list->canvasRectTr &&
                list->contentLayoutGroup && list->centerPoint && list->centerPointCanvasGroup &&
                list->upArrowImage && list->downArrowImage && list->dataView && list->soundPlayer &&
                list->selectSFX && list->unacquiredSprite);
    ASSERT_TRUE(list->diskNodeTemplate && list->diskNodeTemplate_noDisk);
    // Found and missing disks use separate row templates, told apart by this flag. If they were
    // swapped, every reference would still be set, so the flags are checked one by one.
    EXPECT_FALSE(list->diskNodeTemplate->isNoDisk);
    EXPECT_TRUE(list->diskNodeTemplate_noDisk->isNoDisk);
    EXPECT_NE(list->diskNodeTemplate_noDisk->questionImage.Get(), nullptr);
    EXPECT_EQ(list->centerPoint->anchoredPosition.y, 0.0f) << "the rows come to rest at the view's middle";
    // Both kinds of row must be equally high, so that the distance between rows does not depend on
    // which disks the player has.
    EXPECT_EQ(list->diskNodeTemplate->GetComponent<RectTransform>()->sizeDelta.y,
              list->diskNodeTemplate_noDisk->GetComponent<RectTransform>()->sizeDelta.y);
    // The scroll view has to move the same content object that the list puts its rows in, or
    // dragging would leave the rows where they are. It scrolls up and down only.
    auto* scroll = list->canvasRectTr->Owner().GetComponent<ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->content.Get(), list->listContentRectTr.Get());
    EXPECT_FALSE(scroll->horizontal);

    DiskDataView& view = *list->dataView;
    EXPECT_TRUE(view.musicImage && view.musicTitleText && view.musicLyricText_shortLang &&
                view.musicLyricText_longLang && view.musicFlavorText_shortLang &&
                view.musicFlavorText_longLang && view.havingView && view.shortLangTextObj &&
                view.longLangTextObj && view.noDiskView && view.vkIconObj && view.infoObj_shortLang &&
                view.infoObj_longLang);
    ASSERT_EQ(bag->closeButton->onClick.calls.size(), 1u);
    EXPECT_EQ(bag->closeButton->onClick.calls[0].method, "OnCloseButtonClicked");

    auto* menus = Resources::Load<Tovel::MenuManager>("managers/menu");
    ASSERT_NE(menus, nullptr);
    const Tovel::Menu* menu = nullptr;
    // Finds the menu by its title. The loop does not stop at a match, so with two menus of that
    // title the last one is taken; with none the pointer stays null.
    for (const auto& candidate : menus->menus) {
        menu = candidate->title == DiskBagCanvas::diskBagMenuName ? candidate.get() : menu;
    }
    ASSERT_NE(menu, nullptr);
    // An address comparison, which works because the menu's reference and the Load above lead to
    // one shared template and not to two copies.
    EXPECT_EQ(menu->canvas.Get(), &root);
    EXPECT_EQ(menu->appearType, Tovel::AppearType::Manual);
    EXPECT_NE(root.FindChild("Panel")->GetComponent<RectTransform>(), nullptr) << "the boundary panel";
}

TEST_F(ScreenContentTest, TheDiskSetAddOnSlidesItsOwnPictures) {
    auto* addOn = Load("templates/screens/set_disk").GetComponent<SetDiskInstance>();
    ASSERT_NE(addOn, nullptr);
    // An add-on is found by its event number, so 0, the value of an unset field, would mean that
    // the template was never given one.
    EXPECT_NE(addOn->EventID(), 0);
    EXPECT_TRUE(addOn->group && addOn->diskImage && addOn->jacketImage && addOn->soundPlayer);
    EXPECT_EQ(addOn->soundPlayer->soundComponent->soundType, Tovel::SoundType::Music);
}

} // namespace
} // namespace Quorrin::Testing
