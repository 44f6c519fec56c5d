#pragma once
/// The small mark left where a tap sent the player: it shrinks away over its life and is then destroyed.

#include "platform/base/math.h"
#include "platform/scene/component.h"
#include "platform/scene/routine.h"

namespace Tovel {

class ClickMarker : public Platform::Component {
    DESCRIBED(ClickMarker, Platform::Component)

public:
    /// Seconds from appearing to vanishing.
    float lifeTime = 0.5f;
    /// The scale it ends at; it starts at its own.
    Platform::Vector3 endScale{0.0f};

protected:
    void OnFirstFrame() override;

private:
    Platform::Task<> Shrink(Platform::Vector3 startScale, double startTime);
};

} // namespace Tovel
