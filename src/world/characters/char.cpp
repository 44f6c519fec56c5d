#include "world/characters/char.h"
#include "actions/action_list.h"
#include "actions/action_list_asset.h"
#include "actions/action_list_kinds.h"
#include "actions/action_list_manager.h"

#include "platform/animation/timeline.h"
#include "platform/audio/audio_assets.h"
#include "platform/audio/audio_source.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/managers/speech_manager.h"
#include "core/scene_settings.h"
#include "core/state_handler.h"
#include "core/tovel_debug.h"
#include "data/runtime_languages.h"
#include "interface/dialog.h"
#include "interface/sound.h"
#include "interface/speech/speech.h"
#include "platform/animation/animator.h"
#include "platform/object/enum.h"
#include "platform/physics/collider.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "save/options.h"
#include "world/characters/anim_engine.h"
#include "world/follow_sorting_map.h"
#include "world/navigation/navigation_engine.h"
#include "world/navigation/paths.h"
#include "world/navigation_manager.h"

#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

#include <algorithm>
#include <cmath>

namespace Tovel {

namespace {

bool Is2D() {
    return SceneSettings::IsEngine2D();
}

/// A speed, scale or factor that is about to divide something: NaN, zero and negatives become `fallback`.
float Divisor(float value, float fallback = 1.0f) {
    return (std::isfinite(value) && value > 0.0f) ? value : fallback;
}

} // namespace

void Char::Describe(Platform::Type<Char>& type) {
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
    if (!ownPath) {
        ownPath = &Owner().AddComponent<Paths>();
    }
    originalScale = GetTransform().LocalScale();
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
    Platform::Vector3 forward = GetTransform().Forward();
    currentAngle = std::atan2(forward.x, forward.z);
    lookDirection = TransformForward();
}

void Char::OnEnable() {
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Register(this);
    }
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
    recordLoadedForScene = false;
}

void Char::OnStartSpeech(std::shared_ptr<Speech> speech) {
    if (speech && speech->speaker() == this) {
        activeSpeech = std::move(speech);
    }
}

void Char::OnStopSpeech(std::shared_ptr<Speech> speech) {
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
    if (Platform::SceneObject* child = SpriteChild()) {
        if (Platform::Animator* animator = child->GetComponent<Platform::Animator>()) {
            return animator;
        }
    }
    return GetComponent<Platform::Animator>();
}

// The per-frame step.

void Char::_Update() {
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
    if (!lockScale) {
        spriteScale = follower->GetLocalScale();
    }
    // A scale of 0 means the map does not scale: the character keeps its own.
    if (spriteScale > 0.0f) {
        GetTransform().SetLocalScale(originalScale * spriteScale);
    }
    sortingMapScale = lockScale ? spriteScale : follower->GetLocalSpeed();
}

void Char::SetSorting(int order, const std::string& layer) {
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
    if (FollowSortingMap* follower = GetFollowSortingMap()) {
        follower->lockSorting = false;
    }
}

// Speed.

float Char::DecelerationRate() const {
    float rate = deceleration > 0.0f ? deceleration : acceleration;
    if (animEngine && animEngine->turningStyle == TurningStyle::Linear) {
        rate *= 3.0f;
    }
    return rate;
}

void Char::SpeedUpdate() {
    auto easeTowards = [this](float target, float rate) {
        if (target != speedTarget || speedProgress >= 1.0f) {
            if (target != speedTarget) {
                speedFrom = moveSpeed;
                speedTarget = target;
                speedProgress = 0.0f;
            }
        }
        speedProgress = Platform::Math::Clamp01(speedProgress + FrameTime() * rate * 0.5f);
        moveSpeed = Platform::Math::Lerp(speedFrom, speedTarget, speedProgress);
    };
    switch (charState) {
    case CharState::Idle:
    case CharState::Custom:
        if (moveSpeed > 0.0f) {
            moveSpeed = 0.0f;
            speedTarget = 0.0f;
            speedProgress = 1.0f;
            exactDestination = defaultExactDestination;
        }
        break;
    case CharState::Move:
        Accelerate();
        easeTowards(speedTarget, acceleration);
        break;
    case CharState::Decelerate:
        easeTowards(0.0f, DecelerationRate());
        if (moveSpeed <= 0.0f) {
            moveSpeed = 0.0f;
            charState = CharState::Idle;
        }
        break;
    }
}

void Char::Accelerate() {
    float target = Platform::Math::Magnitude(moveDirection);
    if (isRunning) {
        target *= runSpeedScale / Divisor(walkSpeedScale);
    }
    if (target != speedTarget) {
        speedFrom = moveSpeed;
        speedTarget = target;
        speedProgress = 0.0f;
    }
}

void Char::StartDecelerating() {
    if (retroPathfinding) {
        Halt(false);
        return;
    }
    charState = CharState::Decelerate;
}

