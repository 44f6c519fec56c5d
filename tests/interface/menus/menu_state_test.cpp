/*
 * Checks the state that menus keep beyond being on or off: saved locks, visibility and journal
 * pages, ids of custom menus, the pause background, inventory paging and the layout of
 * framework-drawn menus. Saving turns the run-time menus into text fields of MainData, and loading
 * finds menus and elements again by id, which is why the helper sets ids explicitly. Some tests
 * use an element on its own, without a built menu.
 */
#include "interface/menus/menu_fixture.h"

#include "interface/input/player_input.h"
#include "interface/menus/menu_button.h"
#include "interface/menus/menu_inventory_box.h"
#include "interface/menus/menu_journal.h"
#include "save/main_data.h"

namespace {

using Testing::MakeMenu;
using Tovel::Menu;
using Tovel::MenuJournal;

class MenuStateTest : public Testing::MenuFixture {
protected:
    Menu& Get(const std::string& title) { return *Tovel::PlayerMenus::GetMenuWithName(title); }

    // Makes a definition with buttons numbered from 0. It changes nothing in the game until it is
    // passed to Build, and a count of 0 gives a menu without elements.
    static std::unique_ptr<Menu> WithElements(const std::string& title, int id, int elementCount) {
        auto menu = MakeMenu(title);
        menu->id = id;
        for (int i = 0; i < elementCount; i++) {
            auto button = std::make_unique<Tovel::MenuButton>();
            button->ID = i;
            button->title = "Button" + std::to_string(i);
            menu->elements.push_back(std::move(button));
        }
        return menu;
    }
};

TEST_F(MenuStateTest, LocksVisibilityAndJournalsSurviveASaveAndALoad) {
    std::vector<std::unique_ptr<Menu>> list;
    list.push_back(WithElements("Zero", 0, 3));
    list.push_back(WithElements("One", 1, 0));
    auto withJournal = WithElements("Two", 2, 0);
    auto journal = std::make_unique<MenuJournal>();
    journal->ID = 4;
    journal->pages = {{105, "a"}, {106, "b"}, {107, "c"}};
    withJournal->elements.push_back(std::move(journal));
    list.push_back(std::move(withJournal));
    Build(std::move(list));

    // These three values differ from what the menus started with, so the saved text shows real
    // state and not defaults.
    Get("One").isLocked = true;
    Get("Zero").elements[1]->SetVisible(false);
    static_cast<MenuJournal*>(Get("Two").elements[0].get())->showPage = 2;

    Tovel::MainData saved;
    menus->SaveMainData(saved);
    EXPECT_EQ(saved.menuLockData, "0:False|1:True|2:False");
    EXPECT_EQ(saved.menuVisibilityData, "0:False|1:False|2:False");
    // Menus are separated by a bar and elements by a plus. Menu 1 has no elements and is left out,
    // while the lock and visibility texts above list all three menus.
    EXPECT_EQ(saved.menuElementVisibilityData, "0:0=True+1=False+2=True|2:4=True");
    // The fields are menu id, journal id, line ids joined by tildes, and the shown page, counted
    // from 1.
    EXPECT_EQ(saved.menuJournalData, "2:4:105~106~107:2");

    // Undoes the changes, so the checks after loading can pass only if the load restores them.
    Get("One").isLocked = false;
    Get("Zero").elements[1]->SetVisible(true);
    Tovel::MainData loaded = saved;
    // Pages may also be stored with their text, as line id, star, text. Page 9 of three becomes 3,
    // and the entry for menu 7, which does not exist, is skipped.
    loaded.menuJournalData = "2:4:1*first~2*second~3*third:9|7:1:1*unknown menu";
    menus->LoadMainData(loaded);
    EXPECT_TRUE(Get("One").isLocked);
    EXPECT_TRUE(Get("One").IsOff()) << "restoring a lock turns nothing on";
    EXPECT_FALSE(Get("Zero").elements[1]->IsVisible());
    auto* restored = static_cast<MenuJournal*>(Get("Two").elements[0].get());
    // Stops the test here if the count is wrong, since the next check reads a page by index.
    ASSERT_EQ(restored->pages.size(), 3u);
    EXPECT_EQ(restored->pages[1].text, "second");
    EXPECT_EQ(restored->showPage, 3) << "a stored page past the end is held to the last";

    Tovel::MainData dropped;
    // A line id of -1 without text leaves nothing to show, so no page remains from this entry and
    // the journal is not replaced by an empty one.
    dropped.menuJournalData = "2:4:-1:1";
    menus->LoadMainData(dropped);
    EXPECT_EQ(restored->pages.size(), 3u) << "pages without a line are dropped, and the old ones kept";
}

TEST_F(MenuStateTest, AJournalShiftsWithinItsPagesAndShowsNothingOutsideThem) {
    MenuJournal journal;
    journal.pages = {{-1, "one"}, {-1, "two"}, {-1, "three"}};
    journal.showPage = 1;
    // Pages count from 1. Without looping, 1 + 5 is held to 3; with looping, one step on from 3
    // gives 1, and one step back from 1 gives 3.
    journal.Shift(Tovel::Tovel_ShiftInventory::ShiftNext, false, 5);
    EXPECT_EQ(journal.showPage, 3);
    journal.Shift(Tovel::Tovel_ShiftInventory::ShiftNext, true, 1);
    EXPECT_EQ(journal.showPage, 1);
    journal.Shift(Tovel::Tovel_ShiftInventory::ShiftPrevious, true, 1);
    EXPECT_EQ(journal.showPage, 3);
    EXPECT_EQ(journal.GetLabel(0, 0), "three");

    // The offset is added to the shown page: 3 + 4 = 7 lies past the three pages.
    journal.pageOffset = 4;
    EXPECT_EQ(journal.GetLabel(0, 0), "") << "a page past the journal is empty, never another page";

    journal.pageOffset = 0;
    // Inserting at index 0 moves "three" from page 3 to page 4, so showPage has to move with it.
    // The out-of-range removal that follows leaves all four pages in place.
    journal.AddPage({-1, "zero"}, false, 0);
    EXPECT_EQ(journal.showPage, 4) << "a page added before the shown one keeps the same page shown";
    EXPECT_EQ(journal.GetLabel(0, 0), "three");
    journal.RemovePage(9);
    EXPECT_EQ(journal.pages.size(), 4u);
    journal.RemoveAllPages();
    EXPECT_TRUE(journal.pages.empty());
    EXPECT_FALSE(journal.CanBeShifted(Tovel::Tovel_ShiftInventory::ShiftNext));
    // Looping in an empty journal has no page to wrap to, so the call must cope with a count of
    // zero.
    journal.Shift(Tovel::Tovel_ShiftInventory::ShiftNext, true, 1);
    EXPECT_EQ(journal.GetLabel(0, 0), "");
}

TEST_F(MenuStateTest, ACustomMenuTakesANegativeIdOnceAndWarnsWhenRegisteredAgain) {
    Build({});
    Menu first;
    Menu second;
    Menu third;
    third.id = 5;
    third.title = "Third";
    menus->RegisterCustomMenu(&first, false);
    menus->RegisterCustomMenu(&second, false);
    menus->RegisterCustomMenu(&third, false);
    EXPECT_EQ(third.id, -205);
    game.log.Expect(Platform::LogLevel::Warning, "Already registed custom menu 'Third'");
    // The menu already has its negative id. The second call warns, adds no second entry and does
    // not derive another id from -205.
    menus->RegisterCustomMenu(&third, false);
    EXPECT_EQ(third.id, -205);
    EXPECT_EQ(menus->GetRegisteredCustomMenus().size(), 3u);
    menus->UnregisterCustomMenu(&first);
    menus->UnregisterCustomMenu(&second);
    menus->UnregisterCustomMenu(&third);
    game.log.Expect(Platform::LogLevel::Warning, "Custom menu 'Third' is not registered.");
    // Removed just above, so this second removal finds nothing and warns.
    menus->UnregisterCustomMenu(&third);
}

TEST_F(MenuStateTest, ThePauseBackgroundTakesTenUpdatesWhateverTheFrameRate) {
    auto pause = MakeMenu("Pause");
    pause->pauseWhenEnabled = true;
    std::vector<std::unique_ptr<Menu>> list;
    list.push_back(std::move(pause));
    Build(std::move(list));
    Get("Pause").TurnOn(false);
    // Nine long updates take 4.5 seconds and still leave the background short of opaque, then a
    // single update of a millisecond completes it. The step is per call to UpdateAllMenus, not per
    // second.
    Advance(0.5, 9);
    EXPECT_LT(menus->PauseTextureAlpha(), 1.0f);
    Advance(0.001, 1);
    EXPECT_FLOAT_EQ(menus->PauseTextureAlpha(), 1.0f);
}

TEST_F(MenuStateTest, InventoryBoxesPadToWholePagesOnlyWhenTheyHavePages) {
    Tovel::MenuInventoryBox box;
    box.limitMaxScroll = false;
    box.maxSlots = 4;
    std::vector<std::shared_ptr<Tovel::InvInstance>> six(6);
    // Six items in pages of four are padded to the next multiple, 8. The entries here are null
    // pointers, since just their number matters.
    EXPECT_EQ(box.AddExtraNulls(six).size(), 8u);
    box.maxSlots = 0;
    EXPECT_EQ(box.AddExtraNulls(six).size(), 6u) << "no slots, no pages to fill";
    // Limited scrolling stops at the last item, so there is no partial page to fill.
    box.limitMaxScroll = true;
    box.maxSlots = 4;
    EXPECT_EQ(box.AddExtraNulls(six).size(), 6u);
    EXPECT_EQ(box.GetItemSlot(3), -1) << "an item in no visible slot has no slot";
    EXPECT_EQ(box.GetUIButtonWithItem(3), nullptr);
    EXPECT_EQ(box.GetInstance(7), nullptr);
}

TEST_F(MenuStateTest, AFrameworkMenuSizesAroundItsElementsAndTakesThePointerInsideIt) {
    auto menu = MakeMenu("Drawn");
    menu->spacing = 0.0f;
    for (int i = 0; i < 2; i++) {
        auto button = std::make_unique<Tovel::MenuButton>();
        button->ID = i;
        button->sizeType = Tovel::Tovel_SizeType::AbsolutePixels;
        button->slotSize = {100.0f, 40.0f};
        menu->elements.push_back(std::move(button));
    }
    std::vector<std::unique_ptr<Menu>> list;
    list.push_back(std::move(menu));
    Build(std::move(list));
    Menu& drawn = Get("Drawn");
    drawn.TurnOn(false);
    Platform::Rect rect = drawn.GetRect();
    EXPECT_FLOAT_EQ(rect.width, 100.0f);
    // The width comes from the widest button and the height from 40 + 40, with spacing set to 0.
    EXPECT_FLOAT_EQ(rect.height, 80.0f) << "two buttons stacked";
    Platform::Vector2 screen = Tovel::PlayerInput::ScreenSize();
    EXPECT_FLOAT_EQ(rect.x, screen.x / 2.0f - 50.0f) << "centred";
    Platform::Vector2 centre{screen.x / 2.0f, screen.y / 2.0f};
    EXPECT_TRUE(drawn.IsPointInside(centre));
    // The menu reaches 50 to each side of the centre, so 60 is outside.
    EXPECT_FALSE(drawn.IsPointInside({centre.x + 60.0f, centre.y}));
    // The second button covers the 40 pixels below the centre, and 20 down is its middle. The same
    // point must miss the first button, which ends at the centre.
    EXPECT_TRUE(drawn.IsPointerOverSlot(*drawn.elements[1], 0, {centre.x, centre.y + 20.0f}));
    EXPECT_FALSE(drawn.IsPointerOverSlot(*drawn.elements[0], 0, {centre.x, centre.y + 20.0f}));
}

} // namespace
