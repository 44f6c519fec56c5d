#pragma once
/// The camera that renders the game. It decides nothing by itself: it attaches to one game camera at a
/// time and copies that camera's state onto the rendering camera after every frame's updates, blending
/// between two game cameras during a transition. On top it gives the full-screen fade, the aspect bars and
/// the playable screen area, camera shake, and split screen with its box overlay.

#include "platform/base/curve.h"
#include "platform/base/math.h"
#include "platform/scene/component.h"
#include "world/cameras/game_camera_data.h"

#include <memory>
#include <optional>

namespace Platform {
class GuiWindow;
class AudioListener;
class Camera;
class TextureAsset;
class Transform;
} // namespace Platform

namespace Tovel {

struct PlayerData;
class _Camera;
enum class GameState : int;
enum class LoadingGame : int;
enum class MoveMethod : int;

enum class MainCameraMode : int { NormalSnap, NormalTransition };
enum class CameraShakeEffect : int { Translate, Rotate, TranslateAndRotate };
enum class CameraSplitOrientation : int { Horizontal, Vertical, Overlay };
/// `fadeIn` clears the screen (opacity falls to 0), `fadeOut` covers it (rises to 1).
enum class FadeType : int { fadeIn, fadeOut };
/// What a fade does while the game is paused.
enum class CameraFadePauseBehaviour : int { Cancel, Hold, Hide, Continue };
/// Where the aspect bars lie: `Horizontal` top and bottom, `Vertical` left and right.
enum class MenuOrientation : int { Horizontal, Vertical };
enum class MainCameraForwardDirection : int { MainCameraComponent, CameraComponent };

class MainCamera : public Platform::Component {
    DESCRIBED(MainCamera, Platform::Component)

public:
    MainCamera();
    ~MainCamera() override;

    // Editor data.
    bool shakeOnlyVerticle = true;
    bool renderFading = true;
    int drawDepth = -1000;
    MainCameraForwardDirection forwardDirection = MainCameraForwardDirection::MainCameraComponent;
    /// The default fade, also painted over the bars and outside the safe area; a plain opaque picture.
    Platform::Ref<Platform::TextureAsset> fadeTexture;
    /// Frames left of the full cover shown while a scene initialises.
    int overlayFrames = 0;

    /// Scene start-up; the argument is kept for callers and not used.
    void OnInitGameEngine(bool hideWhileLoading = true);
    /// The per-frame step after the frame's updates.
    void _LateUpdate();

    // Switching.
    /// Attaches to `newCamera`: at once when `transitionTime` <= 0, else blended over that many seconds.
    void SetGameCamera(_Camera* newCamera, float transitionTime = 0.0f, MoveMethod moveMethod = {},
                       const Platform::AnimationCurve* curve = nullptr, bool retainPreviousSpeed = false,
                       bool snapCamera = true);
    void SnapToAttached();
    void ResetMoving();
    bool IsInTransition() const { return transitionTimer > 0.0f; }
    _Camera* GetTransitionFromCamera() const;
    _Camera* attachedCamera() const { return attached.Get(); }
    const CameraState& CurrentFrameCameraData() const { return currentFrameCameraData; }
    float GetFocalDistance() const { return focalDistance; }
    Platform::Vector2 GetPerspectiveOffset() const { return perspectiveOffset; }
    /// The camera to return to after a cutscene.
    _Camera* GetLastGameplayCamera();
    void UpdateLastGameplayCamera();
    void SetFirstPerson();

    // Shake.
    void Shake(float intensity, float duration, CameraShakeEffect effect,
               const Platform::AnimationCurve* curve = nullptr);
    void StopShaking();
    bool IsShaking() const { return shakeIntensity > 0.0f; }

    // Split screen and box overlay.
    void SetSplitScreen(_Camera* camera1, _Camera* camera2, CameraSplitOrientation orientation,
                        bool isTopLeft, float splitAmountMain, float splitAmountOther);
    void StartSplitScreen(float splitAmountMain, float splitAmountOther);
    void SetBoxOverlay(_Camera* underlayCamera, _Camera* overlayCamera, Platform::Rect rect,
                       bool useRectCentre = true);
    void RemoveSplitScreen();
    /// In viewport fractions of the playable area.
    Platform::Rect GetSplitScreenRect(bool isMainCamera);
    bool IsSplitScreen() const { return isSplitScreen; }

