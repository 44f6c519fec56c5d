#pragma once
/// A scroll view: its content moves under a finger inside a viewport, glides on after a flick and slows like
/// a phone's list, and springs back when pulled past its ends, with more resistance the further it goes.
/// Its state is the content's anchored position, read afresh each frame, so code may write that position
/// at any time, to jump to an entry, and the view goes on from there.

#include "platform/ui/callback_list.h"
#include "platform/ui/event_system.h"

namespace Platform {

class RectTransform;

enum class MovementType {
    /// The content goes wherever it is dragged.
    Unrestricted,
    /// Pulled past an end, the content resists and springs back on release.
    Elastic,
    /// The content stops at its ends.
    Clamped,
};

class ScrollRect final : public Component,
                         public InitializePotentialDragHandler,
                         public BeginDragHandler,
                         public DragHandler,
                         public EndDragHandler,
                         public ScrollHandler {
    DESCRIBED(ScrollRect, Component)

public:
    Ref<RectTransform> content;
    /// The visible area; this object's rectangle when empty.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    /// Seconds the spring takes, roughly, to bring the content back.
    float elasticity = 0.1f;
    bool inertia = true;
    /// The share of its speed a gliding content keeps after one second.
    float decelerationRate = 0.135f;
    /// Canvas units per wheel step.
    float scrollSensitivity = 20.0f;
    /// Raised with the normalised position whenever the content moved.
    CallbackList<Vector2> onValueChanged;

    /// Canvas units per second.
    Vector2 Velocity() const { return velocity; }
    void SetVelocity(Vector2 value) { velocity = value; }
    void StopMovement() { velocity = {0.0f, 0.0f}; }
    bool Dragging() const { return dragging; }
    /// 0..1 along each axis: 0 at the left and bottom end, 1 at the right and top.
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data, Vector2 steps) override;

    /// Moves the content by its speed or its spring for `seconds` of unscaled time; the UI's layout
    /// calls it every frame.
    void Advance(float seconds);

protected:
    void OnDisable() override;

private:
    RectTransform& ViewRect() const;
    /// The content's bounds in the viewport's units.
    Rect ContentBounds() const;
    /// How far the content must move to be back within its ends, if `delta` were added first.
    Vector2 Offset(Vector2 delta) const;
    bool PointerInView(const PointerEventData& data, Vector2& local) const;
    void SetContentPosition(Vector2 position);

    Vector2 velocity{0.0f};
    Vector2 springVelocity{0.0f};
    Vector2 pointerStart{0.0f};
    Vector2 contentStart{0.0f};
    Vector2 previousPosition{0.0f};
    /// The position this view wrote last, to tell writes from outside.
    Vector2 written{0.0f};
    bool dragging = false;
    bool havePrevious = false;
};

} // namespace Platform
