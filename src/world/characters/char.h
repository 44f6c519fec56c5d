#pragma once
/// A character: it walks along paths, turns, chooses the sprite direction of a 2D character and hands
/// each frame's state to its animation engine. The state handler drives it each frame, after the
/// frame's updates and each fixed step.
///
/// A 2D character moves in x and y but faces in the horizontal plane (x and z), so its look direction
/// carries the screen's vertical in z.

#include "platform/base/math.h"
#include "platform/scene/component.h"
#include "world/characters/sprite_direction_data.h"

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Platform {
class SceneObject;
class Animator;
class AudioClipAsset;
} // namespace Platform

namespace Tovel {

class Paths;
class AnimEngine;
class Sound;
class FollowSortingMap;
class ActionList;
enum class Tovel_PathType : int;
enum class PathSpeed : int;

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

class Char : public Platform::Component {
    DESCRIBED(Char, Platform::Component)

public:
    Char();
    ~Char() override;

    virtual bool IsPlayer() const { return false; }
    virtual void _Update();
    void _LateUpdate();
    virtual void _FixedUpdate() {}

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
    void ResumeLastPath();
    void SetLastPath(Paths* path, int targetNode, int prevNode);
    void Teleport(Platform::Vector3 position, bool recalculateActivePathFind = false);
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
    float GetTurnFloat() const { return turnFloat; }
    Platform::Vector3 GetTargetPosition(bool forceNext = false) const;
    Platform::Vector3 TransformForward() const;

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
    bool isTalking() const;

    // Animation engine.
    AnimEngine* GetAnimEngine();
    void ResetAnimationEngine();
    void SetAnimEngine(std::unique_ptr<AnimEngine> engine);
    Platform::Animator* GetAnimator() const;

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
    bool antiGlideMode = false;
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

    std::string speechLabel;
    int lineID = -1;
    int displayLineID = -1;
    Platform::Color speechColor = Platform::Color::White();
    Platform::Ref<Platform::SceneObject> speechMenuPlacement;

    /// The standard footsteps, played looping through `soundChild` while the character moves.
    Platform::Ref<Platform::AudioClipAsset> walkSound;
    Platform::Ref<Platform::AudioClipAsset> runSound;
    Platform::Ref<Sound> soundChild;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    /// The shared step: animation, speed, path and movement, in that order.
    void BaseUpdate();
    void Accelerate();
    void StartDecelerating();
    bool IsMovingToHotspotOrLocked() const;
    void TurnBeforeWalking();
    /// Whether the path's next node comes from the locked path type rather than the path's own.
    virtual bool FollowsLockedPath() const { return false; }

    Platform::Ref<Paths> activePath;
    Platform::Ref<Paths> ownPath;
    int targetNode = 0;
    int prevNode = 0;
    bool pausePath = false;
    double pausePathTime = 0.0;
    Platform::Ref<ActionList> nodeActionList;
    Platform::Ref<Paths> lastPathActivePath;
    int lastPathTargetNode = 0;
    int lastPathPrevNode = 0;
    bool isTurningBeforeWalking = false;
    float turnFloat = 0.0f;

private:
    void PathUpdate();
    void SpeedUpdate();
    void MoveUpdate();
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

    std::unique_ptr<AnimEngine> animEngine;
    Platform::Ref<FollowSortingMap> followSortingMap;
    /// Progress of the current speed change, which eases from where it began to its target.
    float speedFrom = 0.0f;
    float speedTarget = 0.0f;
    float speedProgress = 1.0f;
    Platform::Quaternion newRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float currentAngle = 0.0f;
};

} // namespace Tovel
