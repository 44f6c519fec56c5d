#pragma once
/// Timelines drive the camera through two track kinds. A camera track's shots each name a game camera and a
/// shake: its mixer tells the main camera which one or two cameras to show and how far to blend between
/// them. A fade track's shots each name a texture: its mixer lays the texture over the screen at the shot's
/// weight. Both overrides end when the timeline's graph stops.

#include "platform/animation/timeline.h"

#include <string>

namespace Platform {
class TextureAsset;
} // namespace Platform

namespace Tovel {

class _Camera;

/// One camera shot's behaviour: the camera it names in the director's scene, and its shake.
class MainCameraPlayableBehaviour final : public Platform::PlayableBehaviour {
public:
    Platform::Ref<_Camera> gameCamera;
    float shakeIntensity = 0.0f;
    bool callCustomEvents = false;
    bool setsCameraAfterRunning = false;

    bool IsValid() const { return gameCamera.Get() != nullptr; }
};

/// A shot of a camera track. `gameCamera` is the key of the camera among the director's references.
class MainCameraShot final : public Platform::PlayableAsset {
    DESCRIBED(MainCameraShot, Platform::PlayableAsset)

public:
    std::unique_ptr<Platform::PlayableBehaviour>
    CreatePlayable(Platform::PlayableDirector& director) override;

    std::string gameCamera;
    float shakeIntensity = 0.0f;
    /// Copies of the track's flags, written when the track builds its mixer.
    bool callCustomEvents = false;
    bool setsCameraAfterRunning = false;
};

/// Blends the two cameras found under the play head, or one with the main camera's own view.
class MainCameraMixer final : public Platform::PlayableBehaviour {
public:
    void ProcessFrame(Platform::Playable& playable, const Platform::FrameData& frame,
                      Platform::Object* playerData) override;
    void OnGraphStop(Platform::Playable& playable) override;

private:
    /// The camera reported as active last frame.
    Platform::Ref<_Camera> lastFrameCamera;
    bool callCustomEvents = false;
    bool setsCameraAfterRunning = false;
};

class MainCameraTrack final : public Platform::TrackAsset {
    DESCRIBED(MainCameraTrack, Platform::TrackAsset)

public:
    std::unique_ptr<Platform::PlayableBehaviour> CreateTrackMixer(Platform::PlayableDirector& director,
                                                                  int inputCount) override;

    /// Raise camera-switch events.
    bool callCustomEvents = false;
    /// Make a shot's camera the main camera's game camera once it plays alone at full weight.
    bool setsCameraAfterRunning = false;
};

class CameraFadePlayableBehaviour final : public Platform::PlayableBehaviour {
public:
    Platform::Ref<Platform::TextureAsset> overlayTexture;

    bool IsValid() const { return overlayTexture.Get() != nullptr; }
};

class CameraFadeShot final : public Platform::PlayableAsset {
    DESCRIBED(CameraFadeShot, Platform::PlayableAsset)

public:
    std::unique_ptr<Platform::PlayableBehaviour>
    CreatePlayable(Platform::PlayableDirector& director) override;

    Platform::Ref<Platform::TextureAsset> overlayTexture;
};

/// Lays the later-found shot's texture over the screen at its weight; overlapping shots do not blend.
class CameraFadeMixer final : public Platform::PlayableBehaviour {
public:
    void ProcessFrame(Platform::Playable& playable, const Platform::FrameData& frame,
                      Platform::Object* playerData) override;
    void OnGraphStop(Platform::Playable& playable) override;
};

class CameraFadeTrack final : public Platform::TrackAsset {
    DESCRIBED(CameraFadeTrack, Platform::TrackAsset)

public:
    std::unique_ptr<Platform::PlayableBehaviour> CreateTrackMixer(Platform::PlayableDirector& director,
                                                                  int inputCount) override;
};

} // namespace Tovel
