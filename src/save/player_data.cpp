/*
 * Lists the members of the player record for the platform's type description, so that code working
 * from the description can reach them by field. The lists follow the order of the struct's
 * declaration, and a member added there has to be added here as well to be part of the
 * description.
 */
#include "save/player_data.h"

namespace Tovel {

void PlayerData::Describe(Platform::Type<PlayerData>& type) {
    FIELDS(type, playerID, currentScene, currentSceneName, previousScene, previousSceneName, openSubScenes,
           openSubSceneNames, playerLocX, playerLocY, playerLocZ, playerRotY, playerWalkSpeed, playerRunSpeed,
           playerIdleAnim, playerWalkAnim, playerTalkAnim, playerRunAnim, playerWalkSound, playerRunSound,
           playerPortraitGraphic, playerSpeechLabel, playerDisplayLineID, playerTargetNode, playerPrevNode);
    // The names have to match the members letter for letter, including the lower-case "l" in
    // playerLeftlock.
    FIELDS(type, playerPathData, playerIsRunning, playerLockedPath, playerLockedPathReversing,
           playerLockedPathType, playerActivePath, playerPathAffectY, lastPlayerTargetNode,
           lastPlayerPrevNode, lastPlayerActivePath, playerUpLock, playerDownLock, playerLeftlock,
           playerRightLock, playerRunLock, playerFreeAimLock, playerIgnoreGravity, playerLockDirection,
           playerSpriteDirection, playerLockScale, playerSpriteScale, playerLockSorting, playerSortingOrder,
           playerSortingLayer);
    FIELDS(type, inventoryData, inCustomCharState, playerLockHotspotHeadTurning, isHeadTurning, headTargetID,
           headTargetX, headTargetY, headTargetZ);
    FIELDS(type, gameCamera, lastNavCamera, lastNavCamera2, mainCameraLocX, mainCameraLocY, mainCameraLocZ,
           mainCameraRotX, mainCameraRotY, mainCameraRotZ, isSplitScreen, isTopLeftSplit, splitIsVertical,
           splitCameraID, splitAmountMain, splitAmountOther, shakeIntensity, shakeDuration, shakeEffect,
           overlayRectX, overlayRectY, overlayRectWidth, overlayRectHeight);
    // These are not all plain values: playerScriptData is a list of ScriptData records, and the
    // last field is an enum. The last two belong together, as a tempPlayerStart of -1 leaves the
    // choice of start to the method.
    FIELDS(type, followSortingMap, customSortingMapID, activeDocumentID, collectedDocumentData,
           lastOpenDocumentPagesData, playerObjectivesData, followTargetID, followTargetIsPlayer,
           followFrequency, followDistance, followDistanceMax, followFaceWhenIdle, followRandomDirection,
           followAcrossScenes, leftHandIKState, rightHandIKState, spriteDirectionData, playerScriptData,
           tempPlayerStart, tempTeleportPlayerStartMethod);
}

} // namespace Tovel
