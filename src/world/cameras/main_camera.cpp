/*
 * Makes one rendering camera show whichever scene camera is attached. `SetGameCamera` picks that
 * camera and either cuts to it or starts a timed blend; `_LateUpdate` then takes a snapshot of it,
 * or mixes two, and `ApplyCameraData` writes the result to the transform and the engine camera. A
 * shake is added on top afterwards, and a timeline can apply its own shots in place of the
 * attached camera. Split screen and box overlay bring in a second camera with its own part of the
 * screen. Scene cameras have to move before `_LateUpdate` runs, or the copied pose is a frame old.
 */
#include "world/cameras/main_camera.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/scene_changer.h"
#include "core/state_handler.h"
#include "core/tovel_debug.h"
#include "core/tovel_screen.h"
#include "core/vund_game.h"
#include "interface/input/player_input.h"
#include "interface/player_menus.h"
#include "platform/audio/audio_listener.h"
#include "platform/gui/gui.h"
#include "platform/render/camera.h"
#include "platform/render/render_assets.h"
#include "platform/render/render_service.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "world/cameras/camera.h"
#include "world/cameras/first_person_camera.h"
#include "world/cameras/game_camera_25d.h"
#include "world/characters/player.h"

namespace Tovel {

using Platform::Vector2;
using Platform::Vector3;
namespace Math = Platform::Math;

namespace {

float GameTime() {
    return static_cast<float>(Platform::Runtime::Current().time.time);
}

bool IsPaused() {
    StateHandler* handler = KickStarter::stateHandler();
    return handler && handler->gameState() == GameState::Paused;
}

} // namespace

void MainCamera::Describe(Platform::Type<MainCamera>& type) {
    FIELDS(type, shakeOnlyVerticle, renderFading, drawDepth, forwardDirection, fadeTexture);
    METHODS(type, SnapToAttached, ResetMoving, StopShaking, RemoveSplitScreen, StopCrossfade, Enable,
            Disable);
}
DEFINE_TYPE(MainCamera)

MainCamera::MainCamera() = default;
// Here, where the captured pictures' type is whole.
MainCamera::~MainCamera() = default;

void MainCamera::OnInitGameEngine(bool) {
    // A wrong tag only brings a warning; the setup below goes on regardless.
    if (!Owner().CompareTag("MainCamera")) {
        TovelDebug::LogWarning("The Tovel MainCamera does not have the 'MainCamera' tag.  It may not be "
                               "recognised as the same MainCamera by custom scripts",
                               this);
    }
    RecalculateRects();
    actualFadeTexture = GetFadeTexture();
    SettingsManager* settings = KickStarter::settingsManager();
    SceneChanger* changer = KickStarter::sceneChanger();
    if (changer && !(settings && settings->useLoadingScreen)) {
        // The new scene opens under the old scene's last picture, which this camera now keeps.
        if (std::unique_ptr<Platform::TextureAsset> picture = changer->GetAndResetTransitionTexture()) {
            // `SetFadeTexture` gets a bare pointer, so `overlayTexture` has to own the picture for
            // as long as it is the fade texture. With a loading screen in use the picture is not
            // fetched at all.
            overlayTexture = std::move(picture);
            SetFadeTexture(overlayTexture.get());
        }
    }
}

// Paired with `OnDisable`: a handler subscribed here needs its counterpart there, or it would
// still be called on a disabled camera.
void MainCamera::OnEnable() {
    EventManager::OnAfterChangeScene->Subscribe(this, &MainCamera::OnAfterChangeScene);
    EventManager::OnEnterGameState->Subscribe(this, &MainCamera::OnEnterGameState);
}

void MainCamera::OnDisable() {
    EventManager::OnAfterChangeScene->Unsubscribe(this, &MainCamera::OnAfterChangeScene);
    EventManager::OnEnterGameState->Unsubscribe(this, &MainCamera::OnEnterGameState);
}

void MainCamera::OnFirstFrame() {
    RecalculateRects();
}

// The search runs once and its result is kept, even when it found nothing, so the error is logged
// a single time and callers must cope with null. Inactive children count too, so a camera that is
// switched off at the start is still found.
Platform::Camera* MainCamera::Camera() {
    if (!ownCamera && !cameraSearched) {
        cameraSearched = true;
        ownCamera = Owner().GetComponentInChildren<Platform::Camera>(Platform::IncludeInactive::Yes);
        if (!ownCamera) {
            TovelDebug::LogError("The MainCamera script requires a Camera component.", this);
        }
    }
    return ownCamera.Get();
}

// The order matters: screen rects first, then the camera state, then the shake, which reads
// `stateAppliedThisFrame` to know whether last frame's offset is still on the transform.
void MainCamera::_LateUpdate() {
    SettingsManager* settings = KickStarter::settingsManager();
    if (settings && settings->IsInLoadingScene()) {
        return;
    }
    if (overlayFrames > 0) {
        --overlayFrames;
    }
    Platform::Rect safe = TovelScreen::safeArea();
    float aspectRatio = settings ? settings->AspectRatio() : -1.0f;
    if (!(safe == lastSafeRect) || lastAspectRatio != aspectRatio) {
        // While the remembered area has no width there is nothing to compare with, so the values
        // are only stored. After that, a changed safe area or aspect ratio goes to the menus'
        // recalculation, or straight to this camera's rects when there are no menus.
        if (lastSafeRect.width > 0.0f) {
            if (PlayerMenus* menus = KickStarter::playerMenus()) {
                menus->RecalculateAll();
            } else {
                RecalculateRects();
                SetCameraRect();
            }
        }
        lastSafeRect = safe;
        lastAspectRatio = aspectRatio;
    }
    UpdateCameraFade();

    stateAppliedThisFrame = false;
    if (auto* fixed = Platform::Cast<GameCamera25D>(attached.Get())) {
        // A fixed camera over a painted background is copied as it stands; it never blends.
        Platform::Transform& from = fixed->CameraTransform();
        GetTransform().SetPositionAndRotation(from.Position(), from.Rotation());
        perspectiveOffset = fixed->GetPerspectiveOffset();
        // Taken from this camera after it has moved, so a later switch has this pose as its
        // starting state.
        currentFrameCameraData = std::make_shared<GameCameraData>(*this);
        stateAppliedThisFrame = true;
    } else if (_Camera* camera = attached.Get()) {
        if (mainCameraMode == MainCameraMode::NormalTransition) {
            UpdateTransition();
        } else {
            // The frame's snapshot is rewritten in place while nothing else holds it.
            if (ownFrameData && ownFrameData.use_count() == 2 && currentFrameCameraData == ownFrameData) {
                *ownFrameData = GameCameraData(*camera);
            } else {
                // A use count of 2 means just `ownFrameData` and `currentFrameCameraData`. After a
                // switch `oldCameraData` can hold the snapshot as well, and rewriting it then
                // would move the starting point of a running blend, so a new one is made.
                ownFrameData = std::make_shared<GameCameraData>(*camera);
                currentFrameCameraData = ownFrameData;
            }
        }
        // Under a timeline the snapshot is still kept up to date but not applied.
        // `SetTimelineOverride` blends from it when it has only a second shot, and the attached
        // camera's view returns as soon as the override ends.
        if (!timelineOverride && currentFrameCameraData) {
            ApplyCameraData(*currentFrameCameraData);
            stateAppliedThisFrame = true;
        }
    }
    // A pause holds the shake where it is; following the attached camera, above, goes on.
    if (IsPaused()) {
        return;
    }
    if (shakeIntensity > 0.0f) {
        UpdateShake();
    } else if (shakeIntensity < 0.0f) {
        // `Shake` stores its intensity as given, so a negative one ends here, with the event that
        // reports the stop. Zero needs no work.
        StopShaking();
    }
}

// Writes a snapshot to the transform and, when there is one, the engine camera. The projection
// matrix is reset here only for 2D states; a matrix left by a 2D camera is otherwise cleared by
// `SetGameCamera` at the switch. Clip planes are not part of this and are also set at the switch.
void MainCamera::ApplyCameraData(const GameCameraData& data) {
    Platform::Camera* own = Camera();
    if (data.is2D()) {
        perspectiveOffset = data.perspectiveOffset();
        if (own) {
            own->ResetProjectionMatrix();
        }
    }
    GetTransform().SetPositionAndRotation(data.position(), data.rotation());
    focalDistance = data.focalDistance();
    if (!own) {
        return;
    }
    own->orthographic = data.isOrthographic();
    own->usePhysicalProperties = data.usePhysicalProperties();
    own->sensorSize = data.sensorSize();
    own->lensShift = data.lensShift();
    own->SetFieldOfView(data.fieldOfView());
    own->orthographicSize = data.orthographicSize();
    if (data.is2D() && !data.isOrthographic()) {
        // Done last, since the matrix is worked out from the camera itself and its lens settings
        // have to be in place by then.
        own->SetProjectionMatrix(VundGame::SetVanishingPoint(*own, perspectiveOffset, false));
    }
}

// Moves the blend on by one frame and leaves the mix in `currentFrameCameraData` for `_LateUpdate`
// to apply. It relies on `attached` being set, which its caller has checked.
void MainCamera::UpdateTransition() {
    if (transitionTimer <= 0.0f) {
        return;
    }
    transitionTimer -= Platform::Runtime::Current().time.deltaTime;
    if (transitionTimer <= 0.0f) {
        // This frame keeps the previous blend; the next follows the camera exactly.
        ResetMoving();
        return;
    }
    if (retainPreviousSpeed && previousAttachedCamera) {
        // Taking the old camera's state afresh lets it keep moving during the blend; otherwise the
        // blend starts from the pose frozen at the switch.
        oldCameraData = std::make_shared<GameCameraData>(*previousAttachedCamera);
    }
    // The timer counts down, so the share done is one minus what is left: 0.5 s left of a 2 s
    // blend gives 1 - 0.25 = 0.75, which the move method then shapes.
    float weight = VundGame::Interpolate(1.0f - transitionTimer / transitionDuration, moveMethod,
                                         timeCurve ? &*timeCurve : nullptr);
    // The new camera is sampled every frame as well, so the blend ends on where it is now and not
    // on where it was at the switch.
    auto fresh = std::make_shared<const GameCameraData>(*attached);
    currentFrameCameraData =
        GameCameraData::CreateMix(oldCameraData, fresh, weight, moveMethod == MoveMethod::Curved);
}

// Attaches a camera, with a cut at a transition time of 0 or less and a blend otherwise. A null
// camera leaves everything as it was. The steps up to the change of `attached` read the outgoing
// camera and the old mode, so they have to stay ahead of it.
void MainCamera::SetGameCamera(_Camera* newCamera, float transitionTime, MoveMethod method,
                               const Platform::AnimationCurve* curve, bool keepPreviousSpeed,
                               bool snapCamera) {
    if (!newCamera) {
        return;
    }
    // Sent before `attached` changes, so the event can name both the outgoing and the incoming
    // camera.
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnSwitchCamera(attached.Get(), newCamera, transitionTime);
    }
    if (Platform::Cast<GameCamera25D>(attached.Get()) && !Platform::Cast<GameCamera25D>(newCamera)) {
        // A painted background cannot be blended out of: leaving it always cuts.
        RemoveBackground();
        transitionTime = 0.0f;
    }
    previousAttachedCamera = attached.Get();
    // During a running blend this is the current mix, so a second switch carries on from the pose
    // on screen without a jump.
    oldCameraData = currentFrameCameraData ? currentFrameCameraData : std::make_shared<GameCameraData>(*this);
    // Only from a settled camera. In the middle of a blend the starting state is a mix, and
    // sampling the previous camera afresh would throw that mix away.
    retainPreviousSpeed = keepPreviousSpeed && mainCameraMode == MainCameraMode::NormalSnap;
    Platform::Camera* own = Camera();
    if (own) {
        own->ResetProjectionMatrix();
    }
    // Stays null for a cut, and for a switch to the camera already attached, as neither has
    // another camera to come from.
    transitionFromCamera = (transitionTime > 0.0f && newCamera != attached.Get()) ? attached.Get() : nullptr;
    attached = newCamera;
    if (StateHandler* handler = KickStarter::stateHandler()) {
        // Only gameplay cameras go into the history. Outside gameplay the decision waits a frame,
        // by when the state may have changed.
        if (handler->IsInGameplay()) {
            UpdateLastGameplayCamera();
        } else {
            StartRoutine(RecordGameplayCameraNextFrame());
        }
    }
    // Clip planes are taken over at once, even when the view itself is going to blend.
    if (Platform::Camera* engineCamera = newCamera->Camera(); engineCamera && own) {
        own->farClipPlane = engineCamera->farClipPlane;
        own->nearClipPlane = engineCamera->nearClipPlane;
    }
    if (auto* fixed = Platform::Cast<GameCamera25D>(newCamera)) {
        fixed->SetActiveBackground();
    }
    Platform::RenderService* renderer = Platform::RenderService::Find();
    bool projectSorts = renderer && renderer->transparencySortMode != Platform::TransparencySortMode::Default;
    if (own && !projectSorts) {
        // Where the project sets no sort mode of its own, the camera's kind decides.
        own->transparencySortMode = newCamera->TransparencySortMode() == CameraSortMode::Orthographic
                                        ? Platform::TransparencySortMode::Orthographic
                                        : Platform::TransparencySortMode::Perspective;
    }
    if (transitionTime <= 0.0f) {
        if (snapCamera) {
            // Has to come before `SnapToAttached`, which copies the pose the camera has at that
            // moment.
            newCamera->MoveCameraInstant();
        }
        SnapToAttached();
        return;
    }
    mainCameraMode = MainCameraMode::NormalTransition;
    moveMethod = method;
    StopCrossfade();
    transitionDuration = transitionTime;
    transitionTimer = transitionTime;
    timeCurve.reset();
    // A custom curve without a curve leaves `timeCurve` empty, and `UpdateTransition` then passes
    // null on.
    if (method == MoveMethod::CustomCurve && curve) {
        timeCurve = *curve;
    }
}

