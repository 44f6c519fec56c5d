/*
 * Keeps the records of scene action lists and answers questions that span both these and the asset
 * records held by ActionListAssetManager, such as whether gameplay is blocked or a cutscene can be
 * skipped. A list that starts gets a record, which may join the skip queue, and EndCutscene later
 * skips or resets the records. When a list ends, the skip state is renewed if nothing blocks
 * gameplay, and then unneeded records are purged. An autosave asked for by a purged list waits
 * while gameplay is blocked and is made on the return to normal play. Walks that may start or end
 * lists use copies of the records.
 */
#include "actions/action_list_manager.h"

#include "actions/action_list.h"
#include "actions/action_list_asset.h"
#include "actions/action_list_asset_manager.h"
#include "actions/active_list.h"
#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/scene_settings.h"
#include "core/state_handler.h"
#include "core/tovel_debug.h"
#include "data/local_variables.h"
#include "data/runtime_variables.h"
#include "interface/conversation.h"
#include "interface/sound.h"
#include "platform/audio/audio_source.h"
#include "platform/base/strings.h"
#include "platform/gui/gui.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "save/player_template_entry.h"
#include "save/save_system.h"
#include "world/cameras/main_camera.h"
#include "world/characters/player.h"

#include <algorithm>
#include <fmt/format.h>

