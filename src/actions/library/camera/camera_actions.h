/*
 * Declares six actions that steer the main camera or a third-person game camera. Each keeps its
 * authored settings in public fields, with private runtime members beside them for the values a
 * run works on once AssignValues has been given the list's parameters. A setting that a parameter
 * can replace comes as a group: the value or reference itself, a constant ID where it names
 * something in the scene, and a parameter ID that starts at -1, meaning none. Four of the actions
 * override Skip; the split-screen and third-person ones leave it to the Action base.
 */
#pragma once
/// Steering the main camera: switching and cross-fading to game cameras, fading the screen, shaking it,
/// splitting it between two cameras, and turning a third-person camera.

#include "actions/action.h"
#include "platform/base/curve.h"
#include "world/cameras/main_camera.h"

namespace Tovel {

// These cameras appear below only inside Ref or as pointers, so a forward declaration is enough; a
// source file that calls into one has to include its header.
class GameCameraAnimated;
class GameCameraThirdPerson;

class _Camera;
// The fixed underlying type makes this a complete type, so MoveMethod can be a by-value member
// here although its enumerators are unknown.
enum class MoveMethod : int;

class ActionCamera : public Action {
    DESCRIBED(ActionCamera, Action)

public:
    ActionCamera() : Action(ActionCategory::Camera, "Switch", "Moves the main camera to a game camera.") {}
    void AssignValues(const Parameters* parameters) override;
    float Run() override;
    void Skip() override;

    Platform::Ref<_Camera> linkedCamera;
    // The scene lookup key for linkedCamera; 0 is the unset value.
    int constantID = 0;
    int parameterID = -1;
    /// Switch back to the last gameplay camera instead.
    bool returnToLast = false;
    float transitionTime = 0.0f;
    int transitionTimeParameterID = -1;
    // Braces give the enumerator numbered 0, since no enumerator can be named in this header.
    MoveMethod moveMethod{};
    Platform::AnimationCurve timeCurve;
    bool retainPreviousSpeed = false;
    /// An animated camera: wait until its clip ends.
    bool waitForAnimation = false;

private:
    _Camera* ChosenCamera(MainCamera& mainCamera);
    // Held apart from linkedCamera so that a camera supplied by a parameter for one run does not
    // overwrite the authored reference.
    Platform::Ref<_Camera> runtimeLinkedCamera;
    /// The animated camera switched to, while the action waits.
    Platform::Ref<GameCameraAnimated> runtimeLinkedCameraAnimated;
    float runtimeTransitionTime = 0.0f;
};

// Shares the camera choice and transition time of ActionCamera, but shapes the change with a fade
// curve and has no move method, speed carry-over or wait for an animation.
class ActionCameraCrossfade : public Action {
    DESCRIBED(ActionCameraCrossfade, Action)

public:
    ActionCameraCrossfade()
        : Action(ActionCategory::Camera, "Crossfade", "Dissolves the screen into a game camera's view.") {}
    void AssignValues(const Parameters* parameters) override;
    float Run() override;
    void Skip() override;

    Platform::Ref<_Camera> linkedCamera;
    int constantID = 0;
    int parameterID = -1;
    bool returnToLast = false;
    float transitionTime = 0.0f;
    int transitionTimeParameterID = -1;
    Platform::AnimationCurve fadeCurve;

private:
    Platform::Ref<_Camera> runtimeLinkedCamera;
    float runtimeTransitionTime = 0.0f;
};

class ActionFade : public Action {
    DESCRIBED(ActionFade, Action)

public:
    ActionFade() : Action(ActionCategory::Camera, "Fade", "Fades the screen in or out.") {}
    void AssignValues(const Parameters* parameters) override;
    float Run() override;
    void Skip() override;

    FadeType fadeType = FadeType::fadeIn;
    bool isInstant = false;
    /// Seconds.
    float fadeSpeed = 0.5f;
    int fadeSpeedParameterID = -1;
    bool setTexture = false;
    // Paired with the setTexture flag, so the reference may be left empty when no texture is
    // wanted.
    Platform::Ref<Platform::TextureAsset> tempTexture;
    int tempTextureParameterID = -1;
    bool forceCompleteTransition = true;
    CameraFadePauseBehaviour cameraFadePauseBehaviour = CameraFadePauseBehaviour::Cancel;
    Platform::AnimationCurve fadeCurve;

private:
    Platform::Ref<Platform::TextureAsset> runtimeTempTexture;
    void DoFade(MainCamera& mainCamera);
    // Starts at the same 0.5 as fadeSpeed, so both agree even before AssignValues has run.
    float runtimeFadeSpeed = 0.5f;
};

class ActionCameraShake : public Action {
    DESCRIBED(ActionCameraShake, Action)

public:
    ActionCameraShake() : Action(ActionCategory::Camera, "Shake", "Shakes the main camera.") {}
    void AssignValues(const Parameters* parameters) override;
    float Run() override;
    void Skip() override;

