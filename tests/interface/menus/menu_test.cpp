/*
 * Checks how menus turn on and off: fades, locks, events raised during a change, cross-fades and
 * pausing, along with key selection, id assignment and run-time copies. TurnOn and TurnOff report
 * whether they changed anything, and a fade then moves on with each Advance, which steps the game
 * before updating the menus. Build makes copies of the definitions, so the tests fetch menus by
 * title. Custom menus are registered by pointer and stay the test's own objects.
 */
#include "interface/menus/menu_fixture.h"

#include "interface/menus/menu_button.h"
#include "interface/menus/menu_element.h"
#include "interface/menus/menu_journal.h"

#include <tuple>

namespace {

using Testing::MakeMenu;
using Tovel::Menu;

class MenuTest : public Testing::MenuFixture {
protected:
    // Builds one menu as the whole set and returns its run-time copy. The reference belongs to the
    // current build, so a further Build may leave it dangling.
    Menu& Single(float fadeSpeed) {
        std::vector<std::unique_ptr<Menu>> list;
        list.push_back(MakeMenu("Pause", fadeSpeed));
        Build(std::move(list));
        return *Tovel::PlayerMenus::GetMenuWithName("Pause");
    }
};

TEST_F(MenuTest, ReversingAFadeContinuesFromTheCurrentProgress) {
    Menu& menu = Single(0.5f);
    EXPECT_TRUE(menu.TurnOn());
    EXPECT_TRUE(menu.IsFadingIn());
    // 0.2 of a 0.5 second fade is 0.4. Reversed, 0.1 seconds take away 0.2 and leave 0.2, where a
    // fade-out starting from full would stand at 0.8.
    Advance(0.2);
    EXPECT_NEAR(menu.TransitionProgress(), 0.4f, 1e-4f);

    EXPECT_TRUE(menu.TurnOff());
    EXPECT_TRUE(menu.IsFadingOut());
    Advance(0.1);
    EXPECT_NEAR(menu.TransitionProgress(), 0.2f, 1e-4f);
    EXPECT_TRUE(menu.IsEnabled());
    // The remaining 0.2 takes 0.1 seconds, and the extra hundredth carries the fade past its end.
    Advance(0.11);
    EXPECT_TRUE(menu.IsOff());
    EXPECT_FALSE(menu.IsFading());
}

TEST_F(MenuTest, AFadeThatLandsOnItsEndFinishesOnTheNextFrame) {
    std::vector<std::unique_ptr<Menu>> list;
    list.push_back(MakeMenu("Title", 0.5f));
    list.push_back(MakeMenu("Options", 0.5f));
    Build(std::move(list));
    Menu& title = *Tovel::PlayerMenus::GetMenuWithName("Title");
    Menu& options = *Tovel::PlayerMenus::GetMenuWithName("Options");
    title.TurnOn();
    // Two steps of 0.25 add up to exactly 0.5 in binary floating point, so the progress can be
    // compared for equality and the fade stands right on its end.
    Advance(0.25, 2);
    EXPECT_EQ(title.TransitionProgress(), 1.0f);
    EXPECT_TRUE(title.IsFadingIn()) << "exactly at its end the fade is not yet past it";
    Advance(0.25);
    EXPECT_TRUE(title.IsOn());

    menus->CrossFade(&options);
    Advance(0.25, 2);
    EXPECT_EQ(title.TransitionProgress(), 0.0f);
    EXPECT_TRUE(title.IsFadingOut());
    EXPECT_TRUE(options.IsOff()) << "the target waits for the fade-out to pass its end";
    // One update both finishes the title's fade-out and starts the fade-in of the waiting target.
    Advance(0.25);
    EXPECT_TRUE(title.IsOff());
    EXPECT_TRUE(options.IsFadingIn());
}

TEST_F(MenuTest, AShiftButtonShowsOnlyWhileItsJournalCanTurnThatWay) {
    auto menu = MakeMenu("Diary");
    auto journal = std::make_unique<Tovel::MenuJournal>();
    journal->title = "Pages";
    journal->pages = {{-1, "one"}, {-1, "two"}};
    menu->elements.push_back(std::move(journal));
    auto next = std::make_unique<Tovel::MenuButton>();
    next->title = "Next";
    next->buttonClickType = Tovel::Tovel_ButtonClickType::OffsetJournal;
    // Names the journal by title. The button asks that journal whether it can shift in the given
    // direction, and onlyShowWhenEffective ties its visibility to the answer.
    next->inventoryBoxTitle = "Pages";
    next->shiftInventory = Tovel::Tovel_ShiftInventory::ShiftNext;
    next->onlyShowWhenEffective = true;
    menu->elements.push_back(std::move(next));
    std::vector<std::unique_ptr<Menu>> list;
    list.push_back(std::move(menu));
    Build(std::move(list));
    Menu& diary = *Tovel::PlayerMenus::GetMenuWithName("Diary");
    diary.TurnOn(false);
    auto& pages = static_cast<Tovel::MenuJournal&>(*diary.GetElementWithName("Pages"));
    Tovel::MenuElement& button = *diary.GetElementWithName("Next");
    Advance(0.1);
    EXPECT_TRUE(button.IsVisible());
    // Moves from page 1 to page 2 of two, the last without looping. The button changes at the next
    // update, hence the Advance before each check.
    pages.Shift(Tovel::Tovel_ShiftInventory::ShiftNext, false, 1);
    Advance(0.1);
    EXPECT_FALSE(button.IsVisible()) << "on the last page there is nothing to turn to";
    EXPECT_EQ(diary.VisibleElements().size(), 1u);
    // The page is added straight to the vector without notifying anything, so the button returns
    // because the answer is worked out again on each update.
    pages.pages.push_back({-1, "three"});
    Advance(0.1);
    EXPECT_TRUE(button.IsVisible()) << "a new page brings it back";
}

TEST_F(MenuTest, KeysMoveToTheNearestSlotWhenTheSelectedElementHides) {
    auto menu = MakeMenu("Map");
    // A manual size keeps the menu from shrinking around its elements, so the relative positions
    // below have a fixed area to refer to.
    menu->sizeType = Tovel::Tovel_SizeType::Manual;
    menu->manualSize = {100.0f, 100.0f};
    // Percent of the menu: "Below" lies a fifth of the height under "Corner", "Across" half the width beside.
    for (auto [name, x, y] : {std::tuple{"Corner", 10.0f, 10.0f}, std::tuple{"Across", 60.0f, 10.0f},
                              std::tuple{"Below", 10.0f, 30.0f}}) {
        auto button = std::make_unique<Tovel::MenuButton>();
        button->title = name;
        button->label = name;
        button->sizeType = Tovel::Tovel_SizeType::Manual;
        button->slotSize = {10.0f, 5.0f};
        button->positionType = Tovel::Tovel_PositionType2::RelativeToMenuSize;
        button->relativePosition = {x, y};
        menu->elements.push_back(std::move(button));
    }
    std::vector<std::unique_ptr<Menu>> list;
    list.push_back(std::move(menu));
    Build(std::move(list));
    Menu& map = *Tovel::PlayerMenus::GetMenuWithName("Map");
    map.TurnOn(false);
    Tovel::MenuElement* corner = map.GetElementWithName("Corner");
    map.Select(corner, 0);
    corner->SetVisible(false);
    // The layout is brought up to date after hiding, and AutoSelect then looks for a replacement
    // near the hidden element's place. "Below" wins with the shorter distance.
    map.Recalculate();
    map.AutoSelect();
    // Stops here if nothing is selected, because the pointer is used from the next line on.
    ASSERT_NE(map.SelectedElement(), nullptr);
    EXPECT_EQ(map.SelectedElement()->title, "Below");
    std::vector<Platform::Vector2> centres = map.SelectedElement()->GetSlotCentres(map);
    ASSERT_EQ(centres.size(), 1u);
    EXPECT_EQ(centres[0], map.GetSlotCentre(*map.SelectedElement(), 0));

    for (const char* name : {"Across", "Below"}) {
        // A slot that takes no clicks is no candidate for the keys. With "Corner" hidden and the
        // other two unclickable, the search comes back empty.
        map.GetElementWithName(name)->isClickable = false;
    }
    EXPECT_FALSE(map.GetNearestSlot(corner, 0)) << "nothing left to move to";
    EXPECT_TRUE(map.GetElementWithName("Across")->GetSlotCentres(map).empty()) << "it takes no clicks";
    EXPECT_EQ(map.SelectedElement()->title, "Below") << "and the selection stays";
}

TEST_F(MenuTest, TurningOnWithoutTheFadeArrivesAtOnce) {
    Menu& menu = Single(0.5f);
    // The menu has a half-second fade, but passing false skips it, so no Advance is needed before
    // the state is final.
    EXPECT_TRUE(menu.TurnOn(false));
    EXPECT_TRUE(menu.IsOn());
    EXPECT_TRUE(menu.IsVisible());
    EXPECT_FALSE(menu.TurnOn()) << "a menu that is on changes nothing";
    EXPECT_TRUE(menu.TurnOff(false));
    EXPECT_TRUE(menu.IsOff());
    EXPECT_FALSE(menu.TurnOff());
}

TEST_F(MenuTest, ALockedMenuRefusesTurnOnAndTurnOffButNotForceOff) {
    Menu& menu = Single(0.0f);
    menu.TurnOn();
    menu.isLocked = true;
    EXPECT_FALSE(menu.TurnOff());
    EXPECT_FALSE(menu.TurnOn()) << "a locked menu is not turned on, so the call reports no change";
    // Works despite the lock, which lets the game clear the screen whatever the menus' locks are.
    menu.ForceOff();
    menu.isLocked = false;
    EXPECT_TRUE(menu.IsOff());
    menu.isLocked = true;
    // The menu is now off, so this refusal comes from the lock alone; above, the menu was already
    // on as well.
    EXPECT_FALSE(menu.TurnOn());
    menu.isLocked = false;
    EXPECT_TRUE(menu.IsOff());
}

TEST_F(MenuTest, ATurnOffMadeByATurnOnListenerHolds) {
    Menu& menu = Single(0.5f);
    int turnedOff = 0;
    // The listener runs inside TurnOn and switches the same menu off before that call returns.
    // TurnOn must not carry on with its fade afterwards, or it would undo the listener's decision.
    Tovel::EventManager::OnMenuTurnOn->Subscribe([&](Menu* which, bool) { which->TurnOff(false); });
    Tovel::EventManager::OnMenuTurnOff->Subscribe([&](Menu*, bool) { turnedOff++; });
    menu.TurnOn();
    EXPECT_TRUE(menu.IsOff());
    EXPECT_FALSE(menu.IsFading());
    EXPECT_EQ(turnedOff, 1);
    // Longer than the whole fade, so a fade-in left running would have brought the menu on by now.
    Advance(0.6);
    EXPECT_TRUE(menu.IsOff());
}

TEST_F(MenuTest, DeclareMovesPastEveryEqualIdInOrder) {
    struct Case {
        std::vector<int> ids;
        int expected;
    };
    // The id starts at 0 and rises by one at each equal entry, in list order: {0, 1, 2} leads to
    // 3. In {2, 0} the 2 is passed before the 0 raises the id to 1, and {1, 0} goes the same way.
    // The title counts from 1, so id 3 is called "Menu 4".
    for (const Case& c : {Case{{}, 0}, Case{{0, 1, 2}, 3}, Case{{2, 0}, 1}, Case{{1, 0}, 1}}) {
        Menu menu;
        menu.Declare(c.ids);
        EXPECT_EQ(menu.id, c.expected);
        EXPECT_EQ(menu.title, "Menu " + std::to_string(c.expected + 1));
    }
}

TEST_F(MenuTest, RunTimeCopiesNeverWriteToTheirDefinitions) {
    auto definition = MakeMenu("Options");
    auto button = std::make_unique<Tovel::MenuButton>();
    button->title = "Back";
    definition->elements.push_back(std::move(button));
    std::vector<std::unique_ptr<Menu>> list;
    list.push_back(std::move(definition));
    Build(std::move(list));

    Menu* copy = Tovel::PlayerMenus::GetMenuWithName("Options");
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, definitions[0].get());
    copy->TurnOn();
    // Changes the copy's element. The definition must keep "Back", or a later rebuild would start
    // from altered data, while a lookup by the new title must find the copy.
    copy->GetElementWithName("Back")->title = "Changed";
    EXPECT_TRUE(definitions[0]->IsOff());
    EXPECT_EQ(definitions[0]->elements[0]->title, "Back");
    EXPECT_EQ(Tovel::PlayerMenus::GetElementWithName("Options", "Changed"), copy->elements[0].get());
    game.log.Expect(Platform::LogLevel::Warning, "Couldn't find menu with the name 'options'");
    EXPECT_EQ(Tovel::PlayerMenus::GetMenuWithName("options"), nullptr) << "titles match exactly";
}

