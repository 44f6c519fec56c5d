#pragma once
/// A character: it walks along paths, turns, chooses the sprite direction of a 2D character and hands
/// each frame's state to its animation engine. The state handler drives it each frame, after the
/// frame's updates and each fixed step.
///
/// A 2D character moves in x and y but faces in the horizontal plane (x and z), so its look direction
/// carries the screen's vertical in z.

#include "core/lerp_utils.h"
#include "interface/cursor/cursor_icon.h"
#include "platform/base/math.h"
#include "platform/scene/component.h"
#include "world/characters/ik_limb_controller.h"
#include "world/characters/sprite_direction_data.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Platform {
class SceneObject;
class Animator;
class Transform;
class AudioClipAsset;
class AudioSource;
class PlayableAsset;
class PlayableDirector;
class Rigidbody;
} // namespace Platform

namespace Tovel {

class ActionListAsset;

class Cutscene;

class Paths;
class AnimEngine;
class Sound;
class FollowSortingMap;
class ActionList;
class Shapeable;
class Speech;
struct LipSyncShape;
enum class Tovel_PathType : int;
enum class PathSpeed : int;
enum class Hand : int;
enum class LoadingGame : int;
struct CharacterFields;
struct PlayerData;

enum class CharState : int { Idle, Custom, Move, Decelerate };
enum class AnimationEngine : int {
    Legacy,
    Sprites2DToolkit,
    SpritesNative,
    StateMachine,
    SpritesNativeComplex,
    Custom
};
enum class MotionControl : int { Automatic, JustTurning, Manual };
enum class TalkingAnimation : int { Standard, CustomFace };
enum class Tovel_2DFrameFlipping : int { None, LeftMirrorsRight, RightMirrorsLeft };
enum class AngleSnapping : int { None, NinetyDegrees, FortyFiveDegrees };
enum class CharDirection : int { Up, Down, Left, Right, UpLeft, DownLeft, UpRight, DownRight };
/// One of a character's moods: it chooses the portrait beside the character's lines.
class Expression {
public:
    static void Describe(Platform::Type<Expression>& type);

    Expression() = default;
    /// An expression whose ID is the lowest that `usedIDs` leaves free.
    explicit Expression(const std::vector<int>& usedIDs);

    /// Unique within the character; 99 stands for none.
    int ID = 0;
    std::string label = "New expression";
    CursorIconBase portraitIcon;
};

/// Who set a character's head-turn target: hotspot proximity, or a script, which outranks it.
enum class HeadFacing : int { None, Hotspot, Manual };

class Char : public Platform::Component {
    DESCRIBED(Char, Platform::Component)

public:
    Char();
    ~Char() override;

    virtual bool IsPlayer() const { return false; }
    virtual void _Update();
    void _LateUpdate();
    /// Moves a walking body by the frame's walk and turns it to the character's rotation.
    virtual void _FixedUpdate();