// Runs the normal state handling one frame after a switch made outside gameplay, so a camera set
// just before gameplay begins still gets into the history.
Platform::Task<> MainCamera::RecordGameplayCameraNextFrame() {
    co_await Platform::NextFrame();
    if (StateHandler* handler = KickStarter::stateHandler()) {
        OnEnterGameState(handler->gameState());
    }
}

// Ends any blend and copies the attached camera straight away, without waiting for `_LateUpdate`.
// Without an attached camera, or one with an engine camera, it does nothing.
void MainCamera::SnapToAttached() {
    _Camera* camera = attached.Get();
    if (!camera || !camera->Camera()) {
        return;
    }
    transitionFromCamera = nullptr;
    ResetMoving();
    _Camera* previous = previousAttachedCamera.Get();
    bool rotationChanged = previous && Math::Angle(previous->CameraTransform().Rotation(),
                                                   camera->CameraTransform().Rotation()) > 0.01f;
    currentFrameCameraData = std::make_shared<GameCameraData>(*camera);
    ApplyCameraData(*currentFrameCameraData);
    // The input is told only when the view really turned, by more than 0.01 between the previous
    // and the new camera; a cut that just moves the view leaves it alone.
    if (rotationChanged) {
        if (PlayerInput* input = KickStarter::playerInput()) {
            input->BeginCameraLockSnap();
        }
    }
}

