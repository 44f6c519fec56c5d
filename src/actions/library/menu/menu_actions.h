/*
 * Declares list actions that find a menu by name, and often an element inside it, then change or
 * test what they found. Each class holds authored settings in public fields and resolved copies in
 * private runtime fields; AssignValues fills the copies, and Run or CheckCondition reads only
 * those for any setting that has a parameter ID. ActionMenuState is the one that can stretch over
 * several calls, because it may wait for a fade, and so it also overrides Skip. The two classes
 * that hold local variables need AssignParentList before AssignValues.
 */
#pragma once
/// Switching, locking and testing menus, showing and hiding their elements, journal pages, the
/// selection and text boxes.

#include "actions/action.h"
#include "actions/library/variables/variable_actions.h"

namespace Tovel {

class LocalVariables;
class Menu;
class MenuElement;

// One action covers eight changes, and changeType decides which other fields count. Turning on,
// turning off and locking may take time to fade; the rest go through RunInstant.
class ActionMenuState : public Action {
    DESCRIBED(ActionMenuState, Action)

public:
    enum class MenuChangeType {
        TurnOnMenu,
        TurnOffMenu,
        HideMenuElement,
        ShowMenuElement,
        LockMenu,
        UnlockMenu,
        AddJournalPage,
        RemoveJournalPage
    };
    enum class RemoveJournalPageMethod { RemoveSinglePage, RemoveAllPages };

    ActionMenuState()
        : Action(ActionCategory::Menu, "Change state",
                 "Turns menus on and off, locks them, shows and hides elements and edits journals.") {}
    void AssignParentList(ActionList* actionList) override;
    void AssignValues(const Parameters* parameters) override;
    float Run() override;
    void Skip() override;

    MenuChangeType changeType = MenuChangeType::TurnOnMenu;
    std::string menuToChange;
    int menuToChangeParameterID = -1;
    std::string elementToChange;
    int elementToChangeParameterID = -1;
    // Read for turning on, turning off and locking only, and ignored by Skip. Waiting for the fade
    // also needs willWait.
    bool doFade = false;
    std::string journalText;
    // -1 means the journal text has no ID yet; adding such a page logs a warning.
    int lineID = -1;
    bool onlyAddNewJournal = false;
    // Serves both as the place for an added page and as the page to remove, so its meaning follows
    // changeType.
    int journalPageIndex = -1;
    int journalPageIndexParameterID = -1;
    RemoveJournalPageMethod removeJournalPageMethod = RemoveJournalPageMethod::RemoveSinglePage;

private:
    /// The changes that need no waiting.
    void RunInstant(Menu& menu);

    std::string runtimeMenuToChange;
    std::string runtimeElementToChange;
    int runtimeJournalPageIndex = -1;
    // Set in AssignParentList and used only to convert tokens in the two names.
    Platform::Ref<LocalVariables> localVariables;
};

/// Output 0 when the menu or element is as asked.
class ActionMenuCheck : public ActionCheck {
    DESCRIBED(ActionMenuCheck, ActionCheck)

public:
    enum class MenuCheckType { MenuIsVisible, MenuIsLocked, ElementIsVisible };

    ActionMenuCheck()
        : ActionCheck(ActionCategory::Menu, "Check state",
                      "Tests whether a menu shows or is locked, or an element shows.") {}
    // Has to come before AssignValues here too, for the sake of the token conversion.
    void AssignParentList(ActionList* actionList) override;
    void AssignValues(const Parameters* parameters) override;
    bool CheckCondition() override;

    MenuCheckType checkType = MenuCheckType::MenuIsVisible;
    std::string menuToCheck;
    int menuToCheckParameterID = -1;
    // Matters only for ElementIsVisible; the menu checks never look at it.
    std::string elementToCheck;
    int elementToCheckParameterID = -1;

private:
    std::string runtimeMenuToCheck;
    std::string runtimeElementToCheck;
    Platform::Ref<LocalVariables> localVariables;
};

// Selects either a named element at a given slot or the first visible one. An unknown or blank
// menu name, or a blank element name without selectFirstVisible, leaves the selection untouched.
class ActionMenuSelect : public Action {
    DESCRIBED(ActionMenuSelect, Action)

public:
    ActionMenuSelect()
        : Action(ActionCategory::Menu, "Select element", "Gives an element of a menu the keys' selection.") {}
    void AssignValues(const Parameters* parameters) override;
    float Run() override;