TEST_F(MenuTest, ForcingOffEveryMenuReachesCustomMenus) {
    // With no built menus, the two custom ones are all that ForceOffAllMenus can reach.
    Build({});
    Menu first;
    Menu second;
    first.title = "First";
    second.title = "Second";
    menus->RegisterCustomMenu(&first, true);
    menus->RegisterCustomMenu(&second, true);
    first.TurnOn();
    second.TurnOn();
    menus->ForceOffAllMenus();
    EXPECT_TRUE(first.IsOff());
    EXPECT_TRUE(second.IsOff());
}

TEST_F(MenuTest, PauseRecordFollowsBlockingMenus) {
    auto pause = MakeMenu("Pause");
    pause->pauseWhenEnabled = true;
    auto hud = MakeMenu("Hud");
    hud->appearType = Tovel::AppearType::DuringGameplay;
    hud->pauseWhenEnabled = true;
    std::vector<std::unique_ptr<Menu>> list;
    list.push_back(std::move(pause));
    list.push_back(std::move(hud));
    Build(std::move(list));
    Menu* menu = Tovel::PlayerMenus::GetMenuWithName("Pause");

    // Hud also has pauseWhenEnabled set, but its appear type keeps it from counting, so the answer
    // is false before Pause turns on.
    EXPECT_FALSE(menus->ArePauseMenusOn(nullptr));
    menu->TurnOn();
    EXPECT_TRUE(menus->ArePauseMenusOn(nullptr));
    // The menu passed in is left out of the question. Without Pause, Hud is the one other menu to
    // ask about.
    EXPECT_FALSE(menus->ArePauseMenusOn(menu)) << "a gameplay menu cannot pause";
    menu->TurnOff();
    EXPECT_FALSE(menus->ArePauseMenusOn(nullptr));
}