void MainCamera::ResetMoving() {
    mainCameraMode = MainCameraMode::NormalSnap;
    transitionDuration = 0.0f;
    transitionTimer = 0.0f;
}

// The mode is checked because `ResetMoving` does not clear `transitionFromCamera`, which can
// outlive the blend.
_Camera* MainCamera::GetTransitionFromCamera() const {
    return mainCameraMode == MainCameraMode::NormalTransition ? transitionFromCamera.Get() : nullptr;
}

void MainCamera::UpdateLastGameplayCamera() {
    _Camera* camera = attached.Get();
    if (!camera) {
        return;
    }
    // Recording the same camera twice must not push the older one out. After A, B, B the history
    // is B with A behind it; without this check it would be B and B.
    if (lastNavCamera.Get() != camera) {
        lastNavCamera2 = lastNavCamera.Get();
    }
    lastNavCamera = camera;
}

// Gives the latest gameplay camera other than the attached one, where the history has one. With B
// recorded after A, it returns A while B is attached, and B while some other camera is. With a
// single camera recorded, that one is returned even if it is attached.
_Camera* MainCamera::GetLastGameplayCamera() {
    if (!lastNavCamera) {
        TovelDebug::LogWarning("Could not get the last gameplay camera - was it previously set?", this);
        return nullptr;
    }
    if (lastNavCamera2 && attached.Get() == lastNavCamera.Get()) {
        return lastNavCamera2.Get();
    }
    return lastNavCamera.Get();
}