    // Fades.
    virtual void FadeIn(float duration, bool forceCompleteTransition = true,
                        CameraFadePauseBehaviour pauseBehaviour = CameraFadePauseBehaviour::Cancel,
                        const Platform::AnimationCurve* curve = nullptr);
    virtual void FadeOut(float duration, bool forceCompleteTransition = true,
                         CameraFadePauseBehaviour pauseBehaviour = CameraFadePauseBehaviour::Cancel,
                         const Platform::AnimationCurve* curve = nullptr);
    /// The same with a temporary fade picture, when one is given.
    void FadeOut(float duration, Platform::TextureAsset* tempTexture, bool forceCompleteTransition,
                 CameraFadePauseBehaviour pauseBehaviour, const Platform::AnimationCurve* curve);
    /// Covers the screen at once, forced to completion.
    void FadeOutAtOnce();
    virtual bool isFading() const;
    float GetFadeAlpha() const { return alpha; }
    FadeType GetFadeType() const { return fadeType; }
    Platform::TextureAsset* GetFadeTexture() const;
    void SetFadeTexture(Platform::TextureAsset* texture);
    void ReleaseFadeTexture();
    void SetDefaultFadeTexture(Platform::TextureAsset* texture);
    void ForceOverlayForFrames(int frames) { overlayFrames = frames; }
    bool IsShowingForcedOverlay() const { return overlayFrames > 0; }
    /// Freezes the screen's last picture over everything, before a scene is left.
    void TakeOverlayScreenshot();
    /// Dissolves the screen's last picture into `linkedCamera`'s view over `duration` seconds.
    void Crossfade(float duration, _Camera* linkedCamera, const Platform::AnimationCurve* curve = nullptr);
    void StopCrossfade();
    bool IsCrossfading() const { return isCrossfading; }
    void DrawCameraFade();

    // Screen geometry.
    /// Bars, border camera, playable area, viewport and UI correction, then the playable-area event.
    void RecalculateRects();
    void SetCameraRect();
    /// One of the four playable rectangles: pixels or fractions of the screen, y from the bottom or, with
    /// `invertY`, from the top.
    Platform::Rect GetPlayableScreenArea(bool relativeToScreenSize, bool invertY = false);
    float PlayableScreenDiagonalLength() const { return playableScreenDiagonalLength; }
    Platform::Vector2 ConvertToMenuSpace(Platform::Vector2 point) const;
    Platform::Vector2 ConvertRelativeScreenSpaceToUI(Platform::Vector2 point);
    Platform::Vector2 CorrectScreenPositionForCanvasUI(Platform::Vector2 point) const;
    Platform::Vector2 GetWindowViewportDifference() const { return aspectRatioOffsetCorrection; }
    Platform::Vector2 GetMainGameViewOffset() const;
    Platform::Rect LimitMenuToAspect(Platform::Rect rect) const;
    /// Keeps a pointer inside the playable area, when the cursor settings keep it on the screen, and first
    /// inside `limitingRect` when one is given.
    Platform::Vector2 LimitToAspect(Platform::Vector2 point,
                                    const Platform::Rect* limitingRect = nullptr) const;
    bool IsPointInCamera(Platform::Vector2 point);
    float BorderWidth() const { return borderWidth; }
    MenuOrientation BorderOrientation() const { return borderOrientation; }
    Platform::Rect BorderRect(int index) const { return index == 0 ? borderRect1 : borderRect2; }
    Platform::Rect MidBorderRect() const { return midBorderRect; }
    bool IsOrthographic();
    Platform::Vector3 ForwardVector();
    Platform::Vector3 RightVector();
    Platform::Vector3 PositionRelativeToCamera(Platform::Vector3 value);
    void DrawBorders();
    /// The camera the view follows, in the debug window.
    void DrawStatus(Platform::GuiWindow& window) const;

    // Timeline tracks.
    /// Shows cam1 and cam2 blended at `cam2Weight`, or this camera's own view blended with cam2 alone; with
    /// neither, the override ends.
    void SetTimelineOverride(_Camera* cam1, _Camera* cam2, float cam2Weight, float shakeIntensity = 0.0f);
    void ReleaseTimelineOverride();
    void SetTimelineFadeOverride(Platform::TextureAsset* texture, float weight);
    void ReleaseTimelineFadeOverride() { timelineFadeOverride = false; }
    bool IsTimelineFadeOverride() const { return timelineFadeOverride; }
    bool IsTimelineOverride() const { return timelineOverride; }

    // Other.
    void SetAudioState(bool state);
    void PrepareForBackground();
    void RemoveBackground();
    void ResetProjection();
    void Enable();
    void Disable();
    bool IsEnabled();
    void SetCameraTag(const std::string& tag);
    PlayerData& SaveData(PlayerData& record);
    void LoadData(const PlayerData& record, bool snapCamera = true);
    /// The rendering camera: own component, else the first in the children.
    Platform::Camera* Camera();
    Platform::Transform& Transform() const { return GetTransform(); }

protected:
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnDisable() override;

private:
    void ApplyCameraData(const GameCameraData& data);
    void UpdateTransition();
    void UpdateShake();
    void UpdateCameraFade();
    void BeginFadeOut(float duration, bool forceCompleteTransition, CameraFadePauseBehaviour pauseBehaviour,
                      const Platform::AnimationCurve* curve);
    /// The whole screen in the immediate-mode pass's pixels.
    static Platform::Rect ScreenRect();
    /// Draws a picture over the whole screen at `opacity`, at the fade's depth.
    void DrawOverScreen(const Platform::TextureAsset& picture, float opacity);
    void OnEnterGameState(GameState state);
    void OnAfterChangeScene(LoadingGame loadingGame);
    Platform::Task<> RecordGameplayCameraNextFrame();
    Platform::Task<> RunCrossfade(float duration, Platform::Ref<_Camera> linkedCamera,
                                  std::optional<Platform::AnimationCurve> curve);
    bool SetAspectRatio();
    void CalculatePlayableScreenArea();
    void CalculateMidBorderRect();
    Platform::Rect ViewportRect();

