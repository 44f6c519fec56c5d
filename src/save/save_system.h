#pragma once
/// Saves and loads games, and owns the save records: the global record and one record per player. At
/// every scene start it hands the scene its stored state, and after a load the loaded records.

#include "platform/base/files.h"
#include "platform/scene/component.h"
#include "save/main_data.h"
#include "save/save_file.h"
#include "save/save_file_text.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Platform {
class Image;
}

namespace Tovel {

struct GVar;
class iFileFormatHandler;
class iSaveFileHandler;
class InvCollection;
class Player;
struct PlayerData;
struct PlayerTemplateEntry;
class PlayerStart;
class SubScene;
enum class TeleportPlayerStartMethod : int;
enum class VariableLocation;

/// What the next scene start restores.
enum class LoadingGame : int { No, InSameScene, InNewScene, JustSwitchingPlayer };
/// The phase of a save, load or import that a notification reports.
enum class FileAccessState : int { Before, After, Fail };

class SaveSystem : public Platform::Component {
    DESCRIBED(SaveSystem, Platform::Component)

public:
    /// Engine-start initialisation, run by the state handler.
    void OnInitPersistentEngine();

    /// The scene-start hand-over, once before each main scene's first frame.
    void InitAfterLoad();

    int CurrentPlayerID() const { return mainData.currentPlayerID; }
    void SetCurrentPlayerID(int value) { mainData.currentPlayerID = value; }
    void SetInitialPlayerID();
    /// The record of that player, or null.
    std::shared_ptr<PlayerData> GetPlayerData(int playerID) const;
    /// The record of that player, made empty when there is none yet.
    std::shared_ptr<PlayerData> GetOrCreatePlayerData(int playerID);

    LoadingGame loadingGame() const { return _loadingGame; }
    void SetLoadingGame(LoadingGame value) { _loadingGame = value; }
    /// The kind of load that the scene start under way restores, which it has already set back to `No`;
    /// outside a scene start, the kind pending.
    LoadingGame RestoringKind() const { return initAfterLoadRunning ? restoringKind : _loadingGame; }
    /// Which parts of a saved game the next loads restore.
    SelectiveLoad activeSelectiveLoad;
    void SetSelectiveLoadOptions(const SelectiveLoad& selectiveLoad) { activeSelectiveLoad = selectiveLoad; }

    void SpawnAllPlayers();
    /// Brings the presence of every player but the active one up to date; runs whenever a sub-scene opens.
    void SpawnAllInactivePlayers();
    void SpawnFollowingPlayers();
    /// Spawns or finds the entry's player and, when asked, makes it the active one.
    void SpawnInScene(PlayerTemplateEntry& entry, bool makeActive);
    void ClearAllData();
    /// Writes the state of every player but the active one into its record, when players can be switched.
    void SaveNonPlayerData(bool stopFollowCommands);
    /// Writes the active player's state into its record; nothing while switching players.
    void SaveCurrentPlayerData();
    void SavePlayerData(PlayerData& playerData, Player* player);
    /// Loads every record of the player's ID into it.
    void AssignPlayerData(Player& player);
    void ReturnPlayerData(PlayerData* playerData, Player* player);
    void ReturnCameraData(PlayerData* playerData, bool snapCamera = true);
    /// The record's scene; -1 or "" without a record.
    static int GetPlayerSceneIndex(int playerID);
    static std::string GetPlayerSceneName(int playerID);
    /// Restores the live game from the current save record.
    /// False, restoring nothing, when there is no record of the current player to restore from, or a
    /// component that the restore needs is missing.
    bool ReturnMainData();

    // The variables data string.
    static std::string CreateVariablesData(const std::vector<std::shared_ptr<GVar>>& vars, bool isOptionsData,
                                           VariableLocation location);
    static std::shared_ptr<std::vector<std::shared_ptr<GVar>>>
    UnloadVariablesData(const std::string& data, bool updateExistingVars,
                        std::vector<std::shared_ptr<GVar>>* existingVars, bool fromOptions = false);
    static void AssignVariables(const std::string* runtimeVariablesData, bool fromOptions = false);

