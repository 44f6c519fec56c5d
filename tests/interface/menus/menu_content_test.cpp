/*
 * Reads menus from YAML into a menu manager, lets the engine set up its run-time menus from it,
 * and looks elements up by menu and element title to see that the authored values survived and
 * that the elements are copies.
 */
#include "interface/menus/menu_fixture.h"

#include "core/managers/menu_manager.h"
#include "core/tovel_types.h"
#include "interface/menus/menu_button.h"
#include "interface/menus/menu_dialog_list.h"
#include "platform/assets/object_reader.h"
#include "platform/assets/yaml.h"

namespace {

class MenuContentTest : public Testing::MenuFixture {};

TEST_F(MenuContentTest, AuthoredMenusAreCopiedIntoTheRunningGame) {
    Platform::TypeRegistry registry;
    // The reader finds element classes such as MenuButton by name, so the types are registered
    // before anything is read.
    Tovel::RegisterTovelTypes(registry);
    auto root = Platform::ParseYaml(R"(
menus:
  - Menu:
      title: Conversation
      menuSource: CanvasInScene
      canvasID: 12
      appearType: DuringConversation
      elements:
        - MenuDialogList: {title: Options, maxSlots: 4, uiSlots: [{uiButtonID: 30}, {uiButtonID: 31}]}
  - Menu:
      title: InGame
      appearType: Manual
      elements:
        - MenuButton: {title: MemoButton, label: メモ, buttonClickType: CustomScript}
)",
                                    "menus.yaml");
    Tovel::MenuManager manager;
    Platform::ObjectReader reader(registry, false);
    reader.ReadFields(Platform::TypeOf<Tovel::MenuManager>(), &manager, *root);
    ASSERT_EQ(manager.menus.size(), 2u);

    Tovel::KickStarter::SetMenuManager(&manager);
    // The test creates no canvas for ID 12, so this warning is expected; it must be announced
    // before the menus are set up.
    game.log.Expect(Platform::LogLevel::Warning,
                    "The Menu 'Conversation' has its Source set to CanvasInScene");
    menus->OnInitPersistentEngine();
    auto* memo =
        dynamic_cast<Tovel::MenuButton*>(Tovel::PlayerMenus::GetElementWithName("InGame", "MemoButton"));
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->label, "メモ");
    EXPECT_EQ(memo->buttonClickType, Tovel::Tovel_ButtonClickType::CustomScript);
    auto* options = dynamic_cast<Tovel::MenuDialogList*>(
        Tovel::PlayerMenus::GetElementWithName("Conversation", "Options"));
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->maxSlots, 4);
    ASSERT_EQ(options->uiSlots.size(), 2u);
    EXPECT_EQ(options->uiSlots[1].uiButtonID, 31);
    EXPECT_NE(options, manager.menus[0]->elements[0].get()) << "the run-time menu owns copies";
    // The manager is local to this test, so the global pointer is cleared before it is destroyed.
    Tovel::KickStarter::SetMenuManager(nullptr);
}

} // namespace