    // Movement.
    /// Walks to the point, along a route from the navigation engine when asked and one exists.
    void MoveToPoint(Platform::Vector3 point, bool run = false, bool usePathfinding = true);
    void MoveAlongPoints(const std::vector<Platform::Vector3>& pointData, bool run,
                         bool allowUpdating = true);
    void SetPath(Paths* pathOb);
    void SetPath(Paths* pathOb, PathSpeed speed);
    void SetPath(Paths* pathOb, int targetNode, int prevNode);
    void SetPath(Paths* pathOb, int targetNode, int prevNode, bool affectY);
    void SetPath(Paths* pathOb, PathSpeed speed, int targetNode, int prevNode);
    virtual void EndPath();
    void EndPath(Paths* optionalPath, bool stopTurningToo);
    void Halt(bool haltTurning = true);
    void PausePath(float pauseTime);
    /// Holds on the node for `pauseTime`, then runs the node's list and holds until it has ended.
    void PausePath(float pauseTime, Cutscene* list);
    void PausePath(float pauseTime, ActionListAsset* list);
    void ResumeLastPath();
    void SetLastPath(Paths* path, int targetNode, int prevNode);
    void Teleport(Platform::Vector3 position, bool recalculateActivePathFind = false);
    /// Finds the route to the current destination again, as after the walkable area changed.
    void RecalculateActivePathfind();
    /// Slows to a stop rather than halting, unless the character walks in retro style.
    void StartDecelerating();
    void SetLookDirection(Platform::Vector3 direction, bool isInstant);
    void SetMoveDirection(Platform::Vector3 direction);
    void SetMoveDirectionAsForward();
    void StopTurning();
    void Turn(bool isInstant);
    void SetRotation(float angle);
    bool IsTurning(float threshold = 4.0f) const;
    bool IsTurningBeforeWalking() const;
    bool IsPathfinding() const;
    bool IsMovingAlongPath() const;
    Paths* GetPath() const;
    int GetTargetNode() const { return targetNode; }
    int GetPreviousNode() const { return prevNode; }
    Paths* GetLastPath() const;
    int GetLastTargetNode() const { return lastPathTargetNode; }
    int GetLastPrevNode() const { return lastPathPrevNode; }
    float GetMoveSpeed(bool reduceNonFacing = false) const;
    /// A character without a body in a 3D scene stands on the walkable area; one with a body stands when
    /// ground on `groundCheckLayerMask` lies just below it.
    bool IsGrounded() const;
    /// Leaves the ground upwards at `jumpSpeed`. Only a grounded character with a body in a 3D scene can
    /// jump, and not again before it lands; whether it jumped.
    bool Jump();
    bool IsJumping() const { return isJumping; }
    /// The share of its speed a wall ahead leaves the character, 1 with no wall near.
    float WallReductionFactor() const { return wallReductionFactor; }
    /// How hard the character turns, for an animator: -1 to 1 times the turn speed.
    virtual float GetTurnFloat() const { return turnFloat; }
    /// Ends a turn driven by the player's keys; only a player turns so.
    virtual void StopTankTurning() {}
    /// Whether the keys may steer this character: only the player, and only under direct or first-person
    /// movement.
    virtual bool CanBeDirectControlled() const { return false; }
    Platform::Vector3 GetTargetPosition(bool forceNext = false) const;
    Platform::Vector3 TransformForward() const;
    Platform::Vector3 TransformRight() const;
    Platform::Quaternion TransformRotation() const;

    // 2D sprites.
    std::string GetSpriteDirection(bool ignoreFrameFlipping = false) const;
    std::string GetSpriteDirectionSuffix(bool ignoreFrameFlipping = false) const;
    int GetSpriteDirectionInt(bool ignoreFrameFlipping = false) const;
    void SetSpriteDirection(CharDirection direction);
    /// The direction as drawn, with a mirrored letter put back: what a save should hold.
    std::string GetSpriteDirectionToSave() const;
    /// `spriteAngle` snapped by `angleSnapping`.
    float FlattenSpriteAngle() const;
    SpriteDirectionData& GetSpriteDirectionData();
    Platform::SceneObject* SpriteChild() const;
    /// The sorting-map follower on the sprite child, else on the character; null without one.
    FollowSortingMap* GetFollowSortingMap() const;
    /// Fixes the sprite's sorting order, or its layer when `layer` is not empty, until released.
    void SetSorting(int order, const std::string& layer = {});
    /// Lets the sprite take its order from the sorting map again.
    void ReleaseSorting();

    // Identity and speech.
    std::string GetName(int languageNumber = 0) const;
    void SetName(const std::string& newName, int newLineID);
    Platform::Vector3 GetSpeechWorldPosition() const;
    /// Where speech shows, as a fraction of the main view with y down; behind the camera, folded back onto
    /// the screen with `keepWithinScreen`, else far off it.
    Platform::Vector2 GetSpeechScreenPosition(bool keepWithinScreen) const;
    /// The character has a line that is being said, and that line animates it.
    bool isTalking() const;
    /// The line this character says now; null between lines.
    const std::shared_ptr<Speech>& ActiveSpeech() const { return activeSpeech; }
    /// The speech source's volume, from the speech option.
    void SetSpeechVolume(float volume);
    /// The source that plays the character's voice: its speech sound's; null without one.
    Platform::AudioSource* SpeechAudioSource() const;

