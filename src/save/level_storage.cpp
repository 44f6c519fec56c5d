/*
 * Holds one record per visited scene and moves state between those records and the live objects.
 * Storing gathers transforms, script data, action lists, scene settings and local variables into a
 * fresh record that replaces the scene's earlier one. Returning copies the record, then restores
 * action lists and settings, removes or brings back objects, places them, and last loads script
 * data and variables. A null sub-scene stands for the main scene throughout. Components of players
 * and persistent objects bypass the scene records and go into the player and main data through
 * SaveKept and LoadKept.
 */
#include "save/level_storage.h"

#include "actions/action_list.h"
#include "actions/action_list_manager.h"
#include "core/asset_loader.h"
#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/scene_changer.h"
#include "core/scene_settings.h"
#include "core/state_handler.h"
#include "core/sub_scene.h"
#include "core/tovel_debug.h"
#include "data/local_variables.h"
#include "platform/assets/resources.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "save/constant_id_manager.h"
#include "save/main_data.h"
#include "save/player_data.h"
#include "save/remember/remember.h"
#include "save/remember/remember_transform.h"
#include "save/save_system.h"
#include "world/characters/player.h"
#include "world/characters/player_start.h"
#include "world/navigation/navigation_mesh.h"
#include "world/sorting_map.h"
#include "world/visuals/tint_map.h"

#include <algorithm>