namespace Tovel {

using Records = std::vector<std::shared_ptr<ActiveList>>;

void ActionListManager::Describe(Platform::Type<ActionListManager>& type) {}
DEFINE_TYPE(ActionListManager)

ActionListManager* ActionListManager::Instance() {
    return KickStarter::actionListManager();
}

namespace {

// Points at the asset manager's own vector, so changes to that registry show through it. Null
// means there is no asset manager, which callers treat as no asset lists.
Records* AssetRecords() {
    ActionListAssetManager* manager = ActionListAssetManager::Instance();
    return manager ? &manager->ActiveLists() : nullptr;
}

bool IsCopy(const ActionList* list) {
    return list && list->IsA<RuntimeActionList>();
}

// The list's type picks the registry: run-time copies are looked up among the asset records, other
// lists among the scene records. The returned pointer owns nothing and holds only while the record
// exists.
ActiveList* FirstRecordOf(const ActionList* list) {
    if (!list) {
        return nullptr;
    }
    Records* records = nullptr;
    if (IsCopy(list)) {
        records = AssetRecords();
    } else if (ActionListManager* manager = ActionListManager::Instance()) {
        records = &manager->ActiveLists();
    }
    if (!records) {
        return nullptr;
    }
    for (const std::shared_ptr<ActiveList>& record : *records) {
        if (record->IsFor(list)) {
            return record.get();
        }
    }
    return nullptr;
}

/// Both registries, scene records first, as one list of shared records that walking may outlive.
Records AllRecords(const Records& sceneRecords) {
    Records all = sceneRecords;
    if (Records* assets = AssetRecords()) {
        all.insert(all.end(), assets->begin(), assets->end());
    }
    return all;
}

} // namespace

void ActionListManager::OnEnable() {
    EventManager::OnEndActionList->Subscribe(this, &ActionListManager::OnEndActionList);
    EventManager::OnEnterGameState->Subscribe(this, &ActionListManager::OnEnterGameState);
    EventManager::OnManuallyTurnTovelOff->Subscribe(this, &ActionListManager::KillAllLists);
}

// Must mirror OnEnable exactly, or a disabled manager would go on receiving events.
void ActionListManager::OnDisable() {
    EventManager::OnEndActionList->Unsubscribe(this, &ActionListManager::OnEndActionList);
    EventManager::OnEnterGameState->Unsubscribe(this, &ActionListManager::OnEnterGameState);
    EventManager::OnManuallyTurnTovelOff->Unsubscribe(this, &ActionListManager::KillAllLists);
}

// Carries out work put off until play returns. Each flag is cleared before its call, so a state
// change caused by that call cannot repeat it. The autosave needs the Normal state and comes
// first, ahead of the variable-change cutscene, which may also start during dialogue options.
void ActionListManager::OnEnterGameState(GameState state) {
    if (state == GameState::Normal && saveAfterCutscene) {
        saveAfterCutscene = false;
        SaveSystem::SaveAutoSave();
    }
    if ((state == GameState::Normal || state == GameState::DialogOptions) && playCutsceneOnVarChange) {
        playCutsceneOnVarChange = false;
        if (SceneSettings* scene = KickStarter::sceneSettings()) {
            scene->PlayVariableChangeCutscene();
        }
    }
}

void ActionListManager::AddToList(ActionList& list, bool addToSkipQueue, int startIndex) {
    // A restarted list replaces its old record. The old one goes before the queue check below, or
    // its own queued state could count as an existing skip queue.
    std::erase_if(activeLists,
                  [&](const std::shared_ptr<ActiveList>& record) { return record->IsFor(&list); });
    bool queued = CanAddToSkipQueue(list, addToSkipQueue);
    activeLists.push_back(std::make_shared<ActiveList>(list, queued, startIndex));
}

// Also true for a paused list whose record is still kept; IsListRunning is the stricter test.
bool ActionListManager::IsListRegistered(const ActionList* list) {
    return FirstRecordOf(list) != nullptr;
}

bool ActionListManager::IsListRunning(const ActionList* list) {
    if (!list) {
        return false;
    }
    Records* records = nullptr;
    if (IsCopy(list)) {
        records = AssetRecords();
    } else if (ActionListManager* manager = Instance()) {
        records = &manager->activeLists;
    }
    if (!records) {
        return false;
    }
    for (const std::shared_ptr<ActiveList>& record : *records) {
        if (record->IsFor(list) && record->IsRunning()) {
            return true;
        }
    }
    return false;
}

// Searches the scene records only; run-time copies of assets are ended through the asset manager.
void ActionListManager::EndList(ActionList* list) {
    for (const std::shared_ptr<ActiveList>& record : activeLists) {
        if (record->IsFor(list)) {
            // Holds the record for the whole call, because ending the list can lead to a purge
            // that erases it from the registry.
            std::shared_ptr<ActiveList> keep = record;
            EndList(*keep);
            return;
        }
    }
}

void ActionListManager::EndList(ActiveList& record) {
    // The reset comes first so that the ended list no longer counts as blocking when ResetSkipVars
    // checks. The skip state is then renewed before the conversation starts, unless another list
    // still blocks gameplay.
    record.Reset(false);
    if (record.conversationOnEnd) {
        if (ActionListManager* manager = Instance()) {
            manager->ResetSkipVars(false);
        }
        record.RunConversation();
    }
}

// A list blocks when it is running, is of the PauseGameplay type and does not hold actionToIgnore.
// That exception lets an action ask whether anything besides its own list is blocking. The search
// stops at the first blocker, so at most one warning is logged.
bool ActionListManager::IsGameplayBlocked(const Action* actionToIgnore, bool showSaveDebug) const {
    auto blocks = [&](const ActiveList& record) {
        ActionList* list = record.actionList.Get();
        return list && record.IsRunning() && list->actionListType == ActionListType::PauseGameplay &&
               !(actionToIgnore && list->Contains(actionToIgnore));
    };
    for (const std::shared_ptr<ActiveList>& record : activeLists) {
        if (blocks(*record)) {
            if (showSaveDebug) {
                TovelDebug::LogWarning(
                    fmt::format("Cannot save at this time - the ActionList '{}' is blocking gameplay.",
                                record->actionList->Owner().name));
            }
            return true;
        }
    }
    if (Records* assets = AssetRecords()) {
        for (const std::shared_ptr<ActiveList>& record : *assets) {
            if (blocks(*record)) {
                if (showSaveDebug) {
                    TovelDebug::LogWarning(fmt::format(
                        "Cannot save at this time - the ActionListAsset '{}' is blocking gameplay.",
                        record->actionList->Owner().name));
                }
                return true;
            }
        }
    }
    return false;
}

bool ActionListManager::IsGameplayBlockedAndUnfrozen() const {
    for (const std::shared_ptr<ActiveList>& record : AllRecords(activeLists)) {
        if (record->IsRunning() && record->CanUnfreezePauseMenus()) {
            return true;
        }
    }
    return false;
}

// Only running records count, so a queued list that has been paused does not keep the queue open.
bool ActionListManager::HasSkipQueue() const {
    for (const std::shared_ptr<ActiveList>& record : AllRecords(activeLists)) {
        if (record->IsRunning() && record->inSkipQueue) {
            return true;
        }
    }
    return false;
}

bool ActionListManager::IsInSkippableCutscene() const {
    if (!IsGameplayBlocked()) {
        return false;
    }
    // One queued running list is enough, even if the list that blocks gameplay is a different one.
    // Without a queue, some running list must itself be skippable.
    if (HasSkipQueue()) {
        return true;
    }
    for (const std::shared_ptr<ActiveList>& record : AllRecords(activeLists)) {
        if (!record->IsRunning()) {
            continue;
        }
        ActionListAsset* asset = record->actionListAsset.Get();
        // For a copy of an asset the asset's own setting decides; a scene list answers for itself.
        if (asset ? asset->IsSkippable() : record->actionList->IsSkippable()) {
            return true;
        }
    }
    return false;
}

// The first skippable list opens the queue whatever originalValue says, and later ones join only
// if asked to. With nothing queued, a call with false returns true; once that list is running in
// the queue, the same call for another list returns false. A list that is not skippable never
// joins.
bool ActionListManager::CanAddToSkipQueue(const ActionList& list, bool originalValue) {
    if (!list.IsSkippable()) {
        return false;
    }
    if (HasSkipQueue()) {
        return originalValue;
    }
    // The skip switches back to this player if the cutscene changed it.
    Player* player = KickStarter::player();
    // Reached only when a queue opens, so these fields keep the player from the start of the
    // cutscene even if later lists change it. The ID is left as it was when there is no player,
    // which is why the flag is needed too.
    noPlayerOnStartQueue = !player;
    if (player) {
        playerIDOnStartQueue = player->ID;
    }
    return true;
}

bool ActionListManager::CanResetSkipVars(const ActionList& list) const {
    if (IsCopy(&list)) {
        const auto& copy = static_cast<const RuntimeActionList&>(list);
        if (Records* assets = AssetRecords()) {
            for (const std::shared_ptr<ActiveList>& record : *assets) {
                // A copy also matches a record through its source asset, and the first match
                // decides. A list with no record may reset the skip variables.
                if (record->IsFor(&list) || record->IsFor(copy.assetSource.Get())) {
                    return record->CanResetSkipVars();
                }
            }
        }
        return true;
    }
    for (const std::shared_ptr<ActiveList>& record : activeLists) {
        if (record->IsFor(&list)) {
            return record->CanResetSkipVars();
        }
    }
    return true;
}

void ActionListManager::AssignResumeIndices(const ActionList& list, const std::vector<int>& indices) {
    for (const std::shared_ptr<ActiveList>& record : activeLists) {
        if (record->IsFor(&list)) {
            record->SetResumeIndices(indices);
        }
    }
}

// Does nothing while the list runs. A list without a record has no stored position and is started
// normally instead.
void ActionListManager::Resume(ActionList& list, bool rerunPausedActions) {
    if (IsListRunning(&list)) {
        return;
    }
    for (const std::shared_ptr<ActiveList>& record : activeLists) {
        if (record->IsFor(&list)) {
            std::shared_ptr<ActiveList> keep = record;
            // No replacement list is passed, since the scene list still exists; resuming an asset
            // passes a newly made copy here.
            keep->Resume(nullptr, rerunPausedActions);
            return;
        }
    }
    list.Interact();
}

// Acts only when player switching is allowed, a player was noted as the queue opened, and a
// different one, or none, is active now. The outgoing player is halted before the switch.
void ActionListManager::RestoreQueuePlayer() {
    SettingsManager* settings = KickStarter::settingsManager();
    if (!settings || settings->playerSwitching != PlayerSwitching::Allow || noPlayerOnStartQueue ||
        playerIDOnStartQueue < 0) {
        return;
    }
    Player* current = KickStarter::player();
    if (current && current->ID == playerIDOnStartQueue) {
        return;
    }
    PlayerTemplateEntry* entry = settings->GetPlayerTemplate(playerIDOnStartQueue);
    if (!entry) {
        return;
    }
    if (current) {
        current->Halt();
    }
    KickStarter::SetPlayer(entry->GetSceneInstance(false));
}

void ActionListManager::EndCutscene() {
    if (!IsInSkippableCutscene()) {
        return;
    }
    SettingsManager* settings = KickStarter::settingsManager();
    MainCamera* camera = KickStarter::mainCamera();
    // The overlay is asked for before any list is skipped, so that the jumps a skip causes are
    // already covered.
    if (settings && settings->blackOutWhenSkipping && camera) {
        camera->ForceOverlayForFrames(4);
    }
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnSkipCutscene();
    }
    // One-off sounds belong to the cutscene being skipped; music and loops go on past it.
    for (Sound* sound : Platform::Runtime::Current().FindComponents<Sound>()) {
        Platform::AudioSource* source = sound->audioSource();
        // A sound with no audio source cannot be a loop, so it is stopped unless it is music.
        if (sound->soundType != SoundType::Music && !(source && source->loop)) {
            sound->Stop();
        }
    }
    // The player is restored before any list is skipped, so skipped actions start from the same
    // player as when the queue opened.
    RestoreQueuePlayer();
    Records toSkip;
    Records toReset;
    // All records are sorted before any is touched, because resetting or skipping one may change
    // the registries or the queue flags of others.
    for (const std::shared_ptr<ActiveList>& record : AllRecords(activeLists)) {
        ActionList* list = record->actionList.Get();
        // A skippable list outside the queue is reset; the rest are skipped. Of a queued list, an
        // unqueued skippable one and an unqueued unskippable one, only the second is reset.
        bool resetOnly = !record->inSkipQueue && list && list->IsSkippable();
        (resetOnly ? toReset : toSkip).push_back(record);
    }
    // Resets come before skips, so these lists are already stopped when the skipped ones run
    // through. Lists started by a skip are not in either group and are left alone.
    for (const std::shared_ptr<ActiveList>& record : toReset) {
        record->Reset(true);
    }
    for (const std::shared_ptr<ActiveList>& record : toSkip) {
        record->Skip();
    }
}

