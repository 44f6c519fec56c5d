// A character's 3D body: the rigidbody it walks with, whether it stands on the ground, jumping, slowing at
// walls and keeping its height, stepped with the physics.
#include "world/characters/char.h"

#include "core/scene_settings.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "world/characters/anim_engine.h"

#include <cmath>
#include <optional>

namespace Tovel {

// Bodies in 3D scenes.

Platform::Rigidbody* Char::Body3D() const {
    if (Is2D()) {
        return nullptr;
    }
    Platform::Rigidbody* body = GetComponent<Platform::Rigidbody>();
    return body != nullptr && body->IsActiveAndEnabled() ? body : nullptr;
}

bool Char::CanPhysicallyRotate() const {
    return !(animEngine && animEngine->isSpriteBased && !turn2DCharactersIn3DSpace) ||
           motionControl == MotionControl::Manual;
}

Platform::Rigidbody* Char::WalkingBody() const {
    return useRigidbodyForMovement ? Body3D() : nullptr;
}

namespace {

/// The nearest hit along the ray of a collider that is not the character's own.
std::optional<Platform::RaycastHit> NearestOther(const Char& self, Platform::Vector3 origin,
                                                 Platform::Vector3 direction, float distance,
                                                 Platform::LayerMask mask) {
    for (const Platform::RaycastHit& hit :
         Platform::Physics::RaycastAll(origin, direction, distance, mask, Platform::QueryTriggers::Ignore)) {
        Platform::Rigidbody* body = hit.collider->AttachedRigidbody();
        bool own =
            &hit.collider->Owner() == &self.Owner() || (body != nullptr && &body->Owner() == &self.Owner());
        if (!own) {
            return hit;
        }
    }
    return std::nullopt;
}

/// How far up the character's body reaches: its capsule's height, or nothing without one.
float BodyHeight(const Char& self) {
    auto* capsule = self.GetComponent<Platform::CapsuleCollider>();
    return capsule != nullptr ? capsule->height * std::fabs(self.GetTransform().LossyScale().y) : 0.0f;
}

} // namespace

bool Char::IsGrounded() const {
    if (Body3D() == nullptr) {
        return true;
    }
    // A ray from a little above the feet to a little below them.
    constexpr float Reach = 0.1f;
    Platform::Vector3 feet = GetTransform().Position();
    return NearestOther(*this, feet + Platform::Vector3(0.0f, Reach, 0.0f), {0.0f, -1.0f, 0.0f}, 2.0f * Reach,
                        groundCheckLayerMask)
        .has_value();
}

bool Char::Jump() {
    Platform::Rigidbody* body = Body3D();
    if (body == nullptr || isJumping || !std::isfinite(jumpSpeed) || jumpSpeed <= 0.0f || !IsGrounded()) {
        return false;
    }
    Platform::Vector3 velocity = body->Velocity();
    velocity.y = jumpSpeed;
    body->SetVelocity(velocity);
    isJumping = true;
    return true;
}

void Char::WallReductionUpdate() {
    wallReductionFactor = 1.0f;
    if (!doWallReduction || Is2D() || moveSpeed <= 0.0f || !(wallDistance > 0.0f) ||
        !std::isfinite(wallDistance)) {
        return;
    }
    int layer = Platform::Runtime::Current().LayerFromName(wallLayer);
    Platform::Vector3 ahead{moveDirection.x, 0.0f, moveDirection.z};
    if (layer < 0 || layer > 31 || Platform::Math::Magnitude(ahead) <= 0.0f) {
        return;
    }
    Platform::Vector3 chest =
        GetTransform().Position() + Platform::Vector3(0.0f, BodyHeight(*this) * 0.5f, 0.0f);
    if (auto hit = NearestOther(*this, chest, Platform::Math::Normalize(ahead), wallDistance, 1u << layer)) {
        wallReductionFactor = std::clamp(hit->distance / wallDistance, 0.0f, 1.0f);
    }
}

void Char::HeightUpdate() {
    float height = GetTransform().Position().y;
    heightChange = height - prevHeight;
    prevHeight = height;
}

void Char::PhysicsUpdate() {
    Platform::Rigidbody* body = Body3D();
    if (body == nullptr) {
        isJumping = false;
        return;
    }
    body->useGravity = !ignoreGravity;
    // Landed: back on the ground and no longer rising.
    if (isJumping && heightChange <= 0.0f && body->Velocity().y <= 0.0f && IsGrounded()) {
        isJumping = false;
    }
}

void Char::_FixedUpdate() {
    Platform::Rigidbody* body = WalkingBody();
    if (body == nullptr) {
        return;
    }
    if (CanPhysicallyRotate()) {
        body->MoveRotation(newRotation);
    }
    if (Platform::Math::Magnitude(bodyVelocity) > 0.0f) {
        float step = Platform::Runtime::Current().time.fixedDeltaTime;
        body->MovePosition(body->Position() + bodyVelocity * step);
    }
}

} // namespace Tovel
