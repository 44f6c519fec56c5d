/*
 * Registers the fields of the record types that the remember kinds turn into text and read back.
 * Each type names its members once, starting with the `objectID` and `savePrevented` it shares
 * with the other records. A member left out of its list is not described to the type system, so a
 * new one has to be added here as well as to its struct.
 */
#include "save/remember/remember_records.h"

namespace Tovel {

void NameData::Describe(Platform::Type<NameData>& type) {
    FIELDS(type, objectID, savePrevented, newName);
}

void ColliderData::Describe(Platform::Type<ColliderData>& type) {
    FIELDS(type, objectID, savePrevented, isOn);
}

void TriggerData::Describe(Platform::Type<TriggerData>& type) {
    FIELDS(type, objectID, savePrevented, isOn);
}

void ContainerData::Describe(Platform::Type<ContainerData>& type) {
    FIELDS(type, objectID, savePrevented, _linkedIDs, _counts, _IDs, collectionData);
}

// The parameter can use the short name `VariablesData` because the qualified function name before
// it has already opened that scope.
void Records::VariablesData::Describe(Platform::Type<VariablesData>& type) {
    FIELDS(type, objectID, savePrevented, variablesData);
}

void ActionListParamData::Describe(Platform::Type<ActionListParamData>& type) {
    FIELDS(type, objectID, savePrevented, paramData);
}

void ParticleSystemData::Describe(Platform::Type<ParticleSystemData>& type) {
    FIELDS(type, objectID, savePrevented, isPaused, isPlaying, currentTime);
}

// All slots share one text, built from the array of material names.
void MaterialData::Describe(Platform::Type<MaterialData>& type) {
    FIELDS(type, objectID, savePrevented, _materialIDs);
}

void FootstepSoundData::Describe(Platform::Type<FootstepSoundData>& type) {
    FIELDS(type, objectID, savePrevented, walkSounds, runSounds);
}

void ConversationData::Describe(Platform::Type<ConversationData>& type) {
    FIELDS(type, objectID, savePrevented, _optionStates, _optionLocks, _optionChosens, lastOption,
           _optionLabels, _optionLineIDs);
}

void ShapeableData::Describe(Platform::Type<ShapeableData>& type) {
    FIELDS(type, objectID, savePrevented, _activeKeyIDs, _values);
}

void MoveableData::Describe(Platform::Type<MoveableData>& type) {
    FIELDS(type, objectID, savePrevented, isOn, trackID, trackValue, revolutions, LocX, LocY, LocZ,
           doEulerRotation, RotW, RotX, RotY, RotZ, ScaleX, ScaleY, ScaleZ, inWorldSpace);
}

// `buttonStates` holds the three-segment text of `HotspotButtonStates`; `displayLineID` goes with
// `hotspotName` and is applied only together with it.
void HotspotData::Describe(Platform::Type<HotspotData>& type) {
    FIELDS(type, objectID, savePrevented, isOn, buttonStates, displayLineID, hotspotName);
}

void AnimatorData::Describe(Platform::Type<AnimatorData>& type) {
    FIELDS(type, objectID, savePrevented, controllerID, parameterData, layerWeightData, stateData);
}

// Not every member is filled each time: the fade direction and times are set only during a fade,
// and the colour only without a sprite fader.
void VisibilityData::Describe(Platform::Type<VisibilityData>& type) {
    FIELDS(type, objectID, savePrevented, isOn, isFading, isFadingIn, fadeTime, fadeStartTime, fadeAlpha,
           useDefaultTintMap, tintMapID, tintIntensity, colourR, colourG, colourB, colourA);
}

void NavMesh2DData::Describe(Platform::Type<NavMesh2DData>& type) {
    FIELDS(type, objectID, savePrevented, _linkedIDs);
}

// The long list is spread over three calls on the same `type`. The shared members stand in the
// first call only, along with the hotspot state and the placement that `RememberNPC` fills in
// before the character adds the rest.
void NPCData::Describe(Platform::Type<NPCData>& type) {
    FIELDS(type, objectID, savePrevented, isOn, LocX, LocY, LocZ, RotX, RotY, RotZ, ScaleX, ScaleY, ScaleZ,
           idleAnim, walkAnim, talkAnim, runAnim, walkSound, runSound, portraitGraphic, walkSpeed, runSpeed);
    FIELDS(type, lockDirection, spriteDirection, lockScale, spriteScale, lockSorting, sortingOrder,
           sortingLayer, pathID, targetNode, prevNode, pathData, isRunning, pathAffectY, lastPathID,
           lastTargetNode, lastPrevNode, followTargetID, followTargetIsPlayer, followFrequency);
    FIELDS(type, followDistance, followDistanceMax, followFaceWhenIdle, followRandomDirection,
           inCustomCharState, isHeadTurning, headTargetID, headTargetX, headTargetY, headTargetZ,
           followSortingMap, customSortingMapID, speechLabel, displayLineID, leftHandIKState,
           rightHandIKState, spriteDirectionData);
}

} // namespace Tovel
