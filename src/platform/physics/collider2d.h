#pragma once
/// Flat colliders as components: a box, circle or polygon that sits where its object's transform puts it
/// and answers on its object's layer. Queries and trigger reports go through `Physics2D`.
///
/// A collider joins the flat world when it is first enabled and leaves it when destroyed; while disabled,
/// or on an inactive object, it answers no query and touches nothing.

#include "platform/physics/shape2d.h"
#include "platform/physics/world2d.h"
#include "platform/scene/component.h"

#include <span>
#include <vector>

namespace Platform {

class Collider2D : public Component {
    DESCRIBED(Collider2D, Component)

public:
    /// A trigger reports what enters it and stops nothing; queries see it all the same.
    bool IsTrigger() const { return isTrigger; }
    void SetTrigger(bool value);
    Vector2 Offset() const { return offset; }
    void SetOffset(Vector2 value);

    /// The shape in the collider's own space, before its transform.
    virtual Shape2D LocalShape() const = 0;
    /// Where the transform puts the shape now.
    Pose2D CurrentPose() const;
    /// The nearest point of the collider to `point`: `point` itself inside.
    Vector2 ClosestPoint(Vector2 point) const;
    bool OverlapPoint(Vector2 point) const;

    Collider2DHandle Handle() const { return handle; }

protected:
    void OnEnable() override;
    void OnDestroy() override;
    /// Hands the shape to the world again after a field changed.
    void ShapeChanged();

    bool isTrigger = false;
    Vector2 offset{0.0f};

private:
    friend class Physics2DWorld;
    Collider2DHandle handle;
};

class BoxCollider2D final : public Collider2D {
    DESCRIBED(BoxCollider2D, Collider2D)

public:
    Vector2 Size() const { return size; }
    void SetSize(Vector2 value);
    Shape2D LocalShape() const override;

private:
    Vector2 size{1.0f, 1.0f};
};

class CircleCollider2D final : public Collider2D {
    DESCRIBED(CircleCollider2D, Collider2D)

public:
    float Radius() const { return radius; }
    void SetRadius(float value);
    Shape2D LocalShape() const override;

private:
    float radius = 0.5f;
};

/// A polygon of one or more paths under the even-odd rule: a path inside another is a hole. Paths can be
/// edited while the game runs, and the next query sees the edit.
class PolygonCollider2D final : public Collider2D {
    DESCRIBED(PolygonCollider2D, Collider2D)

public:
    int PathCount() const { return static_cast<int>(paths.size()); }
    /// Adds or drops paths at the end; new paths are empty.
    void SetPathCount(int count);
    /// An empty span for an index out of range.
    std::span<const Vector2> GetPath(int index) const;
    /// Replaces one path, adding empty paths up to `index` if needed; a negative index is refused.
    void SetPath(int index, std::vector<Vector2> points);
    Shape2D LocalShape() const override;

private:
    std::vector<Path2D> paths;
};

/// What a flat trigger report hands to a component that wants the other collider. Components that only
/// need to know that something happened can describe `OnTriggerEnter2D`, `OnTriggerStay2D` or
/// `OnTriggerExit2D` instead, taking nothing or the other object's name.
class TriggerListener2D {
public:
    virtual void OnTriggerEnter2D(Collider2D& other) {}
    virtual void OnTriggerStay2D(Collider2D& other) {}
    virtual void OnTriggerExit2D(Collider2D& other) {}

protected:
    ~TriggerListener2D() = default;
};

} // namespace Platform
