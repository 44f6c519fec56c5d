/*
 * Drives a character frame by frame: _Update settles the walking state from the active path, then
 * BaseUpdate runs animation, speed, path and movement, and _LateUpdate finishes sprite, sorting
 * and IK work. SpeedUpdate eases moveSpeed by charState, and MoveUpdate turns it with
 * moveDirection into a step of the transform or a velocity for the body. Facing is kept apart from
 * movement: callers set lookDirection, and Turn brings currentAngle towards it. Speech, scene and
 * shutdown events arrive through subscriptions that OnEnable makes and OnDisable takes back. The
 * rest answers what other systems ask, such as the translated name, where speech is shown and the
 * footstep sounds.
 */
#include "world/characters/char.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/scene_settings.h"
#include "core/state_handler.h"
#include "core/tovel_debug.h"
#include "data/runtime_languages.h"
#include "interface/input/player_input.h"
#include "interface/sound.h"
#include "interface/speech/speech.h"
#include "platform/animation/animator.h"
#include "platform/animation/timeline.h"
#include "platform/audio/audio_assets.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "save/options.h"
#include "world/cameras/camera.h"
#include "world/cameras/main_camera.h"
#include "world/characters/anim_engine.h"
#include "world/follow_sorting_map.h"
#include "world/navigation/paths.h"

#include <algorithm>
#include <cmath>

namespace Tovel {

namespace {

/// A point to walk to, at the walker's own depth in 2D, or its own height in 3D.
Platform::Vector3 OnOwnLevel(Platform::Vector3 point, Platform::Vector3 walker, bool is2D) {
    // In 2D z is depth, so the walker's z is kept and x and y come from the point. In 3D y is
    // height, so a point above or below the walker counts only by its floor position.
    if (is2D) {
        point.z = walker.z;
    } else {
        point.y = walker.y;
    }
    return point;
}

} // namespace

bool Char::Is2D() {
    return SceneSettings::IsEngine2D();
}

// The test value > 0 also turns away negatives, and isfinite turns away infinity as well as NaN.
// Divisor(0) gives 1, so a walk scale of 0 leaves a ratio such as 6 / 1 rather than an infinite
// speed.
float Char::Divisor(float value, float fallback) {
    return (std::isfinite(value) && value > 0.0f) ? value : fallback;
}
void Char::Describe(Platform::Type<Char>& type) {
    // Settings are listed here; state that changes while walking, such as moveSpeed, charState or
    // currentAngle, is not.
    FIELDS(type, walkSpeedScale, runSpeedScale, reverseSpeedFactor, turnSpeed, acceleration, deceleration,
           runDistanceThreshold, turnBeforeWalking, retroPathfinding, antiGlideMode, spriteChild,
           spriteDirection, doDirections, doDiagonals, frameFlipping, flipCustomAnims, angleSnapping,
           spriteScale, crossfadeAnims, turn2DCharactersIn3DSpace, spriteDirectionData, animationEngine,
           customAnimationClass, motionControl, talkingAnimation, separateTalkingLayer, idleAnimSprite,
           walkAnimSprite, runAnimSprite, talkAnimSprite, moveSpeedParameter, turnParameter, talkParameter,
           directionParameter, angleParameter, turningAngleThreshold, animCrossfadeSpeed, headLayer,
           mouthLayer, speechLabel, lineID, speechColor, speechMenuPlacement, walkSound, runSound, soundChild,
           textScrollClip, speechSound, headTurnSpeed, ikHeadTurning, headIKTurnFactor, eyesIKTurnFactor,
           bodyIKTurnFactor, neckBone, leftHandBone, rightHandBone, portraitIcon, useExpressions, expressions,
           mapExpressionsToShapeable, expressionGroupID, expressionTransitionTime,
           lipSyncBlendShapeSpeedFactor, lipSyncGroupID, phonemeParameter, expressionParameter, ignoreGravity,
           useRigidbodyForMovement, jumpSpeed, groundCheckLayerMask, doWallReduction, wallLayer, wallDistance,
           wallReductionOnlyParameter);
    METHODS(type, StopTurning, SetMoveDirectionAsForward);
}
DEFINE_TYPE(Char)

Char::Char() = default;
Char::~Char() = default;

void Char::OnCreate() {
    // The name is translated by its authored line until a rename or a loaded record gives another.
    displayLineID = lineID;
    ownPath = GetComponent<Paths>();
    // The character needs a Paths component of its own, so one is added where none was authored.
    if (!ownPath) {
        ownPath = &Owner().AddComponent<Paths>();
    }
    // Taken before any sorting map has scaled the character. SortingMapUpdate multiplies this
    // value each frame, so the scaling does not compound.
    originalScale = GetTransform().LocalScale();
    // Direction data that reports itself upgraded is kept; otherwise it is built from the two
    // flags.
    if (!spriteDirectionData.IsUpgraded()) {
        spriteDirectionData = SpriteDirectionData(doDirections, doDiagonals);
    }
    ResetAnimationEngine();
    if (Platform::SceneObject* child = SpriteChild()) {
        if (!Platform::Math::Equal(child->GetTransform().LocalPosition(), Platform::Vector3(0.0f))) {
            TovelDebug::LogWarning("The sprite child of '" + Owner().name +
                                       "' is not positioned at (0,0,0) - is this correct?",
                                   this);
        }
    }
    // A body would move the character between sprite frames, which this mode exists to prevent.
    if (antiGlideMode && Is2D()) {
        if (auto* body = GetComponent<Platform::Rigidbody>(); body && body->Enabled()) {
            body->SetEnabled(false);
            std::string feature = "'Only move when sprite changes'";
            TovelDebug::LogWarning("The 2D physics body on " + Owner().name +
                                       " has been disabled because it conflicts with the " + feature +
                                       " feature.",
                                   this);
        }
    }
    Platform::Vector3 forward = GetTransform().Forward();
    // Angles are radians about the y axis: 0 faces +z and a quarter turn faces +x. The look
    // direction is then set to the same facing, so the first Turn finds nothing to do.
    currentAngle = std::atan2(forward.x, forward.z);
    lookDirection = TransformForward();
}

void Char::OnEnable() {
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Register(this);
    }
    // Each subscription here has its match in OnDisable; add or remove them in pairs, or an event
    // could reach a character that is disabled.
    EventManager::OnManuallyTurnTovelOff->Subscribe(this, &Char::OnTurnedOff);
    EventManager::OnInitialiseScene->Subscribe(this, &Char::OnInitialiseScene);
    EventManager::OnAfterChangeScene->Subscribe(this, &Char::OnAfterChangeScene);
    EventManager::OnStartSpeech_Alt->Subscribe(this, &Char::OnStartSpeech);
    EventManager::OnStopSpeech_Alt->Subscribe(this, &Char::OnStopSpeech);
}