    // Switching.
    Platform::Ref<_Camera> attached;
    Platform::Ref<_Camera> lastNavCamera;
    Platform::Ref<_Camera> lastNavCamera2;
    Platform::Ref<_Camera> transitionFromCamera;
    Platform::Ref<_Camera> previousAttachedCamera;
    MainCameraMode mainCameraMode = MainCameraMode::NormalSnap;
    Platform::Vector2 perspectiveOffset{0.0f};
    CameraState currentFrameCameraData;
    /// The snapshot this camera last made of the attached camera, kept to be rewritten in place.
    std::shared_ptr<GameCameraData> ownFrameData;
    CameraState oldCameraData;
    MoveMethod moveMethod{};
    float transitionDuration = 0.0f;
    float transitionTimer = 0.0f;
    std::optional<Platform::AnimationCurve> timeCurve;
    bool retainPreviousSpeed = false;
    float focalDistance = 10.0f;

    // Shake.
    float shakeStartTime = 0.0f;
    float shakeDuration = 0.0f;
    float shakeStartIntensity = 0.0f;
    CameraShakeEffect shakeEffect = CameraShakeEffect::Translate;
    float shakeIntensity = 0.0f;
    Platform::Vector3 shakePosition{0.0f};
    Platform::Vector3 shakeRotation{0.0f};
    std::optional<Platform::AnimationCurve> shakeCurve;
    /// Whether this frame's camera state was applied, so last frame's shake offset is already gone.
    bool stateAppliedThisFrame = false;

    // Split.
    bool isSplitScreen = false;
    bool isTopLeftSplit = false;
    CameraSplitOrientation splitOrientation = CameraSplitOrientation::Horizontal;
    Platform::Ref<_Camera> splitCamera;
    float splitAmountMain = 0.49f;
    float splitAmountOther = 0.49f;
    Platform::Rect overlayRect;
    float overlayDepthBackup = 0.0f;
    bool timelineOverride = false;
    bool timelineFadeOverride = false;
    Platform::Ref<Platform::TextureAsset> timelineFadeTexture;
    float timelineFadeWeight = 0.0f;

    // Fade.
    Platform::Ref<Platform::TextureAsset> tempFadeTexture;
    Platform::Ref<Platform::TextureAsset> actualFadeTexture;
    /// The screen captured for a cross-fade, owned here.
    std::unique_ptr<Platform::TextureAsset> crossfadeTexture;
    /// The last picture of a scene being left, owned here while it covers the screen.
    std::unique_ptr<Platform::TextureAsset> overlayTexture;
    bool isCrossfading = false;
    float fadeDuration = 0.0f;
    float fadeTimer = 0.0f;
    float alpha = 0.0f;
    FadeType fadeType = FadeType::fadeIn;
    CameraFadePauseBehaviour cameraFadePauseBehaviour = CameraFadePauseBehaviour::Cancel;
    std::optional<Platform::AnimationCurve> fadeCurve;
    Platform::RoutineHandle crossfadeRoutine{};

    // Screen geometry.
    Platform::Ref<Platform::Camera> borderCam;
    float borderWidth = 0.0f;
    MenuOrientation borderOrientation = MenuOrientation::Horizontal;
    Platform::Rect borderRect1;
    Platform::Rect borderRect2;
    Platform::Rect midBorderRect;
    Platform::Vector2 aspectRatioScaleCorrection{1.0f};
    Platform::Vector2 aspectRatioOffsetCorrection{0.0f};
    Platform::Rect safeScreenRectInverted;
    Platform::Rect playableScreenRect;
    Platform::Rect playableScreenRectRelative;
    Platform::Rect playableScreenRectInverted;
    Platform::Rect playableScreenRectRelativeInverted;
    float playableScreenDiagonalLength = 0.0f;
    Platform::Rect lastSafeRect;
    float lastAspectRatio = 0.0f;

    Platform::AudioListener* AudioListener();

    Platform::Ref<Platform::Camera> ownCamera;
    bool cameraSearched = false;
    Platform::Ref<Platform::AudioListener> audioListener;
    bool listenerSearched = false;
    Platform::Random random;
};

} // namespace Tovel
