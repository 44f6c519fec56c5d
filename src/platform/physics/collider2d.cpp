/*
 * Binds flat colliders to the 2D world through a handle, which is empty until the first enabling
 * and again after destruction. Setters write their field first and then push the change to the
 * world if the collider has joined it. The geometric tests build a shape from the fields and the
 * present transform instead of asking the world.
 */
#include "platform/physics/collider2d.h"

#include "platform/base/log.h"
#include "platform/physics/physics2d.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

#include <cmath>

namespace Platform {

void Collider2D::Describe(Type<Collider2D>& type) {
    FIELDS(type, isTrigger, offset);
}

void Collider2D::OnEnable() {
    if (!handle) {
        handle = Physics2DWorld::Of(Runtime::Current()).Add(*this);
    }
}

void Collider2D::OnDestroy() {
    // `Exists` is asked before `Current`, and `Find` is used rather than `Of`, so that tearing
    // down does not create a world. The handle is emptied only after the removal.
    if (handle && Runtime::Exists()) {
        if (Physics2DWorld* world = Physics2DWorld::Find(Runtime::Current())) {
            world->Remove(*this);
        }
    }
    handle = {};
}

void Collider2D::ShapeChanged() {
    if (!handle) {
        return;
    }
    if (Physics2DWorld* world = Physics2DWorld::Find(Runtime::Current())) {
        world->GetWorld().SetShape(handle, LocalShape());
    }
}

void Collider2D::SetTrigger(bool value) {
    isTrigger = value;
    if (!handle) {
        return;
    }
    if (Physics2DWorld* world = Physics2DWorld::Find(Runtime::Current())) {
        world->GetWorld().SetTrigger(handle, value);
    }
}

void Collider2D::SetOffset(Vector2 value) {
    offset = value;
    ShapeChanged();
}

// The angle is that of the turned right axis, seen in the XY plane. A quarter turn about Z takes
// (1, 0, 0) to (0, 1, 0), and atan2(1, 0) gives 90 degrees. The Z scale is dropped.
Pose2D Collider2D::CurrentPose() const {
    const Transform& transform = GetTransform();
    Vector3 right = transform.Rotation() * Vector3(1.0f, 0.0f, 0.0f);
    Vector3 scale = transform.LossyScale();
    return {transform.Position(), std::atan2(right.y, right.x) * Math::Rad2Deg, {scale.x, scale.y}};
}

Vector2 Collider2D::ClosestPoint(Vector2 point) const {
    WorldShape2D shape(LocalShape(), CurrentPose());
    return shape.ClosestPoint(point);
}

// False while disabled or on an inactive object, unlike `ClosestPoint`, which answers regardless.
bool Collider2D::OverlapPoint(Vector2 point) const {
    return IsActiveAndEnabled() && WorldShape2D(LocalShape(), CurrentPose()).Contains(point);
}

void BoxCollider2D::Describe(Type<BoxCollider2D>& type) {
    FIELDS(type, size);
}

void BoxCollider2D::SetSize(Vector2 value) {
    size = value;
    ShapeChanged();
}

Shape2D BoxCollider2D::LocalShape() const {
    return Shape2D::Box(size, offset);
}

void CircleCollider2D::Describe(Type<CircleCollider2D>& type) {
    FIELDS(type, radius);
}

void CircleCollider2D::SetRadius(float value) {
    radius = value;
    ShapeChanged();
}

Shape2D CircleCollider2D::LocalShape() const {
    return Shape2D::Circle(radius, offset);
}

void PolygonCollider2D::Describe(Type<PolygonCollider2D>& type) {
    FIELDS(type, paths);
}

void PolygonCollider2D::SetPathCount(int count) {
    // A negative count is taken as 0 and drops all paths.
    paths.resize(static_cast<size_t>(std::max(count, 0)));
    ShapeChanged();
}

// The span views the stored path and copies nothing, so a later `SetPath` or `SetPathCount` can
// leave it dangling.
std::span<const Vector2> PolygonCollider2D::GetPath(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= paths.size()) {
        return {};
    }
    return paths[static_cast<size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, std::vector<Vector2> points) {
    if (index < 0) {
        Log::Error("PolygonCollider2D on '{}': path index {} is negative", Owner().name, index);
        return;
    }
    if (static_cast<size_t>(index) >= paths.size()) {
        // With one path stored, setting index 3 grows the list to four and leaves paths 1 and 2
        // empty.
        paths.resize(static_cast<size_t>(index) + 1);
    }
    paths[static_cast<size_t>(index)] = std::move(points);
    ShapeChanged();
}

Shape2D PolygonCollider2D::LocalShape() const {
    return Shape2D::Polygon(paths, offset);
}

DEFINE_TYPE(Collider2D)
DEFINE_TYPE(BoxCollider2D)
DEFINE_TYPE(CircleCollider2D)
DEFINE_TYPE(PolygonCollider2D)

} // namespace Platform
