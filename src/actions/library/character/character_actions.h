/*
 * Declares ten character actions, the enums behind their settings and two helpers for finding a
 * character and a facing direction. Public fields hold what is authored, and AssignValues turns
 * them into the runtime members that a run uses. Animating and changing the rendering keep most
 * runtime values public, because the character's animation engine carries out that work and needs
 * to read them. Following, switching portrait, renaming and changing the rendering do not override
 * Skip and so rely on the Action base for it.
 */
#pragma once
/// Moving, turning, animating and restyling characters. These actions only set the characters going and
/// wait for them: paths, routes, head turning, holding and animation belong to the characters and their
/// animation engines.

#include "actions/action.h"
#include "platform/base/curve.h"
#include "platform/base/math.h"
#include "world/characters/sprite_direction_data.h"

namespace Platform {
// Only named through Ref or pointers below, which keeps the scene and asset headers out of
// everything that includes this one.
class SceneObject;
class TextureAsset;
class Transform;
class AudioClipAsset;
enum class AnimationBlendMode;
} // namespace Platform

namespace Tovel {

class Char;
class NPC;
class Paths;
class Marker;
class Sound;
class SortingMap;
class AnimEngine;
// Declaring these with their underlying type lets them be stored by value here. Their enumerators
// stay unknown, so members of these types start with empty braces, meaning the value 0.
enum class CharDirection : int;
enum class PathSpeed : int;
enum class AnimLayer : int;
enum class SortingMapType : int;
enum class Hand : int;

enum class MovePathMethod : int { MoveOnNewPath, StopMoving, ResumeLastSetPath };
enum class OnReachTimeLimit : int { TeleportToDestination, StopMoving };
// Decides which half of ActionCharFace runs and which movement the wait asks about: the turning of
// the body or of the head.
enum class CharFaceType : int { Body, Head };
enum class RelativeTo : int { Camera, Character };
enum class FollowType : int { StartFollowing, StopFollowing };
// ParentObjectToHand attaches the object and sets its local angles. MoveHandWithIK leaves the
// object where it is and gives the hand a target, or releases it, as IKHoldMethod says.
enum class CharHoldMethod : int { ParentObjectToHand, MoveHandWithIK };
// The two releases differ only in a normal run: Release then lets the hand go gradually,
// ReleaseInstantly at once. When skipped, both are immediate.
enum class IKHoldMethod : int { SetTarget, Release, ReleaseInstantly };
// This enum and the state machine one below both have a field in ActionCharAnim, and their numbers
// do not match: PlayCustom is 0 here and 2 there, so a value of one must not be cast to the other.
enum class AnimMethodChar : int { PlayCustom, StopCustom, ResetToIdle, SetStandard };
enum class AnimMethodCharStateMachine : int { ChangeParameterValue, SetStandard, PlayCustom };
// Also kept apart from the shorter enum below, in which Loop is 1 instead of 2.
enum class AnimPlayMode : int { PlayOnce, PlayOnceAndClamp, Loop };
enum class AnimPlayModeBase : int { PlayOnceAndClamp, Loop };
enum class AnimStandard : int { Idle, Walk, Run, Talk };
enum class StateMachineCharParameter : int { MoveSpeedFloat, TalkBool, TurnFloat };
enum class StateMachineParameterType : int { Float, Int, Bool, Trigger };
// NoChange and Release are different requests: the first leaves an existing lock in place, the
// second lifts it.
enum class RenderLock : int { NoChange, Set, Release };

/// The character an action names: the active player, or a scene character by parameter, constant ID or
/// reference.
Char* ResolveCharacter(const Parameters* parameters, bool isPlayer, int parameterID, int constantID,
                       Char* field);
/// The way from one point to another as a character faces it: a 2D character faces in x and z.
Platform::Vector3 LookVector(Platform::Vector3 from, Platform::Vector3 to);

// One action for three requests, chosen by movePathMethod. The factories below each build it for
// one of them, so that code can start a move without filling in the fields by hand.
class ActionCharMove : public Action {
    DESCRIBED(ActionCharMove, Action)

public:
    ActionCharMove()
        : Action(ActionCategory::Character, "Move along path",
                 "Moves a character along a path, stops it, or sends it back along the path it last had.") {}
    void AssignValues(const Parameters* parameters) override;
    float Run() override;
    void Skip() override;

