/*
 * Works out what the project settings mean in combination, so that callers need not repeat the
 * rules about touch input, interaction method and player switching. CanSelectItems is the gate for
 * giving, dragging, right-clicking and auto-disabling, while the pointer questions rest on whether
 * touch input has an offset cursor. Player lookups use either the single `player` or the `players`
 * list, depending on `playerSwitching`. Most queries only read, but SavePrefix, SetDefaultPlayer
 * and the aspect ratio getters can write to the settings.
 */
#include "core/managers/settings_manager.h"

#include "platform/render/render_assets.h"

#include "actions/action_list_asset.h"
#include "core/kick_starter.h"
#include "core/scene_changer.h"
#include "core/tovel_debug.h"
#include "data/inventory/inv_item.h"
#include "platform/base/strings.h"
#include "platform/render/render_assets.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "world/cameras/camera.h"
#include "world/cameras/main_camera.h"
#include "world/characters/player.h"

#include <algorithm>

namespace Tovel {

void SettingsManager::Describe(Platform::Type<SettingsManager>& type) {
    FIELDS(type, saveFileName, saveTimeDisplay, customSaveFormat, takeSaveScreenshots, saveScreenshots,
           screenshotResolutionFactor, useProfiles, maxSaves, orderSavesByUpdateTime, reloadSceneWhenLoading,
           saveWithThreading, saveAssetReferencesByAddress, saveLabels, referenceScenesInSave,
           sceneAttributes, actionListOnStart, blackOutWhenSkipping, playerSwitching, player, players,
           movementMethod, inputMethod, interactionMethod, selectInteractions, autoHideInteractionIcons,
           cancelInteractions, seeInteractions, closeInteractionMenuIfTapHotspot, stopPlayerOnClickHotspot,
           cycleInventoryCursors, scaleCursorSpeedWithScreen, autoCycleWhenInteract,
           showHoverInteractionInHotspotLabel);
    FIELDS(type, allowDefaultinteractions, alwaysCloseInteractionMenus, whenReselectHotspot,
           lockCursorOnStart, hideLockedCursor, disableFreeAimWhenDragging, disableFreeAimWhenDraggingPickUp,
           runConversationsWithKeys, clickUpInteractions, defaultMouseClicks,
           allowGameplayDuringConversations, shareInventory, inventoryDragDrop, dragDropThreshold,
           allowInventoryInteractionsDuringConversations, inventoryDropLook, inventoryDropLookNoDrag,
           inventoryInteractions, inventoryDisableLeft, allowDefaultInventoryInteractions,
           inventoryDisableUnhandled, inventoryDisableDefined, inventoryInteractionsHaltPlayer,
           activeWhenHover, inventoryActiveEffect, inventoryPulseSpeed, activeWhenUnhandled, canReorderItems,
           selectInventoryDisplay, rightClickInventory);
    FIELDS(type, reverseInventoryCombinations, canMoveWhenActive, selectInvWithUnhandled, selectInvWithIconID,
           giveInvWithUnhandled, giveInvWithIconID, autoDisableUnhandledHotspots, clickTemplate,
           clickMarkerPosition, walkableClickRange, minimamWalkDistance, navMeshSearchDirection,
           ignoreOffScreenNavMesh, doubleClickMovement, magnitudeAffectsDirect, directTurnsInstantly,
           stopTurningWhenReleaseInput, disableMovementWhenInterationMenusAreOpen, directMovementType,
           limitDirectMovement, cameraLockSnapAngleThreshold, directMovementPerspective, destinationAccuracy,
           experimentalAccuracy, canvasUIClicksAlwaysBlocks, pathfindUpdateFrequency, verticalReductionFactor,
           rotationsAffectedByVerticalReduction, jumpSpeed, singleTapStraight);
    FIELDS(type, singleTapStraightPathfind, clickHoldSeparationStraight, useFPCamDuringConversations,
           onlyInteractWhenCursorUnlocked, freeAimSmoothSpeed, firstPersonMovementSmoothing,
           assumeInputsDefined, activeInputs, freeAimTouchSpeed, dragWalkThreshold, dragRunThreshold,
           drawDragLine, dragLineWidth, dragLineColor, offsetTouchCursor, doubleTapHotspots,
           firstPersonTouchScreen, directTouchScreen, touchUpWhenPaused, touchUpInteractScene,
           touchUpInteractHotspots, forceAspectRatio, aspectRatioEnforcement, wantedAspectRatio,
           maxAspectRatio, renderBorderCamera, landscapeModeOnly, cameraPerspective, cacheCameraMain,
           linearColorTextures, cameraPerspective_int, relyOnSafeArea);
    FIELDS(type, movingTurning, hotspotDetection, closeInteractionMenusIfPlayerLeavesVicinity,
           placeDistantHotspotsOnSeparateLayer, hotspotsInVicinity, hotspotIconDisplay, hotspotIcon,
           hotspotIconTexture, hotspotIconGraphic, hotspotIconSize, playerFacesHotspots,
           onlyFaceHotspotOnSelect, scaleHighlightWithMouseProximity, highlightProximityFactor, occludeIcons,
           hideIconUnderInteractionMenu, hotspotDrawing, hideUnhandledHotspots, navMeshRaycastLength,
           hotspotRaycastLength, moveableRaycastLength, hotspotLayer, distantHotspotLayer, navMeshLayer,
           backgroundImageLayer, deactivatedLayer, useLoadingScreen, manualSceneActivation, loadingSceneIs,
           loadScenesByAddress, loadingSceneName, loadingScene);
    FIELDS(type, useAsyncLoading, loadingDelay, blackOutWhenInitialising, spawnPersistentEngineTemplate,
           playMusicWhilePaused, playAmbienceWhilePaused, musicStorages, ambienceStorages,
           loadAmbienceFadeTime, crossfadeAmbienceWhenLoading, restartAmbienceTrackWhenLoading,
           loadMusicFadeTime, crossfadeMusicWhenLoading, restartMusicTrackWhenLoading,
           autoEndOtherMusicWhenPlayed, volumeControl, musicMixerGroup, sfxMixerGroup, speechMixerGroup,
           musicAttentuationParameter, sfxAttentuationParameter, speechAttentuationParameter, defaultLanguage,
           defaultVoiceLanguage, defaultShowSubtitles, defaultSfxVolume, defaultMusicVolume,
           defaultSpeechVolume, showDebugLogs, printActionCommentsInConsole, actionCommentLogging,
           showActiveActionLists);
}
DEFINE_TYPE(SettingsManager)

std::string SettingsManager::SavePrefix() {
    // A folder of "Games/Tovel/Data" splits into three parts and gives "Tovel". The result is
    // stored, so later calls return it without asking for the folder again.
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
    // Only the field that `loadingSceneIs` selects is compared; a stale value in the other one has
    // no effect.
    if (loadingSceneIs == ChooseSceneBy::Name) {
        return SceneChanger::CurrentSceneName() == loadingSceneName;
    }
    return SceneChanger::CurrentSceneIndex() == loadingScene;
}

// 0 is also the answer when switching is off or no entry is marked, so it does not prove that an
// entry with ID 0 exists.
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

// With entries 0 (template set), 1 (none) and 2 (none) this returns 1. When each entry has a
// template, the result falls back to 0.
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

// The pointer refers to an element of `players`, so it must not be kept across a change to that
// list, such as the append in SetDefaultPlayer.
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

// Does not look at `playerSwitching`; GetDefaultPlayer makes that check before calling. If several
// entries are marked, the first one counts.
PlayerTemplateEntry* SettingsManager::GetDefaultPlayerTemplate() {
    for (PlayerTemplateEntry& entry : players) {
        if (entry.isDefault) {
            return &entry;
        }
    }
    return nullptr;
}

// With switching off, an unset `player` comes back as null without a warning. With switching on, a
// missing default entry and a default entry without a template both give null, and `showWarnings`
// makes the log tell them apart.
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

// Null is ignored, so this cannot be used to clear the default.
void SettingsManager::SetDefaultPlayer(Player* value) {
    if (!value) {
        return;
    }
    if (playerSwitching == PlayerSwitching::DoNotAllow) {
        player = value;
        return;
    }
    bool matched = false;
    // The loop runs to the end on purpose: it has to clear the old mark as well as set the new
    // one. Entries that share the same template are all marked, and lookups then take the first.
    for (PlayerTemplateEntry& entry : players) {
        entry.isDefault = entry.playerOb == value;
        matched = matched || entry.isDefault;
    }
    if (matched) {
        return;
    }
    // Finds the lowest free ID from 0 upwards, relying on the ascending order. With 0, 1 and 3 in
    // use, `newID` goes to 1, then 2, and 3 no longer matches, so 2 is used. With 1 and 2 in use
    // it stays 0.
    int newID = 0;
    for (int existing : GetPlayerIDArray()) {
        if (existing == newID) {
            newID = existing + 1;
        }
    }
    // The appended entry is the default: every other mark was just cleared.
    players.push_back({newID, value, true});
}

// Sorts a copy of the IDs, so the order of `players` itself is untouched. SetDefaultPlayer depends
// on the sorting to find a free ID.
std::vector<int> SettingsManager::GetPlayerIDArray() const {
    std::vector<int> IDs;
    IDs.reserve(players.size());
    for (const PlayerTemplateEntry& entry : players) {
        IDs.push_back(entry.ID);
    }
    // Ascending, so that one walk past them finds an ID none of them has.
    std::sort(IDs.begin(), IDs.end());
    return IDs;
}

// Context-sensitive interaction always counts as Single, whatever the field holds; the field keeps
// its value for when the method changes.
InventoryInteractions SettingsManager::GetInventoryInteractions() const {
    if (interactionMethod == Tovel_InteractionMethod::ContextSensitive) {
        return InventoryInteractions::Single;
    }
    return inventoryInteractions;
}

// Selection is ruled out only when all three conditions hold, since items then take their turn in
// the cursor's interaction cycle. Queries within this class pass false to keep the log quiet.
bool SettingsManager::CanSelectItems(bool showWarning) const {
    bool cycled = interactionMethod == Tovel_InteractionMethod::ChooseHotspotThenInteraction &&
                  selectInteractions == SelectInteractions::CyclingCursorAndClickingHotspot &&
                  cycleInventoryCursors;
    if (cycled && showWarning) {
        TovelDebug::LogWarning(
            "Inventory items cannot be selected with this combination of settings - they are "
            "included in Interaction cycles instead.");
    }
    return !cycled;
}

// Giving needs a selected item, so it inherits the rule above and also excludes context-sensitive
// interaction.
bool SettingsManager::CanGiveItems() const {
    return interactionMethod != Tovel_InteractionMethod::ContextSensitive && CanSelectItems(false);
}

// The `inventoryDragDrop` field is the last word only after the modes that conflict with dragging
// have been excluded.
bool SettingsManager::InventoryDragDrop() const {
    if (!CanSelectItems(false)) {
        return false;
    }
    if (interactionMethod == Tovel_InteractionMethod::ChooseInteractionThenHotspot && cycleInventoryCursors) {
        return false;
    }
    // Touch input is exempt because SelectInteractionMethod treats it as ClickingMenu. With
    // CyclingMenuAndClickingHotspot and Multiple interactions, a mouse project gets false here,
    // while a touch project goes on to the field's value.
    if (interactionMethod == Tovel_InteractionMethod::ChooseHotspotThenInteraction && !IsTouch()) {
        bool cyclingCursor = selectInteractions == SelectInteractions::CyclingCursorAndClickingHotspot &&
                             cycleInventoryCursors;
        bool cyclingMenu = selectInteractions == SelectInteractions::CyclingMenuAndClickingHotspot &&
                           inventoryInteractions == InventoryInteractions::Multiple;
        if (cyclingCursor || cyclingMenu) {
            return false;
        }
    }
    return inventoryDragDrop;
}

// Tests the `inventoryDragDrop` field and not the method of that name, so the two can differ. With
// ChooseInteractionThenHotspot, cycling cursors and the field on, InventoryDragDrop() is false,
// yet a right click still does nothing.
RightClickInventory SettingsManager::GetRightClickInventory() const {
    if (!CanSelectItems(false) || inventoryDragDrop) {
        return RightClickInventory::DoesNothing;
    }
    // A custom script counts on its own, whereas ChooseInteractionThenHotspot counts only while
    // inventory cursors are cycled. Either one blocks the right click only together with Multiple
    // interactions.
    bool customOrCycling =
        interactionMethod == Tovel_InteractionMethod::CustomScript ||
        (interactionMethod == Tovel_InteractionMethod::ChooseInteractionThenHotspot && cycleInventoryCursors);
    if (interactionMethod != Tovel_InteractionMethod::ContextSensitive &&
        inventoryInteractions == InventoryInteractions::Multiple && customOrCycling) {
        return RightClickInventory::DoesNothing;
    }
    return rightClickInventory;
}

// Without item selection the field has no effect.
bool SettingsManager::AutoDisableUnhandledHotspots() const {
    return CanSelectItems(false) && autoDisableUnhandledHotspots;
}

// Touch without an offset cursor has nothing to hover with, so the stored choice is overridden by
// a click on the hotspot.
SeeInteractions SettingsManager::GetSeeInteractions() const {
    return IsTouch() && !HasOffsetCursor() ? SeeInteractions::ClickOnHotspot : seeInteractions;
}

// ClickingMenu doubles as the fallback, so it is also returned for touch input and for the other
// interaction methods. A stored CyclingCursorAndClickingHotspot shows up only with non-touch input
// and ChooseHotspotThenInteraction.
SelectInteractions SettingsManager::SelectInteractionMethod() const {
    if (!IsTouch() && interactionMethod == Tovel_InteractionMethod::ChooseHotspotThenInteraction) {
        return selectInteractions;
    }
    return SelectInteractions::ClickingMenu;
}

bool SettingsManager::ShowHoverInteractionInHotspotLabel() const {
    return interactionMethod == Tovel_InteractionMethod::ChooseInteractionThenHotspot &&
           showHoverInteractionInHotspotLabel;
}

// Touch without an offset cursor can always click off the menu, because a finger cannot signal
// that a cursor has left it.
bool SettingsManager::CanClickOffInteractionMenu() const {
    return cancelInteractions == CancelInteractions::ClickOffMenu || (IsTouch() && !HasOffsetCursor());
}

// Comes to the same as GetSeeInteractions() returning CursorOverHotspot; a change to the touch
// rule has to be made in both.
bool SettingsManager::MouseOverForInteractionMenu() const {
    return seeInteractions == SeeInteractions::CursorOverHotspot && !(IsTouch() && !HasOffsetCursor());
}

// True for keyboard or controller input as well as the mouse. On touch it needs the offset cursor,
// which first-person movement rules out.
bool SettingsManager::CanUseCursor() const {
    return !IsTouch() || HasOffsetCursor();
}

// Narrower than CanUseCursor: only touch input drags the cursor, so a mouse project gets false
// here and true there.
bool SettingsManager::CanDragCursor() const {
    return IsTouch() && HasOffsetCursor();
}

// On touch the flag applies under each interaction method. Elsewhere it matters only when
// interactions are picked by clicking a menu, and is otherwise ignored.
bool SettingsManager::ReleaseClickInteractions() const {
    if (IsTouch()) {
        return clickUpInteractions;
    }
    return interactionMethod == Tovel_InteractionMethod::ChooseHotspotThenInteraction &&
           selectInteractions == SelectInteractions::ClickingMenu && clickUpInteractions;
}

// This and the next two tests each match a different value of `firstPersonTouchScreen`, so at most
// one of them is true. With CustomInput all three are false.
bool SettingsManager::IsFirstPersonDragRotation() const {
    return movementMethod == MovementMethod::FirstPerson && IsTouch() &&
           firstPersonTouchScreen == FirstPersonTouchScreen::TouchControlsTurningOnly;
}

bool SettingsManager::IsFirstPersonDragMovement() const {
    return movementMethod == MovementMethod::FirstPerson && IsTouch() &&
           firstPersonTouchScreen == FirstPersonTouchScreen::OneTouchToMoveAndTurn;
}

bool SettingsManager::IsFirstPersonDragComplex() const {
    return movementMethod == MovementMethod::FirstPerson && IsTouch() &&
           firstPersonTouchScreen == FirstPersonTouchScreen::OneTouchToTurnAndTwoTouchesToMove;
}

// `directMovementType` counts only under Direct movement; a leftover TankControls value does not
// make point-and-click reversible.
bool SettingsManager::PlayerCanReverse() const {
    return (movementMethod == MovementMethod::Direct &&
            directMovementType == DirectMovementType::TankControls) ||
           movementMethod == MovementMethod::FirstPerson;
}

// Higher accuracy gives a smaller threshold. The defaults, offset 0.1 and accuracy 0.8, give 0.1 +
// 1 - 0.8 = 0.3, and an accuracy of 1 leaves just the offset.
float SettingsManager::GetDestinationThreshold(float offset) const {
    return offset + 1.0f - destinationAccuracy;
}

AspectRatioEnforcement SettingsManager::GetAspectRatioEnforcement() {
    // The old flag wins once, replacing even a stored Range with Fixed. Clearing it afterwards
    // lets later changes to `aspectRatioEnforcement` stand.
    if (forceAspectRatio) {
        aspectRatioEnforcement = AspectRatioEnforcement::Fixed;
        forceAspectRatio = false;
    }
    return aspectRatioEnforcement;
}

// Asks the getter and not the field, so the old flag is taken into account. If that flag is set,
// the default settings give 1.5 and not -1. Range also returns `wantedAspectRatio`;
// `maxAspectRatio` has to be read separately.
float SettingsManager::AspectRatio() {
    return GetAspectRatioEnforcement() == AspectRatioEnforcement::NoneEnforced ? -1.0f : wantedAspectRatio;
}

bool SettingsManager::IsInFirstPerson() const {
    if (movementMethod == MovementMethod::FirstPerson) {
        return true;
    }
    // This local hides the `player` field: the test concerns the player active in the game, not
    // the template in the settings.
    Player* player = KickStarter::player();
    MainCamera* mainCamera = KickStarter::mainCamera();
    Platform::Transform* eye = player ? player->FirstPersonCameraTransform() : nullptr;
    _Camera* attached = mainCamera ? mainCamera->attachedCamera() : nullptr;
    // Compares transforms by address, so the attached camera must sit on the very object that
    // serves as the player's eye, not merely at the same position. A missing player, main camera
    // or attached camera gives false.
    return eye && attached && &attached->GetTransform() == eye;
}

} // namespace Tovel