float Char::GetMoveSpeed(bool reduceNonFacing) const {
    (void)reduceNonFacing;
    return moveSpeed * wallReductionFactor;
}

float Char::VerticalReductionFactor() const {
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
    bodyVelocity = Platform::Vector3(0.0f);
    if (motionControl == MotionControl::Automatic && moveSpeed > 0.0f) {
        Platform::Transform& transform = GetTransform();
        float dt = FrameTime();
        if (retroPathfinding && activePath && activePath->IsValidNode(targetNode)) {
            Platform::Vector3 toTarget =
                activePath->nodes[static_cast<size_t>(targetNode)] - transform.Position();
            Platform::Vector3 unit = Platform::Math::Normalize(toTarget);
            float d = std::fabs(unit.y);
            float speed = (isRunning ? runSpeedScale : walkSpeedScale) * sortingMapScale *
                          ((1.0f - d) + d * VerticalReductionFactor());
            transform.SetPosition(Platform::Math::MoveTowards(
                transform.Position(), activePath->nodes[static_cast<size_t>(targetNode)], dt * speed));
        } else {
            Platform::Vector3 velocity = moveDirection * (moveSpeed * walkSpeedScale * sortingMapScale);
            if (isReversing) {
                velocity *= reverseSpeedFactor;
            }
            if (Is2D()) {
                velocity.z = 0.0f;
                float d =
                    std::fabs(Platform::Math::Dot(Platform::Math::Normalize(velocity), {0.0f, 1.0f, 0.0f}));
                velocity *= d * VerticalReductionFactor() + (1.0f - d);
            } else if (doWallReduction && !wallReductionOnlyParameter) {
                velocity *= wallReductionFactor;
            }
            if (WalkingBody() != nullptr) {
                // The body is moved in the fixed step, so that it meets what stands in its way.
                bodyVelocity = velocity;
                Turn(false);
                return;
            }
            Platform::Vector3 position = transform.Position() + velocity * dt;
            if (std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z)) {
                transform.SetPosition(position);
            }
        }
    }
    Turn(false);
}

// Bodies in 3D scenes.

Platform::Rigidbody* Char::Body3D() const {
    if (Is2D()) {
        return nullptr;
    }
    Platform::Rigidbody* body = GetComponent<Platform::Rigidbody>();
    return body != nullptr && body->IsActiveAndEnabled() ? body : nullptr;
}

bool Char::CanPhysicallyRotate() const {
    return !(animEngine && animEngine->isSpriteBased && !turn2DCharactersIn3DSpace) ||
           motionControl == MotionControl::Manual;
}

Platform::Rigidbody* Char::WalkingBody() const {
    return useRigidbodyForMovement ? Body3D() : nullptr;
}

namespace {

/// The nearest hit along the ray of a collider that is not the character's own.
std::optional<Platform::RaycastHit> NearestOther(const Char& self, Platform::Vector3 origin,
                                                 Platform::Vector3 direction, float distance,
                                                 Platform::LayerMask mask) {
    for (const Platform::RaycastHit& hit :
         Platform::Physics::RaycastAll(origin, direction, distance, mask, Platform::QueryTriggers::Ignore)) {
        Platform::Rigidbody* body = hit.collider->AttachedRigidbody();
        bool own =
            &hit.collider->Owner() == &self.Owner() || (body != nullptr && &body->Owner() == &self.Owner());
        if (!own) {
            return hit;
        }
    }
    return std::nullopt;
}

/// How far up the character's body reaches: its capsule's height, or nothing without one.
float BodyHeight(const Char& self) {
    auto* capsule = self.GetComponent<Platform::CapsuleCollider>();
    return capsule != nullptr ? capsule->height * std::fabs(self.GetTransform().LossyScale().y) : 0.0f;
}

} // namespace

bool Char::IsGrounded() const {
    if (Body3D() == nullptr) {
        return true;
    }
    // A ray from a little above the feet to a little below them.
    constexpr float Reach = 0.1f;
    Platform::Vector3 feet = GetTransform().Position();
    return NearestOther(*this, feet + Platform::Vector3(0.0f, Reach, 0.0f), {0.0f, -1.0f, 0.0f}, 2.0f * Reach,
                        groundCheckLayerMask)
        .has_value();
}

bool Char::Jump() {
    Platform::Rigidbody* body = Body3D();
    if (body == nullptr || isJumping || !std::isfinite(jumpSpeed) || jumpSpeed <= 0.0f || !IsGrounded()) {
        return false;
    }
    Platform::Vector3 velocity = body->Velocity();
    velocity.y = jumpSpeed;
    body->SetVelocity(velocity);
    isJumping = true;
    return true;
}

