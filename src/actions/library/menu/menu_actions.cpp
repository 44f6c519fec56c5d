/*
 * Carries out the menu actions: names are resolved in AssignValues, looked up through PlayerMenus
 * when the action runs, and the menu or element found is then changed or tested. Nothing keeps a
 * menu pointer between calls, so a wait for a fade is remembered only by isRunning, and the menu
 * is looked up again by Skip. A lookup that fails ends the action or makes the check false.
 * ActionMenuState and ActionMenuCheck also convert tokens in their names, for which
 * AssignParentList has to fetch the scene's local variables before AssignValues runs.
 */
#include "actions/library/menu/menu_actions.h"

#include "core/kick_starter.h"
#include "core/tovel_debug.h"
#include "core/vund_game.h"
#include "data/local_variables.h"
#include "data/runtime_variables.h"
#include "interface/menus/menu.h"
#include "interface/menus/menu_element.h"
#include "interface/menus/menu_input.h"
#include "interface/menus/menu_journal.h"
#include "interface/player_menus.h"
#include "save/options.h"

#include <algorithm>

namespace Tovel {

namespace {

/// A name with its tokens converted in the current language, with the scene's locals and the list's
/// parameters.
std::string Converted(const std::string& name, LocalVariables* localVariables, const Parameters* parameters) {
    return VundGame::ConvertTokens(name, Options::GetLanguage(), localVariables, parameters);
}

} // namespace

void ActionMenuState::Describe(Platform::Type<ActionMenuState>& type) {
    FIELDS(type, changeType, menuToChange, menuToChangeParameterID, elementToChange,
           elementToChangeParameterID, doFade, journalText, lineID, onlyAddNewJournal, journalPageIndex,
           journalPageIndexParameterID, removeJournalPageMethod);
}
DEFINE_TYPE(ActionMenuState)

void ActionMenuState::AssignParentList(ActionList* actionList) {
    (void)actionList;
    // Fetched before AssignValues, which hands these locals to the token conversion. The list
    // itself plays no part.
    localVariables = KickStarter::localVariables();
}

void ActionMenuState::AssignValues(const Parameters* parameters) {
    // The text is picked first and converted afterwards, so tokens work both in an authored name
    // and in one that comes from a parameter.
    runtimeMenuToChange = Converted(Assign::String(parameters, menuToChangeParameterID, menuToChange),
                                    localVariables.Get(), parameters);
    runtimeElementToChange =
        Converted(Assign::String(parameters, elementToChangeParameterID, elementToChange),
                  localVariables.Get(), parameters);
    runtimeJournalPageIndex = Assign::Integer(parameters, journalPageIndexParameterID, journalPageIndex);
}

// Runs in up to two calls. The first makes the change and, if there is a fade to wait for, returns
// its length with isRunning left true; the next call sees the flag, clears it and returns 0 to
// finish. With a fadeSpeed of 0.5 the calls return 0.5 and then 0.
float ActionMenuState::Run() {
    if (isRunning) {
        isRunning = false;
        return 0.0f;
    }
    Menu* menu = PlayerMenus::GetMenuWithName(runtimeMenuToChange);
    // Ends without a warning and before isRunning is set, so a later call starts afresh.
    if (!menu) {
        return 0.0f;
    }
    isRunning = true;
    // Decides how the first call ends. Each path that does not wait must clear isRunning, or the
    // next Run would take itself for the end of a wait and change nothing.
    auto waitForFade = [this, menu](bool changed) {
        if (!changed) {
            isRunning = false;
            return 0.0f;
        }
        // All three are needed for a wait: a fade was asked for, the list wants to wait, and the
        // menu's fade takes time. A fadeSpeed of 0 finishes at once.
        if (doFade && willWait && menu->fadeSpeed > 0.0f) {
            return menu->fadeSpeed;
        }
        isRunning = false;
        return 0.0f;
    };
    switch (changeType) {
    case MenuChangeType::LockMenu:
        // The menu is switched off before it is locked. The result of TurnOff is not used here:
        // true is passed on, so a faded lock waits for fadeSpeed whatever TurnOff answered.
        if (doFade) {
            menu->TurnOff(true);
        } else {
            menu->ForceOff();
        }
        menu->isLocked = true;
        return waitForFade(true);
    case MenuChangeType::TurnOffMenu:
        // OnInteraction menus may be turned off here although they are not manually controlled;
        // the TurnOnMenu case below makes no such exception.
        if (!menu->IsManualControlled() && menu->appearType != AppearType::OnInteraction) {
            LogWarning("Can only turn off Menus with an Appear Type of Manual, OnInputKey, OnContainer or "
                       "OnViewDocument - did you mean 'Lock Menu'?");
            isRunning = false;
            return 0.0f;
        }
        // TurnOff reports whether it changed anything. On false there is no fade to sit through,
        // so the action ends in this call.
        return waitForFade(menu->TurnOff(doFade));
    case MenuChangeType::TurnOnMenu:
        if (!menu->IsManualControlled()) {
            LogWarning("Can only turn on Menus with an Appear Type of Manual, OnInputKey, OnContainer or "
                       "OnViewDocument - did you mean 'Unlock Menu'?");
            isRunning = false;
            return 0.0f;
        }
        return waitForFade(menu->TurnOn(doFade));
    // Element, unlock and journal changes land here. They are complete when RunInstant returns, so
    // the flag is cleared straight away.
    default:
        RunInstant(*menu);
        isRunning = false;
        return 0.0f;
    }
}

// Shared by Run and Skip, so these changes come out the same when the list is skipped. The caller
// must have found the menu already, and the element is looked up here by its runtime name.
void ActionMenuState::RunInstant(Menu& menu) {
    PlayerMenus* menus = KickStarter::playerMenus();
    bool journalChange =
        changeType == MenuChangeType::AddJournalPage || changeType == MenuChangeType::RemoveJournalPage;
    MenuElement* element = nullptr;
    // Lists the changes that use element in the switch below. UnlockMenu is left out and element
    // stays null for it, so a new change type that touches an element has to be added to this
    // condition too.
    if (changeType == MenuChangeType::HideMenuElement || changeType == MenuChangeType::ShowMenuElement ||
        journalChange) {
        element = menu.GetElementWithName(runtimeElementToChange);
        if (!element) {
            LogWarning(journalChange ? "Could not find menu element of name '" + runtimeElementToChange +
                                           "' on menu '" + runtimeMenuToChange + "'"
                                     : "Could not find element of name '" + runtimeElementToChange +
                                           "' on menu '" + runtimeMenuToChange + "'");
            return;
        }
    }
    switch (changeType) {
    case MenuChangeType::HideMenuElement:
    case MenuChangeType::ShowMenuElement: {
        bool show = changeType == MenuChangeType::ShowMenuElement;
        element->SetVisible(show);
        // An input box being hidden must give up its selection, or typing could stay tied to
        // something no longer shown.
        if (!show && menus) {
            menus->DeselectInputBox(element);
        }
        // The set of visible elements is refreshed before the layout is worked out, so that the
        // layout reflects the element just shown or hidden.
        menu.ResetVisibleElements();
        menu.Recalculate();
        // Looks for a new selection only after the hidden element has left the visible set.
        // Showing an element leaves the current selection alone.
        if (!show && menus) {
            menus->FindFirstSelectedElement(nullptr);
        }
        break;
    }
    case MenuChangeType::UnlockMenu:
        menu.isLocked = false;
        break;
    case MenuChangeType::AddJournalPage:
    case MenuChangeType::RemoveJournalPage: {
        // The lookup above guarantees that element is not null, so a null result here means it is
        // some other kind of element.
        auto* journal = dynamic_cast<MenuJournal*>(element);
        if (!journal) {
            LogWarning(element->title + " is not a journal!");
            return;
        }
        if (changeType == MenuChangeType::AddJournalPage) {
            // Returning here leaves the journal as it was and skips the Recalculate below.
            if (journalText.empty()) {
                LogWarning("No journal text to add!");
                return;
            }
            // Only a warning: the page is still added, with -1 as its ID.
            if (lineID == -1) {
                TovelDebug::LogWarning(
                    "The new Journal page has no ID number, and will not be included in save game "
                    "files - this can be corrected by clicking 'Gather text' in the Speech Manager");
            }
            // The journal text is passed on as authored, without the token conversion that the
            // menu and element names get. onlyAddNewJournal and the page index are left for
            // AddPage to apply.
            journal->AddPage(JournalPage(lineID, journalText), onlyAddNewJournal, runtimeJournalPageIndex);
        } else if (removeJournalPageMethod == RemoveJournalPageMethod::RemoveAllPages) {
            journal->RemoveAllPages();
        } else {
            // Only this branch of the removal uses the page index; removing all pages ignores it.
            journal->RemovePage(runtimeJournalPageIndex);
        }
        menu.Recalculate();
        break;
    }
    default:
        break;
    }
}

// Brings the menu straight to its final state, with no fade and no wait. It works from the runtime
// names, so AssignValues must have run, and it may be called whether or not Run has begun.
void ActionMenuState::Skip() {
    Menu* menu = PlayerMenus::GetMenuWithName(runtimeMenuToChange);
    if (!menu) {
        TovelDebug::LogWarning("Could not find menu of name '" + runtimeMenuToChange + "'");
        return;
    }
    switch (changeType) {
    case MenuChangeType::LockMenu:
        // ForceOff is used even when doFade is set, since a skipped list must not leave a fade
        // going.
        menu->ForceOff();
        menu->isLocked = true;
        break;
    case MenuChangeType::TurnOffMenu:
        // The same appear types are accepted as in Run, but others are passed over without a
        // warning.
        if (menu->IsManualControlled() || menu->appearType == AppearType::OnInteraction) {
            menu->TurnOff(false);
        }
        break;
    case MenuChangeType::TurnOnMenu:
        if (menu->IsManualControlled()) {
            menu->TurnOn(false);
        }
        break;
    default:
        RunInstant(*menu);
        break;
    }
    // Ends a wait that Run may have begun, so that the next Run makes its change instead of just
    // finishing.
    isRunning = false;
}

void ActionMenuCheck::Describe(Platform::Type<ActionMenuCheck>& type) {
    FIELDS(type, checkType, menuToCheck, menuToCheckParameterID, elementToCheck, elementToCheckParameterID);
}
DEFINE_TYPE(ActionMenuCheck)

void ActionMenuCheck::AssignParentList(ActionList* actionList) {
    (void)actionList;
    localVariables = KickStarter::localVariables();
}

void ActionMenuCheck::AssignValues(const Parameters* parameters) {
    // Converted in the same way as in ActionMenuState, so one token in a name leads both actions
    // to the same menu.
    runtimeMenuToCheck = Converted(Assign::String(parameters, menuToCheckParameterID, menuToCheck),
                                   localVariables.Get(), parameters);
    runtimeElementToCheck = Converted(Assign::String(parameters, elementToCheckParameterID, elementToCheck),
                                      localVariables.Get(), parameters);
}

// A menu that cannot be found gives false for each check type, so a false answer to MenuIsLocked
// does not prove that an unlocked menu exists.
bool ActionMenuCheck::CheckCondition() {
    Menu* menu = PlayerMenus::GetMenuWithName(runtimeMenuToCheck);
    if (!menu) {
        return false;
    }
    switch (checkType) {
    case MenuCheckType::MenuIsVisible:
        return menu->IsVisible();
    case MenuCheckType::MenuIsLocked:
        return menu->isLocked;
    case MenuCheckType::ElementIsVisible: {
        MenuElement* element = menu->GetElementWithName(runtimeElementToCheck);
        // A missing element counts as not visible. The null test has to stay on the left, as it
        // guards the call.
        return element && element->IsVisible();
    }
    }
    return false;
}

void ActionMenuSelect::Describe(Platform::Type<ActionMenuSelect>& type) {
    FIELDS(type, menuName, menuParameterID, elementName, elementParameterID, slotIndex, slotIndexParameterID,
           selectFirstVisible);
}
DEFINE_TYPE(ActionMenuSelect)

void ActionMenuSelect::AssignValues(const Parameters* parameters) {
    // Names are used literally in this action: tokens in them are not converted.
    runtimeMenuName = Assign::String(parameters, menuParameterID, menuName);
    runtimeElementName = Assign::String(parameters, elementParameterID, elementName);
    runtimeSlotIndex = Assign::Integer(parameters, slotIndexParameterID, slotIndex);
}

float ActionMenuSelect::Run() {
    // An empty name skips the lookup and ends the action quietly, just like a name that matches no
    // menu.
    Menu* menu = runtimeMenuName.empty() ? nullptr : PlayerMenus::GetMenuWithName(runtimeMenuName);
    if (!menu) {
        return 0.0f;
    }
    // This flag wins over the element name: when it is set, runtimeElementName and
    // runtimeSlotIndex are not used, and a Tovelkit menu gets slot 0 of its first visible element.
    if (selectFirstVisible) {
        if (menu->menuSource == MenuSource::Tovelkit) {
            menu->Select(menu->GetFirstVisibleElement(), 0);
        } else if (Platform::SceneObject* object = menu->GetObjectToSelect()) {
            // Other menu sources select a scene object instead, which goes through PlayerMenus.
            // With no object or no PlayerMenus the selection stays as it is.
            if (PlayerMenus* menus = KickStarter::playerMenus()) {
                menus->SelectUIElement(object);
            }
        }
    } else if (!runtimeElementName.empty()) {
        menu->Select(runtimeElementName, runtimeSlotIndex);
    }
    return 0.0f;
}

void ActionMenuSetInputBox::Describe(Platform::Type<ActionMenuSetInputBox>& type) {
    FIELDS(type, menuName, menuNameParameterID, elementName, elementNameParameterID, setMenuInputBoxSource,
           newLabel, newLabelParameterID, varID, varParameterID);
}
DEFINE_TYPE(ActionMenuSetInputBox)

void ActionMenuSetInputBox::AssignValues(const Parameters* parameters) {
    runtimeMenuName = Assign::String(parameters, menuNameParameterID, menuName);
    runtimeElementName = Assign::String(parameters, elementNameParameterID, elementName);
    runtimeNewLabel = Assign::String(parameters, newLabelParameterID, newLabel);
    runtimeVarID = Assign::VariableID(parameters, varParameterID, varID);
}

float ActionMenuSetInputBox::Run() {
    // Blank names count as nothing to do and give no warning, unlike names that are filled in but
    // lead nowhere.
    if (runtimeMenuName.empty() || runtimeElementName.empty()) {
        return 0.0f;
    }
    Menu* menu = PlayerMenus::GetMenuWithName(runtimeMenuName);
    // Folds three failures into one null: no such menu, no such element, or an element that is not
    // an input box. A dynamic_cast of null is null, so the lookup needs no test of its own, and
    // the warning below covers all three.
    auto* input = menu ? dynamic_cast<MenuInput*>(menu->GetElementWithName(runtimeElementName)) : nullptr;
    if (!input) {
        LogWarning("Cannot find Element '" + runtimeElementName + "' within Menu '" + runtimeMenuName + "'");
        return 0.0f;
    }
    // The label is set even when the new text is empty, which is how a box can be cleared.
    if (setMenuInputBoxSource == SetMenuInputBoxSource::EnteredHere) {
        input->SetLabel(runtimeNewLabel);
    } else {
        input->SetLabel(GlobalVariables::GetStringValue(runtimeVarID, true, 0));
    }
    return 0.0f;
}

void ActionMenuSlotCheck::Describe(Platform::Type<ActionMenuSlotCheck>& type) {
    FIELDS(type, menuToCheck, menuParameterID, elementToCheck, elementParameterID, numToCheck,
           numToCheckParameterID, intCondition);
}
DEFINE_TYPE(ActionMenuSlotCheck)

void ActionMenuSlotCheck::AssignValues(const Parameters* parameters) {
    runtimeMenuToCheck = Assign::String(parameters, menuParameterID, menuToCheck);
    runtimeElementToCheck = Assign::String(parameters, elementParameterID, elementToCheck);
    runtimeNumToCheck = Assign::Integer(parameters, numToCheckParameterID, numToCheck);
}

// A missing menu or element gives false before the comparison, so even NotEqualTo fails then.
// Otherwise the slot count is compared with the number asked for: 3 slots against 3 meets EqualTo.
bool ActionMenuSlotCheck::CheckCondition() {
    Menu* menu = PlayerMenus::GetMenuWithName(runtimeMenuToCheck);
    MenuElement* element = menu ? menu->GetElementWithName(runtimeElementToCheck) : nullptr;
    if (!element) {
        return false;
    }
    return Meets(intCondition, element->GetNumSlots(), runtimeNumToCheck);
}

void ActionMenuJournal::Describe(Platform::Type<ActionMenuJournal>& type) {
    FIELDS(type, menuToChange, menuParameterID, elementToChange, elementParameterID, setJournalPage,
           pageNumber, pageNumberParameterID);
}
DEFINE_TYPE(ActionMenuJournal)

void ActionMenuJournal::AssignValues(const Parameters* parameters) {
    runtimeMenuToChange = Assign::String(parameters, menuParameterID, menuToChange);
    runtimeElementToChange = Assign::String(parameters, elementParameterID, elementToChange);
    runtimePageNumber = Assign::Integer(parameters, pageNumberParameterID, pageNumber);
}

// Sets the page by writing showPage directly, after checking in turn that the element exists, that
// it is a journal and that it has pages.
float ActionMenuJournal::Run() {
    Menu* menu = PlayerMenus::GetMenuWithName(runtimeMenuToChange);
    MenuElement* element = menu ? menu->GetElementWithName(runtimeElementToChange) : nullptr;
    if (!element) {
        LogWarning("Could not find menu element of name '" + runtimeElementToChange + "' inside '" +
                   runtimeMenuToChange + "'");
        return 0.0f;
    }
    auto* journal = dynamic_cast<MenuJournal*>(element);
    if (!journal) {
        LogWarning(element->title + " is not a journal!");
        return 0.0f;
    }
    int count = static_cast<int>(journal->pages.size());
    // An empty journal must leave before the switch: LastPage would store 0, and std::clamp with a
    // lower bound of 1 and an upper bound of 0 is undefined.
    if (count == 0) {
        return 0.0f;
    }
    switch (setJournalPage) {
    case SetJournalPage::FirstPage:
        journal->showPage = 1;
        break;
    case SetJournalPage::LastPage:
        journal->showPage = count;
        break;
    // With 5 pages, a request for 9 shows page 5, a request for 0 shows page 1, and 3 stays 3.
    case SetJournalPage::SetHere:
        // The shown page is 1-based: 0 or less would show no page at all.
        journal->showPage = std::clamp(runtimePageNumber, 1, count);
        break;
    }
    return 0.0f;
}

} // namespace Tovel