void Char::OnTurnedOff() {
    EndPath();
}

void Char::OnInitialiseScene() {
    // A player spawned into the scene has already taken its record, which holds over the clearing.
    if (recordLoadedForScene) {
        return;
    }
    lockDirection = false;
    lockScale = false;
    isLipSyncing = false;
    lipSyncShapes.clear();
    headFacing = HeadFacing::None;
    ReleaseSorting();
}

void Char::OnAfterChangeScene(LoadingGame kind) {
    (void)kind;
    // Cleared only after the scene change is over, so that OnInitialiseScene can still see that a
    // record was loaded.
    recordLoadedForScene = false;
}

void Char::OnStartSpeech(std::shared_ptr<Speech> speech) {
    // The event is raised for any speaker, so lines said by others are passed over. A new line of
    // this character replaces the one held.
    if (speech && speech->speaker() == this) {
        activeSpeech = std::move(speech);
    }
}

void Char::OnStopSpeech(const std::shared_ptr<Speech>& speech) {
    // Compares the speech itself, not the speaker: if a newer line has already taken its place,
    // the late end of an older one does not clear it.
    if (speech && speech == activeSpeech) {
        activeSpeech.reset();
    }
}

Platform::AudioSource* Char::SpeechAudioSource() const {
    Sound* sound = speechSound.Get();
    return sound ? sound->audioSource() : nullptr;
}

void Char::SetSpeechVolume(float volume) {
    if (Platform::AudioSource* source = SpeechAudioSource()) {
        source->volume = volume;
    }
}

void Char::OnDisable() {
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Unregister(this);
    }
    EventManager::OnManuallyTurnTovelOff->Unsubscribe(this, &Char::OnTurnedOff);
    EventManager::OnInitialiseScene->Unsubscribe(this, &Char::OnInitialiseScene);
    EventManager::OnAfterChangeScene->Unsubscribe(this, &Char::OnAfterChangeScene);
    EventManager::OnStartSpeech_Alt->Unsubscribe(this, &Char::OnStartSpeech);
    EventManager::OnStopSpeech_Alt->Unsubscribe(this, &Char::OnStopSpeech);
}

float Char::FrameTime() const {
    return Platform::Runtime::Current().time.deltaTime;
}

Platform::SceneObject* Char::SpriteChild() const {
    return spriteChild.Get();
}

Platform::Animator* Char::GetAnimator() const {
    // An animator on the sprite child wins over one on the character itself, which is used only
    // when the child is absent or has none.
    if (Platform::SceneObject* child = SpriteChild()) {
        if (Platform::Animator* animator = child->GetComponent<Platform::Animator>()) {
            return animator;
        }
    }
    return GetComponent<Platform::Animator>();
}