void Char::WallReductionUpdate() {
    wallReductionFactor = 1.0f;
    if (!doWallReduction || Is2D() || moveSpeed <= 0.0f || !(wallDistance > 0.0f) ||
        !std::isfinite(wallDistance)) {
        return;
    }
    int layer = Platform::Runtime::Current().LayerFromName(wallLayer);
    Platform::Vector3 ahead{moveDirection.x, 0.0f, moveDirection.z};
    if (layer < 0 || layer > 31 || Platform::Math::Magnitude(ahead) <= 0.0f) {
        return;
    }
    Platform::Vector3 chest =
        GetTransform().Position() + Platform::Vector3(0.0f, BodyHeight(*this) * 0.5f, 0.0f);
    if (auto hit = NearestOther(*this, chest, Platform::Math::Normalize(ahead), wallDistance, 1u << layer)) {
        wallReductionFactor = std::clamp(hit->distance / wallDistance, 0.0f, 1.0f);
    }
}

void Char::HeightUpdate() {
    float height = GetTransform().Position().y;
    heightChange = height - prevHeight;
    prevHeight = height;
}

void Char::PhysicsUpdate() {
    Platform::Rigidbody* body = Body3D();
    if (body == nullptr) {
        isJumping = false;
        return;
    }
    body->useGravity = !ignoreGravity;
    // Landed: back on the ground and no longer rising.
    if (isJumping && heightChange <= 0.0f && body->Velocity().y <= 0.0f && IsGrounded()) {
        isJumping = false;
    }
}

void Char::_FixedUpdate() {
    Platform::Rigidbody* body = WalkingBody();
    if (body == nullptr) {
        return;
    }
    if (CanPhysicallyRotate()) {
        body->MoveRotation(newRotation);
    }
    if (Platform::Math::Magnitude(bodyVelocity) > 0.0f) {
        float step = Platform::Runtime::Current().time.fixedDeltaTime;
        body->MovePosition(body->Position() + bodyVelocity * step);
    }
}

// Following a path.

void Char::MoveToPoint(Platform::Vector3 point, bool run, bool usePathfinding) {
    NavigationManager* navigation = KickStarter::navigationManager();
    if (usePathfinding && navigation && navigation->navigationEngine) {
        MoveAlongPoints(navigation->navigationEngine->GetPointsArray(GetTransform().Position(), point, this),
                        run, true);
        return;
    }
    MoveAlongPoints({point}, run, false);
}

void Char::MoveAlongPoints(const std::vector<Platform::Vector3>& pointData, bool run, bool allowUpdating) {
    if (pointData.empty()) {
        return;
    }
    if (!ownPath) {
        TovelDebug::LogError(Owner().name + " cannot pathfind without a Paths component", this);
        return;
    }
    ownPath->BuildNavPath(pointData);
    SetPath(ownPath.Get(), run ? PathSpeed::Run : PathSpeed::Walk);
    SettingsManager* settings = KickStarter::settingsManager();
    float frequency = settings ? settings->pathfindUpdateFrequency : 0.0f;
    pathfindUpdateTime = allowUpdating ? std::max(0.0f, frequency) : -1.0f;
}

void Char::SetPath(Paths* pathOb) {
    if (!pathOb) {
        return;
    }
    int first = (pathOb == ownPath.Get()) ? 1 : 0;
    if (pathOb->pathType == Tovel_PathType::ReverseOnly) {
        first = static_cast<int>(pathOb->nodes.size()) - 1;
    }
    if (pathOb->nodes.size() <= 1) {
        first = 0;
    }
    SetPath(pathOb, pathOb->pathSpeed, first, 0);
}

void Char::SetPath(Paths* pathOb, PathSpeed speed) {
    if (!pathOb) {
        return;
    }
    if (pathOb->nodes.size() == 1) {
        Platform::Vector3 offset = pathOb->nodes[0] - GetTransform().Position();
        if (Is2D()) {
            offset.z = 0.0f;
        }
        if (Platform::Math::Magnitude(offset) < 0.001f) {
            return;
        }
    }
    int first = (pathOb == ownPath.Get()) ? 1 : 0;
    if (pathOb->nodes.size() <= 1) {
        first = 0;
    }
    SetPath(pathOb, speed, first, 0);
}

void Char::SetPath(Paths* pathOb, int node, int previous) {
    if (pathOb) {
        SetPath(pathOb, pathOb->pathSpeed, node, previous);
    }
}

void Char::SetPath(Paths* pathOb, int node, int previous, bool affectY) {
    if (pathOb) {
        pathOb->affectY = affectY;
        SetPath(pathOb, pathOb->pathSpeed, node, previous);
    }
}

