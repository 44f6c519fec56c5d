/*
 * Keeps a local pose and derives the world pose from it through the chain of parents. The local
 * setters end in `MarkMoved`, which flags the cached world matrix here and below as out of date;
 * `LocalToWorld` rebuilds it on the next read. World setters first convert their value into the
 * parent's space and then go through the local setters, so they share the same marking. World
 * rotation and scale are multiplied up the chain on each call and do not use the cached matrix.
 */
#include "platform/scene/transform.h"

#include "platform/scene/scene_object.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Platform {
namespace {

// Treats division by zero as zero, so an axis scaled to nothing maps back to 0: 6 / 2 gives 3, 6 /
// 0 gives 0.
float SafeDivide(float a, float b) {
    return b == 0.0f ? 0.0f : a / b;
}

Vector3 SafeDivide(Vector3 a, Vector3 b) {
    return {SafeDivide(a.x, b.x), SafeDivide(a.y, b.y), SafeDivide(a.z, b.z)};
}

} // namespace

// Only the local pose is described. The world matrix is derived from it, and `worldDirty` starts
// true, so the first read computes it.
void Transform::Describe(Type<Transform>& type) {
    FIELDS(type, localPosition, localRotation, localScale);
}
DEFINE_TYPE(Transform)

Vector3 Transform::LocalEulerAngles() const {
    return Math::EulerAngles(localRotation);
}

void Transform::SetLocalPosition(Vector3 value) {
    localPosition = value;
    MarkMoved();
}

void Transform::SetLocalRotation(Quaternion value) {
    // Normalized because the matrix cast and the inverse rotations expect unit length, and
    // repeated `Rotate` calls would otherwise let rounding errors build up.
    localRotation = glm::normalize(value);
    MarkMoved();
}

void Transform::SetLocalScale(Vector3 value) {
    localScale = value;
    MarkMoved();
}

void Transform::SetLocalEulerAngles(Vector3 degrees) {
    SetLocalRotation(Math::Euler(degrees));
}

// Code that changes the local pose without a setter must call this, or `LocalToWorld` keeps
// returning the old matrix. The version rises even when the transform is already dirty.
void Transform::MarkMoved() {
    ++version;
    if (worldDirty) {
        // A dirty transform's descendants are all dirty: they cannot compute theirs without it.
        return;
    }
    worldDirty = true;
    MarkChildrenMoved();
}

void Transform::MarkChildrenMoved() {
    SceneObject* object = OwnerPointer();
    if (!object) {
        return;
    }
    // The children are marked here rather than each through a call: a moving parent of many sprites
    // reaches every one of them each frame, and most have no children of their own.
    for (const auto& child : object->Children()) {
        // A child that is already dirty still gets a new version, but the walk does not go below
        // it again.
        Transform& below = child->GetTransform();
        ++below.version;
        if (!below.worldDirty) {
            below.worldDirty = true;
            if (!child->Children().empty()) {
                below.MarkChildrenMoved();
            }
        }
    }
}

// Returns a reference to the cache, so its contents change when the matrix is next rebuilt; copy
// it to keep an old pose.
const Matrix4x4& Transform::LocalToWorld() const {
    if (worldDirty) {
        // Translation, rotation and scale written straight into the columns: no matrix products.
        glm::mat3 rotation = glm::mat3_cast(localRotation);
        Matrix4x4 local(Vector4(rotation[0] * localScale.x, 0.0f), Vector4(rotation[1] * localScale.y, 0.0f),
                        Vector4(rotation[2] * localScale.z, 0.0f), Vector4(localPosition, 1.0f));
        Transform* parent = Parent();
        if (!parent) {
            world = local;
        } else {
            // Both matrices are affine, so the product skips the bottom row's multiplications.
            const Matrix4x4& above = parent->LocalToWorld();
            for (int column = 0; column < 3; ++column) {
                world[column] =
                    above[0] * local[column].x + above[1] * local[column].y + above[2] * local[column].z;
            }
            // Only this column has w = 1, so only it takes the parent's own translation. With a
            // parent at x = 10 and scale 2, a child at local x = 1 lands at 2 * 1 + 10 = 12.
            world[3] = above[0] * local[3].x + above[1] * local[3].y + above[2] * local[3].z + above[3];
        }
        // Cleared after the parent's matrix was read, so a clean transform has clean ancestors.
        // The early return in `MarkMoved` relies on that.
        worldDirty = false;
    }
    return world;
}

// The inverse is computed anew on each call; keep the result when converting many points.
Matrix4x4 Transform::WorldToLocal() const {
    return glm::inverse(LocalToWorld());
}