// The per-frame step.

void Char::_Update() {
    // A running, unpaused path decides the state here, before SpeedUpdate reads it. The Custom
    // state is left alone throughout, so a custom animation is not broken off by the path.
    if (activePath && !pausePath) {
        if (IsTurningBeforeWalking()) {
            if (charState == CharState::Move) {
                StartDecelerating();
            } else if (charState != CharState::Custom) {
                charState = CharState::Idle;
            }
        } else if (charState != CharState::Custom) {
            charState = CharState::Move;
        }
    }
    BaseUpdate();
}

// The order matters: SpeedUpdate sets the moveSpeed that MoveUpdate uses in the same frame, and
// PathUpdate comes between them. With antiGlideMode the move is left to _LateUpdate.
void Char::BaseUpdate() {
    CalculateHeadTurn();
    WallReductionUpdate();
    HeightUpdate();
    if (SpriteChild()) {
        PrepareSpriteChild(false);
    }
    AnimUpdate();
    SpeedUpdate();
    PathUpdate();
    PhysicsUpdate();
    if (!antiGlideMode) {
        MoveUpdate();
    }
}

void Char::_LateUpdate() {
    // The move waits until the animators have run, because it compares the sprite shown now with
    // the one at the last step. The sprite child is prepared again since the character may have
    // moved or turned.
    if (antiGlideMode) {
        MoveUpdate();
        if (SpriteChild()) {
            PrepareSpriteChild(false);
        }
    }
    UpdateSpriteChild();
    SortingMapUpdate();
    // The platform's animators have run by now: this is the character's IK pass.
    if (animEngine && animEngine->IKEnabled()) {
        OnAnimatorIK(0);
    }
}

// Sorting and depth scaling.

FollowSortingMap* Char::GetFollowSortingMap() const {
    // The follower found last time is reused while it still exists. With a sprite child the search
    // covers the child's hierarchy, inactive objects included, and the character's own component
    // is not looked at.
    if (FollowSortingMap* follower = followSortingMap.Get()) {
        return follower;
    }
    if (Platform::SceneObject* child = SpriteChild()) {
        return child->GetComponentInChildren<FollowSortingMap>(Platform::IncludeInactive::Yes);
    }
    return GetComponent<FollowSortingMap>();
}

void Char::SortingMapUpdate() {
    FollowSortingMap* follower = GetFollowSortingMap();
    followSortingMap = follower;
    if (!follower || !follower->HasSortingMap() || !follower->Enabled()) {
        return;
    }
    // A locked scale keeps the spriteScale already set, while the scale is still applied below.
    if (!lockScale) {
        spriteScale = follower->GetLocalScale();
    }
    // A scale of 0 means the map does not scale: the character keeps its own.
    if (spriteScale > 0.0f) {
        // Multiplies the original scale, not the current one: with an original of 2 and a
        // spriteScale of 0.5 the result is 1 on every frame.
        GetTransform().SetLocalScale(originalScale * spriteScale);
    }
    // Speed follows size: a scale locked at 0.5 also halves the walking speed. Unlocked, the map
    // gives its own speed for the spot.
    sortingMapScale = lockScale ? spriteScale : follower->GetLocalSpeed();
}

void Char::SetSorting(int order, const std::string& layer) {
    // A follower is locked rather than the renderer written to, since the follower is what manages
    // the sorting. Without one, the value goes straight to the first renderer found.
    FollowSortingMap* follower = GetFollowSortingMap();
    if (follower) {
        if (layer.empty()) {
            follower->LockSortingOrder(order);
        } else {
            follower->LockSortingLayer(layer);
        }
        return;
    }
    Platform::SceneObject* child = SpriteChild();
    Platform::Renderer* renderer = (child ? child : &Owner())->GetComponentInChildren<Platform::Renderer>();
    if (!renderer) {
        return;
    }
    if (layer.empty()) {
        renderer->sortingOrder = order;
    } else {
        renderer->sortingLayerName = layer;
    }
}

void Char::ReleaseSorting() {
    // Only a follower holds a lock; values that SetSorting wrote directly to a renderer stay as
    // they are.
    if (FollowSortingMap* follower = GetFollowSortingMap()) {
        follower->lockSorting = false;
    }
}

// Speed.

float Char::DecelerationRate() const {
    // With the default acceleration of 6 and no deceleration set, the rate is 6, or 18 for an
    // engine that turns linearly. The exact-destination distances and glide use this rate too.
    float rate = deceleration > 0.0f ? deceleration : acceleration;
    if (animEngine && animEngine->turningStyle == TurningStyle::Linear) {
        rate *= 3.0f;
    }
    return rate;
}

