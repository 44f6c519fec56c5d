#pragma once
/// Keeps a screen's parts clear of the notice line at the foot of the window. A screen laid out in the
/// middle of a landscape window would lie under the line where it comes up, as where a shared picture went
/// does over the disk screen; while the line shows, the parts that it would cover glide up together until
/// the lowest of them stands above it, and they come back down once it has gone. Where the line covers
/// none of them, as held upright, nothing moves.

#include "platform/scene/component.h"

#include <vector>

namespace Platform {
class RectTransform;
}

namespace Quorrin {

class SaveNotice;

class NoticeClearance : public Platform::Component {
    DESCRIBED(NoticeClearance, Platform::Component)

public:
    /// The parts that move together, on one canvas.
    std::vector<Platform::Ref<Platform::RectTransform>> rects;
    /// The space kept between the line and the lowest part over it, in the canvas's units.
    float gap = 16.0f;
    /// About how long the parts take to glide to where they go, in seconds of real time.
    float glideSeconds = 0.25f;

    /// How far the parts stand above their places now, in the canvas's units.
    float Lift() const { return lift; }

protected:
    void OnEnable() override;
    void OnLateUpdate() override;

private:
    /// How far the parts must stand above their places for the line shown now to cover none of them.
    float NeededLift() const;

    /// The running game's notice, which lives across scenes from the launch on.
    Platform::Ref<SaveNotice> notice;
    float lift = 0.0f;
    /// The height each part was last given, to tell when something else has placed it anew.
    std::vector<float> written;
};

} // namespace Quorrin