void Char::SetPath(Paths* pathOb, PathSpeed speed, int node, int previous) {
    // A path without nodes, or a node outside it, would be read past its end below.
    if (!pathOb || pathOb->nodes.empty() || !pathOb->IsValidNode(node)) {
        if (pathOb) {
            TovelDebug::LogWarning("Invalid node target - cannot update pathfinding on " + Owner().name,
                                   this);
        }
        return;
    }
    if (pathOb != activePath.Get()) {
        nodeActionList = {};
        pendingNodeCutscene = {};
        pendingNodeAsset = {};
        pausePath = false;
    }
    activePath = pathOb;
    targetNode = node;
    prevNode = previous;
    exactDestination = pathOb->pathType == Tovel_PathType::ReverseOnly ? pathOb->GetTransform().Position()
                                                                       : pathOb->nodes.back();
    SettingsManager* settings = KickStarter::settingsManager();
    bool canTurnFirst =
        turnBeforeWalking && pathOb == ownPath.Get() && targetNode < 2 && pathOb->nodes.size() > 1 &&
        (charState != CharState::Move || !settings || settings->pathfindUpdateFrequency <= 0.0f);
    if (canTurnFirst) {
        TurnBeforeWalking();
    }
    isRunning = speed == PathSpeed::Run;
    if (charState == CharState::Custom) {
        charState = CharState::Idle;
    }
    pathfindUpdateTime = 0.0f;
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnCharacterSetPath(this, pathOb);
    }
}

void Char::TurnBeforeWalking() {
    if (!activePath || activePath->nodes.size() < 2) {
        return;
    }
    if (retroPathfinding && (charState == CharState::Move || charState == CharState::Decelerate)) {
        charState = CharState::Idle;
    }
    Platform::Vector3 difference = activePath->nodes[1] - GetTransform().Position();
    Platform::Vector3 look = Is2D() ? Platform::Vector3(difference.x, 0.0f, difference.y) : difference;
    SetLookDirection(look, false);
    isTurningBeforeWalking = true;
    Turn(false);
}

bool Char::IsTurningBeforeWalking() const {
    return isTurningBeforeWalking && IsTurning(turningAngleThreshold);
}

float Char::ReachThreshold() const {
    if (retroPathfinding) {
        return 0.01f;
    }
    SettingsManager* settings = KickStarter::settingsManager();
    float threshold = settings ? settings->GetDestinationThreshold(0.1f) : 0.2f;
    if (isRunning && motionControl == MotionControl::Automatic) {
        float r = runSpeedScale / Divisor(walkSpeedScale);
        threshold *= r + ((1.0f - r) / 20.0f) * Platform::Math::Clamp(DecelerationRate(), 1.0f, 20.0f);
    }
    return threshold;
}

void Char::PathUpdate() {
    if (!activePath || activePath->nodes.empty()) {
        return;
    }
    if (pausePath) {
        double now = Platform::Runtime::Current().time.time;
        if (pendingNodeCutscene || pendingNodeAsset) {
            if (now >= nodeListStartTime) {
                StartNodeList(pendingNodeCutscene.Get(), pendingNodeAsset.Get());
            }
            return;
        }
        if (ActionList* list = nodeActionList.Get()) {
            // The walk goes on once the node's list has ended.
            if (!ActionListManager::IsListRunning(list)) {
                SetNextNodes(true);
            }
            return;
        }
        if (now > pausePathTime) {
            SetNextNodes(true);
        }
        return;
    }
    if (!activePath->IsValidNode(targetNode)) {
        TovelDebug::LogWarning("Invalid node target - cannot update pathfinding on " + Owner().name, this);
        EndPath();
        return;
    }
    if (pathfindUpdateTime > 0.0f) {
        pathfindUpdateTime -= FrameTime();
        if (pathfindUpdateTime <= 0.0f) {
            pathfindUpdateTime = 0.0f;
            if (activePath.Get() == ownPath.Get()) {
                MoveToPoint(activePath->nodes.back(), isRunning, true);
                if (!activePath) {
                    return;
                }
            }
        }
    }
    Platform::Vector3 target = activePath->nodes[static_cast<size_t>(targetNode)];
    Platform::Vector3 v = target - GetTransform().Position();
    if (Is2D()) {
        // The character moves only in x and y, so a node at another depth counts as reached over it.
        v.z = 0.0f;
        moveDirection = Platform::Math::Normalize(Platform::Vector3(v.x, v.y, 0.0f));
        lookDirection = Platform::Vector3(v.x, 0.0f, v.y);
        SetLookDirection(lookDirection, false);
    } else {
        moveDirection =
            Platform::Math::Normalize(activePath->affectY ? v : Platform::Vector3(v.x, 0.0f, v.z));
        SetLookDirection(v, false);
    }
    float distance = Is2D() || activePath->affectY
                         ? Platform::Math::Magnitude(v)
                         : Platform::Math::Magnitude(Platform::Vector3(v.x, 0.0f, v.z));
    bool nextIsLast = activePath->WillStopAtNextNode(targetNode);
    if (isRunning && distance > 0.0f && distance < runDistanceThreshold && nextIsLast) {
        isRunning = false;
    }
    if (distance >= ReachThreshold()) {
        lastDist = distance;
        return;
    }
    Paths* path = activePath.Get();
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnCharacterReachNode(this, path, targetNode);
    }
    // A listener may have changed or ended the path; the new one is followed from the next frame.
    if (activePath.Get() != path) {
        return;
    }
    if (targetNode < static_cast<int>(path->nodeCommands.size())) {
        NodeCommand& command = path->nodeCommands[static_cast<size_t>(targetNode)];
        command.SetParameter(path->commandSource, &Owner());
        if (activePath.Get() != path) {
            return;
        }
        if (command.pausesCharacter) {
            if (path->commandSource == ActionListSource::InScene && command.cutscene) {
                PausePath(path->nodePause, command.cutscene.Get());
                return;
            }
            if (path->commandSource == ActionListSource::AssetFile && command.actionListAsset) {
                PausePath(path->nodePause, command.actionListAsset.Get());
                return;
            }
        }
    }
    if (path->nodePause > 0.0f) {
        PausePath(path->nodePause);
    } else {
        SetNextNodes(false);
    }
}

