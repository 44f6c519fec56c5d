/*
 * Carries out the camera actions: switching, crossfading, fading, shaking, splitting the screen
 * and steering a third-person camera. AssignValues comes first and turns linked parameters and
 * constant IDs into the runtime fields, which Run and Skip then use in place of the stored ones.
 * Run starts the effect through the main camera and returns the time to wait, with 0 for finished;
 * isRunning tells a first call from a later one. Some waits poll the camera with the default
 * pause, others return the whole duration once and simply end on the next call. A missing main
 * camera or target makes an action finish without effect.
 */
#include "actions/library/camera/camera_actions.h"

#include "core/kick_starter.h"
#include "core/vund_game.h"
#include "platform/render/render_assets.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "world/background_image.h"
#include "world/cameras/camera.h"
#include "world/cameras/game_camera_25d.h"
#include "world/cameras/game_camera_animated.h"
#include "world/cameras/game_camera_third_person.h"

namespace Tovel {

namespace {

// A camera parameter goes first, then the object with the constant ID, then the stored field.
// Nothing is logged when all of them fail, so callers have to expect null.
_Camera* ResolveCamera(const Parameters* parameters, int parameterID, int constantID, _Camera* field) {
    return Assign::File<_Camera>(parameters, parameterID, constantID, field);
}

/// The camera to go to: the last gameplay camera, or the one the action names.
_Camera* Destination(MainCamera& mainCamera, bool returnToLast, _Camera* named) {
    // With returnToLast the named camera is ignored, even when there is no last gameplay camera to
    // go to.
    return returnToLast ? mainCamera.GetLastGameplayCamera() : named;
}

} // namespace

void ActionCamera::Describe(Platform::Type<ActionCamera>& type) {
    // Only the stored fields are listed. The runtime ones are left out, since AssignValues fills
    // them anew.
    FIELDS(type, linkedCamera, constantID, parameterID, returnToLast, transitionTime,
           transitionTimeParameterID, moveMethod, timeCurve, retainPreviousSpeed, waitForAnimation);
}
DEFINE_TYPE(ActionCamera)

void ActionCamera::AssignValues(const Parameters* parameters) {
    runtimeLinkedCamera = ResolveCamera(parameters, parameterID, constantID, linkedCamera.Get());
    runtimeTransitionTime = Assign::Float(parameters, transitionTimeParameterID, transitionTime);
}

// Asked when the action runs or is skipped, so the last gameplay camera is the one of that moment
// and not of AssignValues.
_Camera* ActionCamera::ChosenCamera(MainCamera& mainCamera) {
    return Destination(mainCamera, returnToLast, runtimeLinkedCamera.Get());
}

float ActionCamera::Run() {
    MainCamera* mainCamera = KickStarter::mainCamera();
    if (!isRunning) {
        isRunning = true;
        _Camera* camera = mainCamera ? ChosenCamera(*mainCamera) : nullptr;
        // A missing main camera has already made the camera null, so the second test never
        // dereferences it. Going to the camera that is already attached ends here, before its clip
        // could start again.
        if (!camera || camera == mainCamera->attachedCamera()) {
            isRunning = false;
            return 0.0f;
        }
        auto* animated = Platform::Cast<GameCameraAnimated>(camera);
        if (animated) {
            animated->PlayClip();
        }
        float time = runtimeTransitionTime;
        // The rest of the method works with the local time, so a transition of 2 seconds to such a
        // camera becomes 0 and is not waited for.
        if (time > 0.0f && Platform::Cast<GameCamera25D>(camera)) {
            // A painted background cannot be blended into.
            LogWarning("Switching to a 2.5D camera (" + camera->Owner().name + ") must be instantaneous.");
            time = 0.0f;
        }
        mainCamera->SetGameCamera(camera, time, moveMethod, &timeCurve, retainPreviousSpeed);
        // Remembered only when the action waits, and set to null otherwise, so that a later call
        // does not test the clip of an earlier run.
        runtimeLinkedCameraAnimated = willWait ? animated : nullptr;
        bool waitsForClip = runtimeLinkedCameraAnimated && waitForAnimation;
        // An instant switch normally finishes at once. With a time of 0 and waitForAnimation set
        // it still waits, because the clip has its own length.
        if (!willWait || (time <= 0.0f && !waitsForClip)) {
            isRunning = false;
            return 0.0f;
        }
        return defaultPauseTime;
    }
    // The clip replaces the transition as the thing waited for. With a 3-second transition and a
    // clip of 1 second, the action ends after about 1 second, while the camera may still be
    // moving.
    if (GameCameraAnimated* animated = runtimeLinkedCameraAnimated.Get(); animated && waitForAnimation) {
        if (animated->IsPlaying()) {
            return defaultPauseTime;
        }
    } else if (mainCamera && mainCamera->IsInTransition()) {
        return defaultPauseTime;
    }
    isRunning = false;
    return 0.0f;
}

void ActionCamera::Skip() {
    MainCamera* mainCamera = KickStarter::mainCamera();
    _Camera* camera = mainCamera ? ChosenCamera(*mainCamera) : nullptr;
    // The camera can only be found through the main camera, so this one test covers both pointers.
    if (camera) {
        mainCamera->SetGameCamera(camera);
    }
}

void ActionCameraCrossfade::Describe(Platform::Type<ActionCameraCrossfade>& type) {
    FIELDS(type, linkedCamera, constantID, parameterID, returnToLast, transitionTime,
           transitionTimeParameterID, fadeCurve);
}
DEFINE_TYPE(ActionCameraCrossfade)

void ActionCameraCrossfade::AssignValues(const Parameters* parameters) {
    _Camera* named = ResolveCamera(parameters, parameterID, constantID, linkedCamera.Get());
    MainCamera* mainCamera = KickStarter::mainCamera();
    // The last gameplay camera is looked up here and kept, so Run and Skip use the same target
    // even if the gameplay camera changes in between. Without a main camera the named one is kept,
    // and Run then does nothing.
    runtimeLinkedCamera = mainCamera ? Destination(*mainCamera, returnToLast, named) : named;
    runtimeTransitionTime = Assign::Float(parameters, transitionTimeParameterID, transitionTime);
}

float ActionCameraCrossfade::Run() {
    // The first call returned the whole crossfade time, so being called again means that it has
    // passed; the main camera need not be asked.
    if (isRunning) {
        isRunning = false;
        return 0.0f;
    }
    MainCamera* mainCamera = KickStarter::mainCamera();
    _Camera* camera = runtimeLinkedCamera.Get();
    if (!mainCamera || !camera || camera == mainCamera->attachedCamera()) {
        return 0.0f;
    }
    if (auto* animated = Platform::Cast<GameCameraAnimated>(camera)) {
        animated->PlayClip();
    }
    // The new camera is put in its place before the blend begins, so that it does not appear while
    // still travelling there.
    camera->MoveCameraInstant();
    mainCamera->Crossfade(runtimeTransitionTime, camera, &fadeCurve);
    if (runtimeTransitionTime > 0.0f && willWait) {
        isRunning = true;
        return runtimeTransitionTime;
    }
    return 0.0f;
}

void ActionCameraCrossfade::Skip() {
    MainCamera* mainCamera = KickStarter::mainCamera();
    if (auto* animated = Platform::Cast<GameCameraAnimated>(runtimeLinkedCamera.Get())) {
        animated->PlayClip();
    }
    // Skipping switches straight to the target without a crossfade, as there is nothing to watch.
    if (mainCamera && runtimeLinkedCamera) {
        mainCamera->SetGameCamera(runtimeLinkedCamera.Get());
    }
}

void ActionFade::Describe(Platform::Type<ActionFade>& type) {
    FIELDS(type, fadeType, isInstant, fadeSpeed, fadeSpeedParameterID, setTexture, tempTexture,
           tempTextureParameterID, forceCompleteTransition, cameraFadePauseBehaviour, fadeCurve);
}
DEFINE_TYPE(ActionFade)

void ActionFade::AssignValues(const Parameters* parameters) {
    runtimeFadeSpeed = Assign::Float(parameters, fadeSpeedParameterID, fadeSpeed);
    runtimeTempTexture =
        Assign::Object<Platform::TextureAsset>(parameters, tempTextureParameterID, tempTexture.Get());
}

// Shared by Run and Skip. A crossfade in progress is stopped first, so that the two effects do not
// overlap. Despite its name, the fade speed is passed on as a duration: a larger value makes a
// slower fade.
void ActionFade::DoFade(MainCamera& mainCamera) {
    mainCamera.StopCrossfade();
    float duration = isInstant ? 0.0f : runtimeFadeSpeed;
    if (fadeType == FadeType::fadeIn) {
        mainCamera.FadeIn(duration, forceCompleteTransition, cameraFadePauseBehaviour, &fadeCurve);
    } else {
        // The texture counts only when fading out, and only with setTexture on; otherwise null is
        // passed, even if a parameter supplied one.
        mainCamera.FadeOut(duration, setTexture ? runtimeTempTexture.Get() : nullptr, forceCompleteTransition,
                           cameraFadePauseBehaviour, &fadeCurve);
    }
}

float ActionFade::Run() {
    MainCamera* mainCamera = KickStarter::mainCamera();
    // This also covers a main camera that disappears during the wait: the action ends instead of
    // polling for ever.
    if (!mainCamera) {
        isRunning = false;
        return 0.0f;
    }
    if (!isRunning) {
        DoFade(*mainCamera);
        // Both an instant fade and one with a duration of 0 or less finish in this call, whatever
        // willWait says.
        if (willWait && runtimeFadeSpeed > 0.0f && !isInstant) {
            isRunning = true;
            return defaultPauseTime;
        }
        return 0.0f;
    }
    // The main camera is polled rather than a fixed time returned, so the action ends when the
    // fade really does.
    if (mainCamera->isFading()) {
        return defaultPauseTime;
    }
    isRunning = false;
    return 0.0f;
}

void ActionFade::Skip() {
    if (MainCamera* mainCamera = KickStarter::mainCamera()) {
        DoFade(*mainCamera);
    }
}

void ActionCameraShake::Describe(Platform::Type<ActionCameraShake>& type) {
    FIELDS(type, shakeIntensity, shakeIntensityParameterID, duration, durationParameterID, cameraShakeEffect,
           intensityCurve);
}
DEFINE_TYPE(ActionCameraShake)

void ActionCameraShake::AssignValues(const Parameters* parameters) {
    // The stored intensity is a whole number and links to an Integer parameter; it becomes a float
    // here so that the later divisions keep their fractions.
    runtimeIntensity =
        static_cast<float>(Assign::Integer(parameters, shakeIntensityParameterID, shakeIntensity));
    runtimeDuration = Assign::Float(parameters, durationParameterID, duration);
}

// Turns the action's intensity into the main camera's scale, which depends on the kind of camera.
// An intensity of 33 gives 1.0 with a 2D camera but about 0.49 with another. The cast is there
// because Is2D is not a const method.
float ActionCameraShake::ScaledIntensity(float intensity, const _Camera* attachedCamera) {
    // With no camera attached there is no kind to ask: the common divisor serves.
    bool is2D = attachedCamera && const_cast<_Camera*>(attachedCamera)->Is2D();
    return intensity / (is2D ? 33.0f : 67.0f);
}

void ActionCameraShake::DoShake(MainCamera& mainCamera) {
    mainCamera.Shake(ScaledIntensity(runtimeIntensity, mainCamera.attachedCamera()), runtimeDuration,
                     cameraShakeEffect, &intensityCurve);
    // The painted picture moves in canvas units, and so shakes on a scale of its own.
    if (auto* fixed = Platform::Cast<GameCamera25D>(mainCamera.attachedCamera())) {
        if (BackgroundImage* image = fixed->backgroundImage.Get()) {
            // Takes the unscaled intensity, not the result of ScaledIntensity: 67 becomes 100
            // here. Both shakes share duration and curve, so they run together.
            image->Shake(runtimeIntensity / 0.67f, runtimeDuration, &intensityCurve);
        }
    }
}

float ActionCameraShake::Run() {
    MainCamera* mainCamera = KickStarter::mainCamera();
    // A second call comes after the returned duration, so it only clears the flag. Without this
    // test the shake would start again at the end of each wait.
    if (isRunning || !mainCamera) {
        isRunning = false;
        return 0.0f;
    }
    DoShake(*mainCamera);
    if (willWait) {
        isRunning = true;
        return runtimeDuration;
    }
    return 0.0f;
}

void ActionCameraShake::Skip() {
    if (MainCamera* mainCamera = KickStarter::mainCamera()) {
        DoShake(*mainCamera);
    }
}

void ActionCameraSplit::Describe(Platform::Type<ActionCameraSplit>& type) {
    FIELDS(type, cam1, constantID1, parameterID1, cam2, constantID2, parameterID2, turnOff, orientation,
           mainIsTopLeft, splitAmount1, splitAmount2, overlayRect);
}
DEFINE_TYPE(ActionCameraSplit)

void ActionCameraSplit::AssignValues(const Parameters* parameters) {
    runtimeCam1 = ResolveCamera(parameters, parameterID1, constantID1, cam1.Get());
    runtimeCam2 = ResolveCamera(parameters, parameterID2, constantID2, cam2.Get());
}

float ActionCameraSplit::Run() {
    MainCamera* mainCamera = KickStarter::mainCamera();
    if (!mainCamera) {
        return 0.0f;
    }
    // Done before anything else, so turning the split off needs no further step. A missing camera
    // likewise leaves the screen unsplit rather than with the previous split.
    mainCamera->RemoveSplitScreen();
    if (turnOff || !runtimeCam1 || !runtimeCam2) {
        return 0.0f;
    }
    // An overlay is placed by its rectangle and returns before the split amounts are looked at.
    if (orientation == CameraSplitOrientation::Overlay) {
        mainCamera->SetBoxOverlay(runtimeCam1.Get(), runtimeCam2.Get(), overlayRect, true);
        return 0.0f;
    }
    // The two shares may not exceed the whole screen, and the first one has priority: 0.7 and 0.5
    // add up to 1.2, so the second becomes 0.3. A sum below 1 is left as it is.
    if (splitAmount1 + splitAmount2 > 1.0f) {
        splitAmount2 = 1.0f - splitAmount1;
    }
    // The first camera passed is the one for the top or left part, so the cameras change places
    // when the main one belongs on the other side, and the flag tells SetSplitScreen which case it
    // is.
    if (mainIsTopLeft) {
        mainCamera->SetSplitScreen(runtimeCam1.Get(), runtimeCam2.Get(), orientation, true, splitAmount1,
                                   splitAmount2);
    } else {
        mainCamera->SetSplitScreen(runtimeCam2.Get(), runtimeCam1.Get(), orientation, false, splitAmount1,
                                   splitAmount2);
    }
    return 0.0f;
}

void ActionCameraTP::Describe(Platform::Type<ActionCameraTP>& type) {
    FIELDS(type, thirdPersonCamera, thirdPersonCameraConstantID, thirdPersonCameraParameterID, method,
           lookAtOverride, lookAtOverrideConstantID, lookAtOverrideParameterID, newRotation,
           newRotationParameterID, newPitchAngle, newSpinAngle, isRelativeToTarget, transitionTime,
           transitionTimeParameterID);
}
DEFINE_TYPE(ActionCameraTP)

void ActionCameraTP::AssignValues(const Parameters* parameters) {
    runtimeCamera = Assign::File<GameCameraThirdPerson>(parameters, thirdPersonCameraParameterID,
                                                        thirdPersonCameraConstantID, thirdPersonCamera.Get());
    runtimeLookAtOverride =
        Assign::File(parameters, lookAtOverrideParameterID, lookAtOverrideConstantID, lookAtOverride.Get());
    runtimeNewRotation = Assign::Vector3(parameters, newRotationParameterID, newRotation);
    runtimeTransitionTime = Assign::Float(parameters, transitionTimeParameterID, transitionTime);
}

float ActionCameraTP::Run() {
    GameCameraThirdPerson* camera = runtimeCamera.Get();
    // Tested on each call, so a camera destroyed during a move also ends the wait.
    if (!camera) {
        isRunning = false;
        return 0.0f;
    }
    // Only MoveToRotation sets isRunning, so a repeated call always belongs to an automatic move
    // and must not run the switch again, which would restart it.
    if (isRunning) {
        if (camera->IsAutoMoving()) {
            return defaultPauseTime;
        }
        isRunning = false;
        return 0.0f;
    }
    switch (method) {
    case NewTPCamMethod::SetLookAtOverride:
        camera->SetLookAtOverride(runtimeLookAtOverride.Get(), runtimeTransitionTime);
        break;
    case NewTPCamMethod::ClearLookAtOverride:
        camera->ClearLookAtOverride(runtimeTransitionTime);
        break;
    case NewTPCamMethod::MoveToRotation:
        // Only x and y of the rotation are used: (10, 90, 5) passes on 10 and 90.
        camera->BeginAutoMove(runtimeTransitionTime, {runtimeNewRotation.x, runtimeNewRotation.y},
                              isRelativeToTarget);
        if (runtimeTransitionTime > 0.0f && willWait) {
            isRunning = true;
            return defaultPauseTime;
        }
        break;
    case NewTPCamMethod::SnapToMainCamera:
        // Without a main camera there is no direction to take.
        if (MainCamera* mainCamera = KickStarter::mainCamera()) {
            Platform::Transform& mainTransform = mainCamera->Transform();
            camera->SnapToDirection(mainTransform.Forward(), mainTransform.Right());
        }
        break;
    }
    // Reached by all methods but a waited-for move. Setting or clearing the look-at override
    // passes its transition time to the camera, but the action does not wait for it, even with
    // willWait on.
    return 0.0f;
}

} // namespace Tovel