// Adds the attached camera to the history before a first-person switch can replace it.
// Conversations count as gameplay only when the settings allow it.
void MainCamera::OnEnterGameState(GameState state) {
    SettingsManager* settings = KickStarter::settingsManager();
    bool conversationGameplay = settings && settings->allowGameplayDuringConversations;
    if (state == GameState::Normal || (state == GameState::DialogOptions && conversationGameplay)) {
        UpdateLastGameplayCamera();
    }
    if (settings && settings->movementMethod == MovementMethod::FirstPerson) {
        if (state == GameState::Normal ||
            (state == GameState::DialogOptions && settings->useFPCamDuringConversations)) {
            SetFirstPerson();
        }
    }
}

void MainCamera::SetFirstPerson() {
    Player* player = KickStarter::player();
    if (!player) {
        TovelDebug::LogWarning("Cannot set first-person camera because no Player can be found!", this);
        return;
    }
    FirstPersonCamera* firstPerson = player->Owner().GetComponentInChildren<FirstPersonCamera>();
    if (!firstPerson) {
        return;
    }
    SetGameCamera(firstPerson, 0.0f, MoveMethod::Linear, nullptr, false, true);
    // Recorded here directly, because outside gameplay `SetGameCamera` puts its own recording off
    // to the next frame.
    UpdateLastGameplayCamera();
}