void Char::SetNextNodes(bool justResumedPath) {
    nodeActionList = {};
    pendingNodeCutscene = {};
    pendingNodeAsset = {};
    pausePath = false;
    lastDist = std::numeric_limits<float>::infinity();
    if (!activePath) {
        return;
    }
    int oldTarget = targetNode;
    targetNode = activePath->GetNextNode(targetNode, prevNode, FollowsLockedPath(), lockedPathType);
    prevNode = oldTarget;
    if (targetNode == 0 && activePath->pathType == Tovel_PathType::Loop && activePath->teleportToStart) {
        Teleport(activePath->GetTransform().Position());
        if (activePath->nodes.size() > 1) {
            Platform::Vector3 d = activePath->nodes[1] - activePath->nodes[0];
            SetLookDirection(Is2D() ? Platform::Vector3(d.x, 0.0f, d.y) : d, true);
        }
        SetNextNodes(false);
        return;
    }
    if (targetNode == -1) {
        EndPath();
        return;
    }
    if (justResumedPath && turnBeforeWalking) {
        TurnBeforeWalking();
    }
}

void Char::PausePath(float pauseTime) {
    if (retroPathfinding) {
        moveSpeed = 0.0f;
        exactDestination = defaultExactDestination;
        if (charState == CharState::Move || charState == CharState::Decelerate) {
            charState = CharState::Idle;
        }
    } else {
        charState = CharState::Decelerate;
    }
    pausePath = true;
    pausePathTime = Platform::Runtime::Current().time.time + pauseTime;
}

void Char::PausePath(float pauseTime, Cutscene* list) {
    PausePath(pauseTime);
    pendingNodeCutscene = list;
    nodeListStartTime = Platform::Runtime::Current().time.time + std::max(0.0f, pauseTime);
    if (pauseTime <= 0.0f) {
        StartNodeList(list, nullptr);
    }
}

void Char::PausePath(float pauseTime, ActionListAsset* list) {
    PausePath(pauseTime);
    pendingNodeAsset = list;
    nodeListStartTime = Platform::Runtime::Current().time.time + std::max(0.0f, pauseTime);
    if (pauseTime <= 0.0f) {
        StartNodeList(nullptr, list);
    }
}

void Char::StartNodeList(Cutscene* cutscene, ActionListAsset* asset) {
    pendingNodeCutscene = {};
    pendingNodeAsset = {};
    if (cutscene) {
        cutscene->Interact();
        nodeActionList = cutscene;
    } else if (asset) {
        nodeActionList = asset->Interact(-1, 0);
    }
}

void Char::EndPath() {
    EndPath(nullptr, true);
}

void Char::EndPath(Paths* optionalPath, bool stopTurningToo) {
    if (optionalPath && activePath && optionalPath != activePath.Get()) {
        return;
    }
    if (stopTurningToo) {
        StopTurning();
    }
    if (activePath) {
        if (EventManager* events = KickStarter::eventManager()) {
            events->Call_OnCharacterEndPath(this, activePath.Get());
        }
        if (activePath.Get() != ownPath.Get()) {
            SetLastPath(activePath.Get(), targetNode, prevNode);
        } else if (ownPath) {
            ownPath->nodes.resize(std::min<size_t>(ownPath->nodes.size(), 1));
        }
    }
    activePath = {};
    pathfindUpdateTime = 0.0f;
    targetNode = 0;
    isTurningBeforeWalking = false;
    if (charState == CharState::Move) {
        StartDecelerating();
    }
}

void Char::Halt(bool haltTurning) {
    if (activePath && activePath.Get() != ownPath.Get()) {
        SetLastPath(activePath.Get(), targetNode, prevNode);
    }
    activePath = {};
    moveSpeed = 0.0f;
    speedTarget = 0.0f;
    speedProgress = 1.0f;
    targetNode = 0;
    isTurningBeforeWalking = false;
    if (haltTurning) {
        StopTurning();
    }
    exactDestination = defaultExactDestination;
    if (charState == CharState::Move || charState == CharState::Decelerate) {
        charState = CharState::Idle;
    }
}

