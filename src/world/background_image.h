#pragma once
/// The pictures of a 2.5D scene: a `BackgroundImage` marks one still or looping video picture painted for a
/// fixed camera, and the scene's one `BackgroundImageUI` is the screen-filling canvas that shows whichever
/// is on, drawn by the background camera behind the game.

#include "platform/base/curve.h"
#include "platform/base/math.h"
#include "platform/scene/component.h"
#include "platform/scene/routine.h"

#include <optional>

namespace Platform {
class Canvas;
class RawImage;
class RectTransform;
class TextureAsset;
class VideoClip;
class VideoPlayer;
} // namespace Platform

namespace Tovel {

enum class BackgroundImageSource : int { Texture, VideoClip };

class BackgroundImage : public Platform::Component {
    DESCRIBED(BackgroundImage, Platform::Component)

public:
    BackgroundImageSource backgroundImageSource = BackgroundImageSource::Texture;
    /// Looped behind the scene, for `VideoClip`.
    Platform::Ref<Platform::VideoClip> backgroundVideo;
    /// The still picture, for `Texture`.
    Platform::Ref<Platform::TextureAsset> backgroundTexture;

    /// Moves the object to the background layer and shows its picture.
    void TurnOn();
    /// Moves the object to the deactivated layer and takes its picture off the canvas.
    void TurnOff();
    void TurnOnUI();
    void TurnOffUI();
    /// Changes the still picture, and shows it at once when this image is on.
    void SetImage(Platform::TextureAsset* texture);
    void SetBackgroundTexture(Platform::TextureAsset* texture);
    /// Shakes the canvas's picture, falling from `intensity` to nothing over `duration` seconds.
    void Shake(float intensity, float duration, const Platform::AnimationCurve* curve = nullptr);
    bool IsShaking() const { return shakeIntensity > 0.0f; }
    float ShakeIntensity() const { return shakeIntensity; }
    /// Stops the video and the routine that starts it.
    void CancelVideoPlayback();
    void SetBackgroundCameraFarClipPlane(float distance);
    /// The object's video player, for `VideoClip`; null otherwise.
    Platform::VideoPlayer* VideoPlayer() const { return videoPlayer.Get(); }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnDisable() override;

private:
    /// Stops the other backgrounds' videos, prepares this one and puts its picture on the canvas.
    Platform::Task<> PlayVideo();
    Platform::Task<> RunShake();
    void StopPlayer();
    /// Puts the object on the named layer, or warns that the project has no such layer.
    void MoveToLayer(const std::string& layerName);
    bool IsVideo() const { return backgroundImageSource == BackgroundImageSource::VideoClip; }

    Platform::Ref<Platform::VideoPlayer> videoPlayer;
    float shakeDuration = 0.0f;
    float startTime = 0.0f;
    float startShakeIntensity = 0.0f;
    float shakeIntensity = 0.0f;
    std::optional<Platform::AnimationCurve> shakeCurve;
    Platform::RoutineHandle videoRoutine{};
    Platform::RoutineHandle shakeRoutine{};
    Platform::Random random;
};

/// The canvas that shows the 2.5D scene's picture on the background layer, filling the background
/// camera's view just beyond its near plane.
class BackgroundImageUI : public Platform::Component {
    DESCRIBED(BackgroundImageUI, Platform::Component)

public:
    Platform::Ref<Platform::Canvas> canvas;
    Platform::Ref<Platform::RawImage> rawImage;
    /// Shown while no picture is.
    Platform::Ref<Platform::TextureAsset> emptyTexture;

    /// The scene's canvas: the one found, else a copy of the packaged template. Every read puts it on the
    /// background layer and gives it the background camera when it has no camera yet.
    static BackgroundImageUI* Instance();

    /// Shows `texture`; null is ignored.
    void SetTexture(Platform::TextureAsset* texture);
    /// Shows the empty texture in place of `texture`, when that is the one shown, or when it is null.
    void ClearTexture(Platform::TextureAsset* texture);
    /// Enlarges the picture by intensity / 50 and moves it randomly by up to twice the intensity; 0 puts it
    /// back.
    void SetShakeIntensity(float intensity);
    Platform::TextureAsset* ShownTexture() const;

protected:
    void OnFirstFrame() override;

private:
    void AssignCamera();
    Platform::RectTransform* RawImageRect();

    Platform::Ref<Platform::RectTransform> rawImageRectTransform;
    Platform::Random random;
};

} // namespace Tovel
