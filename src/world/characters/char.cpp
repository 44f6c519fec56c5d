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

} // namespace Tovel