void Char::SetLastPath(Paths* path, int node, int previous) {
    lastPathActivePath = path;
    lastPathTargetNode = node;
    lastPathPrevNode = previous;
}

void Char::ResumeLastPath() {
    if (lastPathActivePath) {
        SetPath(lastPathActivePath.Get(), lastPathTargetNode, lastPathPrevNode);
    }
}

Paths* Char::GetPath() const {
    return activePath.Get();
}

Paths* Char::GetLastPath() const {
    return lastPathActivePath.Get();
}

bool Char::IsPathfinding() const {
    return activePath && activePath.Get() == ownPath.Get();
}

bool Char::IsMovingAlongPath() const {
    return activePath && !pausePath;
}

Platform::Vector3 Char::GetTargetPosition(bool forceNext) const {
    (void)forceNext;
    if (activePath && activePath->IsValidNode(targetNode)) {
        return activePath->nodes[static_cast<size_t>(targetNode)];
    }
    return GetTransform().Position();
}

void Char::RecalculateActivePathfind() {
    if (IsPathfinding() && activePath && !activePath->nodes.empty()) {
        MoveToPoint(activePath->nodes.back(), isRunning, true);
    }
}

void Char::Teleport(Platform::Vector3 position, bool recalculateActivePathFind) {
    GetTransform().SetPosition(position);
    prevHeight = GetTransform().Position().y;
    if (recalculateActivePathFind && IsPathfinding() && activePath->nodes.size() > 1) {
        MoveToPoint(activePath->nodes.back(), isRunning, true);
    }
    Platform::CallMethod(Owner(), "OnTeleport");
}

// Turning.

void Char::SetLookDirection(Platform::Vector3 direction, bool isInstant) {
    Platform::Vector3 look{direction.x, 0.0f, direction.z};
    SettingsManager* settings = KickStarter::settingsManager();
    if (Is2D() && settings && settings->rotationsAffectedByVerticalReduction &&
        settings->movementMethod == MovementMethod::PointAndClick &&
        !Platform::Math::Equal(Platform::Math::Normalize(look), TransformForward())) {
        look.z /= Divisor(VerticalReductionFactor());
    }
    bool changed =
        !Platform::Math::Equal(Platform::Math::Normalize(look), Platform::Math::Normalize(lookDirection));
    lookDirection = look;
    if (isInstant) {
        Turn(true);
    }
    if (changed) {
        if (EventManager* events = KickStarter::eventManager()) {
            events->Call_OnSetLookDirection(this, lookDirection, isInstant);
        }
    }
}

void Char::SetMoveDirection(Platform::Vector3 direction) {
    moveDirection = Platform::Math::Normalize(direction);
}

void Char::SetMoveDirectionAsForward() {
    moveDirection = TransformForward();
}

Platform::Vector3 Char::TransformForward() const {
    return {std::sin(currentAngle), 0.0f, std::cos(currentAngle)};
}

void Char::StopTurning() {
    lookDirection = TransformForward();
    turnFloat = 0.0f;
}

void Char::SetRotation(float angle) {
    currentAngle = angle * Platform::Math::Deg2Rad;
    lookDirection = TransformForward();
    Turn(true);
}

