/*
 * Checks the behaviour that menu elements share, using labels and buttons as stand-alone objects:
 * offset limits, visibility events, grid positions and id assignment. The last test builds a whole
 * menu and clicks a button that looks up another element by title and tries to scroll it. Events
 * go through the static event lists, so a listener lives on until it is removed or the game ends.
 */
#include "interface/menus/menu_fixture.h"

#include "interface/menus/menu_button.h"
#include "interface/menus/menu_label.h"

namespace {

using Tovel::MenuElement;
using Tovel::Tovel_ShiftInventory;

class MenuElementTest : public Testing::MenuFixture {};

TEST_F(MenuElementTest, ShiftingHoldsTheOffsetInsideTheList) {
    struct Case {
        const char* name;
        Tovel_ShiftInventory direction;
        int from;
        int slots;
        int items;
        int amount;
        int expected;
    };
    // Each row gives direction, start offset, slots, items, amount and expected offset. The
    // largest offset is items minus slots and at least 0: from 4 by 4 would be 8, but 10 items in
    // 4 slots stop at 6, and 2 items in 4 slots stay at 0.
    const Case cases[] = {
        {"next stops at the last page", Tovel_ShiftInventory::ShiftNext, 4, 4, 10, 4, 6},
        {"next inside the list", Tovel_ShiftInventory::ShiftNext, 0, 4, 10, 4, 4},
        {"previous stops at the start", Tovel_ShiftInventory::ShiftPrevious, 2, 4, 10, 4, 0},
        {"previous at the start", Tovel_ShiftInventory::ShiftPrevious, 0, 4, 10, 4, 0},
        {"next on a list shorter than the slots", Tovel_ShiftInventory::ShiftNext, 0, 4, 2, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tovel::MenuLabel element;
        element.numSlots = c.slots;
        // Brings the offset from 0 to the row's start by an ordinary shift, before the listener is
        // added, so this move is not counted.
        element.Shift(Tovel_ShiftInventory::ShiftNext, c.slots, c.items, c.from);
        ASSERT_EQ(element.GetOffset(), c.from);
        int shifts = 0;
        int token = Tovel::EventManager::OnMenuElementShift->Subscribe(
            [&](MenuElement*, Tovel_ShiftInventory) { shifts++; });
        element.Shift(c.direction, c.slots, c.items, c.amount);
        EXPECT_EQ(element.GetOffset(), c.expected);
        EXPECT_EQ(shifts, c.expected != c.from ? 1 : 0) << "only a change is announced";
        // The listener refers to this round's counter, so it must go before the counter does.
        Tovel::EventManager::OnMenuElementShift->Unsubscribe(token);
    }
}

TEST_F(MenuElementTest, OnlyAChangeOfVisibilityIsAnnounced) {
    std::vector<std::string> seen;
    Tovel::EventManager::OnMenuElementShow->Subscribe([&](MenuElement*) { seen.push_back("show"); });
    Tovel::EventManager::OnMenuElementHide->Subscribe([&](MenuElement*) { seen.push_back("hide"); });
    Tovel::MenuButton element;
    // The element starts out visible, so this call is silent, as is the second hide below. Two
    // slots then give AutoSetVisibility a reason to show it again, which makes one hide and one
    // show in all.
    element.SetVisible(true);
    element.SetVisible(false);
    element.SetVisible(false);
    element.numSlots = 2;
    element.AutoSetVisibility();
    EXPECT_EQ(seen, (std::vector<std::string>{"hide", "show"}));
}

TEST_F(MenuElementTest, GridSlotsGoByColumnAndRow) {
    Tovel::MenuButton element;
    element.orientation = Tovel::ElementOrientation::Grid;
    element.sizeType = Tovel::Tovel_SizeType::AbsolutePixels; // slot sizes in pixels, read as given
    element.slotSize = {10.0f, 5.0f};
    element.slotSpacing = 1.0f;
    element.numSlots = 5;
    // Slot 4 falls in column 1 of row 1, three columns being the width in force here. That gives x
    // = 1 * (10 + 1) = 11 and y = 1 * (5 + 1) = 6.
    Platform::Rect fifth = element.GetSlotRectRelative(4);
    EXPECT_EQ(fifth.x, 11.0f);
    EXPECT_EQ(fifth.y, 6.0f);
    element.gridWidth = 0; // read as one column, never divided by
    // In one column the slot index is the row, so slot 2 starts at 2 * (5 + 1) = 12. Slot 9 below
    // is held to the last of five, index 4, at 4 * 6 = 24.
    Platform::Rect third = element.GetSlotRectRelative(2);
    EXPECT_EQ(third.x, 0.0f);
    EXPECT_EQ(third.y, 12.0f);
    EXPECT_EQ(element.GetSlotRectRelative(9).y, 24.0f) << "the slot is held to the element's slots";
}

TEST_F(MenuElementTest, UpdateIdMovesPastEqualIdsInOrder) {
    Tovel::MenuButton element;
    // The list is walked once and the id steps up at each match: 0 becomes 1, 1 becomes 2, and 3
    // does not match. With {1, 0} the 1 is passed while the id is still 0, then the 0 raises it to
    // 1.
    element.UpdateID({0, 1, 3});
    EXPECT_EQ(element.ID, 2);
    element.ID = 0;
    element.UpdateID({1, 0});
    EXPECT_EQ(element.ID, 1);
}

TEST_F(MenuElementTest, AnOffsetButtonScrollsItsNamedElement) {
    auto menu = Testing::MakeMenu("Inventory");
    auto list = std::make_unique<Tovel::MenuLabel>();
    list->title = "Items";
    menu->elements.push_back(std::move(list));
    auto next = std::make_unique<Tovel::MenuButton>();
    next->title = "Next";
    next->buttonClickType = Tovel::Tovel_ButtonClickType::OffsetElementSlot;
    // The target is found by its title within the menu, so this text must match the label's title
    // above.
    next->inventoryBoxTitle = "Items";
    next->shiftInventory = Tovel_ShiftInventory::ShiftNext;
    menu->elements.push_back(std::move(next));
    std::vector<std::unique_ptr<Tovel::Menu>> built;
    built.push_back(std::move(menu));
    Build(std::move(built));

    // A label cannot scroll, and says so.
    game.log.Expect(Platform::LogLevel::Warning, "The MenuElement Items cannot be 'Shifted'");
    Tovel::PlayerMenus::GetMenuWithName("Inventory")->TurnOn();
    menus->SimulateClick("Inventory", "Next", 0);
}

} // namespace
