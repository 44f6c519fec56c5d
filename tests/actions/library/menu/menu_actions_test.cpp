/*
 * Drives the menu actions against two built menus: a manual one holding a journal, a button and an
 * input box, and one that appears on hotspots. Each action finds its menu and element by name
 * among the player's menus, and the tests then look at the menu, the element or a variable the
 * text was copied to. Lookups that fail are expected to log a warning and still let the action
 * return. Elements are also reached by their position, so the order in which the fixture adds them
 * is part of the set-up.
 */
#include "actions/library/menu/menu_actions.h"
#include "actions/library/variables/variable_actions.h"
#include "data/local_variables.h"
#include "interface/menus/menu_button.h"
#include "interface/menus/menu_fixture.h"
#include "interface/menus/menu_input.h"
#include "interface/menus/menu_journal.h"

namespace {

using Testing::MakeMenu;
using Tovel::ActionMenuState;
using Tovel::Menu;
using Change = Tovel::ActionMenuState::MenuChangeType;

class MenuActionsTest : public Testing::MenuFixture {
protected:
    MenuActionsTest() {
        std::vector<std::unique_ptr<Menu>> list;
        // The second argument is the fade time, which the waiting turn-off later returns as 0.5.
        auto manual = MakeMenu("Pause", 0.5f);
        auto journal = std::make_unique<Tovel::MenuJournal>();
        journal->title = "Diary";
        journal->pages = {{1, "one"}, {2, "two"}, {3, "three"}};
        // Must stay first, because Diary() casts element 0 without checking its type. The button
        // follows at 1 and the input box at 2.
        manual->elements.push_back(std::move(journal));
        auto button = std::make_unique<Tovel::MenuButton>();
        button->title = "Save";
        manual->elements.push_back(std::move(button));
        // Gets no title here, and the tests find it under its default name, "Input".
        manual->elements.push_back(std::make_unique<Tovel::MenuInput>());
        list.push_back(std::move(manual));
        auto hotspotMenu = MakeMenu("Label");
        // Not a manual menu, so the action has to refuse to turn it on.
        hotspotMenu->appearType = Tovel::AppearType::OnHotspot;
        list.push_back(std::move(hotspotMenu));
        Build(std::move(list));
    }

    static float Begin(Tovel::Action& action) {
        action.AssignParentList(nullptr);
        action.AssignValues(nullptr);
        return action.Run();
    }