void Char::Turn(bool isInstant) {
    if (Platform::Math::Magnitude(lookDirection) <= 0.0f) {
        return;
    }
    float target = std::atan2(lookDirection.x, lookDirection.z);
    if (isInstant || turnSpeed < 0.0f || (retroPathfinding && activePath && !isTurningBeforeWalking)) {
        turnFloat = 0.0f;
        if (motionControl != MotionControl::Manual) {
            currentAngle = target;
        }
        if (SpriteChild()) {
            PrepareSpriteChild(true);
        }
        Platform::CallMethod(Owner(), "OnSnapRotate");
    } else {
        float difference = target - currentAngle;
        if (difference > Platform::Math::Pi) {
            difference -= 2.0f * Platform::Math::Pi;
        } else if (difference < -Platform::Math::Pi) {
            difference += 2.0f * Platform::Math::Pi;
        }
        float wantedTurn = Platform::Math::Clamp(difference / 2.0f, -1.0f, 1.0f) * turnSpeed;
        turnFloat += (wantedTurn - turnFloat) * std::min(1.0f, FrameTime() * turnSpeed);
        currentAngle += difference * std::min(1.0f, FrameTime() * turnSpeed);
    }
    if (currentAngle > Platform::Math::Pi) {
        currentAngle -= 2.0f * Platform::Math::Pi;
    } else if (currentAngle < -Platform::Math::Pi) {
        currentAngle += 2.0f * Platform::Math::Pi;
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
    float difference = std::fabs(std::remainder(target - currentAngle, 2.0f * Platform::Math::Pi));
    return difference * Platform::Math::Rad2Deg >= threshold;
}

// Sprite angle, direction and flipping.

void Char::PrepareSpriteChild(bool isInstant) {
    (void)isInstant;
    Platform::Vector3 forwardAxis{0.0f, 0.0f, 1.0f};
    Platform::Vector3 rightAxis{1.0f, 0.0f, 0.0f};
    if (!Is2D() && !SceneSettings::IsTopDown()) {
        if (Platform::Transform* camera = KickStarter::CameraMainTransform()) {
            forwardAxis =
                Platform::Math::Normalize(Platform::Math::ProjectOnPlane(camera->Forward(), {0, 1, 0}));
            rightAxis = Platform::Math::Normalize(Platform::Math::ProjectOnPlane(camera->Right(), {0, 1, 0}));
        }
    }
    Platform::Vector3 forward = TransformForward();
    float f = Platform::Math::Dot(forward, forwardAxis);
    float r = Platform::Math::Dot(forward, rightAxis);
    // atan2 stays right when f is exactly 0, where r / f would face the sprite the opposite way.
    spriteAngle = std::atan2(r, f) * Platform::Math::Rad2Deg + 180.0f;
    if (spriteAngle >= 360.0f - 1e-4f) {
        spriteAngle = 0.0f;
    }
    if (charState == CharState::Custom && !flipCustomAnims) {
        flipFrames = false;
        return;
    }
    if (!lockDirection) {
        spriteDirection = spriteDirectionData.GetDirectionalSuffix(spriteAngle);
        ApplyFrameFlipping();
    }
    if (angleSnapping != AngleSnapping::None) {
        spriteAngle = FlattenSpriteAngle();
    }
}

void Char::ApplyFrameFlipping() {
    if (!spriteDirectionData.HasDirections()) {
        return;
    }
    flipFrames = false;
    auto replace = [this](char from, char to) {
        size_t at = spriteDirection.find(from);
        if (at != std::string::npos) {
            spriteDirection[at] = to;
            flipFrames = true;
        }
    };
    if (frameFlipping == Tovel_2DFrameFlipping::LeftMirrorsRight) {
        replace('L', 'R');
    } else if (frameFlipping == Tovel_2DFrameFlipping::RightMirrorsLeft) {
        replace('R', 'L');
    }
}

void Char::UpdateSpriteChild() {
    Platform::SceneObject* child = SpriteChild();
    if (!child) {
        return;
    }
    Platform::Transform& transform = child->GetTransform();
    if (animEngine && animEngine->isSpriteBased) {
        // The picture always faces the camera; only the root may turn.
        transform.SetRotation(Platform::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    }
    Platform::Vector3 scale = transform.LocalScale();
    scale.x = flipFrames ? -std::fabs(scale.x) : std::fabs(scale.x);
    transform.SetLocalScale(scale);
}

float Char::FlattenSpriteAngle() const {
    float step = angleSnapping == AngleSnapping::NinetyDegrees      ? 90.0f
                 : angleSnapping == AngleSnapping::FortyFiveDegrees ? 45.0f
                                                                    : 0.0f;
    if (step <= 0.0f) {
        return spriteAngle;
    }
    float snapped = Platform::Math::Round(spriteAngle / step) * step;
    return snapped >= 360.0f ? 0.0f : snapped;
}

std::string Char::GetSpriteDirectionSuffix(bool ignoreFrameFlipping) const {
    if (ignoreFrameFlipping && flipFrames) {
        std::string direction = spriteDirection;
        for (char& letter : direction) {
            if (letter == 'L') {
                letter = 'R';
            } else if (letter == 'R') {
                letter = 'L';
            }
        }
        return direction;
    }
    return spriteDirection;
}

std::string Char::GetSpriteDirection(bool ignoreFrameFlipping) const {
    return "_" + GetSpriteDirectionSuffix(ignoreFrameFlipping);
}

int Char::GetSpriteDirectionInt(bool ignoreFrameFlipping) const {
    static const char* const names[] = {"D", "L", "R", "U", "DL", "DR", "UL", "UR"};
    std::string suffix = GetSpriteDirectionSuffix(ignoreFrameFlipping);
    for (int i = 0; i < 8; i++) {
        if (suffix == names[i]) {
            return i;
        }
    }
    return 0;
}

void Char::SetSpriteDirection(CharDirection direction) {
    static const char* const suffixes[] = {"U", "D", "L", "R", "UL", "DL", "UR", "DR"};
    lockDirection = true;
    spriteDirection = suffixes[static_cast<int>(direction)];
    ApplyFrameFlipping();
}

std::string Char::GetSpriteDirectionToSave() const {
    return GetSpriteDirectionSuffix(true);
}

SpriteDirectionData& Char::GetSpriteDirectionData() {
    if (!spriteDirectionData.IsUpgraded()) {
        spriteDirectionData = SpriteDirectionData(doDirections, doDiagonals);
    }
    return spriteDirectionData;
}

// Animation.

void Char::ResetAnimationEngine() {
    std::string className = animationEngine == AnimationEngine::Custom
                                ? (customAnimationClass.empty() ? "AnimEngine" : customAnimationClass)
                                : "AnimEngine_" + Platform::EnumName(animationEngine);
    std::unique_ptr<Platform::Object> created = Platform::TypeRegistry::Global().Create(className);
    AnimEngine* engine = Platform::Cast<AnimEngine>(created.get());
    if (!engine) {
        animEngine.reset();
        return;
    }
    created.release();
    animEngine.reset(engine);
    animEngine->Declare(this);
}

void Char::SetAnimEngine(std::unique_ptr<AnimEngine> engine) {
    animEngine = std::move(engine);
    if (animEngine) {
        animEngine->Declare(this);
    }
}

AnimEngine* Char::GetAnimEngine() {
    return animEngine.get();
}

void Char::AnimUpdate() {
    if (!animEngine) {
        return;
    }
    if (IsMovingHead() || animEngine->updateHeadAlways) {
        AnimateHeadTurn();
    }
    if (animEngine->IKEnabled()) {
        leftHandIKController.Update(FrameTime());
        rightHandIKController.Update(FrameTime());
    }
    if (isTalking()) {
        ProcessLipSync();
    }
    if (isJumping) {
        // In the air, the jump's clip plays whatever the walk would.
        StopStandardSound();
        animEngine->PlayJump();
        return;
    }
    if (charState != CharState::Move) {
        StopStandardSound();
    }
    if (activeCharacterAnimation2DShot) {
        // A timeline plays this character's animation while it moves it.
        animEngine->PlayVertical();
        return;
    }
    switch (charState) {
    case CharState::Idle:
    case CharState::Decelerate:
        if (IsTurning(turningAngleThreshold)) {
            if (turnFloat < 0.0f) {
                animEngine->PlayTurnLeft();
            } else {
                animEngine->PlayTurnRight();
            }
        } else if (isTalking() && (talkingAnimation == TalkingAnimation::Standard ||
                                   animationEngine == AnimationEngine::Custom)) {
            animEngine->PlayTalk();
        } else {
            animEngine->PlayIdle();
        }
        break;
    case CharState::Move:
        if (isRunning) {
            animEngine->PlayRun();
        } else {
            animEngine->PlayWalk();
        }
        PlayStandardSound();
        break;
    case CharState::Custom:
        animEngine->CustomUpdate();
        break;
    }
    animEngine->PlayVertical();
}

// Identity and speech.

std::string Char::GetName(int languageNumber) const {
    std::string name = speechLabel.empty() ? Owner().name : speechLabel;
    RuntimeLanguages* languages = KickStarter::runtimeLanguages();
    if (languageNumber > 0 && displayLineID >= 0 && languages) {
        return languages->GetTranslation(name, displayLineID, languageNumber);
    }
    return name;
}

void Char::SetName(const std::string& newName, int newLineID) {
    speechLabel = newName;
    displayLineID = newLineID;
}

Platform::Vector3 Char::GetSpeechWorldPosition() const {
    if (speechMenuPlacement) {
        return speechMenuPlacement->GetTransform().Position();
    }
    Platform::Vector3 position = GetTransform().Position();
    // A body's capsule gives its height; a sprite character's picture gives its top.
    if (const auto* capsule = GetComponent<Platform::CapsuleCollider>()) {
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
        if (bounds.width > 0.0f || bounds.height > 0.0f) {
            position.y = bounds.yMax();
        }
    }
    return position;
}

bool Char::isTalking() const {
    return activeSpeech && activeSpeech->isAlive && activeSpeech->IsAnimating();
}

bool Char::IsMovingToHotspotOrLocked() const {
    return false;
}

void Char::PlayStandardSound() {
    Sound* sound = soundChild.Get();
    Platform::AudioClipAsset* clip = (isRunning ? runSound : walkSound).Get();
    if (!sound || !clip || sound->IsPlaying(clip)) {
        return;
    }
    sound->Play(clip, true, 0);
}

void Char::StopStandardSound() {
    Sound* sound = soundChild.Get();
    if (sound && (sound->IsPlaying(walkSound.Get()) || sound->IsPlaying(runSound.Get()))) {
        sound->Stop();
    }
}

void Char::OnEnterTimeline(Platform::PlayableDirector* director, int trackIndex) {
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnCharacterTimeline(this, director, trackIndex, true);
    }
}

void Char::OnExitTimeline(Platform::PlayableDirector* director, int trackIndex) {
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnCharacterTimeline(this, director, trackIndex, false);
    }
}

} // namespace Tovel
