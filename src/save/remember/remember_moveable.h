#pragma once
/// Remember kinds of the objects the player drags: a draggable or movable object, with its on/off state,
/// its placement, its place on its track and its running moves; and a track, with its snap points' states.

#include "save/remember/remember.h"

namespace Tovel {

class DragTrack;

/// Which of a track's snap points are enabled.
struct TrackData : RememberData {
    static void Describe(Platform::Type<TrackData>& type);
    /// Never written.
    bool isOn = false;
    /// For each snap point in list order, its ID, ":", "1" enabled or "0" disabled, and "|".
    std::string enabledStates;
};

class RememberMoveable : public Remember {
    DESCRIBED(RememberMoveable, Remember)

public:
    std::string SaveData() override;
    void LoadData(const std::string& stringData) override;

    Tovel_OnOff startState = Tovel_OnOff::On;

protected:
    void OnCreate() override;
};

class RememberTrack : public Remember {
    DESCRIBED(RememberTrack, Remember)

public:
    std::string SaveData() override;
    void LoadData(const std::string& stringData) override;

    /// The snap-state text of a track, and back; pieces that do not parse, or name no snap point, are
    /// skipped.
    static std::string SnapStates(const DragTrack& track);
    static void ApplySnapStates(DragTrack& track, const std::string& states);
};

} // namespace Tovel