    // Player inventories and objectives kept in the records of players other than the active one.
    void AssignItemsToPlayer(const InvCollection& collection, int playerID);
    /// The live inventory for the active player; for another, a collection read from its record.
    std::shared_ptr<InvCollection> GetItemsFromPlayer(int playerID);
    void AssignObjectivesToPlayer(const std::string& dataString, int playerID);

    MainData mainData;
    /// Set from a save screenshot's request until it is taken at the frame's end.
    bool isTakingSaveScreenshot = false;
    /// The playable area of the screen, scaled by the settings' factor into a picture of these pixels: at
    /// least 1 by 1 and no wider or higher than the screen.
    int ScreenshotWidth() const;
    int ScreenshotHeight() const;
    /// The finished frame's playable area; none without a main camera or a picture.
    virtual std::optional<Platform::Image> GetScreenshotTexture() const;

    // Saving. Requests are queued and written one at a time, in order, never two writers on one file; each
    // raises `OnBeforeSaving` and then exactly one of `OnFinishSaving` and `OnFailSaving`.
    static void SaveAutoSave();
    static void SaveGame(int saveID, bool overwriteLabel = true, std::string newLabel = {});
    /// Without `useSaveID`, the slot at `elementSlot` of the gathered list, or a new slot when the index is
    /// outside it; -1 also saves to a new slot.
    static void SaveGame(int elementSlot, int saveID, bool useSaveID, bool overwriteLabel = true,
                         std::string newLabel = {});
    static void SaveNewGame(bool overwriteLabel = true, std::string newLabel = {});
    /// A new slot takes the smallest number above the lowest gathered one that no slot has; when that would
    /// be 50 or more, the lowest free number from 1 to 49; with none free, the save fails.
    void SaveNewSaveGame(bool overwriteLabel = true, std::string newLabel = {});
    void SaveSaveGame(int saveID, bool overwriteLabel = true, std::string newLabel = {});
    /// Whether a save is queued or being written.
    bool IsSaving() const { return !saveRequests.empty(); }
    /// Saves wait while this is set: from a main scene's creation, or a load replacing the records, until the
    /// scene's restore has run, so that no save stores unrestored state over a good record.
    void HoldSaves(bool hold) { savesHeld = hold; }

    static bool DoesSaveExist(int saveID);
    static bool DoesSaveExist(int elementSlot, int saveID, bool useSaveID);
    /// Whether a gathered import slot has that number.
    static bool DoesImportExist(int saveID);
    /// Slots are numbered from 0, the autosave, to one below this.
    static constexpr int MAX_SAVES = 50;
    /// The gathered slots, without the autosave unless asked.
    static int GetNumSaves(bool includeAutoSaves = true);
    static void DeleteSave(int saveID);
    /// Without `useSaveID`, the slot at that index of the gathered list; an index outside it deletes nothing.
    void DeleteSave(int elementSlot, int saveID, bool useSaveID);

    /// The profile at that position, or the active one for -2; any other negative index, or a position past
    /// the end, deletes nothing.
    static void DeleteProfile(int profileIndex = -2, bool includeActive = true);
    /// Deletes the profile's slots and its options.
    static void DeleteProfileID(int profileID);

    // Loading. The file's two halves are both decoded before the records are replaced, so a damaged file
    // leaves the game as it was; each load raises `OnFailLoading` or goes on to `OnFinishLoading`.
    static bool LoadAutoSave();
    /// Loads the slot saved last in the active profile, when there is one.
    static bool ContinueGame();
    static bool LoadGame(int saveID);
    static bool LoadGame(int elementSlot, int saveID, bool useSaveID);
    /// False, with `OnFailLoading`, when the file is missing, unreadable or damaged, or the scene cannot be
    /// changed to.
    bool LoadSaveGame(const SaveFile& saveFile);
    /// Whether the last load found the slot's newest file unusable and restored its last good copy.
    bool LoadedLastGood() const { return loadedLastGood; }
    /// From now on until the end of the run every save to the slot fails, so that a file that could neither
    /// be loaded nor moved aside is never replaced.
    void KeepSlot(int saveID) { keptSlots.push_back(saveID); }