    // Animation engine.
    AnimEngine* GetAnimEngine();
    void ResetAnimationEngine();
    void SetAnimEngine(std::unique_ptr<AnimEngine> engine);
    Platform::Animator* GetAnimator() const;

    // Head turning, hand reaches and holding.
    /// Turns the head to `target` plus `offset` (world space). A hotspot's request never replaces a
    /// script's.
    virtual void SetHeadTurnTarget(Platform::Transform* target, Platform::Vector3 offset, bool isInstant,
                                   HeadFacing facing = HeadFacing::Manual);
    void ClearHeadTurnTarget(bool isInstant);
    /// Clears only a target that `facing` set.
    void ClearHeadTurnTarget(bool isInstant, HeadFacing facing);
    void SnapHeadMovement();
    /// The point looked at; zero without a target.
    Platform::Vector3 GetHeadTurnTarget() const;
    bool IsMovingHead() const;
    /// A timeline's look-at, which replaces the script's while it holds; no target releases it.
    void SetTimelineHeadTurnOverride(Platform::Transform* target, Platform::Vector3 offset, float weight);
    void ReleaseTimelineHeadTurnOverride();
    /// Parents the object to the hand's bone; false without an object or a bone.
    bool HoldObject(Platform::SceneObject* object, Hand hand);
    IKLimbController& LeftHandIKController() { return leftHandIKController; }
    IKLimbController& RightHandIKController() { return rightHandIKController; }
    /// Writes the look-at and hand goals; runs after the animators, for an engine with IK.
    void OnAnimatorIK(int layer);
    /// (yaw, pitch): degrees with IK head turning, else normalised.
    Platform::Vector2 TargetHeadAngles() const { return targetHeadAngles; }
    Platform::Vector2 ActualHeadAngles() const { return actualHeadAngles; }
    float HeadTurnWeight() const { return headTurnWeight; }

    HeadFacing headFacing = HeadFacing::None;
    Platform::Ref<Platform::Transform> headTurnTarget;
    Platform::Vector3 headTurnTargetOffset{0.0f};
    float headTurnSpeed = 4.0f;
    bool ikHeadTurning = false;
    float headIKTurnFactor = 1.0f;
    float eyesIKTurnFactor = 1.0f;
    float bodyIKTurnFactor = 0.0f;
    Platform::Ref<Platform::Transform> neckBone;
    Platform::Ref<Platform::Transform> leftHandBone;
    Platform::Ref<Platform::Transform> rightHandBone;
    Platform::Ref<Platform::SceneObject> leftHandHeldObject;
    Platform::Ref<Platform::SceneObject> rightHandHeldObject;
    /// The picture beside the character's subtitles.
    CursorIconBase portraitIcon;

    // Expressions and lip sync.
    void SetExpression(int ID);
    void SetExpression(const std::string& label);
    /// 99 for "None"; -1 when no expression has the label.
    int GetExpressionID(const std::string& label) const;
    /// The current expression's ID; 0 without one.
    int GetExpressionID() const;
    void ClearExpression();
    Expression* CurrentExpression();
    /// The current expression's portrait when it has a picture, else the character's own.
    CursorIconBase& GetPortrait();
    /// Takes the line's mouth shapes, which the character shows as they fall due.
    void StartLipSync(std::vector<LipSyncShape> shapes);
    /// For lines whose mouth an outside tool moves, or nothing does.
    void CancelLipSync() { isLipSyncing = false; }
    bool IsLipSyncing() const { return isLipSyncing; }
    /// The phoneme showing now; 0 when silent.
    int GetLipSyncFrame() const;
    /// The phoneme showing now as a fraction of the phoneme list; 0 when silent.
    float GetLipSyncNormalised() const;
    /// Whether the mouth on the character itself moves, not only its portrait.
    bool LipSyncSceneObject() const;
    Shapeable* GetShapeable() const;
    /// Closes the mouth when the line ends or is cut.
    void StopSpeaking();