Vector3 Transform::Position() const {
    const Matrix4x4& m = LocalToWorld();
    return {m[3][0], m[3][1], m[3][2]};
}

Quaternion Transform::Rotation() const {
    Transform* parent = Parent();
    return parent ? parent->Rotation() * localRotation : localRotation;
}

Vector3 Transform::EulerAngles() const {
    return Math::EulerAngles(Rotation());
}

// Multiplies the scales axis by axis up the chain: 2 under a parent of 3 gives 6.
Vector3 Transform::LossyScale() const {
    Transform* parent = Parent();
    return parent ? parent->LossyScale() * localScale : localScale;
}

void Transform::SetPosition(Vector3 value) {
    Transform* parent = Parent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(value) : value);
}

void Transform::SetRotation(Quaternion value) {
    Transform* parent = Parent();
    SetLocalRotation(parent ? Math::Inverse(parent->Rotation()) * value : value);
}

void Transform::SetEulerAngles(Vector3 degrees) {
    SetRotation(Math::Euler(degrees));
}

// The order does not matter, since each value is converted through the parent alone.
void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::Forward() const {
    return Rotation() * Vector3(0, 0, 1);
}
Vector3 Transform::Right() const {
    return Rotation() * Vector3(1, 0, 0);
}
Vector3 Transform::Up() const {
    return Rotation() * Vector3(0, 1, 0);
}
void Transform::SetForward(Vector3 forward) {
    SetRotation(Math::LookRotation(forward));
}

// A local offset is turned by the world rotation but not scaled, so its length stays in world
// units.
void Transform::Translate(Vector3 offset, bool worldSpace) {
    SetPosition(Position() + (worldSpace ? offset : Rotation() * offset));
}

void Transform::Rotate(Vector3 eulerDegrees, bool worldSpace) {
    Quaternion delta = Math::Euler(eulerDegrees);
    // A world turn is applied after the current rotation, hence on the left; a local turn goes on
    // the right, about the object's own axes.
    if (worldSpace) {
        SetRotation(delta * Rotation());
    } else {
        SetLocalRotation(localRotation * delta);
    }
}

void Transform::LookAt(Vector3 worldPoint, Vector3 up) {
    SetRotation(Math::LookRotation(worldPoint - Position(), up));
}

Vector3 Transform::TransformPoint(Vector3 point) const {
    Vector4 result = LocalToWorld() * Vector4(point, 1.0f);
    return {result.x, result.y, result.z};
}

Vector3 Transform::InverseTransformPoint(Vector3 point) const {
    // Undo each step by hand so that a zero scale gives zero rather than NaN.
    Transform* parent = Parent();
    Vector3 inParent = parent ? parent->InverseTransformPoint(point) : point;
    return SafeDivide(Math::Inverse(localRotation) * (inParent - localPosition), localScale);
}

Vector3 Transform::TransformDirection(Vector3 direction) const {
    return Rotation() * direction;
}
Vector3 Transform::InverseTransformDirection(Vector3 direction) const {
    return Math::Inverse(Rotation()) * direction;
}

// With w = 0 the translation drops out while rotation and scale still apply; `TransformDirection`
// applies the rotation alone.
Vector3 Transform::TransformVector(Vector3 vector) const {
    Vector4 result = LocalToWorld() * Vector4(vector, 0.0f);
    return {result.x, result.y, result.z};
}

Transform* Transform::Parent() const {
    SceneObject* object = OwnerPointer();
    return object && object->Parent() ? &object->Parent()->GetTransform() : nullptr;
}

bool Transform::SetParent(Transform* parent, bool keepWorldPose) {
    return Owner().SetParent(parent ? &parent->Owner() : nullptr, keepWorldPose);
}

int Transform::ChildCount() const {
    return Owner().ChildCount();
}

Transform* Transform::Child(int index) const {
    SceneObject* child = Owner().Child(index);
    return child ? &child->GetTransform() : nullptr;
}

// Walks one child name per step. For "arm/hand" the first part is "arm", `start` moves to 4 and
// the last part is "hand". A name that is not found ends the walk with null.
Transform* Transform::Find(std::string_view path) const {
    const SceneObject* node = &Owner();
    size_t start = 0;
    while (node && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        node = node->FindChild(part);
        if (slash == std::string_view::npos) {
            break;
        }
        start = slash + 1;
    }
    return node ? &node->GetTransform() : nullptr;
}

Transform* Transform::Root() const {
    const SceneObject* node = &Owner();
    while (node->Parent()) {
        node = node->Parent();
    }
    return &node->GetTransform();
}

} // namespace Platform
