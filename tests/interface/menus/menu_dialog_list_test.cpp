#include "interface/menus/menu_fixture.h"

#include "interface/input/player_input.h"
#include "interface/menus/menu_dialog_list.h"

namespace {

using Tovel::MenuDialogList;

class MenuDialogListTest : public Testing::MenuFixture {};

TEST_F(MenuDialogListTest, WithoutAConversationTheListIsEmptyAndIgnoresClicks) {
    auto menu = Testing::MakeMenu("Conversation");
    menu->appearType = Tovel::AppearType::DuringConversation;
    menu->elements.push_back(std::make_unique<MenuDialogList>());
    std::vector<std::unique_ptr<Tovel::Menu>> built;
    built.push_back(std::move(menu));
    Build(std::move(built));
    Tovel::Menu* conversationMenu = Tovel::PlayerMenus::GetMenuWithName("Conversation");
    auto* list = static_cast<MenuDialogList*>(conversationMenu->elements[0].get());

    conversationMenu->TurnOn(false);
    EXPECT_EQ(list->GetNumSlots(), 0);
    EXPECT_FALSE(list->CanBeShifted(Tovel::Tovel_ShiftInventory::ShiftNext));
    list->Shift(Tovel::Tovel_ShiftInventory::ShiftNext, 1);
    EXPECT_EQ(list->GetOffset(), 0);
    EXPECT_FALSE(list->ProcessClick(conversationMenu, 0, Tovel::MouseState::SingleClick));
    EXPECT_EQ(list->GetLabel(3, 0), "") << "a slot past the options shows nothing";
    list->PreDisplay(3, 0, true);
}

TEST_F(MenuDialogListTest, IndexNumbersCountFromTheFirstOptionOrTheFirstShown) {
    MenuDialogList list;
    struct Case {
        Tovel::IndexPrefixDisplay display;
        std::string expected;
    };
    for (const Case& c : {Case{Tovel::IndexPrefixDisplay::None, "Leave"},
                          Case{Tovel::IndexPrefixDisplay::GlobalOrder, "3. Leave"},
                          Case{Tovel::IndexPrefixDisplay::DisplayOrder, "3. Leave"}}) {
        list.indexPrefixDisplay = c.display;
        EXPECT_EQ(list.AddIndexNumber("Leave", 2), c.expected);
    }
}

} // namespace