    bool useExpressions = false;
    std::vector<Expression> expressions;
    bool mapExpressionsToShapeable = false;
    int expressionGroupID = 0;
    /// Seconds.
    float expressionTransitionTime = 0.2f;
    float lipSyncBlendShapeSpeedFactor = 1.0f;
    int lipSyncGroupID = 0;
    /// Animator parameters the parameter-driven sprite engine writes: the phoneme and the expression.
    std::string phonemeParameter;
    std::string expressionParameter;

    CharState charState = CharState::Idle;
    bool isRunning = false;
    float moveSpeed = 0.0f;
    Platform::Vector3 moveDirection{0.0f};
    Platform::Vector3 lookDirection{0.0f};
    bool isReversing = false;
    float lastDist = std::numeric_limits<float>::infinity();

    float walkSpeedScale = 2.0f;
    float runSpeedScale = 6.0f;
    float reverseSpeedFactor = 1.0f;
    float turnSpeed = 7.0f;
    float acceleration = 6.0f;
    /// 0 or less: `acceleration` is used.
    float deceleration = 0.0f;
    float runDistanceThreshold = 1.0f;
    float sortingMapScale = 1.0f;
    bool turnBeforeWalking = false;
    bool retroPathfinding = false;
    /// Moves only in frames that show a new sprite, a fixed step each, so the feet never slide.
    bool antiGlideMode = false;
    /// The name of the sprite shown when the character last moved under `antiGlideMode`.
    std::string currentSpriteName;
    float pathfindUpdateTime = 0.0f;
    Tovel_PathType lockedPathType{};

    /// z of 1234.5 marks that there is no exact destination.
    static constexpr Platform::Vector3 defaultExactDestination{0.0f, 0.0f, 1234.5f};
    Platform::Vector3 exactDestination = defaultExactDestination;

    Platform::Ref<Platform::SceneObject> spriteChild;
    std::string spriteDirection = "D";
    bool lockDirection = false;
    float spriteAngle = 0.0f;
    bool doDirections = true;
    bool doDiagonals = false;
    Tovel_2DFrameFlipping frameFlipping = Tovel_2DFrameFlipping::None;
    bool flipFrames = false;
    bool flipCustomAnims = false;
    AngleSnapping angleSnapping = AngleSnapping::None;
    float spriteScale = 1.0f;
    bool lockScale = false;
    Platform::Vector3 originalScale{1.0f};
    bool crossfadeAnims = false;
    bool turn2DCharactersIn3DSpace = true;
    SpriteDirectionData spriteDirectionData;

    AnimationEngine animationEngine = AnimationEngine::SpritesNative;
    std::string customAnimationClass;
    MotionControl motionControl = MotionControl::Automatic;
    TalkingAnimation talkingAnimation = TalkingAnimation::Standard;
    /// The head talks on `headLayer` while the body goes on with its own clip.
    bool separateTalkingLayer = false;
    std::string idleAnimSprite = "idle";
    std::string walkAnimSprite = "walk";
    std::string runAnimSprite = "run";
    std::string talkAnimSprite = "talk";
    std::string moveSpeedParameter = "Speed";
    std::string turnParameter;
    std::string talkParameter = "IsTalking";
    std::string directionParameter = "Direction";
    std::string angleParameter = "Angle";
    float turningAngleThreshold = 4.0f;
    float animCrossfadeSpeed = 0.2f;
    int headLayer = 1;
    int mouthLayer = 2;

    // 3D bodies: a character with a Rigidbody in a 3D scene walks by moving it in each fixed step.
    bool ignoreGravity = false;
    /// Walks by its body rather than by placing its transform.
    bool useRigidbodyForMovement = true;
    /// Metres per second upwards as a jump begins.
    float jumpSpeed = 4.0f;
    /// The layers a body stands on; layer 0 alone by default.
    uint32_t groundCheckLayerMask = 1;
    /// Slows as a wall on `wallLayer` comes within `wallDistance` ahead, by the share of that distance left.
    bool doWallReduction = false;
    std::string wallLayer = "Default";
    float wallDistance = 0.5f;
    /// The wall slows only the speed the animation is given, not the walk itself.
    bool wallReductionOnlyParameter = true;