// Starts a shake, replacing any running one. An empty curve counts as none, and the intensity then
// falls evenly to 0 over the duration. The offsets are cleared so that an axis the new effect
// leaves out keeps nothing from the last shake.
void MainCamera::Shake(float intensity, float duration, CameraShakeEffect effect,
                       const Platform::AnimationCurve* curve) {
    shakeCurve.reset();
    if (curve && curve->Length() > 0) {
        shakeCurve = *curve;
    }
    shakePosition = Vector3(0.0f);
    shakeRotation = Vector3(0.0f);
    shakeEffect = effect;
    shakeDuration = duration;
    shakeStartTime = GameTime();
    shakeIntensity = intensity;
    shakeStartIntensity = intensity;
    EventManager::OnShakeCamera->Raise(intensity, duration);
}

void MainCamera::StopShaking() {
    shakeIntensity = 0.0f;
    shakePosition = Vector3(0.0f);
    shakeRotation = Vector3(0.0f);
    EventManager::OnShakeCamera->Raise(0.0f, 0.0f);
}

void MainCamera::UpdateShake() {
    Platform::Transform& transform = GetTransform();
    // Has to happen before new offsets are drawn, while these fields still hold what was added
    // last time. Otherwise the offsets would pile up and the camera would drift.
    if (!stateAppliedThisFrame) {
        // Nothing re-applied a camera state this frame, so last frame's offset is still on the transform.
        transform.SetPosition(transform.Position() - shakePosition);
        transform.SetLocalEulerAngles(transform.LocalEulerAngles() - shakeRotation);
    }
    float intensity = shakeIntensity;
    if (shakeEffect != CameraShakeEffect::Rotate) {
        Vector3 point;
        // Draws points from a cube until one falls inside the unit sphere, so that no direction is
        // favoured. The position offset is then at most half the intensity long.
        do {
            point = Vector3(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f));
        } while (Math::Dot(point, point) > 1.0f);
        shakePosition = point * intensity * 0.5f;
    }
    if (shakeEffect != CameraShakeEffect::Translate) {
        // Each axis turns by at most a fifth of the intensity: an intensity of 5 gives -1 to 1.
        shakeRotation = Vector3(random.Range(-intensity, intensity), random.Range(-intensity, intensity),
                                random.Range(-intensity, intensity)) *
                        0.2f;
    }
    // A shake of no length is over at once.
    float progress = shakeDuration > 0.0f ? (GameTime() - shakeStartTime) / shakeDuration : 1.0f;
    if (progress < 1.0f) {
        float next = shakeCurve ? shakeStartIntensity * shakeCurve->Evaluate(progress)
                                : Math::Lerp(shakeStartIntensity, 0.0f, progress);
        // The floor keeps the shake running through a point where the curve touches 0, since
        // `_LateUpdate` comes here only while the intensity is above 0. Without a curve, an
        // intensity of 2 is down to 1.5 after a quarter of the duration.
        shakeIntensity = std::max(next, 0.001f);
    } else {
        shakeIntensity = 0.0f;
    }
    // Limits the position only; the rotation still shakes on all three axes.
    if (shakeOnlyVerticle) {
        shakePosition.x = 0.0f;
        shakePosition.z = 0.0f;
    }
    transform.SetPosition(transform.Position() + shakePosition);
    transform.SetLocalEulerAngles(transform.LocalEulerAngles() + shakeRotation);
}