    // A whole number as authored, while runtimeIntensity is a float because ScaledIntensity takes
    // and returns floats.
    int shakeIntensity = 0;
    int shakeIntensityParameterID = -1;
    /// Seconds.
    float duration = 1.0f;
    int durationParameterID = -1;
    CameraShakeEffect cameraShakeEffect = CameraShakeEffect::TranslateAndRotate;
    Platform::AnimationCurve intensityCurve;

    /// The intensity handed to the main camera: a 2D camera's share is larger, since it moves in screen
    /// units.
    static float ScaledIntensity(float intensity, const _Camera* attachedCamera);

private:
    void DoShake(MainCamera& mainCamera);
    float runtimeIntensity = 0.0f;
    float runtimeDuration = 1.0f;
};

// The two cameras are resolved independently, each with its own reference, constant ID and
// parameter ID. The remaining settings have no parameter IDs and no runtime counterparts.
class ActionCameraSplit : public Action {
    DESCRIBED(ActionCameraSplit, Action)

public:
    ActionCameraSplit()
        : Action(ActionCategory::Camera, "Split-screen",
                 "Shows two cameras at once, side by side or boxed.") {}
    void AssignValues(const Parameters* parameters) override;
    float Run() override;

    Platform::Ref<_Camera> cam1;
    int constantID1 = 0;
    int parameterID1 = -1;
    Platform::Ref<_Camera> cam2;
    int constantID2 = 0;
    int parameterID2 = -1;
    bool turnOff = false;
    CameraSplitOrientation orientation = CameraSplitOrientation::Horizontal;
    bool mainIsTopLeft = false;
    // The two default amounts add up to 0.98, not 1, which leaves a remainder of 0.02 between
    // them.
    float splitAmount1 = 0.49f;
    float splitAmount2 = 0.49f;
    Platform::Rect overlayRect{0.5f, 0.5f, 0.5f, 0.5f};

private:
    Platform::Ref<_Camera> runtimeCam1;
    Platform::Ref<_Camera> runtimeCam2;
};

// Numbered 0 to 3 in this order. The action's default is MoveToRotation, number 2, so a zeroed
// value would select SetLookAtOverride instead.
enum class NewTPCamMethod : int { SetLookAtOverride, ClearLookAtOverride, MoveToRotation, SnapToMainCamera };

class ActionCameraTP : public Action {
    DESCRIBED(ActionCameraTP, Action)

public:
    ActionCameraTP()
        : Action(ActionCategory::Camera, "Rotate third-person",
                 "Turns a third-person camera, or has it look at an object.") {}
    void AssignValues(const Parameters* parameters) override;
    float Run() override;

    Platform::Ref<GameCameraThirdPerson> thirdPersonCamera;
    int thirdPersonCameraConstantID = 0;
    int thirdPersonCameraParameterID = -1;
    NewTPCamMethod method = NewTPCamMethod::MoveToRotation;
    Platform::Ref<Platform::Transform> lookAtOverride;
    int lookAtOverrideConstantID = 0;
    int lookAtOverrideParameterID = -1;
    /// Its x and y are handed on as the camera's spin and pitch to turn to.
    Platform::Vector3 newRotation{0.0f};
    int newRotationParameterID = -1;
    float newPitchAngle = 0.0f;
    float newSpinAngle = 0.0f;
    bool isRelativeToTarget = false;
    /// Seconds of a look-at blend; the speed of a turn.
    float transitionTime = 0.0f;
    int transitionTimeParameterID = -1;

private:
    // Refers to the third-person camera itself; unlike the other actions here, this one keeps no
    // _Camera reference.
    Platform::Ref<GameCameraThirdPerson> runtimeCamera;
    Platform::Ref<Platform::Transform> runtimeLookAtOverride;
    Platform::Vector3 runtimeNewRotation{0.0f};
    float runtimeTransitionTime = 0.0f;
};

} // namespace Tovel
