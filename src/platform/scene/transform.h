#pragma once
/// Where a scene object is: its pose relative to its parent, and the world pose that follows. The world
/// matrix is cached and recomputed only after the object or an ancestor moved.

#include "platform/base/math.h"
#include "platform/scene/component.h"

namespace Platform {

class Transform final : public Component {
    DESCRIBED(Transform, Component)

public:
    Vector3 LocalPosition() const { return localPosition; }
    Quaternion LocalRotation() const { return localRotation; }
    Vector3 LocalScale() const { return localScale; }
    Vector3 LocalEulerAngles() const;
    void SetLocalPosition(Vector3 value);
    void SetLocalRotation(Quaternion value);
    void SetLocalScale(Vector3 value);
    void SetLocalEulerAngles(Vector3 degrees);

    Vector3 Position() const;
    Quaternion Rotation() const;
    Vector3 EulerAngles() const;
    /// The world scale, ignoring rotation's shear.
    Vector3 LossyScale() const;
    void SetPosition(Vector3 value);
    void SetRotation(Quaternion value);
    void SetEulerAngles(Vector3 degrees);
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);

    Vector3 Forward() const;
    Vector3 Right() const;
    Vector3 Up() const;
    void SetForward(Vector3 forward);

    void Translate(Vector3 offset, bool worldSpace = false);
    void Rotate(Vector3 eulerDegrees, bool worldSpace = false);
    void LookAt(Vector3 worldPoint, Vector3 up = {0, 1, 0});

    const Matrix4x4& LocalToWorld() const;
    Matrix4x4 WorldToLocal() const;
    Vector3 TransformPoint(Vector3 point) const;
    Vector3 InverseTransformPoint(Vector3 point) const;
    Vector3 TransformDirection(Vector3 direction) const;
    Vector3 InverseTransformDirection(Vector3 direction) const;
    Vector3 TransformVector(Vector3 vector) const;

    Transform* Parent() const;
    bool SetParent(Transform* parent, bool keepWorldPose = true);
    int ChildCount() const;
    Transform* Child(int index) const;
    Transform* Find(std::string_view path) const;
    Transform* Root() const;

    /// Counts changes to this transform's world pose that were seen while it was up to date.
    uint32_t Version() const { return version; }

    /// Marks this transform's and its descendants' world poses as out of date.
    void MarkMoved();

private:
    friend class SceneObject;
    /// The world pose that `LocalToWorld` would give, without the cache, for re-parenting.
    void SetWorld(const Matrix4x4& world);
    void MarkChildrenMoved();

    Vector3 localPosition{0.0f};
    Quaternion localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 localScale{1.0f};
    mutable Matrix4x4 world{1.0f};
    mutable bool worldDirty = true;
    uint32_t version = 0;
};

} // namespace Platform