void Char::SpeedUpdate() {
    switch (charState) {
    case CharState::Idle:
    case CharState::Custom:
        // Runs once, on the frame a moving character comes to rest. Resetting the smoother keeps
        // the next walk from resuming an old change of speed, and the exact destination is dropped
        // with the walk it belonged to.
        if (moveSpeed > 0.0f) {
            moveSpeed = 0.0f;
            moveSpeedLerp.Reset();
            exactDestination = defaultExactDestination;
        }
        isExactLerping = false;
        break;
    case CharState::Move: {
        float target = Accelerate();
        // Only the path's last node is approached exactly; earlier nodes are passed at full speed.
        // A false result means the character has arrived, with speed 0 and the smoother reset, so
        // the update below must not run and start it again.
        if (ExactDestinationOn() && activePath &&
            targetNode == static_cast<int>(activePath->nodes.size()) - 1 &&
            !ApproachExactDestination(target)) {
            break;
        }
        moveSpeed = moveSpeedLerp.Update(moveSpeed, target, acceleration);
        break;
    }
    case CharState::Decelerate:
        moveSpeed = moveSpeedLerp.Update(moveSpeed, 0.0f, DecelerationRate());
        // The glide holds moveSpeed at 0, which the check below would take for the end of the
        // walk. Leaving here keeps the Decelerate state until the point is reached.
        if (ExactDestinationOn() && GlideOntoExactDestination()) {
            break;
        }
        if (moveSpeed <= 0.0f) {
            moveSpeed = 0.0f;
            charState = CharState::Idle;
        }
        break;
    }
}

bool Char::ExactDestinationOn() const {
    SettingsManager* settings = KickStarter::settingsManager();
    // Comparing with the default value is what tells whether a destination is set, so clearing one
    // means assigning defaultExactDestination.
    return motionControl == MotionControl::Automatic && settings && settings->experimentalAccuracy &&
           settings->destinationAccuracy >= 1.0f && exactDestination != defaultExactDestination;
}

float Char::ExactDestinationDistance() const {
    Platform::Vector3 position = GetTransform().Position();
    return Platform::Math::Distance(OnOwnLevel(exactDestination, position, Is2D()), position);
}

float Char::ExactSlowingDistance() const {
    // With the default scales and a rate of 6, a walk starts to slow 1 * 3 / 6 = 0.5 units away,
    // and a run (6 / 2) * 3 / 6 = 1.5 units away.
    float ratio = isRunning ? runSpeedScale / Divisor(walkSpeedScale) : 1.0f;
    return ratio * 3.0f / Divisor(DecelerationRate());
}

bool Char::ApproachExactDestination(float& targetSpeed) {
    float distance = ExactDestinationDistance();
    if (distance <= 0.0f) {
        ArriveAtExactDestination();
        return false;
    }
    // Within the slowing distance the walk slows in step with what is left of it.
    float slowing = ExactSlowingDistance();
    if (distance < slowing) {
        // The run is dropped before Accelerate is asked, so the target is a share of walking
        // speed. A default run 1.2 units away aims for 1.2 / 1.5 = 0.8 of the walk; the next frame
        // measures against the walk's 0.5.
        isRunning = false;
        targetSpeed = Accelerate() * distance / slowing;
    }
    return true;
}

bool Char::GlideOntoExactDestination() {
    bool steered = false;
    if (StateHandler* handler = KickStarter::stateHandler()) {
        // A player under direct control in gameplay is not pulled onto the point, as the keys
        // decide where the character goes.
        steered = IsPlayer() && handler->IsInGameplay() && CanBeDirectControlled();
    }
    if ((animEngine && animEngine->turningStyle == TurningStyle::Linear) || steered) {
        return false;
    }
    float distance = ExactDestinationDistance();
    // Starts within a quarter of the slowing distance, 0.125 units for a default walk, or as soon
    // as the distance grows, which means the point was passed. The last distance begins at
    // infinity, so the first frame cannot count as passing it.
    if (!isExactLerping && (distance < 0.25f * ExactSlowingDistance() || distance > exactLastDistance)) {
        isExactLerping = true;
    }
    // Stored after the comparison above, which needs the previous frame's value.
    exactLastDistance = distance;
    if (!isExactLerping) {
        return false;
    }
    // The glide alone moves the character now.
    moveSpeed = 0.0f;
    Platform::Transform& transform = GetTransform();
    Platform::Vector3 goal = OnOwnLevel(exactDestination, transform.Position(), Is2D());
    transform.SetPosition(exactLerp.Update(transform.Position(), goal, DecelerationRate()));
    // An eased approach closes in ever more slowly, so the last thousandth of a unit is taken in
    // one snap.
    if (Platform::Math::Distance(transform.Position(), goal) < 0.001f) {
        ArriveAtExactDestination();
    }
    return true;
}