    std::string menuName;
    int menuParameterID = -1;
    std::string elementName;
    int elementParameterID = -1;
    int slotIndex = 0;
    int slotIndexParameterID = -1;
    // Takes precedence over elementName and slotIndex.
    bool selectFirstVisible = false;

private:
    std::string runtimeMenuName;
    std::string runtimeElementName;
    int runtimeSlotIndex = 0;
};

// Writes a new label into a MenuInput, taken either from newLabel or from a global variable's
// value as text. The element must really be an input box; otherwise a warning is logged and
// nothing changes.
class ActionMenuSetInputBox : public Action {
    DESCRIBED(ActionMenuSetInputBox, Action)

public:
    enum class SetMenuInputBoxSource { EnteredHere, FromGlobalVariable };

    ActionMenuSetInputBox()
        : Action(ActionCategory::Menu, "Set Input box text", "Replaces the text of an input box.") {}
    void AssignValues(const Parameters* parameters) override;
    float Run() override;

    std::string menuName;
    int menuNameParameterID = -1;
    std::string elementName;
    int elementNameParameterID = -1;
    SetMenuInputBoxSource setMenuInputBoxSource = SetMenuInputBoxSource::EnteredHere;
    std::string newLabel;
    int newLabelParameterID = -1;
    // Read only with FromGlobalVariable, just as newLabel is read only with EnteredHere.
    // AssignValues resolves both regardless.
    int varID = 0;
    int varParameterID = -1;

private:
    std::string runtimeMenuName;
    std::string runtimeElementName;
    std::string runtimeNewLabel;
    int runtimeVarID = 0;
};

/// Output 0 when the element's number of slots meets the condition.
class ActionMenuSlotCheck : public ActionCheck {
    DESCRIBED(ActionMenuSlotCheck, ActionCheck)

public:
    ActionMenuSlotCheck()
        : ActionCheck(ActionCategory::Menu, "Check num slots", "Tests how many slots an element shows.") {}
    void AssignValues(const Parameters* parameters) override;
    bool CheckCondition() override;

    std::string menuToCheck;
    int menuParameterID = -1;
    std::string elementToCheck;
    int elementParameterID = -1;
    int numToCheck = 0;
    int numToCheckParameterID = -1;
    // Applied with the slot count on the left and numToCheck on the right, so MoreThan asks for
    // more slots than the number given.
    IntCondition intCondition = IntCondition::EqualTo;

private:
    std::string runtimeMenuToCheck;
    std::string runtimeElementToCheck;
    int runtimeNumToCheck = 0;
};

// Changes which page a journal shows and leaves the pages themselves alone; adding and removing
// them belongs to ActionMenuState.
class ActionMenuJournal : public Action {
    DESCRIBED(ActionMenuJournal, Action)

public:
    enum class SetJournalPage { FirstPage, LastPage, SetHere };

    ActionMenuJournal()
        : Action(ActionCategory::Menu, "Set Journal page", "Shows a journal's first, last or a given page.") {
    }
    void AssignValues(const Parameters* parameters) override;
    float Run() override;

    std::string menuToChange;
    int menuParameterID = -1;
    std::string elementToChange;
    int elementParameterID = -1;
    SetJournalPage setJournalPage = SetJournalPage::FirstPage;
    // Counts from 1 and is used only with SetHere, where it is limited to the pages that exist.
    int pageNumber = 1;
    int pageNumberParameterID = -1;

private:
    std::string runtimeMenuToChange;
    std::string runtimeElementToChange;
    int runtimePageNumber = 1;
};

} // namespace Tovel