namespace Tovel {

void LevelStorage::Describe(Platform::Type<LevelStorage>&) {}
DEFINE_TYPE(LevelStorage)

namespace {

/// The packaged folder of the object templates that a scene can bring back; every template is searched
/// when it holds none.
constexpr std::string_view saveableTemplatesFolder = "templates/saveable";
constexpr std::string_view templatesFolder = "templates";

// Without a settings manager, scenes are told apart by build index.
bool ByName() {
    SettingsManager* settings = KickStarter::settingsManager();
    return settings && settings->referenceScenesInSave == ChooseSceneBy::Name;
}

template <class T>
std::vector<T*> Registered(const Platform::Scene* scene) {
    StateHandler* stateHandler = KickStarter::stateHandler();
    if (!stateHandler) {
        return {};
    }
    std::vector<T*> found;
    for (Platform::Component* component :
         stateHandler->GetConstantIDManager().GetComponents(scene, Platform::TypeOf<T>())) {
        // The cast holds because the manager was asked for components of exactly this type.
        found.push_back(static_cast<T*>(component));
    }
    return found;
}

// Reads the number from an identity on the same object, not from the component itself. A null
// reference and an object without an identity both give 0.
int IDOf(const Platform::Component* component) {
    if (!component) {
        return 0;
    }
    const auto* identity = component->Owner().GetComponent<ConstantID>();
    return identity ? identity->constantID : 0;
}

/// Whether the object goes at this frame's end, so that a store made now must not hold it.
bool IsLeaving(const Platform::SceneObject& object) {
    SceneChanger* changer = KickStarter::sceneChanger();
    // Climbs through the parents because an object goes with its parent: a child with no request
    // of its own still leaves when something above it does.
    for (const Platform::SceneObject* above = &object; above;) {
        if (above->DestroyRequested() || (changer && changer->IsScheduledForDeletion(*above))) {
            return true;
        }
        Platform::Transform* parent = above->GetTransform().Parent();
        above = parent ? &parent->Owner() : nullptr;
    }
    return false;
}

void WarnUnidentified(ConstantID& component) {
    TovelDebug::LogWarning("GameObject " + component.Owner().name +
                               " was not saved because its ConstantID has not been set!",
                           &component);
}

/// The records of components kept outside any one scene: they need an identity and must be retained in
/// their template.
std::vector<ScriptData> SaveKept(const std::vector<Remember*>& components) {
    std::vector<ScriptData> records;
    for (Remember* component : components) {
        if (component->constantID == 0) {
            WarnUnidentified(*component);
        } else if (!component->retainInTemplate) {
            TovelDebug::LogWarning("Could not save GameObject " + component->Owner().name +
                                       " because its option to be retained in its template is not set.",
                                   component);
        } else {
            records.emplace_back(component->constantID, component->SaveData());
        }
    }
    return records;
}

// Matches by ID alone. If two components share ID 7 and stored a record each, both components are
// given both records, so LoadData can receive text that a different component saved.
void LoadKept(const std::vector<ScriptData>& records, const std::vector<Remember*>& components) {
    for (const ScriptData& record : records) {
        if (record.data.empty()) {
            continue;
        }
        for (Remember* component : components) {
            if (component->constantID == record.objectID) {
                component->LoadData(record.data);
            }
        }
    }
    AssetLoader::UnloadAssets();
}

// Searches the player's hierarchy directly instead of the registry. Components on inactive objects
// are left out both when saving and when loading.
std::vector<Remember*> UnderPlayer(Player& player) {
    return player.Owner().GetComponentsInChildren<Remember>(Platform::IncludeInactive::No);
}

std::vector<Remember*> OnPersistentObjects() {
    StateHandler* stateHandler = KickStarter::stateHandler();
    if (!stateHandler) {
        return {};
    }
    std::vector<Remember*> found;
    for (Platform::Component* component :
         stateHandler->GetConstantIDManager().GetPersistentButNotPlayerComponents(
             Platform::TypeOf<Remember>())) {
        found.push_back(static_cast<Remember*>(component));
    }
    return found;
}

} // namespace

// Has to choose between name and index just as ByName does: SaveSceneData replaces records by this
// test, while Find looks them up through ByName. If the two differed, a stored record might not be
// found again.
bool SingleLevelData::DataMatchesScene(const SingleLevelData& other) const {
    SettingsManager* settings = KickStarter::settingsManager();
    if (settings && settings->referenceScenesInSave == ChooseSceneBy::Name) {
        return sceneName == other.sceneName;
    }
    return sceneNumber == other.sceneNumber;
}

// Erases all matching entries, not just the first, since one object can have several script
// records under its ID.
void SingleLevelData::RemoveDataForID(int id) {
    std::erase_if(allScriptData, [id](const ScriptData& entry) { return entry.objectID == id; });
    std::erase_if(allTransformData, [id](const TransformData& entry) { return entry.objectID == id; });
}

void LevelStorage::OnInitPersistentEngine() {
    ClearAllLevelData();
}

void LevelStorage::ClearAllLevelData() {
    allLevelData.clear();
}

// Goes by index whatever the settings say; ClearCurrentLevelData is the one that picks the
// overload to suit the settings. An index with no record is ignored.
void LevelStorage::ClearLevelData(int sceneIndex) {
    auto found =
        std::find_if(allLevelData.begin(), allLevelData.end(),
                     [sceneIndex](const SingleLevelData& level) { return level.sceneNumber == sceneIndex; });
    if (found != allLevelData.end()) {
        allLevelData.erase(found);
    }
}

void LevelStorage::ClearLevelData(const std::string& sceneName) {
    auto found =
        std::find_if(allLevelData.begin(), allLevelData.end(),
                     [&sceneName](const SingleLevelData& level) { return level.sceneName == sceneName; });
    if (found != allLevelData.end()) {
        allLevelData.erase(found);
    }
}

void LevelStorage::ClearCurrentLevelData() {
    if (ByName()) {
        ClearLevelData(SceneChanger::CurrentSceneName());
    } else {
        ClearLevelData(SceneChanger::CurrentSceneIndex());
    }
}

void LevelStorage::RemoveDataFromCurrentLevelData(int constantID) {
    // A scene that has not been stored yet has no record, and then there is nothing to remove.
    if (SingleLevelData* level = GetLevelData()) {
        level->RemoveDataForID(constantID);
    }
}

// The pointer leads into allLevelData, so storing a new scene or clearing one can invalidate it.
// Use it at once or copy the record, as the Return functions do.
SingleLevelData* LevelStorage::Find(int sceneNumber, const std::string& sceneName) {
    bool byName = ByName();
    auto found = std::find_if(allLevelData.begin(), allLevelData.end(), [&](const SingleLevelData& level) {
        return byName ? level.sceneName == sceneName : level.sceneNumber == sceneNumber;
    });
    return found == allLevelData.end() ? nullptr : &*found;
}

SingleLevelData* LevelStorage::GetLevelData() {
    return Find(SceneChanger::CurrentSceneIndex(), SceneChanger::CurrentSceneName());
}

// Compares the index whatever the settings say, unlike the overload without arguments. The same
// limit on the pointer's life applies as for Find.
SingleLevelData* LevelStorage::GetLevelData(int sceneNumber) {
    auto found =
        std::find_if(allLevelData.begin(), allLevelData.end(), [sceneNumber](const SingleLevelData& level) {
            return level.sceneNumber == sceneNumber;
        });
    return found == allLevelData.end() ? nullptr : &*found;
}

SingleLevelData* LevelStorage::GetLevelData(const std::string& sceneName) {
    auto found =
        std::find_if(allLevelData.begin(), allLevelData.end(),
                     [&sceneName](const SingleLevelData& level) { return level.sceneName == sceneName; });
    return found == allLevelData.end() ? nullptr : &*found;
}

void LevelStorage::StoreAllOpenLevelData() {
    StoreCurrentLevelData();
    if (SceneChanger* changer = KickStarter::sceneChanger()) {
        for (SubScene* subScene : changer->SubScenes()) {
            StoreSubSceneData(*subScene);
        }
    }
}

void LevelStorage::StoreCurrentLevelData() {
    SaveSceneData(nullptr);
}

void LevelStorage::StoreSubSceneData(SubScene& subScene) {
    SaveSceneData(&subScene);
}

void LevelStorage::ReturnCurrentLevelData() {
    if (SingleLevelData* level = GetLevelData()) {
        // A copy: applying the record may store scenes again, which replaces it.
        SingleLevelData record = *level;
        LoadSceneData(record, nullptr);
        // Assets are released after the whole record has been applied, so that what the components
        // loaded on the way is already in use.
        AssetLoader::UnloadAssets();
    }
}

void LevelStorage::ReturnSubSceneData(SubScene& subScene) {
    // A sub-scene that was never stored has no record and keeps the state it was opened with.
    if (SingleLevelData* level = Find(subScene.SceneIndex(), subScene.SceneName())) {
        SingleLevelData record = *level;
        LoadSceneData(record, &subScene);
        AssetLoader::UnloadAssets();
    }
}

// Builds the record completely before touching allLevelData. The record starts from defaults, so a
// part whose manager or settings are absent is stored as 0 or empty text, not carried over from
// the earlier record.
void LevelStorage::SaveSceneData(SubScene* subScene) {
    Platform::Scene* scene = subScene ? subScene->GetScene() : SceneChanger::CurrentScene();
    SceneSettings* sceneSettings = subScene ? subScene->GetSceneSettings() : KickStarter::sceneSettings();
    LocalVariables* localVariables = subScene ? subScene->GetLocalVariables() : KickStarter::localVariables();

    SingleLevelData level;
    level.allTransformData = PopulateTransformData(scene);
    level.allScriptData = PopulateScriptData(scene);
    level.sceneNumber = subScene ? subScene->SceneIndex() : SceneChanger::CurrentSceneIndex();
    level.sceneName = subScene ? subScene->SceneName() : SceneChanger::CurrentSceneName();
    if (ActionListManager* lists = KickStarter::actionListManager()) {
        // The main scene is passed as null here, and LoadSceneData does the same, so both sides
        // name it alike.
        level.activeLists = lists->GetSaveData(subScene ? scene : nullptr);
    }
    if (sceneSettings) {
        level.navMesh = IDOf(sceneSettings->navMesh.Get());
        level.playerStart = IDOf(sceneSettings->defaultPlayerStart.Get());
        level.sortingMap = IDOf(sceneSettings->sortingMap.Get());
        level.onLoadCutscene = IDOf(sceneSettings->cutsceneOnLoad.Get());
        level.onStartCutscene = IDOf(sceneSettings->cutsceneOnStart.Get());
        level.tintMap = IDOf(sceneSettings->tintMap.Get());
    }
    if (localVariables) {
        level.localVariablesData =
            SaveSystem::CreateVariablesData(localVariables->localVars, false, VariableLocation::Local);
    }
    // Replacing the match in place keeps one record per scene. Returning straight after the move
    // matters, because level is left emptied and must not reach the push_back below.
    for (SingleLevelData& stored : allLevelData) {
        if (stored.DataMatchesScene(level)) {
            stored = std::move(level);
            return;
        }
    }
    allLevelData.push_back(std::move(level));
}

std::vector<TransformData> LevelStorage::PopulateTransformData(const Platform::Scene* scene) {
    std::vector<TransformData> records;
    for (RememberTransform* component : Registered<RememberTransform>(scene)) {
        // A leaving object gets no entry, and on restore a missing entry is what makes
        // UnloadTransformData remove an object that saves its presence. Storing it here would keep
        // it in the scene.
        if (IsLeaving(component->Owner())) {
            continue;
        }
        if (component->constantID == 0) {
            WarnUnidentified(*component);
            continue;
        }
        records.push_back(component->SaveTransformData());
    }
    return records;
}

std::vector<ScriptData> LevelStorage::PopulateScriptData(const Platform::Scene* scene) {
    std::vector<ScriptData> records;
    for (Remember* component : Registered<Remember>(scene)) {
        // Disabled components are skipped here, but not in PopulateTransformData, so a disabled
        // object can still have its place stored. UnloadScriptData makes the same test when
        // loading.
        if (!component->IsActiveAndEnabled() || IsLeaving(component->Owner())) {
            continue;
        }
        if (component->constantID == 0) {
            WarnUnidentified(*component);
            continue;
        }
        records.emplace_back(component->constantID, component->SaveData());
    }
    return records;
}

// The order matters: transforms go before script data, because bringing objects back adds
// components that the script data may belong to.
void LevelStorage::LoadSceneData(const SingleLevelData& levelData, SubScene* subScene) {
    Platform::Scene* scene = subScene ? subScene->GetScene() : SceneChanger::CurrentScene();
    SceneSettings* sceneSettings = subScene ? subScene->GetSceneSettings() : KickStarter::sceneSettings();
    LocalVariables* localVariables = subScene ? subScene->GetLocalVariables() : KickStarter::localVariables();

    if (ActionListManager* lists = KickStarter::actionListManager()) {
        lists->LoadData(levelData.activeLists, subScene ? scene : nullptr);
    }
    if (sceneSettings) {
        // A lookup that finds nothing leaves the setting as it is, so a stored reference whose
        // object is gone does not clear a working one. The false keeps the search inside this
        // scene while sub-scenes are open.
        if (auto* cutscene = ConstantID::GetComponent<Cutscene>(levelData.onLoadCutscene, scene, false)) {
            sceneSettings->cutsceneOnLoad = cutscene;
        }
        if (auto* cutscene = ConstantID::GetComponent<Cutscene>(levelData.onStartCutscene, scene, false)) {
            sceneSettings->cutsceneOnStart = cutscene;
        }
        // With NavMesh3D as the method, the stored area is not looked up and the present one is
        // left alone.
        if (sceneSettings->navigationMethod != Tovel_NavigationMethod::NavMesh3D) {
            if (auto* navMesh = ConstantID::GetComponent<NavigationMesh>(levelData.navMesh, scene, false)) {
                // The old area goes off before the new one comes on. The order also suits the case
                // where both are the same object, which then ends switched on.
                if (NavigationMesh* current = sceneSettings->navMesh.Get()) {
                    current->TurnOff();
                }
                navMesh->TurnOn();
                sceneSettings->navMesh = navMesh;
                // Once more, so the engine takes the new area with its holes.
                navMesh->TurnOff();
                navMesh->TurnOn();
            }
        }
        if (auto* start = ConstantID::GetComponent<PlayerStart>(levelData.playerStart, scene, false)) {
            sceneSettings->defaultPlayerStart = start;
        }
        if (auto* sortingMap = ConstantID::GetComponent<SortingMap>(levelData.sortingMap, scene, false)) {
            // A sub-scene's sorting map serves the main scene.
            if (SceneSettings* mainSettings = KickStarter::sceneSettings()) {
                mainSettings->SetSortingMap(sortingMap);
            }
        }
        if (auto* tintMap = ConstantID::GetComponent<TintMap>(levelData.tintMap, scene, false)) {
            sceneSettings->SetTintMap(tintMap);
        }
    }
    UnloadTransformData(levelData.allTransformData, scene);
    UnloadScriptData(levelData.allScriptData, scene);
    if (localVariables) {
        SaveSystem::UnloadVariablesData(levelData.localVariablesData, true, &localVariables->localVars,
                                        false);
    }
}

namespace {

/// The templates a missing object can be brought back from, loaded on the first need of a restore.
class RespawnTemplates {
public:
    Platform::SceneObject* Find(int constantID) {
        if (!loaded) {
            // Set before loading, so that a search that finds no templates at all is not repeated
            // for each missing object.
            loaded = true;
            templates = Platform::Resources::LoadAll<Platform::SceneObject>(saveableTemplatesFolder);
            if (templates.empty()) {
                templates = Platform::Resources::LoadAll<Platform::SceneObject>(templatesFolder);
            }
        }
        for (Platform::SceneObject* candidate : templates) {
            // Templates without a RememberTransform are passed over; the ID compared is that
            // component's own, not that of another identity on the object.
            auto* remember = candidate->GetComponent<RememberTransform>();
            if (remember && remember->constantID == constantID) {
                return candidate;
            }
        }
        return nullptr;
    }
    // Tells the caller whether templates were loaded, so that it releases assets only after a
    // restore that needed them.
    bool Loaded() const { return loaded; }

private:
    bool loaded = false;
    std::vector<Platform::SceneObject*> templates;
};

} // namespace

// Works in three steps: remove objects the record does not have, bring back those it has but the
// scene lacks, then apply the stored transforms from the top of the hierarchy down.
void LevelStorage::UnloadTransformData(const std::vector<TransformData>& allTransformData,
                                       Platform::Scene* scene) {
    SceneChanger* changer = KickStarter::sceneChanger();
    for (RememberTransform* component : Registered<RememberTransform>(scene)) {
        // Objects that do not save their presence are left in the scene even when they have no
        // entry.
        if (!component->saveScenePresence) {
            continue;
        }
        // Searching from the back makes the last entry for an ID decide. If ID 5 has an entry with
        // savePrevented false and a later one with it true, the object is removed.
        auto last = std::find_if(
            allTransformData.rbegin(), allTransformData.rend(),
            [component](const TransformData& entry) { return entry.objectID == component->constantID; });
        if (last == allTransformData.rend() || last->savePrevented) {
            if (changer) {
                changer->ScheduleForDeletion(&component->Owner());
            } else {
                component->Owner().Destroy();
            }
        }
    }

    // Every missing object comes back first, into the scene being restored, so that parents are there
    // for their children; then parents are placed before their children.
    RespawnTemplates templates;
    std::vector<std::pair<RememberTransform*, const TransformData*>> toApply;
    for (const TransformData& entry : allTransformData) {
        // An object that is already there is reused, and only a failed lookup leads to a copy.
        auto* component = ConstantID::GetComponent<RememberTransform>(entry.objectID, scene, false);
        if (!component && entry.bringBack && !entry.savePrevented) {
            // With objectID 12 and linkedTemplateID 40, template 40 is copied and the copy's
            // identities are renumbered to 12. With linkedTemplateID 0, template 12 is copied and
            // keeps its number.
            int templateID = entry.linkedTemplateID != 0 ? entry.linkedTemplateID : entry.objectID;
            Platform::SceneObject* original = templates.Find(templateID);
            if (!original) {
                TovelDebug::LogWarning("Could not find a packaged object template with the Constant ID " +
                                       std::to_string(entry.objectID) + " to bring back into the scene.");
                // The entry is dropped and the rest of the restore goes on.
                continue;
            }
            // The scene is given explicitly, so an object of a sub-scene does not come back in the
            // main one.
            Platform::SceneObject& copy = Platform::Instantiate(*original, nullptr, scene);
            copy.name = original->name;
            component = copy.GetComponent<RememberTransform>();
            if (entry.linkedTemplateID != 0) {
                // All identities on the copy are renumbered, not just the RememberTransform:
                // script records are matched by each component's own ID and would otherwise miss
                // the copy.
                for (ConstantID* identity : copy.GetComponents<ConstantID>()) {
                    identity->constantID = entry.objectID;
                }
            }
        }
        if (component) {
            // Keeps a pointer to the entry, which holds because the list does not change here and
            // the Return functions pass a copy of the stored record.
            toApply.emplace_back(component, &entry);
        }
    }
    // Counts the parents above an object: 0 for a root, 1 for its child, 2 for a grandchild.
    auto depth = [](const RememberTransform* component) {
        int levels = 0;
        for (Platform::Transform* parent = component->GetTransform().Parent(); parent;
             parent = parent->Parent()) {
            ++levels;
        }
        return levels;
    };
    // Depths are those of the hierarchy before any stored parent is applied. The stable sort keeps
    // objects of equal depth in record order.
    std::stable_sort(toApply.begin(), toApply.end(),
                     [&](const auto& a, const auto& b) { return depth(a.first) < depth(b.first); });
    for (auto& [component, entry] : toApply) {
        component->LoadTransformData(*entry);
    }
    if (templates.Loaded()) {
        AssetLoader::UnloadAssets();
    }
    // Comes after the copies exist and the transforms are applied, so that brought back objects
    // are present when collisions are set.
    if (StateHandler* stateHandler = KickStarter::stateHandler()) {
        stateHandler->IgnoreNavMeshCollisions();
    }
}

void LevelStorage::UnloadScriptData(const std::vector<ScriptData>& allScriptData,
                                    const Platform::Scene* scene) {
    // Gathered once, after the transforms are done. Looping over this list rather than the
    // registry means that a LoadData that registers or unregisters components does not disturb the
    // loop.
    std::vector<Remember*> components = Registered<Remember>(scene);
    for (const ScriptData& entry : allScriptData) {
        if (entry.data.empty()) {
            continue;
        }
        for (Remember* component : components) {
            // As in LoadKept, the ID alone pairs records with components, so those sharing an ID
            // receive each other's records too. In addition, disabled components are skipped here.
            if (component->constantID == entry.objectID && component->IsActiveAndEnabled()) {
                component->LoadData(entry.data);
            }
        }
    }
}

// Replaces just the script data and returns the record it was given; the other fields stay as the
// caller filled them.
PlayerData& LevelStorage::SavePlayerData(Player& player, PlayerData& playerData) {
    playerData.playerScriptData = SaveKept(UnderPlayer(player));
    return playerData;
}

void LevelStorage::LoadPlayerData(Player& player, const PlayerData& playerData) {
    LoadKept(playerData.playerScriptData, UnderPlayer(player));
}

// Covers persistent objects outside the players together with the menu set; what is under a player
// is left to SavePlayerData.
MainData& LevelStorage::SavePersistentData(MainData& mainData) {
    mainData.persistentScriptData = SaveKept(OnPersistentObjects());
    return mainData;
}

void LevelStorage::LoadPersistentData(const MainData& mainData) {
    LoadKept(mainData.persistentScriptData, OnPersistentObjects());
}

// Adds to the given set without clearing it, so a caller can gather IDs from several sources.
// Objects with both script and transform entries count once, and player and persistent records are
// not included.
void LevelStorage::CollectStoredIDs(std::set<int>& ids) const {
    for (const SingleLevelData& level : allLevelData) {
        for (const ScriptData& entry : level.allScriptData) {
            ids.insert(entry.objectID);
        }
        for (const TransformData& entry : level.allTransformData) {
            ids.insert(entry.objectID);
        }
    }
}

} // namespace Tovel