    /// Fills `foundSaveFiles` with the active profile's slots.
    void GatherSaveFiles();
    /// Gives the gathered slots the labels in the active profile's label store. Entries that are not a slot
    /// number, ":" and a label are skipped.
    void UpdateSaveFileLabels();
    std::vector<SaveFile> foundSaveFiles;
    /// The gathered slot with that number, or null.
    const SaveFile* GetSaveFile(int saveID) const;
    /// A slot's label from the gathered list: by number, or by index; "Save game file" without a save
    /// system, and "" for a slot not found.
    static std::string GetSaveSlotLabel(int elementSlot, int saveID, bool useSaveID);
    /// The same over the gathered import slots; "" without a save system.
    static std::string GetImportSlotLabel(int elementSlot, int saveID, bool useSaveID);
    /// A slot's screenshot from the gathered save or import list; null for none.
    static std::shared_ptr<const Platform::Image> GetSaveSlotScreenshot(int elementSlot, int saveID,
                                                                        bool useSaveID);
    static std::shared_ptr<const Platform::Image> GetImportSlotScreenshot(int elementSlot, int saveID,
                                                                          bool useSaveID);
    /// The lookup the slot getters share: by number the first slot that has it, else the slot at that index.
    static std::string GetSlotLabel(int elementSlot, int saveID, bool useSaveID,
                                    const std::vector<SaveFile>& saveFiles);
    static std::shared_ptr<const Platform::Image> GetScreenshot(int elementSlot, int saveID, bool useSaveID,
                                                                const std::vector<SaveFile>& saveFiles);
    /// The sizes of the gathered save and import lists.
    static int GetNumSlots();
    static int GetNumImportSlots();
    /// The settings' slot labels in the current language: a numbered save, an import and the autosave.
    static std::string SaveLabel();
    static std::string ImportLabel();
    static std::string AutosaveLabel();
    /// Gives the slot at that index a new label, kept in the active profile; an empty label does nothing.
    void RenameSave(const std::string& newLabel, int saveIndex);
    void RenameSaveByID(const std::string& newLabel, int saveID);
    /// Stops every running action list and moving object, before a load replaces the game.
    void KillActionLists();

    // Importing the saves of another product. The phone keeps no other product's files, so gathering only
    // warns, the import list stays empty and an import finds no slot.
    static void GatherImportFiles(const std::string& productName, const std::string& filePrefix, int boolID);
    std::vector<SaveFile> foundImportFiles;
    /// Without `useSaveID`, the import slot at that index of the gathered list.
    static bool ImportGame(int elementSlot, int saveID, bool useSaveID);
    /// Replaces the save record with the slot's and assigns its global variables, raising the import
    /// events; false, with `OnFailImporting`, for an empty or undecodable file.
    bool ImportSaveGame(int saveID);
    /// Whether the file's global variables hold the boolean `boolID` set to 1. Entries without ":" and a
    /// file that cannot be decoded answer no.
    static bool DoImportCheck(std::string_view fileData, int boolID);
    /// Copies of the global variables with the slot's values; null without a slot or a readable record.
    std::shared_ptr<std::vector<std::shared_ptr<GVar>>> ExtractSaveFileVariables(const SaveFile* saveFile);
    /// The records of a slot file's text, each half decoded on its own: none for empty text, text without
    /// the divider, or a half that does not decode.
    static std::optional<SaveData> ExtractMainData(std::string_view saveFileContents);
    static std::optional<std::vector<SingleLevelData>> ExtractSceneData(std::string_view saveFileContents);
    /// Where the divider between a file text's halves starts; -1 without one.
    static int GetDivider(std::string_view saveFileContents);