// Places the character on the point at its own level and clears everything the approach used, so
// that the next walk starts fresh. A Custom state survives the arrival.
void Char::ArriveAtExactDestination() {
    GetTransform().SetPosition(OnOwnLevel(exactDestination, GetTransform().Position(), Is2D()));
    moveSpeed = 0.0f;
    moveSpeedLerp.Reset();
    exactLerp = LerpUtils::Vector3Lerp{false};
    if (charState != CharState::Custom) {
        charState = CharState::Idle;
    }
    // Back to the marker value: ExactDestinationOn is false from here until a new destination is
    // set.
    exactDestination = defaultExactDestination;
    isExactLerping = false;
    exactLastDistance = std::numeric_limits<float>::infinity();
}

float Char::Accelerate() {
    // The speed is counted in multiples of walkSpeedScale: 1 for a walk, since moveDirection is
    // normalised, and 6 / 2 = 3 for a default run. MoveUpdate multiplies by walkSpeedScale, giving
    // 2 and 6 units a second.
    float target = Platform::Math::Magnitude(moveDirection);
    if (isRunning) {
        target *= runSpeedScale / Divisor(walkSpeedScale);
    }
    return target;
}

void Char::StartDecelerating() {
    // A retro walker has no slowing phase, so it halts at once; passing false asks that its turn
    // be left running.
    if (retroPathfinding) {
        Halt(false);
        return;
    }
    charState = CharState::Decelerate;
}

float Char::GetMoveSpeed(bool reduceNonFacing) const {
    (void)reduceNonFacing;
    // The wall factor is applied here whatever wallReductionOnlyParameter says. That flag governs
    // the walk itself, which reads moveSpeed directly.
    return moveSpeed * wallReductionFactor;
}

float Char::VerticalReductionFactor() const {
    // The scene's override comes first, then the game-wide setting; with neither the factor is 1,
    // which changes nothing.
    if (SceneSettings* scene = KickStarter::sceneSettings()) {
        if (scene->overrideVerticalReductionFactor) {
            return scene->verticalReductionFactor;
        }
    }
    SettingsManager* settings = KickStarter::settingsManager();
    return settings ? settings->verticalReductionFactor : 1.0f;
}

// Moving.

void Char::MoveUpdate() {
    // Cleared on each call, so that a body does not go on with the last velocity once the walk has
    // stopped.
    bodyVelocity = Platform::Vector3(0.0f);
    float dt = FrameTime();
    bool stepped = true;
    if (antiGlideMode) {
        // The walk goes in steps of one fixed step, one for each new sprite frame.
        std::string shown = ShownSpriteName();
        // The name is stored even when no step follows, so each change of sprite is counted once.
        stepped = shown != currentSpriteName;
        currentSpriteName = shown;
        dt = Platform::Runtime::Current().time.fixedDeltaTime;
    }
    if (motionControl == MotionControl::Automatic && moveSpeed > 0.0f && stepped) {
        Platform::Transform& transform = GetTransform();
        // The retro walk goes straight for the node at full walk or run speed; moveSpeed only
        // decides whether it moves at all. MoveTowards stops at the node, so a long frame does not
        // overshoot it.
        if (retroPathfinding && activePath && activePath->IsValidNode(targetNode)) {
            Platform::Vector3 toTarget =
                activePath->nodes[static_cast<size_t>(targetNode)] - transform.Position();
            Platform::Vector3 unit = Platform::Math::Normalize(toTarget);
            // d is how vertical the direction is, and blends the reduction in. With a factor of
            // 0.5, a walk straight up goes at half speed, a level one at full speed, and one with
            // d = 0.6 at 0.4 + 0.3 = 0.7.
            float d = std::fabs(unit.y);
            float speed = (isRunning ? runSpeedScale : walkSpeedScale) * sortingMapScale *
                          ((1.0f - d) + d * VerticalReductionFactor());
            transform.SetPosition(Platform::Math::MoveTowards(
                transform.Position(), activePath->nodes[static_cast<size_t>(targetNode)], dt * speed));
        } else {
            // A default run gives 3 * 2 = 6 units a second before the sorting map's scale and the
            // reductions below.
            Platform::Vector3 velocity = moveDirection * (moveSpeed * walkSpeedScale * sortingMapScale);
            if (isReversing) {
                velocity *= reverseSpeedFactor;
            }
            if (Is2D()) {
                // Depth is dropped before normalising, so that d is measured within the screen
                // plane alone.
                velocity.z = 0.0f;
                float d =
                    std::fabs(Platform::Math::Dot(Platform::Math::Normalize(velocity), {0.0f, 1.0f, 0.0f}));
                velocity *= d * VerticalReductionFactor() + (1.0f - d);
            } else if (SceneSettings::IsTopDown()) {
                // Seen from above, the floor's depth runs up the screen.
                float d =
                    std::fabs(Platform::Math::Dot(Platform::Math::Normalize(velocity), {0.0f, 0.0f, 1.0f}));
                velocity *= d * VerticalReductionFactor() + (1.0f - d);
            } else if (doWallReduction && !wallReductionOnlyParameter) {
                // Applies to a 3D scene not seen from above; the 2D and top-down branches are not
                // slowed by walls here.
                velocity *= wallReductionFactor;
            }
            // A heavy object in the player's hands slows the walk.
            if (PlayerInput* input = KickStarter::playerInput(); input && IsPlayer()) {
                velocity *= input->GetDragMovementSlowDown();
            }
            if (WalkingBody() != nullptr) {
                // The body is moved in the fixed step, so that it meets what stands in its way.
                bodyVelocity = velocity;
                // Returning early skips the transform step below, so Turn has to be called here as
                // well.
                Turn(false);
                return;
            }
            Platform::Vector3 position = transform.Position() + velocity * dt;
            // A NaN or infinite component drops the whole step and the character keeps its last
            // good position, which a single bad write would otherwise spoil for every later frame.
            if (std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z)) {
                transform.SetPosition(position);
            }
        }
        // A step taken after the cameras have moved: the view catches up in the same frame.
        if (antiGlideMode) {
            MainCamera* mainCamera = KickStarter::mainCamera();
            if (_Camera* view = mainCamera ? mainCamera->attachedCamera() : nullptr) {
                view->_Update();
            }
        }
    }
    // Called even when no step was taken, so a standing character can still turn.
    Turn(false);
}

