/*
 * Reads a scene object's transform as a spot with a facing, mapping the z turn of 2D scenes onto
 * the up axis so callers get one convention.
 */
#include "world/characters/marker.h"

#include "core/scene_settings.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace Tovel {

void Marker::Describe(Platform::Type<Marker>&) {}
DEFINE_TYPE(Marker)

void Marker::OnCreate() {
    if (Platform::Renderer* renderer = GetComponent<Platform::Renderer>()) {
        renderer->SetEnabled(false);
    }
}

Platform::Vector3 Marker::Position() const {
    return GetTransform().Position();
}

Platform::Transform& Marker::Transform() const {
    return GetTransform();
}

float Marker::ForwardAngle() const {
    Platform::Vector3 euler = GetTransform().EulerAngles();
    // A 2D marker turned 90 about z reads as -90, and ForwardDirection then gives (-1, 0, 0): the
    // way its own up axis points on screen.
    return SceneSettings::IsEngine2D() ? -euler.z : euler.y;
}

Platform::Quaternion Marker::Rotation() const {
    if (SceneSettings::IsEngine2D()) {
        return Platform::Math::AngleAxis(ForwardAngle(), {0.0f, 1.0f, 0.0f});
    }
    return GetTransform().Rotation();
}

Platform::Vector3 Marker::ForwardDirection() const {
    if (SceneSettings::IsEngine2D()) {
        return Rotation() * Platform::Vector3(0.0f, 0.0f, 1.0f);
    }
    return GetTransform().Forward();
}

} // namespace Tovel