    std::string speechLabel;
    int lineID = -1;
    int displayLineID = -1;
    Platform::Color speechColor = Platform::Color::White();
    Platform::Ref<Platform::SceneObject> speechMenuPlacement;

    /// The standard footsteps, played looping through `soundChild` while the character moves.
    Platform::Ref<Platform::AudioClipAsset> walkSound;
    Platform::Ref<Platform::AudioClipAsset> runSound;
    Platform::Ref<Sound> soundChild;
    /// The letters' scroll sound of this character's lines, in place of the speech settings' own.
    Platform::Ref<Platform::AudioClipAsset> textScrollClip;
    /// The sound that plays the character's spoken lines.
    Platform::Ref<Sound> speechSound;

    /// The 2D animation shot of a timeline that animates the character as it moves; its own animation yields
    /// meanwhile.
    Platform::Ref<Platform::PlayableAsset> activeCharacterAnimation2DShot;

    /// Track `trackIndex` of `director` now drives the character, or has let it go.
    void OnEnterTimeline(Platform::PlayableDirector* director, int trackIndex);
    void OnExitTimeline(Platform::PlayableDirector* director, int trackIndex);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    /// The shared step: animation, speed, path and movement, in that order.
    void BaseUpdate();
    /// The speed a moving character eases towards.
    virtual float Accelerate();
    void TurnBeforeWalking();
    /// The wanted head angles, each frame before the rest of the step.
    void CalculateHeadTurn();
    /// Eases the shown head angles and hands them to the engine.
    void AnimateHeadTurn();
    /// Whether the path's next node comes from the locked path type rather than the path's own.
    virtual bool FollowsLockedPath() const { return false; }

    Platform::Ref<Paths> activePath;
    Platform::Ref<Paths> ownPath;
    int targetNode = 0;
    int prevNode = 0;
    bool pausePath = false;
    double pausePathTime = 0.0;
    Platform::Ref<ActionList> nodeActionList;
    void StartNodeList(Cutscene* cutscene, ActionListAsset* asset);
    /// A node's list waiting out the node's pause before it starts.
    Platform::Ref<Cutscene> pendingNodeCutscene;
    Platform::Ref<ActionListAsset> pendingNodeAsset;
    double nodeListStartTime = 0.0;
    Platform::Ref<Paths> lastPathActivePath;
    int lastPathTargetNode = 0;
    int lastPathPrevNode = 0;
    bool isTurningBeforeWalking = false;
    float turnFloat = 0.0f;

private:
    static bool Is2D();
    /// A speed, scale or factor that is about to divide something: NaN, zero and negatives become `fallback`.
    static float Divisor(float value, float fallback = 1.0f);
    void OnTurnedOff();
    /// A new scene starts without the last one's direction, scale and sorting locks, mouth shapes and
    /// head facing, unless a record loaded for this scene set them.
    void OnInitialiseScene();
    void OnAfterChangeScene(LoadingGame kind);
    void OnStartSpeech(std::shared_ptr<Speech> speech);
    void OnStopSpeech(const std::shared_ptr<Speech>& speech);
    std::shared_ptr<Speech> activeSpeech;
    /// The name in the language being played, looked up once: speech asks for it every frame. It is
    /// looked up again when the label, its line or the language changes.
    std::string TranslatedName(int languageNumber) const;
    mutable std::string cachedLabel;
    mutable std::string cachedLabelSource;
    mutable int cachedLabelLineID = -1;
    mutable int cachedLabelLanguage = -1;

    void PathUpdate();
    void SpeedUpdate();
    void MoveUpdate();
    /// The name of the sprite the character shows now; empty without one.
    std::string ShownSpriteName() const;
    /// The body that walks the character: its own, in a 3D scene, unless it walks by its transform.
    Platform::Rigidbody* WalkingBody() const;
    /// Its own body in a 3D scene, whichever way it walks.
    Platform::Rigidbody* Body3D() const;
    /// Unless a sprite engine keeps it facing the camera.
    bool CanPhysicallyRotate() const;
    void WallReductionUpdate();
    void HeightUpdate();
    void PhysicsUpdate();
    void AnimUpdate();
    /// The walk or run sound by `isRunning`, unless it already plays.
    void PlayStandardSound();
    void StopStandardSound();
    void PrepareSpriteChild(bool isInstant);
    void UpdateSpriteChild();
    void ApplyFrameFlipping();
    /// Scale and speed from the sorting map the sprite follows, after the frame's movement.
    void SortingMapUpdate();
    void SetNextNodes(bool justResumedPath);
    float DecelerationRate() const;
    float VerticalReductionFactor() const;
    float ReachThreshold() const;
    float FrameTime() const;

