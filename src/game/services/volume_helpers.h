#pragma once
/// Post-processing helpers that scene animations, timeline signals and controls call: a depth-of-field
/// focus that can move smoothly, and the ending's cross-fade between three volumes.

#include "platform/scene/component.h"

namespace Platform {
class Volume;
class VolumeProfile;
} // namespace Platform

namespace Quorrin {

/// Keeps the focus distance of the depth of field on its object's volume at `check`.
class VolumeController : public Platform::Component {
    DESCRIBED(VolumeController, Platform::Component)

public:
    /// Moves the focus distance to `vol` over `duration` seconds, easing in and out.
    void Change(int vol);
    void SetTime(int time);

    Platform::Ref<Platform::Volume> volume;
    /// The profile whose depth of field this drives; empty when the volume's profile has none.
    Platform::Ref<Platform::VolumeProfile> dof;
    /// The focus distance, world units.
    float check = 40.0f;
    /// Seconds.
    float duration = 1.0f;

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;
};

/// Cross-fades the weights of three volumes during the ending. The rising volume ends at 0.5, not 1.
class EndVolumeChanger : public Platform::Component {
    DESCRIBED(EndVolumeChanger, Platform::Component)

public:
    void WeightAB();
    void WeightBA();
    void WeightAC();

    Platform::Ref<Platform::Volume> volumeA;
    Platform::Ref<Platform::Volume> volumeB;
    Platform::Ref<Platform::Volume> volumeC;

private:
    void Weigh(Platform::Volume* falling, Platform::Volume* rising, float seconds);
};

} // namespace Quorrin
