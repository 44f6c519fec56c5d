#pragma once
/// The action that plays, pauses and stops videos.

#include "actions/action.h"

#include <string>

namespace Platform {
class VideoClip;
class VideoPlayer;
} // namespace Platform

namespace Tovel {

/// FullScreen and OnMaterial play a file by path through the device's own movie player, over the whole
/// screen on black; VideoPlayer drives a video player in the scene.
enum class MovieClipType { FullScreen, OnMaterial, VideoPlayer };
enum class MovieMaterialMethod { PlayMovie, PauseMovie, StopMovie };

/// Plays a video player's clip (or only prepares it), pauses or stops it; can wait for the end, which a
/// skip key cuts short. A missing or damaged video ends the wait.
class ActionMovie : public Action {
    DESCRIBED(ActionMovie, Action)

public:
    ActionMovie() : Action(ActionCategory::Engine, "Play movie clip", "Plays, pauses or stops a video.") {}
    void AssignValues(const Parameters* parameters) override;
    float Run() override;
    void Skip() override;

    MovieClipType movieClipType = MovieClipType::VideoPlayer;
    MovieMaterialMethod movieMaterialMethod = MovieMaterialMethod::PlayMovie;
    /// For FullScreen and OnMaterial: the video file, in the content folder.
    std::string filePath;
    /// A video player's clip ends on `skipKey`; the device's movie ends on a touch.
    bool canSkip = false;
    /// The virtual button that skips.
    std::string skipKey;
    Platform::Ref<Platform::VideoPlayer> videoPlayer;
    int videoPlayerConstantID = 0;
    int videoPlayerParameterID = -1;
    /// Becomes the player's clip before it plays, when set.
    Platform::Ref<Platform::VideoClip> newClip;
    bool prepareOnly = false;
    /// The clip pauses while the game is paused.
    bool pauseWithGame = false;

private:
    float RunDeviceMovie();
    float Begin(Platform::VideoPlayer& player);
    float Wait(Platform::VideoPlayer& player);
    float End();
    /// Gives up the skip key when it is still this action's.
    void ReleaseSkipKey();

    Platform::Ref<Platform::VideoPlayer> runtimeVideoPlayer;
    bool isPaused = false;
    bool skipKeyInUse = false;
};

} // namespace Tovel
