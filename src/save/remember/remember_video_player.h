#pragma once
/// Keeps a video player's time and whether it plays, and optionally which clip it has.

#include "save/remember/remember.h"

namespace Platform {
class VideoPlayer;
}

namespace Tovel {

struct VideoPlayerData : RememberData {
    static void Describe(Platform::Type<VideoPlayerData>& type);
    bool isPlaying = false;
    /// Saved for reference; the time is what is restored.
    int64_t currentFrame = 0;
    double currentTime = 0.0;
    /// Empty unless the clip is saved.
    std::string clipAssetID;
};

/// A player restored before it is prepared prepares, then takes up the saved time and play state.
class RememberVideoPlayer : public Remember {
    DESCRIBED(RememberVideoPlayer, Remember)

public:
    std::string SaveData() override;
    void LoadData(const std::string& stringData) override;

    /// Also save which clip the player has.
    bool saveClipAsset = false;

private:
    void OnPrepareVideo(Platform::VideoPlayer& player);
    /// Plays or pauses at the restored time.
    void Resume(Platform::VideoPlayer& player);

    double loadTime = 0.0;
    bool playAfterLoad = false;
};

} // namespace Tovel