// Turning.

void Char::SetLookDirection(Platform::Vector3 direction, bool isInstant) {
    // Height is dropped because facing lies in the horizontal plane; in 2D the caller passes the
    // screen's vertical in z.
    Platform::Vector3 look{direction.x, 0.0f, direction.z};
    SettingsManager* settings = KickStarter::settingsManager();
    if (Is2D() && settings && settings->rotationsAffectedByVerticalReduction &&
        settings->movementMethod == MovementMethod::PointAndClick &&
        !Platform::Math::Equal(Platform::Math::Normalize(look), TransformForward())) {
        // Stretches the vertical part back by the reduction. With a factor of 0.5, (1, 0, 1)
        // becomes (1, 0, 2), which faces about 27 degrees instead of 45. A direction the character
        // already faces is left unstretched.
        look.z /= Divisor(VerticalReductionFactor());
    }
    // Worked out before lookDirection is overwritten. Both sides are normalised, so a change of
    // length alone raises no event.
    bool changed =
        !Platform::Math::Equal(Platform::Math::Normalize(look), Platform::Math::Normalize(lookDirection));
    lookDirection = look;
    if (isInstant) {
        Turn(true);
    }
    // The event follows an instant turn, so listeners find the character already facing the new
    // way.
    if (changed) {
        if (EventManager* events = KickStarter::eventManager()) {
            events->Call_OnSetLookDirection(this, lookDirection, isInstant);
        }
    }
}

void Char::SetMoveDirection(Platform::Vector3 direction) {
    // Only the direction is kept; speed comes from moveSpeed, and Accelerate relies on a length of
    // 1.
    moveDirection = Platform::Math::Normalize(direction);
}

void Char::SetMoveDirectionAsForward() {
    moveDirection = TransformForward();
}

Platform::Vector3 Char::TransformForward() const {
    // The inverse of atan2(x, z): an angle of 0 gives +z and a quarter turn gives +x.
    return {std::sin(currentAngle), 0.0f, std::cos(currentAngle)};
}

Platform::Vector3 Char::TransformRight() const {
    // Forward turned a quarter clockwise as seen from above: facing +z, right is +x; facing +x, it
    // is -z.
    return {std::cos(currentAngle), 0.0f, -std::sin(currentAngle)};
}

Platform::Quaternion Char::TransformRotation() const {
    return glm::angleAxis(currentAngle, Platform::Vector3(0.0f, 1.0f, 0.0f));
}

void Char::StopTurning() {
    // Looking where it already faces leaves Turn no distance to cover. Resetting the smoothers
    // alone would let the next frame begin the same turn again.
    lookDirection = TransformForward();
    turnFloat = 0.0f;
    StopTankTurning();
    linearTurnLerp.Reset();
    easedTurnLerp.Reset();
}

void Char::SetRotation(float angle) {
    // Takes degrees. The look direction must follow the new angle before Turn runs, or the snap
    // would go back to the old direction.
    currentAngle = angle * Platform::Math::Deg2Rad;
    lookDirection = TransformForward();
    Turn(true);
}