// Covers scene and asset records alike and runs no end conversations. The records themselves stay
// registered until a purge.
void ActionListManager::KillAllLists() {
    for (const std::shared_ptr<ActiveList>& record : AllRecords(activeLists)) {
        record->Reset(true);
    }
}

void ActionListManager::KillAll() {
    if (ActionListManager* manager = Instance()) {
        manager->KillAllLists();
    }
}

// Records tied to an asset are left out in all three overloads, so only lists that belong to the
// scene are killed. This one compares the scene object itself.
void ActionListManager::KillAllFromScene(const Platform::Scene& scene) {
    Records records = activeLists;
    for (const std::shared_ptr<ActiveList>& record : records) {
        ActionList* list = record->actionList.Get();
        if (list && !record->actionListAsset && list->GetScene() == &scene) {
            record->Reset(true);
        }
    }
}

// Lists without a scene are passed over, since they have no build index to compare.
void ActionListManager::KillAllFromScene(int sceneIndex) {
    Records records = activeLists;
    for (const std::shared_ptr<ActiveList>& record : records) {
        ActionList* list = record->actionList.Get();
        if (list && !record->actionListAsset && list->GetScene() &&
            list->GetScene()->BuildIndex() == sceneIndex) {
            record->Reset(true);
        }
    }
}

