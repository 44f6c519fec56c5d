#pragma once
/// Keeps a timeline director's time and play state, and optionally its timeline and its track bindings.

#include "save/remember/remember.h"

namespace Tovel {

struct TimelineData : RememberData {
    static void Describe(Platform::Type<TimelineData>& type);
    bool isPlaying = false;
    double currentTime = 0.0;
    /// The constant ID of the scene object bound to each output track, or 0, joined by ",".
    std::string trackObjectData;
    std::string timelineAssetID;
};

class RememberTimeline : public Remember {
    DESCRIBED(RememberTimeline, Remember)

public:
    std::string SaveData() override;
    void LoadData(const std::string& stringData) override;

    bool saveBindings = false;
    bool saveTimelineAsset = false;
    /// After a restore that stops the director, evaluate it once so the scene shows the restored time.
    bool evaluateWhenStopped = false;
};

} // namespace Tovel