    // The returned pointer owns the new action, so the caller has to keep it for as long as it is
    // in use. The character and path come in as plain pointers and are not owned.
    static std::unique_ptr<ActionCharMove> CreateNew_NewPath(Char* character, Paths* path,
                                                             bool teleportToStart = false);
    static std::unique_ptr<ActionCharMove> CreateNew_StopMoving(Char* character, bool stopInstantly = false);
    static std::unique_ptr<ActionCharMove> CreateNew_ResumeLastPath(Char* character);

    MovePathMethod movePathMethod = MovePathMethod::MoveOnNewPath;
    bool isPlayer = false;
    int playerID = -1;
    int playerParameterID = -1;
    Platform::Ref<Char> charToMove;
    int charToMoveID = 0;
    int charToMoveParameterID = -1;
    Platform::Ref<Paths> movePath;
    int movePathID = 0;
    int movePathParameterID = -1;
    /// StopMoving: halt without slowing down.
    bool stopInstantly = false;
    /// MoveOnNewPath: first put the character at the path's start.
    bool doTeleport = false;
    /// On a random path, start at a random node.
    bool startRandom = false;

private:
    /// A random start node on a random path, when one is asked for; -1 otherwise.
    int DrawStartNode(const Paths& path) const;
    // Takes the start node as an argument instead of drawing its own, since a second random draw
    // could give a different node.
    void Prepare(Char& character, Paths& path, int startNode);
    bool IsPlayerCharacter() const;

    Platform::Ref<Char> runtimeChar;
    Platform::Ref<Paths> runtimeMovePath;
};

class ActionCharPathFind : public Action {
    DESCRIBED(ActionCharPathFind, Action)

public:
    ActionCharPathFind()
        : Action(ActionCategory::Character, "Move to point",
                 "Moves a character to a marker, finding a route over the walkable area when asked.") {}
    void AssignValues(const Parameters* parameters) override;
    float Run() override;
    void Skip() override;

    bool isPlayer = false;
    int playerID = -1;
    int playerParameterID = -1;
    Platform::Ref<Char> charToMove;
    int charToMoveID = 0;
    int charToMoveParameterID = -1;
    Platform::Ref<Marker> marker;
    int markerID = 0;
    int markerParameterID = -1;
    // Starts as the enumerator numbered 0, because the names of the speeds are not known in this
    // header.
    PathSpeed speed{};
    /// Find a route over the navigation mesh; false: a straight line.
    bool pathFind = true;
    /// Straight line only: the character may also move vertically.
    bool doFloat = false;
    bool doTimeLimit = false;
    /// Seconds.
    float maxTime = 10.0f;
    int maxTimeParameterID = -1;
    // Comes into play only with doTimeLimit, which is off by default, as does maxTime.
    OnReachTimeLimit onReachTimeLimit = OnReachTimeLimit::TeleportToDestination;
    /// On arrival turn to the marker's facing.
    bool faceAfter = false;

private:
    Platform::Vector3 Target() const;
    // Returns the points by value, so the caller owns the list and may change it freely.
    std::vector<Platform::Vector3> Route(Char& character, Platform::Vector3 target) const;
    // Returns a float as Run does, so its result can serve directly as Run's own.
    float End();

    Platform::Ref<Char> runtimeChar;
    Platform::Ref<Marker> runtimeMarker;
    float runtimeMaxTime = 10.0f;
    // Has to be a member, since a move lasts over several Run calls and a local variable would
    // lose the time between them.
    float currentTimer = 0.0f;
    // Tells the walk apart from the turn that follows it when faceAfter is set, as both are waited
    // for by the same action.
    bool isFacingAfter = false;
};

// Face checks that there is a character and a target, then passes control to FaceHead or FaceBody.
// Run calls it once and polls afterwards; Skip calls it with instant set.
class ActionCharFace : public Action {
    DESCRIBED(ActionCharFace, Action)

public:
    ActionCharFace()
        : Action(ActionCategory::Character, "Face object", "Turns a character's body or head to an object.") {
    }
    void AssignValues(const Parameters* parameters) override;
    float Run() override;
    void Skip() override;