void ActionListManager::KillAllFromScene(const std::string& sceneName) {
    Records records = activeLists;
    for (const std::shared_ptr<ActiveList>& record : records) {
        ActionList* list = record->actionList.Get();
        if (list && !record->actionListAsset && list->GetScene() && list->GetScene()->Name() == sceneName) {
            record->Reset(true);
        }
    }
}

// Starts a fresh skip state. While gameplay is blocked nothing happens unless ignoreBlockCheck is
// set, as the backups must keep the values from before the running cutscene.
void ActionListManager::ResetSkipVars(bool ignoreBlockCheck) {
    if (!ignoreBlockCheck && IsGameplayBlocked()) {
        return;
    }
    ignoreNextConversationSkip = false;
    for (const std::shared_ptr<ActiveList>& record : AllRecords(activeLists)) {
        // Records stay registered and only leave the queue, so the next skippable list to start
        // opens a new one and notes the player again.
        record->inSkipQueue = false;
    }
    GlobalVariables::BackupAll();
    LocalVariables* locals = KickStarter::localVariables();
    // Falls back to searching the runtime when KickStarter has no local variables. Existence is
    // checked first, because Current needs a runtime.
    if (!locals && Platform::Runtime::Exists()) {
        locals = Platform::Runtime::Current().FindComponent<LocalVariables>();
    }
    if (locals) {
        locals->BackupAllValues();
    }
}

