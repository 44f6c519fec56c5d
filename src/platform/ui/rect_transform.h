#pragma once
/// The rectangle a piece of UI occupies, placed against its parent's rectangle by anchors. Its layout is a
/// pure function of the fields up the chain to the canvas, so it is valid the moment anything is activated,
/// and a hit test works on an inactive object too.

#include "platform/base/math.h"
#include "platform/render/camera_view.h"
#include "platform/scene/component.h"

#include <array>

namespace Platform {

class Canvas;

class RectTransform final : public Component {
    DESCRIBED(RectTransform, Component)

public:
    /// Where the rectangle's corners hang on the parent's rectangle, 0..1 from its bottom left.
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    /// The point the rectangle turns and scales about, 0..1 across it from its bottom left.
    Vector2 pivot{0.5f, 0.5f};
    /// From the anchors' reference point to the pivot, in the parent's units.
    Vector2 anchoredPosition{0.0f};
    /// The size beyond the distance between the anchors; the whole size while the anchors meet.
    Vector2 sizeDelta{100.0f, 100.0f};

    /// The rectangle in its own units, the pivot at the origin.
    Rect GetRect() const;
    Vector2 Size() const { return GetRect().size(); }
    /// Sets the size along the anchors, keeping them.
    void SetSize(Vector2 size);
    /// Stretches over the whole parent, with no margin.
    void Stretch();

    /// The parent's rectangle: the next RectTransform up, or the canvas's own area at the root.
    Rect ParentRect() const;
    /// The pivot's place in the parent's units, the parent's pivot at the origin.
    Vector2 PivotInParent() const;

    /// The nearest RectTransform up the hierarchy, or null for a canvas root.
    RectTransform* ParentRectTransform() const;
    /// The canvas this rectangle draws in: the nearest one up the hierarchy, self included.
    Canvas* GetCanvas() const;
    /// Takes this rectangle's units to its root canvas's units.
    Matrix4x4 LocalToCanvas() const;
    /// Takes this rectangle's units to world units.
    Matrix4x4 LocalToWorld() const;
    /// The four corners in world units: bottom left, top left, top right, bottom right.
    std::array<Vector3, 4> WorldCorners() const;
    /// The rectangle's bounds in its root canvas's units.
    Rect CanvasRect() const;

    /// Whether the screen point falls inside the rectangle as drawn. Pure geometry: it holds while the object
    /// is inactive. `camera` is the one that shows the canvas; null takes the canvas's own, and overlay
    /// canvases need none.
    bool ContainsScreenPoint(Vector2 screen, const CameraView* camera = nullptr) const;
    /// The screen point in this rectangle's units, or false when it misses the rectangle's plane.
    bool ScreenPointToLocal(Vector2 screen, const CameraView* camera, Vector2& local) const;

    /// Writes the computed position into the object's Transform, for code that reads it there.
    void SyncTransform();
    /// Does so for this rectangle and every active one below it.
    void SyncSubtree();

protected:
    void OnEnable() override;

private:
    Matrix4x4 LocalToParent() const;
};

/// The upright bounds of `rect` taken through `matrix`, in the plane z = 0.
Rect TransformBounds(const Matrix4x4& matrix, const Rect& rect);

} // namespace Platform