void MainCamera::SetSplitScreen(_Camera* camera1, _Camera* camera2, CameraSplitOrientation orientation,
                                bool isTopLeft, float amountMain, float amountOther) {
    if (!camera1 || !camera2) {
        // Without both views there is nothing to split; the screen stays whole.
        return;
    }
    splitCamera = camera2;
    splitOrientation = orientation;
    isTopLeftSplit = isTopLeft;
    isSplitScreen = true;
    // The split fields are set before the switch and the sizes after it, so `StartSplitScreen`
    // works out the rects with `camera1` already attached.
    SetGameCamera(camera1);
    StartSplitScreen(amountMain, amountOther);
}

void MainCamera::StartSplitScreen(float amountMain, float amountOther) {
    splitAmountMain = amountMain;
    splitAmountOther = amountOther;
    if (_Camera* other = splitCamera.Get()) {
        other->SetSplitScreen();
    }
    SetCameraRect();
    CalculateMidBorderRect();
}

// Works out the strip left between the two views, which stays empty when the views fill the screen
// or a border width is set. It is measured from the top or left: with the main view on top at 0.6,
// the other at 0.3 and a safe height of 1000, the strip starts at 600 and is 100 tall.
void MainCamera::CalculateMidBorderRect() {
    midBorderRect = {};
    if (borderWidth > 0.0f || splitAmountMain + splitAmountOther >= 1.0f) {
        return;
    }
    Vector2 safe = TovelScreen::safeArea().size();
    float top = isTopLeftSplit ? splitAmountMain : splitAmountOther;
    float gap = 1.0f - splitAmountOther - splitAmountMain;
    if (splitOrientation == CameraSplitOrientation::Horizontal) {
        midBorderRect = {0.0f, top * safe.y, safe.x, gap * safe.y};
    } else if (splitOrientation == CameraSplitOrientation::Vertical) {
        midBorderRect = {top * safe.x, 0.0f, gap * safe.x, safe.y};
    }
}

// The part of the playable area that one of the two views gets. In an overlay the second camera
// has the whole area, and the main one a box given in fractions of it.
Platform::Rect MainCamera::GetSplitScreenRect(bool isMainCamera) {
    Platform::Rect area = GetPlayableScreenArea(true);
    if (splitOrientation == CameraSplitOrientation::Overlay) {
        if (!isMainCamera) {
            return area;
        }
        return {area.x + area.width * overlayRect.x, area.y + area.height * overlayRect.y,
                area.width * overlayRect.width, area.height * overlayRect.height};
    }
    float amount = isMainCamera ? splitAmountMain : splitAmountOther;
    // False for the view at the top or left, true for the other. Here y grows upwards: with the
    // main view on top at 0.6 and the other at 0.3, they cover 0.4 to 1 and 0 to 0.3 of the
    // height, which leaves the strip from `CalculateMidBorderRect` between them.
    bool flip = isTopLeftSplit != isMainCamera;
    if (splitOrientation == CameraSplitOrientation::Horizontal) {
        float y = flip ? area.y : area.y + (1.0f - amount) * area.height;
        return {area.x, y, area.width, amount * area.height};
    }
    float x = flip ? area.x + (1.0f - amount) * area.width : area.x;
    return {x, area.y, amount * area.width, area.height};
}

