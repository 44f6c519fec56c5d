#pragma once
/// The records of the remember kinds, each stored as record text under its class name. The members of
/// `RememberData` come first in every record, under their plain names. The sound's record is the sound's
/// own (`SoundData`); a transform is kept as a `TransformData`, beside these.

#include "platform/object/type.h"
#include "save/remember/remember.h"

#include <string>

namespace Tovel {

struct NameData : RememberData {
    static void Describe(Platform::Type<NameData>& type);
    std::string newName;
};

struct ColliderData : RememberData {
    static void Describe(Platform::Type<ColliderData>& type);
    bool isOn = false;
};

struct TriggerData : RememberData {
    static void Describe(Platform::Type<TriggerData>& type);
    bool isOn = false;
};

struct ContainerData : RememberData {
    static void Describe(Platform::Type<ContainerData>& type);
    /// The older form of a container's contents: item IDs and counts as packed integer arrays. Read, and
    /// written empty.
    std::string _linkedIDs;
    std::string _counts;
    std::string _IDs;
    std::string collectionData;
};

// The stored class shares its name with the variables data string's helper, so it has a namespace of
// its own.
namespace Records {
struct VariablesData : RememberData {
    static void Describe(Platform::Type<VariablesData>& type);
    std::string variablesData;
};
} // namespace Records

struct ActionListParamData : RememberData {
    static void Describe(Platform::Type<ActionListParamData>& type);
    std::string paramData;
};

struct ParticleSystemData : RememberData {
    static void Describe(Platform::Type<ParticleSystemData>& type);
    bool isPaused = false;
    bool isPlaying = false;
    float currentTime = 0.0f;
};

struct MaterialData : RememberData {
    static void Describe(Platform::Type<MaterialData>& type);
    std::string _materialIDs;
};

/// The walking and running clips as sound-list strings: clip names in order, each followed by "|" unless it
/// is in the last slot.
struct FootstepSoundData : RememberData {
    static void Describe(Platform::Type<FootstepSoundData>& type);
    std::string walkSounds;
    std::string runSounds;
};

/// A conversation's options, by list position, as packed arrays.
struct ConversationData : RememberData {
    static void Describe(Platform::Type<ConversationData>& type);
    std::string _optionStates;
    std::string _optionLocks;
    std::string _optionChosens;
    int lastOption = -1;
    std::string _optionLabels;
    std::string _optionLineIDs;
};

/// Each shape group's active key and its value, by group position, as packed arrays.
struct ShapeableData : RememberData {
    static void Describe(Platform::Type<ShapeableData>& type);
    std::string _activeKeyIDs;
    std::string _values;
};

/// A draggable or movable object: its drag state and placement, with a running move's end values.
struct MoveableData : RememberData {
    static void Describe(Platform::Type<MoveableData>& type);
    bool isOn = false;
    int trackID = 0;
    float trackValue = 0.0f;
    int revolutions = 0;
    float LocX = 0.0f;
    float LocY = 0.0f;
    float LocZ = 0.0f;
    /// Clear: `RotW` with `RotX` to `RotZ` are a quaternion; set: `RotX` to `RotZ` are Euler angles.
    bool doEulerRotation = false;
    float RotW = 0.0f;
    float RotX = 0.0f;
    float RotY = 0.0f;
    float RotZ = 0.0f;
    float ScaleX = 0.0f;
    float ScaleY = 0.0f;
    float ScaleZ = 0.0f;
    bool inWorldSpace = false;
};

struct HotspotData : RememberData {
    static void Describe(Platform::Type<HotspotData>& type);
    bool isOn = false;
    /// Look, use and inventory buttons: "1" enabled, "0" disabled or missing; "|" between the three
    /// segments and "," between the buttons of one.
    std::string buttonStates;
    int displayLineID = 0;
    std::string hotspotName;
};

struct AnimatorData : RememberData {
    static void Describe(Platform::Type<AnimatorData>& type);
    std::string controllerID;
    std::string parameterData;
    std::string layerWeightData;
    std::string stateData;
};

struct VisibilityData : RememberData {
    static void Describe(Platform::Type<VisibilityData>& type);
    bool isOn = false;
    bool isFading = false;
    bool isFadingIn = false;
    float fadeTime = 0.0f;
    /// Stored, never applied: a fade restarts from the stored alpha with its full time.
    float fadeStartTime = 0.0f;
    float fadeAlpha = 0.0f;
    bool useDefaultTintMap = false;
    int tintMapID = 0;
    float tintIntensity = 0.0f;
    float colourR = 0.0f;
    float colourG = 0.0f;
    float colourB = 0.0f;
    float colourA = 0.0f;
};

struct NavMesh2DData : RememberData {
    static void Describe(Platform::Type<NavMesh2DData>& type);
    std::string _linkedIDs;
};

/// A character's record: the component writes its presence and placement, the character the rest.
struct NPCData : RememberData {
    static void Describe(Platform::Type<NPCData>& type);
    bool isOn = false;
    float LocX = 0.0f;
    float LocY = 0.0f;
    float LocZ = 0.0f;
    float RotX = 0.0f;
    float RotY = 0.0f;
    float RotZ = 0.0f;
    float ScaleX = 0.0f;
    float ScaleY = 0.0f;
    float ScaleZ = 0.0f;
    std::string idleAnim;
    std::string walkAnim;
    std::string talkAnim;
    std::string runAnim;
    std::string walkSound;
    std::string runSound;
    std::string portraitGraphic;
    float walkSpeed = 0.0f;
    float runSpeed = 0.0f;
    bool lockDirection = false;
    std::string spriteDirection;
    bool lockScale = false;
    float spriteScale = 0.0f;
    bool lockSorting = false;
    int sortingOrder = 0;
    std::string sortingLayer;
    int pathID = 0;
    int targetNode = 0;
    int prevNode = 0;
    std::string pathData;
    bool isRunning = false;
    bool pathAffectY = false;
    int lastPathID = 0;
    int lastTargetNode = 0;
    int lastPrevNode = 0;
    int followTargetID = 0;
    bool followTargetIsPlayer = false;
    float followFrequency = 0.0f;
    float followDistance = 0.0f;
    float followDistanceMax = 0.0f;
    bool followFaceWhenIdle = false;
    bool followRandomDirection = false;
    bool inCustomCharState = false;
    bool isHeadTurning = false;
    int headTargetID = 0;
    float headTargetX = 0.0f;
    float headTargetY = 0.0f;
    float headTargetZ = 0.0f;
    bool followSortingMap = false;
    int customSortingMapID = 0;
    std::string speechLabel;
    int displayLineID = 0;
    std::string leftHandIKState;
    std::string rightHandIKState;
    std::string spriteDirectionData;
};

} // namespace Tovel