void Char::Turn(bool isInstant) {
    // A zero look direction has no angle, so the character keeps its facing.
    if (Platform::Math::Magnitude(lookDirection) <= 0.0f) {
        return;
    }
    float target = std::atan2(lookDirection.x, lookDirection.z);
    // A negative turnSpeed means every turn is a snap. A retro walker on a path snaps too, except
    // while it turns on the spot before setting off.
    if (isInstant || turnSpeed < 0.0f || (retroPathfinding && activePath && !isTurningBeforeWalking)) {
        turnFloat = 0.0f;
        linearTurnLerp.Reset();
        easedTurnLerp.Reset();
        // Under manual control the angle is left to whatever else sets it; the sprite and the snap
        // message still follow.
        if (motionControl != MotionControl::Manual) {
            currentAngle = target;
        }
        if (SpriteChild()) {
            PrepareSpriteChild(true);
        }
        Platform::CallMethod(Owner(), "OnSnapRotate");
    } else {
        // Wrapped to the shorter way round: from 170 to -170 degrees the plain difference is -340,
        // and adding 360 makes it a turn of 20.
        float difference = target - currentAngle;
        if (difference > Platform::Math::Pi) {
            difference -= 2.0f * Platform::Math::Pi;
        } else if (difference < -Platform::Math::Pi) {
            difference += 2.0f * Platform::Math::Pi;
        }
        if (retroPathfinding && isTurningBeforeWalking && Is2D()) {
            // A grid walker turning on the spot by more than a quarter turn swings round through facing
            // the view, not through facing away from it.
            float current = std::remainder(currentAngle, 2.0f * Platform::Math::Pi);
            // The product is negative when the short way crosses 0, which faces away from the
            // view. From 60 to -60 degrees the difference is -120; adding 360 gives 240, so the
            // turn passes through 180, towards the view.
            if (std::fabs(difference) > 0.5f * Platform::Math::Pi &&
                current * (current + difference) < 0.0f) {
                difference += (current > 0.0f ? 2.0f : -2.0f) * Platform::Math::Pi;
            }
        }
        // This value feeds animators and does not move the angle. It grows with the turn left, up
        // to 2 radians: at turnSpeed 7, 1 radian left gives 3.5, and 2 or more give 7.
        float wantedTurn = Platform::Math::Clamp(difference / 2.0f, -1.0f, 1.0f) * turnSpeed;
        // The cap at 1 keeps a long frame from carrying the value past what is wanted.
        turnFloat += (wantedTurn - turnFloat) * std::min(1.0f, FrameTime() * turnSpeed);
        bool linear = animEngine && animEngine->turningStyle == TurningStyle::Linear;
        LerpUtils::FloatLerp& turnLerp = linear ? linearTurnLerp : easedTurnLerp;
        // The target itself, taken round by whole turns to the end the turn goes to. The current angle
        // plus the difference rounds a little differently each frame, and near 0 the smoother took that
        // for a new target and began the turn again.
        float turns = std::round((currentAngle + difference - target) / (2.0f * Platform::Math::Pi));
        // From 170 degrees to a target of -170, turns is (170 + 20 + 170) / 360 = 1, so the goal
        // is 190 and the angle runs on upwards instead of swinging back through 0.
        float goal = target + turns * 2.0f * Platform::Math::Pi;
        currentAngle = turnLerp.Update(currentAngle, goal, turnSpeed);
    }
    // The angle stays unwrapped while a turn runs, so that the turn keeps the end it began with.
    if (!linearTurnLerp.IsRunning() && !easedTurnLerp.IsRunning()) {
        currentAngle = std::remainder(currentAngle, 2.0f * Platform::Math::Pi);
    }
    newRotation = glm::angleAxis(currentAngle, Platform::Vector3(0.0f, 1.0f, 0.0f));
    // A walking body takes the rotation in the fixed step instead.
    if (CanPhysicallyRotate() && !Is2D() && WalkingBody() == nullptr) {
        GetTransform().SetRotation(newRotation);
    }
}

bool Char::IsTurning(float threshold) const {
    if (Platform::Math::Magnitude(lookDirection) <= 0.0f) {
        return false;
    }
    float target = std::atan2(lookDirection.x, lookDirection.z);
    // The remainder gives the shortest angle even while currentAngle runs past a half turn: 190
    // against a target of -170 degrees counts as 0. The threshold is in degrees.
    float difference = std::fabs(std::remainder(target - currentAngle, 2.0f * Platform::Math::Pi));
    return difference * Platform::Math::Rad2Deg >= threshold;
}

// Identity and speech.

std::string Char::GetName(int languageNumber) const {
    // Without a label the scene object's name stands in, untranslated in every language.
    if (speechLabel.empty()) {
        return Owner().name;
    }
    // A request for another language goes round the cache, so it does not push out the entry for
    // the language being played.
    if (languageNumber != Options::GetLanguage()) {
        return TranslatedName(languageNumber);
    }
    if (cachedLabelLanguage != languageNumber || cachedLabelLineID != displayLineID ||
        cachedLabelSource != speechLabel) {
        cachedLabel = TranslatedName(languageNumber);
        cachedLabelSource = speechLabel;
        cachedLabelLineID = displayLineID;
        cachedLabelLanguage = languageNumber;
    }
    return cachedLabel;
}