    bool isPlayer = false;
    int playerID = -1;
    int playerParameterID = -1;
    Platform::Ref<Char> charToMove;
    int charToMoveID = 0;
    int charToMoveParameterID = -1;
    CharFaceType faceType = CharFaceType::Body;
    // Takes precedence over willWait: an instant turn is finished at once, so Run returns 0
    // without waiting.
    bool isInstant = false;
    Platform::Ref<Platform::SceneObject> faceObject;
    int faceObjectID = 0;
    int faceObjectParameterID = -1;
    // Replaces faceObject altogether; the object's IDs and reference are not consulted while this
    // is set.
    bool facePlayer = false;
    int facePlayerID = -1;
    /// Take the object's own facing instead of the direction to it.
    bool copyRotation = false;
    /// A first-person player also tilts.
    bool lookUpDown = false;
    /// Head: stop turning the head.
    bool stopLooking = false;
    /// Head: aim at the target character's neck bone.
    bool lookAtHead = false;

private:
    /// Starts the turn; false when there is nothing to turn.
    bool Face(bool instant);
    // Reads stopLooking and lookAtHead; copyRotation and lookUpDown have no effect on a head.
    void FaceHead(Char& character, bool instant);
    // Needs runtimeFaceObject to be set, which Face has checked. Reads copyRotation and
    // lookUpDown, and ignores lookAtHead.
    void FaceBody(Char& character, bool instant);

    Platform::Ref<Char> runtimeCharToMove;
    Platform::Ref<Platform::SceneObject> runtimeFaceObject;
};

// Needs no target object, only a character. The direction is turned into a look vector when the
// turn starts, so a camera that moves afterwards does not alter the facing already requested.
class ActionCharFaceDirection : public Action {
    DESCRIBED(ActionCharFaceDirection, Action)

public:
    ActionCharFaceDirection()
        : Action(ActionCategory::Character, "Face direction",
                 "Turns a character to face one of the eight directions.") {}
    void AssignValues(const Parameters* parameters) override;
    float Run() override;
    void Skip() override;

    bool isPlayer = false;
    int playerID = -1;
    Platform::Ref<Char> charToMove;
    int charToMoveID = 0;
    int charToMoveParameterID = -1;
    CharDirection direction{};
    int directionParameterID = -1;
    RelativeTo relativeTo = RelativeTo::Camera;
    bool isInstant = false;

private:
    // Takes a reference, so Run and Skip check for a missing character before calling it.
    void Face(Char& character, bool instant);

    Platform::Ref<Char> runtimeChar;
    CharDirection runtimeDirection{};
};

class ActionCharFollow : public Action {
    DESCRIBED(ActionCharFollow, Action)

public:
    ActionCharFollow()
        : Action(ActionCategory::Character, "NPC follow", "Makes a character follow another, or stop.") {}
    void AssignValues(const Parameters* parameters) override;
    float Run() override;

    FollowType followType = FollowType::StartFollowing;
    // Typed as NPC, while the one to follow may be any Char. The runtime references below keep the
    // same distinction.
    Platform::Ref<NPC> npcToMove;
    int npcToMoveID = 0;
    int npcToMoveParameterID = -1;
    bool movePlayer = false;
    int movePlayerID = -1;
    Platform::Ref<Char> charToFollow;
    int charToFollowID = 0;
    int charToFollowParameterID = -1;
    bool followPlayer = false;
    int followPlayerID = -1;
    /// Seconds between re-routes.
    float updateFrequency = 2.0f;
    // The default range runs from 1 to 15; followDistance is meant to be the smaller of the two.
    float followDistance = 1.0f;
    float followDistanceMax = 15.0f;
    bool faceWhenIdle = false;
    bool randomDirection = false;
    bool followAcrossScenes = false;

private:
    Platform::Ref<NPC> runtimeNpcToMove;
    Platform::Ref<Char> runtimeCharToFollow;
};

class ActionCharHold : public Action {
    DESCRIBED(ActionCharHold, Action)

public:
    ActionCharHold()
        : Action(ActionCategory::Character, "Hold object",
                 "Parents an object to a character's hand, or reaches for it with the hand.") {}
    void AssignValues(const Parameters* parameters) override;
    float Run() override;
    void Skip() override;