void ActionListManager::OnEndActionList(ActionList*, ActionListAsset*, bool) {
    // The queue flags are cleared before the purge, since a record still queued for skipping may
    // count as necessary and be kept.
    if (!IsGameplayBlocked()) {
        ResetSkipVars(false);
    }
    Purge();
}

void ActionListManager::Purge() {
    bool autosave = false;
    // The index advances only past kept records, because erasing one moves the next into its
    // place.
    for (size_t i = 0; i < activeLists.size();) {
        if (activeLists[i]->IsNecessary()) {
            i++;
            continue;
        }
        ActionList* list = activeLists[i]->actionList.Get();
        // However many purged lists ask for an autosave, one is made. None is added if one is
        // already waiting for the cutscene to end.
        if (!saveAfterCutscene && !autosave && list && list->autosaveAfter) {
            autosave = true;
        }
        activeLists.erase(activeLists.begin() + static_cast<long>(i));
    }
    if (ActionListAssetManager* assets = ActionListAssetManager::Instance()) {
        assets->Purge();
    }
    if (!autosave) {
        return;
    }
    // Saving is not possible while gameplay is blocked, so the flag passes the request to
    // OnEnterGameState.
    if (IsGameplayBlocked()) {
        saveAfterCutscene = true;
        return;
    }
    SaveSystem::SaveAutoSave();
}

// Purges first, which may itself trigger an autosave. Each remaining record gives one part, even
// if its text is empty, so texts a, empty and c are joined as a||c.
std::string ActionListManager::GetSaveData(const Platform::Scene* subScene) {
    Purge();
    std::vector<std::string> records;
    records.reserve(activeLists.size());
    for (const std::shared_ptr<ActiveList>& record : activeLists) {
        records.push_back(record->GetSaveData(subScene));
    }
    return Platform::Text::Join(records, "|");
}

void ActionListManager::LoadData(const std::string& data, Platform::Scene* subScene) {
    // Work still pending from before the load is dropped, so it cannot fire in the loaded game.
    playCutsceneOnVarChange = false;
    saveAfterCutscene = false;
    // Loading a sub-scene adds its records to those present, while a main load replaces them all.
    if (!subScene) {
        activeLists.clear();
    }
    for (const std::string& part : Platform::Text::Split(data, '|')) {
        if (std::shared_ptr<ActiveList> record = ActiveList::Read(part, subScene, false)) {
            activeLists.push_back(std::move(record));
        }
    }
}

// Draws nothing unless a scene list is running. Asset lists have their own section in the asset
// manager.
void ActionListManager::DrawStatus(Platform::GuiWindow& window) const {
    bool anyRunning = std::any_of(activeLists.begin(), activeLists.end(),
                                  [](const auto& record) { return record && record->IsRunning(); });
    if (!anyRunning) {
        return;
    }
    window.Label("ActionLists running:");
    for (const auto& record : activeLists) {
        if (record) {
            record->ShowGUI(window);
        }
    }
}

} // namespace Tovel