std::string Char::TranslatedName(int languageNumber) const {
    RuntimeLanguages* languages = KickStarter::runtimeLanguages();
    // Created with the authored line; a rename brings its own, or none for a name that is not translated.
    if (languageNumber > 0 && displayLineID >= 0 && languages) {
        return languages->GetTranslation(speechLabel, displayLineID, languageNumber);
    }
    return speechLabel;
}

void Char::SetName(const std::string& newName, int newLineID) {
    // The cached name needs no clearing: GetName compares the label and line ID with those it was
    // built from and looks the name up again when either differs.
    speechLabel = newName;
    displayLineID = newLineID;
}

Platform::Vector3 Char::GetSpeechWorldPosition() const {
    // The sources go from most to least exact: a placed marker, the capsule's height, the sprite's
    // top edge, then the character's bare position.
    if (speechMenuPlacement) {
        return speechMenuPlacement->GetTransform().Position();
    }
    Platform::Vector3 position = GetTransform().Position();
    // A body's capsule gives its height; a sprite character's picture gives its top.
    if (const auto* capsule = GetComponent<Platform::CapsuleCollider>()) {
        // The collider's height is local, so a capsule of 2 on a character scaled to 0.5 puts
        // speech 1 unit from its position. Seen from above, that offset goes along z, which runs
        // up the screen.
        float height = capsule->height * GetTransform().LocalScale().y;
        if (SceneSettings::IsTopDown()) {
            position.z += height;
        } else {
            position.y += height;
        }
        return position;
    }
    if (animEngine && animEngine->isSpriteBased) {
        Platform::SceneObject* child = SpriteChild();
        const auto* sprite = (child ? child : &Owner())->GetComponentInChildren<Platform::SpriteRenderer>();
        Platform::Rect bounds = sprite ? sprite->WorldBounds() : Platform::Rect{};
        // An empty rectangle means there is no sprite to measure, and the position is kept.
        // Otherwise only the height changes, so speech stays centred on the character's x.
        if (bounds.width > 0.0f || bounds.height > 0.0f) {
            position.y = bounds.yMax();
        }
    }
    return position;
}

Platform::Vector2 Char::GetSpeechScreenPosition(bool keepWithinScreen) const {
    Platform::Camera* camera = KickStarter::CameraMain();
    if (!camera) {
        // With no camera to project through, speech is put at the centre of the view.
        return Platform::Vector2(0.5f);
    }
    Platform::Vector3 viewport = camera->WorldToViewportPoint(GetSpeechWorldPosition());
    // Viewport y runs upwards and the returned y downwards, hence the flip: 0.75 up the view
    // becomes 0.25.
    Platform::Vector2 onScreen(viewport.x, 1.0f - viewport.y);
    // Behind the camera the projection mirrors: either fold it back onto the screen or put it far off.
    if (viewport.z < 0.0f) {
        onScreen.x = keepWithinScreen ? 0.5f - onScreen.x : 5.0f;
    }
    return onScreen;
}

bool Char::isTalking() const {
    // A line still held but no longer alive does not count, nor does one that is alive but not
    // animating.
    return activeSpeech && activeSpeech->isAlive && activeSpeech->IsAnimating();
}

void Char::PlayStandardSound() {
    Sound* sound = soundChild.Get();
    Platform::AudioClipAsset* clip = (isRunning ? runSound : walkSound).Get();
    // Leaving while the clip already plays keeps the loop from starting over at each call. A
    // change between walk and run picks the other clip, which passes this test and starts.
    if (!sound || !clip || sound->IsPlaying(clip)) {
        return;
    }
    sound->Play(clip, true, 0);
}

void Char::StopStandardSound() {
    Sound* sound = soundChild.Get();
    // Stops only a footstep sound, so a different clip playing through the same Sound is left to
    // finish.
    if (sound && (sound->IsPlaying(walkSound.Get()) || sound->IsPlaying(runSound.Get()))) {
        sound->Stop();
    }
}

void Char::OnEnterTimeline(Platform::PlayableDirector* director, int trackIndex) {
    if (EventManager* events = KickStarter::eventManager()) {
        // The final argument tells listeners that the track has taken hold; OnExitTimeline raises
        // the same event with false.
        events->Call_OnCharacterTimeline(this, director, trackIndex, true);
    }
}

void Char::OnExitTimeline(Platform::PlayableDirector* director, int trackIndex) {
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnCharacterTimeline(this, director, trackIndex, false);
    }
}
} // namespace Tovel