    CharHoldMethod charHoldMethod = CharHoldMethod::ParentObjectToHand;
    // Read only with MoveHandWithIK, and then only if the engine has IK enabled.
    IKHoldMethod ikHoldMethod = IKHoldMethod::SetTarget;
    Hand hand{};
    Platform::Ref<Platform::SceneObject> objectToHold;
    int objectToHoldID = 0;
    int objectToHoldParameterID = -1;
    bool isPlayer = false;
    int playerID = -1;
    int playerParameterID = -1;
    Platform::Ref<Char> _char;
    int _charID = 0;
    // Read only when the object is parented to the hand, as angles relative to that hand.
    Platform::Vector3 localEulerAngles{0.0f};
    int localEulerAnglesParameterID = -1;
    // A straight line from (0, 0) to (1, 1), so a quarter of the way along gives 0.25: an even
    // blend with no easing. It is used only when setting a target.
    Platform::AnimationCurve ikTransitionCurve = Platform::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

private:
    void Hold(bool instant);

    Platform::Ref<Char> runtimeChar;
    Platform::Ref<Platform::SceneObject> runtimeObjectToHold;
    /// The copy made of an object that was not in the scene.
    Platform::Ref<Platform::SceneObject> loadedObject;
    Platform::Vector3 runtimeLocalEulerAngles{0.0f};
};

// Carries settings for several kinds of animation engine at once: clips named by text, layers and
// blend modes, and state machine parameters. A given character's engine need not use all of them.
class ActionCharAnim : public Action {
    DESCRIBED(ActionCharAnim, Action)

public:
    ActionCharAnim()
        : Action(ActionCategory::Character, "Animate",
                 "Plays a custom animation on a character, or changes its standard animations.") {}
    void AssignValues(const Parameters* parameters) override;
    float Run() override;
    void Skip() override;

    Platform::Ref<Char> animChar;
    int constantID = 0;
    int parameterID = -1;
    bool isPlayer = false;
    int playerID = -1;
    AnimMethodChar method = AnimMethodChar::PlayCustom;
    AnimMethodCharStateMachine methodStateMachine = AnimMethodCharStateMachine::ChangeParameterValue;
    std::string clip2D;
    int clip2DParameterID = -1;
    int clipParameterID = -1;
    AnimLayer layer{};
    // A plain number kept beside the AnimLayer above, for layers that are counted instead of
    // named.
    int layerInt = 0;
    Platform::AnimationBlendMode blendMode{};
    AnimPlayMode playMode = AnimPlayMode::PlayOnce;
    AnimPlayModeBase playModeBase = AnimPlayModeBase::Loop;
    /// Seconds.
    float fadeTime = 0.0f;
    /// Follow the clip's name with the character's sprite direction.
    bool includeDirection = false;
    bool idleAfter = true;
    bool idleAfterCustom = false;
    bool hideHead = false;
    bool doLoop = false;
    AnimStandard standard = AnimStandard::Idle;
    bool changeSound = false;
    Platform::Ref<Platform::AudioClipAsset> newSound;
    int newSoundParameterID = -1;
    bool changeSpeed = false;
    float newSpeed = 0.0f;
    int newSpeedParameterID = -1;
    StateMachineCharParameter stateMachineCharParameter = StateMachineCharParameter::MoveSpeedFloat;
    StateMachineParameterType stateMachineParameterType = StateMachineParameterType::Float;
    std::string parameterName;
    int parameterNameID = -1;
    // One float holds the value whichever StateMachineParameterType is chosen; there is no
    // separate integer or bool field.
    float parameterValue = 0.0f;
    int parameterValueParameterID = -1;

