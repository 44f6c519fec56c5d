/*
 * Builds one conversation menu holding a dialogue list and checks how many slots, which offset and
 * which labels the list reports. The menu definitions go through Build, so each test fetches the
 * run-time menu by title and works on its element, not on the definition it filled in. The first
 * test leaves the list without a conversation; the second hands it one with three options, scrolls
 * it and compares the numbering styles.
 */
#include "interface/menus/menu_fixture.h"

#include "interface/conversation.h"
#include "interface/input/player_input.h"
#include "interface/menus/menu_dialog_list.h"

namespace {

using Tovel::MenuDialogList;

class MenuDialogListTest : public Testing::MenuFixture {};

// With no conversation to read, the count is zero, a shift leaves the offset at 0 and a click
// reports false. Slot 3 is then asked for directly, because label and drawing calls must cope with
// an index past the options.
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
    auto menu = Testing::MakeMenu("Conversation");
    menu->appearType = Tovel::AppearType::DuringConversation;
    auto element = std::make_unique<MenuDialogList>();
    // Two slots for three options leave room for exactly one step of scrolling.
    element->maxSlots = 2;
    menu->elements.push_back(std::move(element));
    std::vector<std::unique_ptr<Tovel::Menu>> built;
    built.push_back(std::move(menu));
    Build(std::move(built));
    Tovel::Menu* conversationMenu = Tovel::PlayerMenus::GetMenuWithName("Conversation");
    auto* list = static_cast<MenuDialogList*>(conversationMenu->elements[0].get());
    auto& talk = Platform::SceneObject::Create("Talk");
    auto& conversation = talk.AddComponent<Tovel::Conversation>();
    for (const char* label : {"Hello", "Who are you?", "Leave"}) {
        // The current size plus one gives the options the ids 1, 2 and 3.
        conversation.options.emplace_back(static_cast<int>(conversation.options.size()) + 1, label, true);
    }
    // The conversation is set before the menu turns on, so the options are there when the list is
    // first sized.
    list->OverrideConversation(&conversation);
    conversationMenu->TurnOn(false);

    // Scrolled by one, "Leave" is the third option and the second shown.
    list->Shift(Tovel::Tovel_ShiftInventory::ShiftNext, 1);
    ASSERT_EQ(list->GetOffset(), 1);
    struct Case {
        Tovel::IndexPrefixDisplay display;
        std::string first;
        std::string second;
    };
    for (const Case& c : {Case{Tovel::IndexPrefixDisplay::None, "Who are you?", "Leave"},
                          Case{Tovel::IndexPrefixDisplay::GlobalOrder, "2. Who are you?", "3. Leave"},
                          Case{Tovel::IndexPrefixDisplay::DisplayOrder, "1. Who are you?", "2. Leave"}}) {
        list->indexPrefixDisplay = c.display;
        // The labels are read after a fresh size calculation, so each style is applied to the same
        // scrolled options. Slot 0 at offset 1 is option 2 in global order but 1 in display order.
        list->RecalculateSize(Tovel::MenuSource::Tovelkit);
        EXPECT_EQ(list->GetLabel(0, 0), c.first);
        EXPECT_EQ(list->GetLabel(1, 0), c.second);
    }
}

} // namespace
