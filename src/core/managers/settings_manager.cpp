#include "core/managers/settings_manager.h"

#include "platform/scene/scene_object.h"

#include "core/scene_changer.h"
#include "core/tovel_debug.h"
#include "platform/base/strings.h"
#include "platform/scene/runtime.h"
#include "world/characters/player.h"

namespace Tovel {

void SettingsManager::Describe(Platform::Type<SettingsManager>& type) {
    FIELDS(type, saveFileName, referenceScenesInSave, reloadSceneWhenLoading, playerSwitching, player,
           players, shareInventory, movementMethod, inputMethod, allowGameplayDuringConversations,
           cacheCameraMain, cameraPerspective, movingTurning, verticalReductionFactor, useLoadingScreen,
           manualSceneActivation, loadingSceneIs, loadScenesByAddress, loadingSceneName, loadingScene,
           useAsyncLoading, loadingDelay, blackOutWhenInitialising, spawnPersistentEngineTemplate,
           showDebugLogs, interactionMethod, inventoryInteractions, canReorderItems, canSelectItems,
           canGiveItems, reverseInventoryCombinations, inventoryDisableDefined, inventoryDisableUnhandled,
           allowInventoryInteractionsDuringConversations, selectInvWithUnhandled, selectInvWithIconID,
           giveInvWithUnhandled, giveInvWithIconID);
    FIELDS(type, destinationAccuracy, experimentalAccuracy, pathfindUpdateFrequency,
           rotationsAffectedByVerticalReduction, navMeshSearchDirection, walkableClickRange,
           minimamWalkDistance, navMeshRaycastLength, navMeshLayer, deactivatedLayer, doubleClickMovement,
           clickTemplate, clickMarkerPosition, canMoveWhenActive, inventoryDisableLeft,
           disableMovementWhenInterationMenusAreOpen);
    FIELDS(type, hotspotLayer, distantHotspotLayer, hotspotDetection, assumeInputsDefined, defaultMouseClicks,
           lockCursorOnStart, offsetTouchCursor, touchUpInteractScene, doubleTapHotspots, inventoryDragDrop,
           dragDropThreshold, cycleInventoryCursors, rightClickInventory, allowDefaultinteractions,
           autoCycleWhenInteract, alwaysCloseInteractionMenus, runConversationsWithKeys, freeAimTouchSpeed,
           freeAimSmoothSpeed, dragWalkThreshold, dragRunThreshold, drawDragLine, activeInputs,
           selectInteractions, autoHideInteractionIcons, autoDisableUnhandledHotspots,
           scaleHighlightWithMouseProximity, highlightProximityFactor, hotspotIconDisplay,
           hotspotsInVicinity);
}
DEFINE_TYPE(SettingsManager)

InventoryInteractions SettingsManager::EffectiveInventoryInteractions() const {
    if (interactionMethod == InteractionMethod::ContextSensitive) {
        return InventoryInteractions::Single;
    }
    return inventoryInteractions;
}

std::string SettingsManager::SavePrefix() {
    if (saveFileName.empty()) {
        std::vector<std::string> parts =
            Platform::Text::Split(Platform::Runtime::Current().DataFolder(), "/");
        // A data path of a single part has no folder before its last one: that part names the game.
        saveFileName = parts.size() >= 2 ? parts[parts.size() - 2] : parts.front();
    }
    return saveFileName;
}

bool SettingsManager::IsInLoadingScene() const {
    if (!useLoadingScreen) {
        return false;
    }
    if (loadingSceneIs == ChooseSceneBy::Name) {
        return SceneChanger::CurrentSceneName() == loadingSceneName;
    }
    return SceneChanger::CurrentSceneIndex() == loadingScene;
}

int SettingsManager::GetDefaultPlayerID() const {
    if (playerSwitching == PlayerSwitching::DoNotAllow) {
        return 0;
    }
    for (const PlayerTemplateEntry& entry : players) {
        if (entry.isDefault) {
            return entry.ID;
        }
    }
    return 0;
}

int SettingsManager::GetEmptyPlayerID() const {
    if (playerSwitching == PlayerSwitching::DoNotAllow) {
        return 0;
    }
    for (const PlayerTemplateEntry& entry : players) {
        if (!entry.playerOb) {
            return entry.ID;
        }
    }
    return 0;
}

PlayerTemplateEntry* SettingsManager::GetPlayerTemplate(int ID) {
    if (playerSwitching == PlayerSwitching::DoNotAllow) {
        return nullptr;
    }
    for (PlayerTemplateEntry& entry : players) {
        if (entry.ID == ID) {
            return &entry;
        }
    }
    return nullptr;
}

PlayerTemplateEntry* SettingsManager::GetDefaultPlayerTemplate() {
    for (PlayerTemplateEntry& entry : players) {
        if (entry.isDefault) {
            return &entry;
        }
    }
    return nullptr;
}

Player* SettingsManager::GetDefaultPlayer(bool showWarnings) {
    if (playerSwitching == PlayerSwitching::DoNotAllow) {
        return player.Get();
    }
    PlayerTemplateEntry* entry = GetDefaultPlayerTemplate();
    if (!entry) {
        if (showWarnings) {
            TovelDebug::LogWarning("Cannot find default player!");
        }
        return nullptr;
    }
    if (!entry->playerOb && showWarnings) {
        TovelDebug::LogWarning("Default Player has no prefab!");
    }
    return entry->playerOb.Get();
}

void SettingsManager::SetDefaultPlayer(Player* value) {
    if (!value) {
        return;
    }
    if (playerSwitching == PlayerSwitching::DoNotAllow) {
        player = value;
        return;
    }
    bool matched = false;
    for (PlayerTemplateEntry& entry : players) {
        entry.isDefault = entry.playerOb == value;
        matched = matched || entry.isDefault;
    }
    if (matched) {
        return;
    }
    int newID = 0;
    for (int existing : GetPlayerIDArray()) {
        if (existing == newID) {
            newID = existing + 1;
        }
    }
    // The appended entry is the default: every other mark was just cleared.
    players.push_back({newID, value, true});
}

std::vector<int> SettingsManager::GetPlayerIDArray() const {
    std::vector<int> IDs;
    for (const PlayerTemplateEntry& entry : players) {
        IDs.push_back(entry.ID);
    }
    return IDs;
}

} // namespace Tovel