    /// The storage back-end and the record encoding: the replacement given to the save system, or a fresh
    /// standard one.
    static std::shared_ptr<iSaveFileHandler> SaveFileHandler();
    static std::shared_ptr<const iFileFormatHandler> FileFormatHandler();
    /// The encoding of the option profiles: its own replacement, else the record encoding.
    static std::shared_ptr<const iFileFormatHandler> OptionsFileFormatHandler();
    void SetOptionsFileFormatHandler(std::shared_ptr<const iFileFormatHandler> handler) {
        optionsFileFormatHandler = std::move(handler);
    }
    void SetSaveFileHandler(std::shared_ptr<iSaveFileHandler> handler) {
        saveFileHandler = std::move(handler);
    }
    void SetFileFormatHandler(std::shared_ptr<const iFileFormatHandler> handler) {
        fileFormatHandler = std::move(handler);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct SaveRequest {
        int saveID = 0;
        bool overwriteLabel = true;
        std::string newLabel;
    };
    Platform::Task<> SaveRoutine();
    static bool TakesScreenshot(int saveID);
    /// Writes the picture beside the slot; the slot list reads it back when the slots are gathered.
    Platform::Task<> TakeSaveScreenshot(SaveFile saveFile, std::shared_ptr<iSaveFileHandler> handler);
    bool MayGatherSave() const;
    /// The number for a new slot, or -1 when slots 1 to 49 are all taken.
    int NewSaveID() const;
    static bool HasThreadedSaveComponents();
    void GatherMainData();
    void OnCompleteSaveOperation(const SaveFile& saveFile, bool wasSuccessful);
    void OnAddSubScene(SubScene* subScene);
    void WaitForSaveWorker();

    std::deque<SaveRequest> saveRequests;
    bool savesHeld = false;
    bool saveRoutineRunning = false;
    std::thread saveWorker;
    std::shared_ptr<iSaveFileHandler> saveFileHandler;
    std::shared_ptr<const iFileFormatHandler> fileFormatHandler;
    std::shared_ptr<const iFileFormatHandler> optionsFileFormatHandler;

    void RestoreLoadedGame();
    void RestoreSwitchedPlayer(PlayerData* record);
    /// A slot file's records, or none with the reason: missing, unreadable, damaged, or without a record of
    /// its current player.
    static std::optional<SaveFileText::Contents> DecodeSave(const Platform::FileRead& read, std::string* why);
    bool loadedLastGood = false;
    std::vector<int> keptSlots;
    /// The entry's record, made from its player and starting place when there is none yet.
    std::shared_ptr<PlayerData> RecordOfEntry(const PlayerTemplateEntry& entry);
    /// The player's record; for a player without one, a new one when the settings define that player.
    std::shared_ptr<PlayerData> RecordOfKnownPlayer(int playerID);
    /// Spawns, keeps or removes the entry's player by the scene its record names.
    void UpdatePresenceInScene(PlayerTemplateEntry& entry, const PlayerData& record);
    /// The settings entry of a player who may be moved: switching allowed, and not the active player.
    PlayerTemplateEntry* InactiveEntry(int playerID);
    /// Whether the settings let the player switch characters.
    static bool SwitchingAllowed();
    bool initAfterLoadRunning = false;
    LoadingGame restoringKind = LoadingGame::No;

    std::vector<std::shared_ptr<PlayerData>> playerData;
    LoadingGame _loadingGame = LoadingGame::No;

public:
    // Players who are not in play, moved by the player actions.
    /// Saves the game's state and changes to the scene that player `playerID` is recorded in, to play
    /// them there.
    void SwitchToPlayerInDifferentScene(int playerID, int sceneIndex, const std::string& sceneName,
                                        bool doOverlay);
    /// Places a player who is not in play at a start of the current scene, in their record.
    void MoveInactivePlayerToCurrentScene(int playerID, TeleportPlayerStartMethod method,
                                          PlayerStart* playerStart);
    /// Records a player who is not in play as being in another scene, at the start with that constant ID.
    void MoveInactivePlayer(int playerID, int sceneIndex, const std::string& sceneName,
                            TeleportPlayerStartMethod method, int playerStartID);
};

} // namespace Tovel
