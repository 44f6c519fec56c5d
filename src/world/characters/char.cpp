#include "world/characters/char.h"

#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace Tovel {

void Char::Describe(Platform::Type<Char>& type) {
    // TODO(Char): describe the stored fields.
}
DEFINE_TYPE(Char)

std::string Char::GetName() const {
    // TODO(Char): the translated display name.
    return Owner().name;
}

void Char::_Update() {
    // TODO(Char): per-frame movement and animation.
}

void Char::_LateUpdate() {
    // TODO(Char): after the frame's updates.
}

void Char::_FixedUpdate() {
    // TODO(Char): physics movement.
}

void Char::EndPath() {
    // TODO(Char): forget the path.
}

void Char::Halt(bool haltTurning) {
    // TODO(Char): stop moving.
    (void)haltTurning;
}

void Char::Teleport(Platform::Vector3 position, bool recalculateActivePathFind) {
    // TODO(Char): also move the path and the motion control.
    GetTransform().SetPosition(position);
    (void)recalculateActivePathFind;
}

void Char::MoveToPoint(Platform::Vector3 point, bool run, bool usePathfinding) {
    // TODO(Char): walk to the point, along a route from the navigation engine when asked.
    (void)point;
    (void)run;
    (void)usePathfinding;
}

void Char::MoveAlongPoints(const std::vector<Platform::Vector3>& pointData, bool run, bool allowUpdating) {
    // TODO(Char): walk the points in order.
    (void)pointData;
    (void)run;
    (void)allowUpdating;
}

void Char::SetLookDirection(Platform::Vector3 direction, bool isInstant) {
    // TODO(Char): turn to face the direction.
    (void)direction;
    (void)isInstant;
}

bool Char::IsTurning(float threshold) const {
    // TODO(Char): whether the character is still turning by more than `threshold` degrees.
    (void)threshold;
    return false;
}

bool Char::IsMovingAlongPath() const {
    // TODO(Char): whether the character walks a path.
    return false;
}

void Char::StartDecelerating() {
    // TODO(Char): ease to a stop.
}

} // namespace Tovel