    // The result is dereferenced at once, so the title must be one of the two built above.
    Menu& Get(const std::string& title) { return *Tovel::PlayerMenus::GetMenuWithName(title); }
    Tovel::MenuJournal& Diary() { return *static_cast<Tovel::MenuJournal*>(Get("Pause").elements[0].get()); }
};

TEST_F(MenuActionsTest, OnlyManualMenusAreSwitchedAndAWaitingTurnOffWaitsItsFadeOnce) {
    ActionMenuState turnOn;
    turnOn.menuToChange = "Label";
    game.log.Expect(Platform::LogLevel::Warning, "Can only turn on Menus with an Appear Type of Manual");
    EXPECT_EQ(Begin(turnOn), 0.0f);
    EXPECT_TRUE(Get("Label").IsOff());

    turnOn.menuToChange = "Pause";
    EXPECT_EQ(Begin(turnOn), 0.0f);
    EXPECT_TRUE(Get("Pause").IsEnabled());
    // Longer than the fade of 0.5, so the menu is fully shown before it is told to fade out.
    Advance(0.6);

    ActionMenuState turnOff;
    turnOff.changeType = Change::TurnOffMenu;
    turnOff.menuToChange = "Pause";
    turnOff.doFade = true;
    turnOff.willWait = true;
    EXPECT_FLOAT_EQ(Begin(turnOff), 0.5f);
    EXPECT_TRUE(Get("Pause").IsFadingOut());
    // No time has passed since the first call. The action relies on the list having waited the
    // time it returned, and does not ask the menu again.
    EXPECT_EQ(turnOff.Run(), 0.0f) << "the second call ends the wait";
}

TEST_F(MenuActionsTest, LockingHidesAtOnceAndUnlockingShowsNothing) {
    Get("Pause").TurnOn(false);
    ActionMenuState lock;
    lock.changeType = Change::LockMenu;
    lock.menuToChange = "Pause";
    EXPECT_EQ(Begin(lock), 0.0f);
    EXPECT_TRUE(Get("Pause").isLocked);
    // No frame is advanced after the lock, so the menu cannot have gone through a fade.
    EXPECT_TRUE(Get("Pause").IsOff());
    EXPECT_FALSE(Get("Pause").TurnOn()) << "a locked menu is not turned on";

    ActionMenuState unlock;
    unlock.changeType = Change::UnlockMenu;
    unlock.menuToChange = "Pause";
    Begin(unlock);
    EXPECT_FALSE(Get("Pause").isLocked);
    // Unlocking lifts the bar but does not bring back what the lock hid. Showing the menu takes a
    // separate turn-on.
    EXPECT_TRUE(Get("Pause").IsOff());
}

TEST_F(MenuActionsTest, ElementsShowAndHideAndTheChecksSeeIt) {
    ActionMenuState hide;
    hide.changeType = Change::HideMenuElement;
    hide.menuToChange = "Pause";
    hide.elementToChange = "Save";
    Begin(hide);
    Tovel::ActionMenuCheck check;
    check.checkType = Tovel::ActionMenuCheck::MenuCheckType::ElementIsVisible;
    check.menuToCheck = "Pause";
    check.elementToCheck = "Save";
    // Assigned once for both checks: the condition reads the element's visibility when it is
    // asked, so the later change is seen without assigning again.
    check.AssignValues(nullptr);
    EXPECT_FALSE(check.CheckCondition());
    hide.changeType = Change::ShowMenuElement;
    Begin(hide);
    EXPECT_TRUE(check.CheckCondition());

    Tovel::ActionMenuSlotCheck slots;
    slots.menuToCheck = "Pause";
    slots.elementToCheck = "Save";
    // The button counts as a single slot.
    slots.numToCheck = 1;
    slots.AssignValues(nullptr);
    EXPECT_TRUE(slots.CheckCondition());
    // An element that does not exist fails the check whatever number is asked for.
    slots.elementToCheck = "Nothing";
    slots.AssignValues(nullptr);
    EXPECT_FALSE(slots.CheckCondition());

    hide.elementToChange = "Nothing";
    game.log.Expect(Platform::LogLevel::Warning, "Could not find element of name 'Nothing' on menu 'Pause'");
    Begin(hide);
}

TEST_F(MenuActionsTest, JournalPagesAreAddedAndTheShownPageIsHeldToThePages) {
    ActionMenuState add;
    add.changeType = Change::AddJournalPage;
    add.menuToChange = "Pause";
    add.elementToChange = "Diary";
    add.journalText = "four";
    game.log.Expect(Platform::LogLevel::Warning, "The new Journal page has no ID number");
    // The missing ID earns a warning but does not stop the page from being added, so the journal
    // now has four pages.
    Begin(add);
    EXPECT_EQ(Diary().pages.size(), 4u) << "the page is added all the same";

    Tovel::ActionMenuJournal set;
    set.menuToChange = "Pause";
    set.elementToChange = "Diary";
    set.setJournalPage = Tovel::ActionMenuJournal::SetJournalPage::SetHere;
    struct Case {
        int asked;
        int shown;
    };
    // Page numbers count from 1 and are held to the four pages: 9 becomes 4, while 0 and -3 become
    // 1.
    for (Case c : {Case{9, 4}, Case{2, 2}, Case{0, 1}, Case{-3, 1}}) {
        set.pageNumber = c.asked;
        Begin(set);
        EXPECT_EQ(Diary().showPage, c.shown) << c.asked;
    }
    // The last case left page 1 showing, so reaching 4 proves that the action moved it.
    set.setJournalPage = Tovel::ActionMenuJournal::SetJournalPage::LastPage;
    Begin(set);
    EXPECT_EQ(Diary().showPage, 4);

    // The element exists but is a button, so this tries the check of its type and not the search
    // for its name.
    set.elementToChange = "Save";
    game.log.Expect(Platform::LogLevel::Warning, "Save is not a journal!");
    Begin(set);
}

TEST_F(MenuActionsTest, AnInputBoxTakesItsNewText) {
    Tovel::ActionMenuSetInputBox set;
    set.menuName = "Pause";
    set.elementName = "Input";
    set.newLabel = "Ayumu";
    Begin(set);
    EXPECT_EQ(static_cast<Tovel::MenuInput*>(Get("Pause").elements[2].get())->GetContents(), "Ayumu");
    // "Save" is in the menu too, but it is not an input box, and the action reports it as not
    // found.
    set.elementName = "Save";
    game.log.Expect(Platform::LogLevel::Warning, "Cannot find Element 'Save' within Menu 'Pause'");
    Begin(set);
}

TEST_F(MenuActionsTest, AVariableTakesTheTextOfAnInputBoxOrOfAnyOtherElement) {
    Tovel::Variables& holder = Platform::SceneObject::Create("Holder").AddComponent<Tovel::Variables>();
    auto text = std::make_shared<Tovel::GVar>();
    text->type = Tovel::VariableType::String;
    // The variable is shared with the holder, so the test can read through its own pointer what
    // the action wrote.
    holder.vars.push_back(text);
    static_cast<Tovel::MenuInput*>(Get("Pause").elements[2].get())->SetLabel("Ayumu");
    Tovel::ActionVarSet set;
    set.location = Tovel::VariableLocation::Component;
    set.variables = &holder;
    set.setVarMethodString = Tovel::ActionVarSet::SetVarMethodString::SetAsMenuElementText;
    set.menuName = "Pause";
    set.elementName = "Input";
    Begin(set);
    EXPECT_EQ(text->textVal, "Ayumu");
    set.elementName = "Save";
    Begin(set);
    // The button's title is "Save", so "Button" shows that the text comes from its label and not
    // from the name it is found by.
    EXPECT_EQ(text->textVal, "Button") << "a button gives the label it shows";
    set.elementName = "Missing";
    // Two warnings are expected for one missing name, one from the search for any element and one
    // from the search for an input box. The variable is still written and loses its earlier text.
    game.log.Expect(Platform::LogLevel::Warning, "Couldn't find menu element 'Missing'");
    game.log.Expect(Platform::LogLevel::Warning, "Could not find MenuInput 'Missing' in Menu 'Pause'");
    Begin(set);
    EXPECT_EQ(text->textVal, "");
}

} // namespace