TEST_F(MenuTest, ACrossFadeTurnsTheTargetOnOnceTheVisibleMenuHasFadedOut) {
    std::vector<std::unique_ptr<Menu>> list;
    list.push_back(MakeMenu("Title", 0.5f));
    list.push_back(MakeMenu("Options", 0.5f));
    list.push_back(MakeMenu("Hint", 0.5f));
    Build(std::move(list));
    Menu* title = Tovel::PlayerMenus::GetMenuWithName("Title");
    Menu* options = Tovel::PlayerMenus::GetMenuWithName("Options");
    Menu* hint = Tovel::PlayerMenus::GetMenuWithName("Hint");
    // Fully on, so the cross-fade has to fade it out and wait for it, unlike the hint below.
    title->TurnOn(false);
    hint->TurnOn(); // still fading in, so not visible: forced off at once

    menus->CrossFade(options);
    EXPECT_TRUE(title->IsFadingOut());
    EXPECT_TRUE(hint->IsOff());
    EXPECT_TRUE(options->IsOff());
    // After 0.3 of 0.5 seconds the title is still fading and the target waits. The second step
    // reaches 0.6, past the end, and starts the target.
    Advance(0.3);
    EXPECT_TRUE(options->IsOff());
    Advance(0.3);
    EXPECT_TRUE(title->IsOff());
    EXPECT_TRUE(options->IsFadingIn());

    options->isLocked = true;
    title->TurnOn(false);
    // The lock is checked before the visible menus are touched. Otherwise the title would fade out
    // with nothing to take its place.
    menus->CrossFade(options);
    EXPECT_TRUE(title->IsOn()) << "a locked target is refused before anything fades";
}

} // namespace