    /// The values the engine plays with, after the list's parameters.
    Char* RuntimeChar() const;
    std::string runtimeClip2D;
    std::string runtimeParameterName;
    float runtimeParameterValue = 0.0f;
    Platform::Ref<Platform::AudioClipAsset> runtimeNewSound;
    float runtimeNewSpeed = 0.0f;

private:
    // Private, unlike the other runtime values, so outside code can read the character through
    // RuntimeChar but cannot replace it.
    Platform::Ref<Char> runtimeAnimChar;
};

class ActionCharPortrait : public Action {
    DESCRIBED(ActionCharPortrait, Action)

public:
    ActionCharPortrait()
        : Action(ActionCategory::Character, "Switch Portrait", "Changes a character's portrait graphic.") {}
    void AssignValues(const Parameters* parameters) override;
    float Run() override;

    Platform::Ref<Char> _char;
    int constantID = 0;
    int parameterID = -1;
    bool isPlayer = false;
    int playerID = -1;
    // Left empty, the action does nothing: neither the scene character nor a saved record is
    // touched.
    Platform::Ref<Platform::TextureAsset> newPortraitGraphic;

private:
    Platform::Ref<Char> runtimeChar;
};

// Finds its character by player flag, constant ID or reference only. With isPlayer set and player
// switching allowed, playerID can also name a player who is not in play, whose record is then
// renamed.
class ActionCharRename : public Action {
    DESCRIBED(ActionCharRename, Action)

public:
    ActionCharRename()
        : Action(ActionCategory::Character, "Rename", "Changes the name a character goes by.") {}
    void AssignValues(const Parameters* parameters) override;
    float Run() override;

    Platform::Ref<Char> _char;
    int _charID = 0;
    bool isPlayer = false;
    int playerID = -1;
    // Empty means keep the current name, in which case lineID is ignored too.
    std::string newName;
    /// The new name's translation; -1: none.
    int lineID = -1;

private:
    Platform::Ref<Char> runtimeChar;
};

// Has four independent locks, each with its own RenderLock and values, so one run can set the
// scale, release the direction and leave the rest alone. Values belonging to a lock that is not
// Set may stay at their defaults.
class ActionCharRender : public Action {
    DESCRIBED(ActionCharRender, Action)

public:
    ActionCharRender()
        : Action(ActionCategory::Character, "Change rendering",
                 "Locks or releases a sprite character's sorting, scale, direction and sorting map.") {}
    void AssignValues(const Parameters* parameters) override;
    float Run() override;

    Platform::Ref<Char> _char;
    int constantID = 0;
    int parameterID = -1;
    bool isPlayer = false;
    int playerID = -1;
    RenderLock renderLock_sorting = RenderLock::NoChange;
    // Chooses which of the two values below is applied when sorting is set: the layer name for
    // SortingLayer, the order number for anything else.
    SortingMapType mapType{};
    int sortingOrder = 0;
    int sortingOrderParameterID = -1;
    std::string sortingLayer;
    int sortingLayerParameterID = -1;
    RenderLock renderLock_scale = RenderLock::NoChange;
    /// Percent.
    int scale = 100;
    int scaleParameterID = -1;
    RenderLock renderLock_direction = RenderLock::NoChange;
    CharDirection direction{};
    int directionParameterID = -1;
    RenderLock renderLock_sortingMap = RenderLock::NoChange;
    Platform::Ref<SortingMap> sortingMap;
    int sortingMapConstantID = 0;
    int sortingMapParameterID = -1;
    // Guards spriteDirectionData, so that its default contents need not stand for a real choice of
    // directions.
    bool setNewDirections = false;
    SpriteDirectionData spriteDirectionData;

    /// The values the engine applies, after the list's parameters.
    int runtimeSortingOrder = 0;
    std::string runtimeSortingLayer;
    // Still a whole percentage, as authored: 50 stands for half size, and has to be divided by 100
    // to give a factor of 0.5.
    int runtimeScale = 100;
    CharDirection runtimeDirection{};
    Platform::Ref<SortingMap> runtimeSortingMap;

private:
    // Private because the engine that reads the values above belongs to this very character and
    // needs no reference to it from here.
    Platform::Ref<Char> runtimeChar;
};

} // namespace Tovel