// The overlay camera becomes the attached one, drawn by this camera in the box, while the underlay
// camera fills the screen as `splitCamera`. `RemoveSplitScreen` undoes it.
void MainCamera::SetBoxOverlay(_Camera* underlayCamera, _Camera* overlayCamera, Platform::Rect rect,
                               bool useRectCentre) {
    if (!underlayCamera) {
        TovelDebug::LogWarning("Cannot set box overlay because no underlay camera was set.", this);
        return;
    }
    if (!overlayCamera) {
        TovelDebug::LogWarning("Cannot set box overlay because no overlay camera was set.", this);
        return;
    }
    splitCamera = underlayCamera;
    splitOrientation = CameraSplitOrientation::Overlay;
    isSplitScreen = true;
    midBorderRect = {};
    SetGameCamera(overlayCamera);
    if (Platform::Camera* own = Camera()) {
        overlayDepthBackup = own->depth;
        Platform::Camera* underlay = underlayCamera->Camera();
        // One above the underlay, because cameras draw in order of depth and the box has to come
        // on top.
        own->depth = (underlay ? underlay->depth : 0.0f) + 1.0f;
    }
    overlayRect = rect;
    // Turns a centre into a corner: a centre x of 0.5 with a width of 0.4 starts at 0.3.
    if (useRectCentre) {
        overlayRect.x = rect.x - rect.width * 0.5f;
        overlayRect.y = rect.y - rect.height * 0.5f;
    }
    underlayCamera->SetSplitScreen();
    SetCameraRect();
}

void MainCamera::RemoveSplitScreen() {
    // Read before `isSplitScreen` is cleared, as both the depth and the choice of camera below
    // depend on it.
    bool wasOverlay = isSplitScreen && splitOrientation == CameraSplitOrientation::Overlay;
    if (wasOverlay) {
        if (Platform::Camera* own = Camera()) {
            own->depth = overlayDepthBackup;
        }
    }
    isSplitScreen = false;
    SetCameraRect();
    if (_Camera* other = splitCamera.Get()) {
        other->RemoveSplitScreen();
        if (wasOverlay) {
            // After an overlay the full-screen view was the underlay's, so the main camera cuts to
            // it. After a plain split it simply keeps the camera it has.
            SetGameCamera(other, 0.0f, MoveMethod::Linear, nullptr, false, true);
        }
        splitCamera = nullptr;
    }
}

namespace {

/// Leaves the background layer, when the project has one, to the background camera.
void LeaveOutBackgroundLayer(Platform::Camera& camera) {
    SettingsManager* settings = KickStarter::settingsManager();
    int layer = settings ? Platform::Runtime::Current().LayerFromName(settings->backgroundImageLayer) : -1;
    if (layer >= 0) {
        // Clears just that layer's bit: layer 9 takes 512 out of the mask and leaves the rest.
        // Doing it again changes nothing.
        camera.cullingMask &= ~(1 << layer);
    }
}

} // namespace

// Clearing only the depth keeps the picture that a lower camera has already drawn, so the scene
// appears in front of it.
void MainCamera::PrepareForBackground() {
    if (Platform::Camera* own = Camera()) {
        own->clearFlags = Platform::CameraClear::DepthOnly;
        LeaveOutBackgroundLayer(*own);
    }
}

// Goes back to clearing with the skybox. The background layer stays left out, so its pictures do
// not show up in the normal view.
void MainCamera::RemoveBackground() {
    if (Platform::Camera* own = Camera()) {
        own->clearFlags = Platform::CameraClear::Skybox;
        LeaveOutBackgroundLayer(*own);
    }
}

void MainCamera::ResetProjection() {
    if (Platform::Camera* own = Camera()) {
        perspectiveOffset = Vector2(0.0f);
        own->ResetProjectionMatrix();
    }
}

// Looks on this object first, then on the engine camera's, which may be a child. As in `Camera`,
// the search and its warning come once.
Platform::AudioListener* MainCamera::AudioListener() {
    if (!audioListener && !listenerSearched) {
        listenerSearched = true;
        audioListener = Owner().GetComponent<Platform::AudioListener>();
        if (!audioListener) {
            if (Platform::Camera* own = Camera()) {
                audioListener = own->Owner().GetComponent<Platform::AudioListener>();
            }
        }
        if (!audioListener) {
            TovelDebug::LogWarning("No AudioListener found on the MainCamera.", this);
        }
    }
    return audioListener.Get();
}

