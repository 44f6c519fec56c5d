/*
 * Declares the actions a list uses to save or load a game, query saves and profiles, manage them,
 * and set options. In each action the public fields hold the authored choice, while private
 * members hold values for one run; AssignValues takes the list's parameters and Run or
 * CheckCondition does the work. ActionSaveHandle is the one with outcome handlers, because it has
 * to wait for the save system. Several enums pick which of the neighbouring fields matter, so a
 * field can be set and still play no part.
 */
#pragma once
/// Saving, loading and managing saved games and profiles, and setting the player's options. Slots can be
/// chosen through a saves-list element of a menu, whose scroll offset is added to the slot index.

#include "actions/action.h"
#include "actions/library/variables/variable_actions.h"
#include "save/save_file.h"

#include <string>

namespace Tovel {

// Numbered from 0 in this order, so SaveNewGame is 3. Inserting a value in the middle renumbers
// those after it.
enum class SaveHandling : int { LoadGame, ContinueFromLastSave, OverwriteExistingSave, SaveNewGame };
enum class SelectSaveType : int { Autosave, SetSlotIndex, SlotIndexFromVariable, SetSaveID };

/// Ends when the save system reports the outcome, or at once when nothing could start. A load ends the
/// list: what follows runs in the loaded game.
class ActionSaveHandle : public Action {
    DESCRIBED(ActionSaveHandle, Action)

public:
    ActionSaveHandle() : Action(ActionCategory::Save, "Save or load", "Saves and loads save-game files.") {}
    void AssignValues(const Parameters* parameters) override;
    float Run() override;
    // Depends on the same IsLoading test as GetNextOutputIndex. The two must agree, or the action
    // would show an output that is not followed, or follow one that it does not show.
    int NumSockets() const override { return IsLoading() ? 0 : 1; }
    int GetNextOutputIndex() override { return IsLoading() ? -1 : Action::GetNextOutputIndex(); }

    // These factories hand ownership to the caller through the unique_ptr. Only the two that save
    // to a slot or a new file take updateLabel.
    static std::unique_ptr<ActionSaveHandle> CreateNew_SaveNew(bool updateLabel = false);
    static std::unique_ptr<ActionSaveHandle> CreateNew_SaveAutosave();
    static std::unique_ptr<ActionSaveHandle> CreateNew_SaveInSlot(int slotIndex, bool updateLabel = false);
    static std::unique_ptr<ActionSaveHandle> CreateNew_LoadFromSlot(int slotIndex);
    static std::unique_ptr<ActionSaveHandle> CreateNew_LoadAutosave();
    static std::unique_ptr<ActionSaveHandle> CreateNew_ContinueLast();

    // With the initial values the action loads the autosave, so it has no output socket until a
    // saving mode is chosen.
    SaveHandling saveHandling = SaveHandling::LoadGame;
    SelectSaveType selectSaveType = SelectSaveType::Autosave;
    int saveIndex = 0;
    int saveIndexParameterID = -1;
    int slotVarID = 0;
    std::string menuName;
    std::string elementName;
    bool updateLabel = false;
    bool customLabel = false;
    int varID = 0;
    bool doSelectiveLoad = false;
    SelectiveLoad selectiveLoad;

private:
    // Both loading modes must be named here. A further loading mode left out would keep its output
    // socket and let the list carry on.
    bool IsLoading() const {
        return saveHandling == SaveHandling::LoadGame || saveHandling == SaveHandling::ContinueFromLastSave;
    }
    /// False when nothing was started, so no outcome will be reported.
    bool PerformSaveOrLoad();
    bool Load(int slot);
    bool Save(int slot, const std::string& label);
    void Subscribe();
    void Unsubscribe();
    void OnSaved(const SaveFile* saveFile);
    void OnFailed(int saveID);
    void OnLoaded();

