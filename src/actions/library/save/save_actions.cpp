/*
 * Carries out the actions that save, load, check and manage save games and profiles and that set
 * player options, by turning their fields into calls on SaveSystem and Options. AssignValues first
 * resolves parameters into runtime fields, which Run or CheckCondition then reads, so it has to be
 * called before them. ActionSaveHandle can stretch over several Run calls: it subscribes to the
 * save and load events, starts the operation and returns a pause time until a handler sets
 * recievedCallback. The other actions finish within one call. Handling and managing saves share
 * ChosenSlot to find their target, and a variable or named element that cannot be found stops the
 * operation with a warning.
 */
#include "actions/library/save/save_actions.h"

#include "actions/action_parameter.h"
#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/managers/speech_manager.h"
#include "data/runtime_languages.h"
#include "data/runtime_variables.h"
#include "data/variables/gvar.h"
#include "interface/menus/menu_element.h"
#include "interface/menus/menu_saves_list.h"
#include "interface/player_menus.h"
#include "platform/object/enum.h"
#include "save/options.h"
#include "save/save_system.h"

#include <algorithm>

namespace Tovel {

namespace {

/// The global variable with that ID, or null after the warning "Could not `what` - no variable found.".
GVar* RequireVariable(const Action& action, int variableID, const std::string& what) {
    GVar* variable = GlobalVariables::GetVariable(variableID);
    if (!variable) {
        action.LogWarning("Could not " + what + " - no variable found.");
    }
    return variable;
}

/// The slot index as the action names it: given, read from a variable, and moved by the offset of a
/// named saves-list element. None, after a warning, when the variable or the element is missing.
std::optional<int> ChosenSlot(const Action& action, SelectSaveType selectSaveType, int saveIndex,
                              int slotVarID, const std::string& menuName, const std::string& elementName,
                              bool warnWithoutElement) {
    int slot = saveIndex;
    if (selectSaveType == SelectSaveType::SlotIndexFromVariable) {
        GVar* variable = RequireVariable(action, slotVarID, "get save slot index");
        if (!variable) {
            return std::nullopt;
        }
        // The variable's value replaces saveIndex, it is not added to it.
        slot = variable->IntegerValue();
    }
    bool bySlot = selectSaveType == SelectSaveType::SetSlotIndex ||
                  selectSaveType == SelectSaveType::SlotIndexFromVariable;
    // For the remaining choices the number is returned untouched. With SetSaveID it is a save ID,
    // to which a list offset must not be added.
    if (!bySlot) {
        return slot;
    }
    // Both names are needed to find an element. Without them the slot is used with no offset, and
    // the flag decides only whether that is logged.
    if (menuName.empty() || elementName.empty()) {
        if (warnWithoutElement) {
            action.LogWarning("No SavesList element referenced when trying to find save slot " +
                              std::to_string(slot));
        }
        return slot;
    }
    MenuElement* element = PlayerMenus::GetElementWithName(menuName, elementName);
    if (!element) {
        action.LogWarning("Cannot find SavesList element '" + elementName + "' in Menu '" + menuName + "'.");
        return std::nullopt;
    }
    // With slot 2 and an element offset of 5 the result is 7. The sum is not range-checked here:
    // Save compares it with the found files, and ActionManageSaves raises negative values to 0.
    return slot + element->GetOffset();
}

bool Compare(IntCondition condition, int value, int other) {
    return Meets(condition, value, other);
}

} // namespace

// Save or load.

void ActionSaveHandle::Describe(Platform::Type<ActionSaveHandle>& type) {
    FIELDS(type, saveHandling, selectSaveType, saveIndex, saveIndexParameterID, slotVarID, menuName,
           elementName, updateLabel, customLabel, varID, doSelectiveLoad, selectiveLoad);
}
DEFINE_TYPE(ActionSaveHandle)

void ActionSaveHandle::AssignValues(const Parameters* parameters) {
    // The result goes into a separate field, so saveIndex keeps its set value and can be resolved
    // again for the next run.
    runtimeSaveIndex = Assign::Integer(parameters, saveIndexParameterID, saveIndex);
}

// The first call starts the operation and later calls only look at recievedCallback. The result is
// defaultPauseTime while the outcome is pending and 0 once it is in, whether it was a success or a
// failure. Clearing isRunning at the end lets the next call start afresh.
float ActionSaveHandle::Run() {
    if (!isRunning) {
        isRunning = true;
        // Has to be cleared before the start, since an event may be raised while PerformSaveOrLoad
        // is still running. Clearing it afterwards would lose that outcome and leave the action
        // waiting.
        recievedCallback = false;
        if (!PerformSaveOrLoad()) {
            // Nothing started, so no outcome will come to wait for.
            Unsubscribe();
            isRunning = false;
            return 0.0f;
        }
        // If the outcome arrived during the start, the action falls through and ends in this same
        // call.
        if (!recievedCallback) {
            return defaultPauseTime;
        }
    } else if (!recievedCallback) {
        return defaultPauseTime;
    }
    isRunning = false;
    return 0.0f;
}

// Returns true if the operation was started, which says nothing yet about how it ends. On false,
// Run drops the subscriptions, so the early returns here need not do so.
bool ActionSaveHandle::PerformSaveOrLoad() {
    // Handlers left from an earlier run that never got its outcome are dropped first, so that none
    // is registered twice. Subscribing comes before any call that could raise an event.
    Unsubscribe();
    Subscribe();
    SaveSystem* saveSystem = KickStarter::saveSystem();
    // The options must be with the save system before a load is started further down.
    if (IsLoading() && doSelectiveLoad && saveSystem) {
        saveSystem->SetSelectiveLoadOptions(selectiveLoad);
    }
    std::string label;
    // A custom label applies to a new save or to overwriting one that is not the autosave. In
    // other cases customLabel is ignored and varID is not looked up.
    bool labelled =
        (saveHandling == SaveHandling::OverwriteExistingSave && selectSaveType != SelectSaveType::Autosave) ||
        saveHandling == SaveHandling::SaveNewGame;
    if (customLabel && labelled) {
        // A missing label variable cancels the save instead of writing it with an empty label. The
        // enum's name becomes part of the warning.
        GVar* variable = RequireVariable(*this, varID, Platform::EnumName(saveHandling));
        if (!variable) {
            return false;
        }
        label = variable->GetValue(Options::GetLanguage());
    }
    // ContinueGame takes no slot, so this returns before the slot fields are looked at.
    if (saveHandling == SaveHandling::ContinueFromLastSave) {
        return SaveSystem::ContinueGame();
    }
    std::optional<int> slot =
        ChosenSlot(*this, selectSaveType, runtimeSaveIndex, slotVarID, menuName, elementName, false);
    if (!slot) {
        return false;
    }
    return IsLoading() ? Load(*slot) : Save(*slot, label);
}

// The result tells Run whether to wait for an event. The default case covers both slot choices:
// the slot goes first, -1 fills the place of the ID, and false marks the number as a slot, as in
// the last SaveGame call of Save.
bool ActionSaveHandle::Load(int slot) {
    switch (selectSaveType) {
    case SelectSaveType::Autosave:
        return SaveSystem::LoadAutoSave();
    case SelectSaveType::SetSaveID:
        return SaveSystem::LoadGame(slot);
    default:
        return SaveSystem::LoadGame(slot, -1, false);
    }
}

// Returns false when saving is locked or there is no save system, and Run then ends at once. True
// means only that the save was requested; its outcome comes through OnSaved or OnFailed.
bool ActionSaveHandle::Save(int slot, const std::string& label) {
    PlayerMenus* menus = KickStarter::playerMenus();
    // This action is what waits to save, so it does not count as a list in the way.
    if (menus && menus->IsSavingLocked(this, true)) {
        return false;
    }
    SaveSystem* saveSystem = KickStarter::saveSystem();
    if (!saveSystem) {
        return false;
    }
    // A new save needs no target, so slot and selectSaveType play no part here.
    if (saveHandling == SaveHandling::SaveNewGame) {
        SaveSystem::SaveNewGame(updateLabel, label);
        return true;
    }
    switch (selectSaveType) {
    case SelectSaveType::Autosave:
        SaveSystem::SaveAutoSave();
        break;
    case SelectSaveType::SetSaveID:
        // The slot argument holds a save ID in this case, so it is passed as the ID, with true to
        // say so and 0 in the slot's place.
        SaveSystem::SaveGame(0, slot, true, updateLabel, label);
        break;
    default:
        // A list position is translated into the ID of the file found there. With three found
        // files, slot 1 overwrites the save whose ID is in foundSaveFiles[1], while slot 3 goes to
        // the other branch. The lower bound must be tested before the cast, as a negative slot
        // would turn into a huge index.
        if (slot >= 0 && slot < static_cast<int>(saveSystem->foundSaveFiles.size())) {
            SaveSystem::SaveGame(0, saveSystem->foundSaveFiles[static_cast<size_t>(slot)].saveID, true,
                                 updateLabel, label);
        } else {
            // A slot past the gathered ones is a new save.
            SaveSystem::SaveGame(slot, -1, false, updateLabel, label);
        }
        break;
    }
    return true;
}

// Success and failure are subscribed as a pair, because either one must end the wait in Run.
void ActionSaveHandle::Subscribe() {
    if (IsLoading()) {
        EventManager::OnFinishLoading->Subscribe(this, &ActionSaveHandle::OnLoaded);
        EventManager::OnFailLoading->Subscribe(this, &ActionSaveHandle::OnFailed);
    } else {
        EventManager::OnFinishSaving->Subscribe(this, &ActionSaveHandle::OnSaved);
        EventManager::OnFailSaving->Subscribe(this, &ActionSaveHandle::OnFailed);
    }
}

// Removes all four handlers whatever the current mode, so it does not depend on which pair
// Subscribe added. It is also called when nothing is subscribed.
void ActionSaveHandle::Unsubscribe() {
    EventManager::OnFinishLoading->Unsubscribe(this, &ActionSaveHandle::OnLoaded);
    EventManager::OnFailLoading->Unsubscribe(this, &ActionSaveHandle::OnFailed);
    EventManager::OnFinishSaving->Unsubscribe(this, &ActionSaveHandle::OnSaved);
    EventManager::OnFailSaving->Unsubscribe(this, &ActionSaveHandle::OnFailed);
}

// Unsubscribing makes the handler fire once, so that later saves started elsewhere do not reach
// this action. The flag is picked up by the next check in Run.
void ActionSaveHandle::OnSaved(const SaveFile*) {
    Unsubscribe();
    recievedCallback = true;
}

// A failure ends the wait just as a success does. The argument is ignored, so Run's result does
// not show that the operation failed.
void ActionSaveHandle::OnFailed(int) {
    Unsubscribe();
    recievedCallback = true;
}

void ActionSaveHandle::OnLoaded() {
    Unsubscribe();
    recievedCallback = true;
}

std::unique_ptr<ActionSaveHandle> ActionSaveHandle::CreateNew_SaveNew(bool updateLabel) {
    auto action = CreateNew<ActionSaveHandle>();
    action->saveHandling = SaveHandling::SaveNewGame;
    action->updateLabel = updateLabel;
    return action;
}

std::unique_ptr<ActionSaveHandle> ActionSaveHandle::CreateNew_SaveAutosave() {
    auto action = CreateNew<ActionSaveHandle>();
    action->saveHandling = SaveHandling::OverwriteExistingSave;
    // With this choice Save calls SaveAutoSave, and neither a slot nor a label is used.
    action->selectSaveType = SelectSaveType::Autosave;
    return action;
}

std::unique_ptr<ActionSaveHandle> ActionSaveHandle::CreateNew_SaveInSlot(int slotIndex, bool updateLabel) {
    auto action = CreateNew<ActionSaveHandle>();
    action->saveHandling = SaveHandling::OverwriteExistingSave;
    action->selectSaveType = SelectSaveType::SetSlotIndex;
    // Run reads runtimeSaveIndex, so the index set here takes effect only once AssignValues has
    // copied it.
    action->saveIndex = slotIndex;
    action->updateLabel = updateLabel;
    return action;
}

std::unique_ptr<ActionSaveHandle> ActionSaveHandle::CreateNew_LoadFromSlot(int slotIndex) {
    auto action = CreateNew<ActionSaveHandle>();
    action->saveHandling = SaveHandling::LoadGame;
    action->selectSaveType = SelectSaveType::SetSlotIndex;
    action->saveIndex = slotIndex;
    return action;
}

std::unique_ptr<ActionSaveHandle> ActionSaveHandle::CreateNew_LoadAutosave() {
    auto action = CreateNew<ActionSaveHandle>();
    action->saveHandling = SaveHandling::LoadGame;
    action->selectSaveType = SelectSaveType::Autosave;
    return action;
}

std::unique_ptr<ActionSaveHandle> ActionSaveHandle::CreateNew_ContinueLast() {
    auto action = CreateNew<ActionSaveHandle>();
    // The slot fields can stay at their defaults, as PerformSaveOrLoad returns before reading
    // them.
    action->saveHandling = SaveHandling::ContinueFromLastSave;
    return action;
}

// Check.

void ActionSaveCheck::Describe(Platform::Type<ActionSaveCheck>& type) {
    FIELDS(type, saveCheck, includeAutoSaves, intValue, checkParameterID, intCondition, checkByElementIndex,
           checkByName, menuName, elementName, profileVarID);
}
DEFINE_TYPE(ActionSaveCheck)

void ActionSaveCheck::AssignValues(const Parameters* parameters) {
    // What the number means depends on saveCheck: a count to compare with, a save slot or ID, or a
    // profile index or ID.
    runtimeIntValue = Assign::Integer(parameters, checkParameterID, intValue);
}

bool ActionSaveCheck::CheckCondition() {
    switch (saveCheck) {
    case SaveCheck::NumberOfSaveGames:
        return Compare(intCondition, SaveSystem::GetNumSaves(includeAutoSaves), runtimeIntValue);
    case SaveCheck::NumberOfProfiles:
        return Compare(intCondition, Options::GetNumProfiles(), runtimeIntValue);
    case SaveCheck::IsSavingPossible: {
        // Without menus nothing can lock saving, so the check passes. Save treats missing menus
        // the same way.
        PlayerMenus* menus = KickStarter::playerMenus();
        // The list asking is not in its own way.
        return !menus || !menus->IsSavingLocked(this, false);
    }
    case SaveCheck::IsSlotEmpty:
        // The three-argument form takes a slot index, the short form a save ID. The result is
        // negated because the check asks for an empty slot.
        return !(checkByElementIndex ? SaveSystem::DoesSaveExist(runtimeIntValue, -1, false)
                                     : SaveSystem::DoesSaveExist(runtimeIntValue));
    case SaveCheck::DoesProfileExist: {
        // An ID names the profile directly, so no list element or offset is needed.
        if (!checkByElementIndex) {
            return Options::DoesProfileIDExist(runtimeIntValue);
        }
        // Here a missing element name fails the check, whereas ActionManageProfiles logs it and
        // carries on with the plain index.
        if (menuName.empty() || elementName.empty()) {
            LogWarning("No ProfilesList element referenced when trying to delete profile slot " +
                       std::to_string(runtimeIntValue));
            return false;
        }
        MenuElement* element = PlayerMenus::GetElementWithName(menuName, elementName);
        if (!element) {
            LogWarning("Cannot find ProfilesList element '" + elementName + "' in Menu '" + menuName + "'.");
            return false;
        }
        auto* profiles = dynamic_cast<MenuProfilesList*>(element);
        if (profiles && profiles->fixedOption) {
            LogWarning("Cannot refer to ProfilesList " + elementName + " in Menu " + menuName +
                       ", as it lists a fixed profile ID only!");
            return false;
        }
        // The index counts positions in the list, so the lookup has to include the active profile
        // exactly when the list shows it. A value of 1 with an offset of 2 checks index 3. An
        // element that is not a MenuProfilesList counts as including the active one.
        bool includeActive = !profiles || profiles->showActive;
        return Options::DoesProfileExist(runtimeIntValue + element->GetOffset(), includeActive);
    }
    case SaveCheck::DoesProfileNameExist: {
        GVar* variable = RequireVariable(*this, profileVarID, "check for profile name");
        // The null test comes first, so a missing variable gives false without being read.
        return variable && Options::DoesProfileExist(variable->GetValue(Options::GetLanguage()));
    }
    }
    return false;
}

// Manage saves.

void ActionManageSaves::Describe(Platform::Type<ActionManageSaves>& type) {
    FIELDS(type, manageSaveType, selectSaveType, saveIndex, saveIndexParameterID, slotVarID, varID, menuName,
           elementName);
}
DEFINE_TYPE(ActionManageSaves)

void ActionManageSaves::AssignValues(const Parameters* parameters) {
    runtimeSaveIndex = Assign::Integer(parameters, saveIndexParameterID, saveIndex);
}

// Deleting and renaming are not waited for: each path returns 0, including those that stop after a
// warning.
float ActionManageSaves::Run() {
    SaveSystem* saveSystem = KickStarter::saveSystem();
    if (!saveSystem) {
        return 0.0f;
    }
    std::string newLabel;
    // What a rename needs is settled before the slot is looked up, so a refused autosave or a
    // missing label variable leaves the saves untouched.
    if (manageSaveType == ManageSaveType::RenameSave) {
        if (selectSaveType == SelectSaveType::Autosave) {
            LogWarning("The Autosave file cannot be renamed.");
            return 0.0f;
        }
        GVar* variable = RequireVariable(*this, varID, "rename save");
        if (!variable) {
            return 0.0f;
        }
        newLabel = variable->GetValue(Options::GetLanguage());
    }
    // The last argument asks for a warning when no element is named, but the action still goes on
    // with the plain number.
    std::optional<int> chosen =
        ChosenSlot(*this, selectSaveType, runtimeSaveIndex, slotVarID, menuName, elementName, true);
    if (!chosen) {
        return 0.0f;
    }
    // Negative numbers become 0, so -2 acts on 0. This applies to save IDs as well as to slots.
    int slot = std::max(*chosen, 0);
    if (manageSaveType == ManageSaveType::DeleteSave) {
        switch (selectSaveType) {
        case SelectSaveType::Autosave:
            // The one-argument form takes a save ID, and the autosave is addressed as ID 0.
            SaveSystem::DeleteSave(0);
            break;
        case SelectSaveType::SetSaveID:
            SaveSystem::DeleteSave(slot);
            break;
        default:
            saveSystem->DeleteSave(slot, -1, false);
            break;
        }
        return 0.0f;
    }
    // Only renames get this far, and the autosave was refused above, so the other branch handles
    // just the two slot choices.
    if (selectSaveType == SelectSaveType::SetSaveID) {
        saveSystem->RenameSaveByID(newLabel, slot);
    } else {
        saveSystem->RenameSave(newLabel, slot);
    }
    return 0.0f;
}

// Manage profiles.

void ActionManageProfiles::Describe(Platform::Type<ActionManageProfiles>& type) {
    FIELDS(type, manageProfileType, deleteProfileType, profileIndex, profileIndexParameterID, slotVarID,
           useCustomLabel, varID, menuName, elementName);
}
DEFINE_TYPE(ActionManageProfiles)

void ActionManageProfiles::AssignValues(const Parameters* parameters) {
    runtimeProfileIndex = Assign::Integer(parameters, profileIndexParameterID, profileIndex);
}

// The target is narrowed down in steps, each returning when it applies: creation needs none, then
// comes the active profile, then a profile ID, and last a position in a list.
float ActionManageProfiles::Run() {
    SettingsManager* settings = KickStarter::settingsManager();
    if (!settings || !settings->useProfiles) {
        LogWarning("Save game profiles are not enabled - please set in Settings Manager to use this Action.");
        return 0.0f;
    }
    std::string operation = Platform::EnumName(manageProfileType);
    std::string label;
    // Switching and deleting need no label. Creating without useCustomLabel passes an empty string
    // to CreateProfile.
    bool labelled = manageProfileType == ManageProfileType::RenameProfile ||
                    (manageProfileType == ManageProfileType::CreateProfile && useCustomLabel);
    if (labelled) {
        GVar* variable = RequireVariable(*this, varID, operation);
        if (!variable) {
            return 0.0f;
        }
        label = variable->GetValue(Options::GetLanguage());
    }
    // Returns before any profile is selected, so the CreateProfile cases in the switches below do
    // nothing.
    if (manageProfileType == ManageProfileType::CreateProfile) {
        Options::CreateProfile(label);
        return 0.0f;
    }
    if (deleteProfileType == DeleteProfileType::ActiveProfile) {
        switch (manageProfileType) {
        case ManageProfileType::DeleteProfile:
            SaveSystem::DeleteProfile();
            break;
        case ManageProfileType::RenameProfile:
            Options::RenameProfile(label);
            break;
        // Switching to the profile that is already active changes nothing.
        default:
            break;
        }
        return 0.0f;
    }
    int index = runtimeProfileIndex;
    if (deleteProfileType == DeleteProfileType::SlotIndexFromVariable) {
        GVar* variable = RequireVariable(*this, slotVarID, operation);
        if (!variable) {
            return 0.0f;
        }
        index = variable->IntegerValue();
    }
    // IDs are passed on as they are, without the list offset or the negative check that follow for
    // indices.
    if (deleteProfileType == DeleteProfileType::SetProfileID) {
        switch (manageProfileType) {
        case ManageProfileType::DeleteProfile:
            SaveSystem::DeleteProfileID(index);
            break;
        case ManageProfileType::RenameProfile:
            Options::RenameProfileID(label, index);
            break;
        case ManageProfileType::SwitchActiveProfile:
            Options::SwitchProfileID(index);
            break;
        case ManageProfileType::CreateProfile:
            break;
        }
        return 0.0f;
    }
    // Stays true when no element is named, so the plain index then counts the active profile too.
    bool includeActive = true;
    if (!menuName.empty() && !elementName.empty()) {
        MenuElement* element = PlayerMenus::GetElementWithName(menuName, elementName);
        if (!element) {
            LogWarning("Cannot find ProfilesList element '" + elementName + "' in Menu '" + menuName + "'.");
            return 0.0f;
        }
        auto* profiles = dynamic_cast<MenuProfilesList*>(element);
        if (profiles && profiles->fixedOption) {
            LogWarning("Cannot refer to ProfilesLst " + elementName + " in Menu " + menuName +
                       ", as it lists a fixed profile ID only!");
            return 0.0f;
        }
        // Must match what the list shows, or the index would count a different set of profiles.
        // Index 1 with an offset of 3 becomes 4.
        includeActive = !profiles || profiles->showActive;
        index += element->GetOffset();
    } else {
        // The plain index still names a profile; only a named element that is missing stops the action.
        LogWarning("No ProfilesList element referenced when trying to delete profile slot " +
                   std::to_string(index));
    }
    // Tested after the offset is added, so -1 with an offset of 2 passes as 1, while -1 without an
    // element is refused.
    if (index < 0) {
        LogWarning("Invalid profile index: " + std::to_string(index));
        return 0.0f;
    }
    switch (manageProfileType) {
    case ManageProfileType::DeleteProfile:
        SaveSystem::DeleteProfile(index, includeActive);
        break;
    case ManageProfileType::RenameProfile:
        Options::RenameProfile(label, index, includeActive);
        break;
    case ManageProfileType::SwitchActiveProfile:
        Options::SwitchProfile(index, includeActive);
        break;
    case ManageProfileType::CreateProfile:
        break;
    }
    return 0.0f;
}

// Set Option.

void ActionOptionSet::Describe(Platform::Type<ActionOptionSet>& type) {
    FIELDS(type, method, index, indexParameterID, volume, volumeParameterID, splitLanguageType);
}
DEFINE_TYPE(ActionOptionSet)

void ActionOptionSet::AssignValues(const Parameters* parameters) {
    // Resolves just the value that the chosen method uses; Run switches on the same field and
    // reads the matching one.
    switch (method) {
    case OptionSetMethod::Language:
        runtimeIndex = Assign::Integer(parameters, indexParameterID, index);
        break;
    case OptionSetMethod::Subtitles: {
        // For subtitles the index serves as a switch: 1 is on and any other number is off, so 2
        // ends up as 0.
        BoolValue on =
            Assign::Boolean(parameters, indexParameterID, index == 1 ? BoolValue::True : BoolValue::False);
        runtimeIndex = on == BoolValue::True ? 1 : 0;
        break;
    }
    default:
        // Covers the three volume methods. The clamp comes after the parameter is applied, so an
        // overriding 1.5 is also cut to 1 and -0.2 raised to 0.
        runtimeVolume = std::clamp(Assign::Float(parameters, volumeParameterID, volume), 0.0f, 1.0f);
        break;
    }
}

float ActionOptionSet::Run() {
    switch (method) {
    case OptionSetMethod::Language: {
        RuntimeLanguages* languages = KickStarter::runtimeLanguages();
        // Without RuntimeLanguages a single language is assumed, so only index 0 is accepted.
        int count = languages ? static_cast<int>(languages->Languages().size()) : 1;
        // An index out of range leaves both the text and the voice language as they were.
        if (runtimeIndex < 0 || runtimeIndex >= count) {
            LogWarning("Could not set language to index: " + std::to_string(runtimeIndex) +
                       " - does this language exist?");
            break;
        }
        SpeechManager* speech = KickStarter::speechManager();
        // The two tests exclude rather than select, so a choice that is neither VoiceOnly nor
        // TextOnly sets both languages. When languages are not separate, splitLanguageType is
        // ignored and only SetLanguage is called.
        if (speech && speech->separateVoiceAndTextLanguages) {
            if (splitLanguageType != SplitLanguageType::VoiceOnly) {
                Options::SetLanguage(runtimeIndex);
            }
            if (splitLanguageType != SplitLanguageType::TextOnly) {
                Options::SetVoiceLanguage(runtimeIndex);
            }
        } else {
            Options::SetLanguage(runtimeIndex);
        }
        break;
    }
    case OptionSetMethod::Subtitles:
        Options::SetSubtitles(runtimeIndex == 1);
        break;
    case OptionSetMethod::SFXVolume:
        Options::SetSFXVolume(runtimeVolume);
        break;
    case OptionSetMethod::SpeechVolume:
        Options::SetSpeechVolume(runtimeVolume);
        break;
    case OptionSetMethod::MusicVolume:
        Options::SetMusicVolume(runtimeVolume);
        break;
    }
    return 0.0f;
}

} // namespace Tovel