void MainCamera::SetAudioState(bool state) {
    if (Platform::AudioListener* listener = AudioListener()) {
        listener->SetEnabled(state);
    }
}

void MainCamera::Enable() {
    if (Platform::Camera* own = Camera()) {
        own->SetEnabled(true);
    }
    SetAudioState(true);
}

// Switches off the rendering and the listener but not this component, so it goes on following the
// attached camera and is up to date when `Enable` is called.
void MainCamera::Disable() {
    if (Platform::Camera* own = Camera()) {
        own->SetEnabled(false);
    }
    SetAudioState(false);
}

// Shows a timeline's shots: a blend of both, the first alone, or a blend from the attached
// camera's state into the second. With neither camera the override ends. The shots are applied at
// once and not kept in `currentFrameCameraData`.
void MainCamera::SetTimelineOverride(_Camera* cam1, _Camera* cam2, float cam2Weight, float shake) {
    if (!currentFrameCameraData) {
        currentFrameCameraData = std::make_shared<GameCameraData>(*this);
    }
    if (!timelineOverride) {
        // Only on the call that starts the override: the cameras jump to their places so that the
        // first frame does not show them still on their way.
        for (_Camera* camera : {cam1, cam2}) {
            if (camera) {
                camera->MoveCameraInstant();
            }
        }
        timelineOverride = true;
    }
    shakeCurve.reset();
    if (shake > 0.0f) {
        shakeEffect = CameraShakeEffect::TranslateAndRotate;
        shakeIntensity = shake * 0.2f;
    } else {
        shakeIntensity = 0.0f;
    }
    if (cam1) {
        auto first = std::make_shared<const GameCameraData>(*cam1);
        // Without a second camera the first is mixed with itself, so the weight makes no
        // difference.
        CameraState second = cam2 ? std::make_shared<const GameCameraData>(*cam2) : first;
        ApplyCameraData(*GameCameraData::CreateMix(first, second, cam2Weight, false));
    } else if (cam2) {
        auto second = std::make_shared<const GameCameraData>(*cam2);
        ApplyCameraData(*GameCameraData::CreateMix(currentFrameCameraData, second, cam2Weight, false));
    } else {
        shakeIntensity = 0.0f;
        timelineOverride = false;
    }
}

void MainCamera::ReleaseTimelineOverride() {
    shakeIntensity = 0.0f;
    timelineOverride = false;
}

// A null texture ends the override.
void MainCamera::SetTimelineFadeOverride(Platform::TextureAsset* texture, float weight) {
    timelineFadeOverride = texture != nullptr;
    timelineFadeTexture = texture;
    timelineFadeWeight = weight;
}

bool MainCamera::IsEnabled() {
    Platform::Camera* own = Camera();
    return own && own->Enabled();
}

// Tags the engine camera's object, which may be a child of this one.
void MainCamera::SetCameraTag(const std::string& tag) {
    if (Platform::Camera* own = Camera()) {
        own->Owner().tag = tag;
    }
}

void MainCamera::OnAfterChangeScene(LoadingGame) {
    SettingsManager* settings = KickStarter::settingsManager();
    if (settings && settings->blackOutWhenInitialising) {
        ForceOverlayForFrames(4);
    }
}

// Reads `ownCamera` directly, since `Camera` may search and store its result, which a const method
// cannot do.
void MainCamera::DrawStatus(Platform::GuiWindow& window) const {
    // Disabled as `Disable` leaves it: the rendering camera off, or none found.
    if (!ownCamera || !ownCamera->Enabled()) {
        window.Label("MainCamera: Disabled");
        return;
    }
    // A timeline's shots stand in for the attached camera, which is only computed meanwhile.
    if (timelineOverride) {
        window.Label("Current camera: Set by Timeline");
        return;
    }
    const _Camera* camera = attachedCamera();
    window.Button("Current camera: " + (camera ? camera->Owner().name : std::string("(none)")));
}

} // namespace Tovel
