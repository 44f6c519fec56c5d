#pragma once
/// A point in a scene with a facing: where characters are sent, placed and turned. In 2D scenes the
/// facing is the marker's turn about z, read as a turn about the up axis.

#include "platform/base/math.h"
#include "platform/scene/component.h"

namespace Platform {
class Transform;
}

namespace Tovel {

class Marker : public Platform::Component {
    DESCRIBED(Marker, Platform::Component)

public:
    Platform::Vector3 Position() const;
    Platform::Transform& Transform() const;
    /// Degrees about the up axis: minus the z turn in 2D scenes, else the y turn.
    float ForwardAngle() const;
    Platform::Quaternion Rotation() const;
    Platform::Vector3 ForwardDirection() const;

protected:
    /// Markers are for the author's eyes only: a renderer on one is switched off in play.
    void OnCreate() override;
};

} // namespace Tovel