    /// Consumes the first mouth shape that has fallen due, at most one a frame.
    void ProcessLipSync();
    /// The point the head turns about: the neck bone, else the body raised to head height.
    Platform::Vector3 HeadPivot() const;
    Platform::Vector3 IKHeadPosition() const;

    std::unique_ptr<AnimEngine> animEngine;
    Platform::Vector2 targetHeadAngles{0.0f};
    Platform::Vector2 actualHeadAngles{0.0f};
    float headTurnWeight = 0.0f;
    bool timelineHeadTurnOverride = false;
    Platform::Ref<Platform::Transform> timelineHeadTurnTarget;
    Platform::Vector3 timelineHeadTurnTargetOffset{0.0f};
    float timelineHeadTurnWeight = 0.0f;
    LerpUtils::Vector2Lerp targetHeadAnglesLerp{false};
    LerpUtils::FloatLerp headTurnWeightLerp{false};
    LerpUtils::Vector2Lerp actualHeadAnglesLerp{false};
    IKLimbController leftHandIKController;
    IKLimbController rightHandIKController;
    /// An index into `expressions`; -1 for none.
    int currentExpression = -1;
    std::vector<LipSyncShape> lipSyncShapes;
    bool isLipSyncing = false;
    /// A record was loaded since the scene began to initialise: its locks outlast the scene's start.
    bool recordLoadedForScene = false;
    Platform::Ref<FollowSortingMap> followSortingMap;
    /// Eases the speed in and out, from where a change began to its target.
    LerpUtils::FloatLerp moveSpeedLerp{false};
    /// With the settings' experimental accuracy, a walk ends exactly on its last point: the character
    /// slows in step with the distance left and glides the last of it.
    bool ExactDestinationOn() const;
    float ExactDestinationDistance() const;
    /// Where the slowing onto the exact destination begins.
    float ExactSlowingDistance() const;
    /// Lowers the speed aimed at near the end; false once the character stands on the point.
    bool ApproachExactDestination(float& targetSpeed);
    /// While slowing down, glides onto the point once near it or once it starts to draw away; true while
    /// it glides.
    bool GlideOntoExactDestination();
    void ArriveAtExactDestination();
    bool isExactLerping = false;
    float exactLastDistance = std::numeric_limits<float>::infinity();
    LerpUtils::Vector3Lerp exactLerp{false};
    Platform::Quaternion newRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float currentAngle = 0.0f;
    /// Turn the angle towards the look direction: at an even pace for an engine that turns linearly,
    /// easing out for any other. `StopTurning` and a snap end a turn in progress.
    LerpUtils::FloatLerp linearTurnLerp{true};
    LerpUtils::FloatLerp easedTurnLerp{false};
    float wallReductionFactor = 1.0f;
    /// Height last frame, and the change since; a teleport sets the height without a change.
    float prevHeight = 0.0f;
    float heightChange = 0.0f;
    bool isJumping = false;
    /// What the walk asks of the body this frame, which the fixed step carries out.
    Platform::Vector3 bodyVelocity{0.0f};

protected:
    // The state that a player record and a character record share (saved in char_save.cpp).
    void SaveCharacter(const CharacterFields& fields) const;
    void LoadCharacter(const CharacterFields& fields);
    /// The head-turn target, hand reaches and a sorting map that cannot be saved, in a player record.
    void SaveHeadAndHands(PlayerData& playerData) const;
    void LoadHeadAndHands(const PlayerData& playerData);

public:
    /// The bone that holds objects in that hand; null while the character has no rig.
    Platform::Transform* GetHandBone(Hand hand) const;
};

} // namespace Tovel