    int runtimeSaveIndex = 0;
    bool recievedCallback = false;
};

// The first two are counts to compare with a number; the others are yes-or-no questions.
enum class SaveCheck : int {
    NumberOfSaveGames,
    NumberOfProfiles,
    IsSavingPossible,
    IsSlotEmpty,
    DoesProfileExist,
    DoesProfileNameExist
};

/// Output 0 when the condition holds.
class ActionSaveCheck : public ActionCheck {
    DESCRIBED(ActionSaveCheck, ActionCheck)

public:
    ActionSaveCheck()
        : ActionCheck(ActionCategory::Save, "Check",
                      "Queries the number of save files or profiles, or whether saving is possible.") {}
    void AssignValues(const Parameters* parameters) override;
    bool CheckCondition() override;

    SaveCheck saveCheck = SaveCheck::NumberOfSaveGames;
    bool includeAutoSaves = true;
    int intValue = 0;
    int checkParameterID = -1;
    IntCondition intCondition = IntCondition::EqualTo;
    bool checkByElementIndex = false;
    bool checkByName = false;
    std::string menuName;
    std::string elementName;
    int profileVarID = 0;

private:
    int runtimeIntValue = 0;
};

enum class ManageSaveType : int { DeleteSave, RenameSave };

// Works on save files without loading or saving a game. It declares no outcome handlers and leaves
// the sockets to Action, unlike ActionSaveHandle.
class ActionManageSaves : public Action {
    DESCRIBED(ActionManageSaves, Action)

public:
    ActionManageSaves()
        : Action(ActionCategory::Save, "Manage saves", "Renames and deletes save game files.") {}
    void AssignValues(const Parameters* parameters) override;
    float Run() override;

    ManageSaveType manageSaveType = ManageSaveType::DeleteSave;
    // Starts on a slot index where ActionSaveHandle starts on the autosave, so a new action, set
    // to DeleteSave, does not point at the autosave.
    SelectSaveType selectSaveType = SelectSaveType::SetSlotIndex;
    int saveIndex = 0;
    int saveIndexParameterID = -1;
    int slotVarID = 0;
    int varID = 0;
    std::string menuName;
    std::string elementName;

private:
    int runtimeSaveIndex = 0;
};

enum class ManageProfileType : int { CreateProfile, DeleteProfile, RenameProfile, SwitchActiveProfile };
// Runs parallel to SelectSaveType, with ActiveProfile at 0 in place of Autosave.
enum class DeleteProfileType : int { ActiveProfile, SetSlotIndex, SlotIndexFromVariable, SetProfileID };

class ActionManageProfiles : public Action {
    DESCRIBED(ActionManageProfiles, Action)

public:
    ActionManageProfiles()
        : Action(ActionCategory::Save, "Manage profiles",
                 "Creates, renames, deletes and switches profiles.") {}
    void AssignValues(const Parameters* parameters) override;
    float Run() override;

    ManageProfileType manageProfileType = ManageProfileType::CreateProfile;
    DeleteProfileType deleteProfileType = DeleteProfileType::ActiveProfile;
    int profileIndex = 0;
    int profileIndexParameterID = -1;
    int slotVarID = 0;
    bool useCustomLabel = false;
    int varID = 0;
    std::string menuName;
    std::string elementName;

private:
    int runtimeProfileIndex = 0;
};

enum class OptionSetMethod : int { Language, Subtitles, SFXVolume, SpeechVolume, MusicVolume };
enum class SplitLanguageType : int { TextAndVoice, TextOnly, VoiceOnly };

// Carries two kinds of value: index for the language and subtitles, volume for the three volume
// methods. The method decides which of them counts.
class ActionOptionSet : public Action {
    DESCRIBED(ActionOptionSet, Action)

public:
    ActionOptionSet()
        : Action(ActionCategory::Save, "Set Option", "Set an Options variable to a specific value.") {}
    void AssignValues(const Parameters* parameters) override;
    float Run() override;

    OptionSetMethod method = OptionSetMethod::Language;
    /// The language, or 1 for subtitles on.
    int index = 0;
    int indexParameterID = -1;
    float volume = 0.0f;
    int volumeParameterID = -1;
    SplitLanguageType splitLanguageType = SplitLanguageType::TextAndVoice;

private:
    int runtimeIndex = 0;
    float runtimeVolume = 0.0f;
};

} // namespace Tovel
