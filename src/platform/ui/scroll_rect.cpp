/*
 * Moves a content rectangle behind a view by drag, wheel, spring and inertia. Each source works
 * out a wanted anchoredPosition, corrects it with Offset where the movement type asks for it, and
 * hands it to SetContentPosition, which holds locked axes, syncs the Transform and notifies.
 * Advance carries the motion over time: during a drag it measures the content's speed, and
 * afterwards it uses that speed to coast or spring back. Ends are measured in the view's units,
 * through ContentBounds.
 */
#include "platform/ui/scroll_rect.h"

#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

#include <cmath>

namespace Platform {

void ScrollRect::Describe(Type<ScrollRect>& type) {
    FIELDS(type, content, viewport, horizontal, vertical, movementType, elasticity, inertia, decelerationRate,
           scrollSensitivity, onValueChanged);
    METHODS(type, StopMovement);
}
DEFINE_TYPE(ScrollRect)

namespace {

/// How far a content pulled `overStretch` past its end shows, on a view `viewSize` long: it follows the
/// finger at first and resists more the further it goes, never passing the view's length.
float RubberDelta(float overStretch, float viewSize) {
    // Also keeps the division below from meeting a zero length.
    if (viewSize <= 0.0f) {
        return 0.0f;
    }
    // On a view 200 long, a pull of 100 shows as about 43 and a pull of 400 as about 105.
    return (1.0f - 1.0f / (std::abs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize *
           Math::Sign(overStretch);
}

/// A critically damped spring toward `target` that takes about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float seconds) {
    // The floor keeps omega finite when the time given is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * seconds;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * seconds;
    speed = (speed - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        speed = 0.0f;
    }
    return result;
}

} // namespace

// Without a viewport the object needs a RectTransform of its own, which then serves as the view.
RectTransform& ScrollRect::ViewRect() const {
    if (RectTransform* view = viewport.Get()) {
        return *view;
    }
    return *GetComponent<RectTransform>();
}

// Goes from the content's units to the canvas's and back into the view's, so both have to lie
// under the same root. `content` must be set; the callers check it.
Rect ScrollRect::ContentBounds() const {
    Matrix4x4 toView = glm::inverse(ViewRect().LocalToCanvas()) * content->LocalToCanvas();
    return TransformBounds(toView, content->GetRect());
}

// Returns what to add so that the content, once moved by `delta`, leaves no gap at an end. With a
// view from -100 to 100 and a content from -150 to 120, a delta of 60 gives -90 to 180 and an
// offset of -10. Locked axes and unrestricted movement give 0.
Vector2 ScrollRect::Offset(Vector2 delta) const {
    Vector2 offset{0.0f};
    if (movementType == MovementType::Unrestricted || !content) {
        return offset;
    }
    Rect view = ViewRect().GetRect();
    Rect bounds = ContentBounds();
    bounds.x += delta.x;
    bounds.y += delta.y;
    for (int axis = 0; axis < 2; ++axis) {
        if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) {
            continue;
        }
        float low = bounds.min()[axis];
        float high = bounds.max()[axis];
        float size = high - low;
        float viewLow = view.min()[axis];
        float viewHigh = view.max()[axis];
        float viewSize = viewHigh - viewLow;
        if (size <= viewSize) {
            // A content shorter than the view rests against its top or left end.
            float rest = axis == 1 ? viewHigh - high : viewLow - low;
            offset[axis] = rest;
            continue;
        }
        // The content is longer than the view here, so at most one end can show a gap.
        if (low > viewLow) {
            offset[axis] = viewLow - low;
        } else if (high < viewHigh) {
            offset[axis] = viewHigh - high;
        }
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vector2 position) {
    if (!horizontal) {
        position.x = content->anchoredPosition.x;
    }
    if (!vertical) {
        position.y = content->anchoredPosition.y;
    }
    // Recorded even when nothing moves, and before the callbacks: OnDrag takes any later
    // difference from it as a write from outside.
    written = position;
    if (position != content->anchoredPosition) {
        content->anchoredPosition = position;
        content->SyncTransform();
        onValueChanged.Invoke(NormalizedPosition());
    }
}

// True whenever the pointer meets the view's plane, even outside its rectangle, so a drag goes on
// after the pointer leaves the view.
bool ScrollRect::PointerInView(const PointerEventData& data, Vector2& local) const {
    const RectTransform& view = ViewRect();
    return view.ScreenPointToLocal(data.position, nullptr, local);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    velocity = {0.0f, 0.0f};
    springVelocity = {0.0f, 0.0f};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!content || !IsActiveAndEnabled()) {
        return;
    }
    Vector2 local;
    if (!PointerInView(data, local)) {
        return;
    }
    // Measured in the view's units because the view stays put while the content moves; measured in
    // the content's, the drag would feed back into itself.
    pointerStart = local;
    contentStart = content->anchoredPosition;
    written = contentStart;
    dragging = true;
}

// Works from the drag's start rather than from the last event, so the rubber resistance is applied
// once to the whole pull and does not build up from event to event.
void ScrollRect::OnDrag(PointerEventData& data) {
    Vector2 local;
    if (!dragging || !content || !PointerInView(data, local)) {
        return;
    }
    // A position written from outside during the drag moves the drag's origin along with it.
    contentStart += content->anchoredPosition - written;
    Vector2 position = contentStart + (local - pointerStart);
    // The content's units may differ from the view's; this is exact for unscaled, unturned content.
    Vector2 offset = Offset(position - content->anchoredPosition);
    // Brings the content fully back to its end; elastic movement then gives part of the pull back.
    // Pulled 100 past the end of a 200 long view, it shows about 43 past it.
    position += offset;
    if (movementType == MovementType::Elastic) {
        Vector2 viewSize = ViewRect().GetRect().size();
        for (int axis = 0; axis < 2; ++axis) {
            if (offset[axis] != 0.0f) {
                position[axis] -= RubberDelta(offset[axis], viewSize[axis]);
            }
        }
    }
    SetContentPosition(position);
}

// The speed gathered during the drag is left alone, for Advance to coast on.
void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging = false;
}

void ScrollRect::OnScroll(PointerEventData&, Vector2 steps) {
    if (!content) {
        return;
    }
    Vector2 delta = steps * scrollSensitivity;
    // Wheel up moves the content down, to show what lies above.
    delta.y = -delta.y;
    // With vertical scrolling alone, a sideways wheel step scrolls too, but only when there is no
    // vertical step.
    if (vertical && !horizontal) {
        delta = {0.0f, delta.y != 0.0f ? delta.y : delta.x};
    }
    Vector2 position = content->anchoredPosition + delta;
    // Elastic content may pass its end here; Advance springs it back.
    if (movementType == MovementType::Clamped) {
        position += Offset(position - content->anchoredPosition);
    }
    SetContentPosition(position);
}

void ScrollRect::Advance(float seconds) {
    if (!content) {
        return;
    }
    Vector2 position = content->anchoredPosition;
    // The first call has nothing to compare with, so it starts from the present position and
    // measures no speed.
    if (!havePrevious) {
        previousPosition = position;
        havePrevious = true;
    }
    if (!dragging && seconds > 0.0f) {
        Vector2 offset = Offset({0.0f, 0.0f});
        Vector2 next = position;
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
                float speed = velocity[axis];
                next[axis] =
                    SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, seconds);
                velocity[axis] = std::abs(speed) < 1.0f ? 0.0f : speed;
                // Lands exactly on the end once within 0.01, so the position stops changing and
                // onValueChanged falls silent.
                if (std::abs(next[axis] - (position[axis] + offset[axis])) < 0.01f) {
                    next[axis] = position[axis] + offset[axis];
                    velocity[axis] = 0.0f;
                }
            } else if (inertia) {
                // A power of the elapsed time makes the slowing independent of the frame rate: at
                // a rate of 0.25, one step of a second and two of half a second both leave a
                // quarter of the speed.
                velocity[axis] *= std::pow(decelerationRate, seconds);
                if (std::abs(velocity[axis]) < 1.0f) {
                    velocity[axis] = 0.0f;
                }
                next[axis] += velocity[axis] * seconds;
            } else {
                velocity[axis] = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped) {
            Vector2 clamp = Offset(next - position);
            next += clamp;
            for (int axis = 0; axis < 2; ++axis) {
                // An axis stopped at its end loses its speed, or it would keep pushing against
                // that end.
                if (clamp[axis] != 0.0f) {
                    velocity[axis] = 0.0f;
                }
            }
        }
        SetContentPosition(next);
    }
    if (dragging && inertia && seconds > 0.0f) {
        // The finger's speed, smoothed over a few frames so one uneven frame does not fling the list.
        Vector2 speed = (content->anchoredPosition - previousPosition) / seconds;
        // The newest speed weighs 20% in a frame of 0.02 seconds, and replaces the old one
        // entirely from 0.1 seconds up.
        velocity = glm::mix(velocity, speed, std::min(1.0f, seconds * 10.0f));
    }
    previousPosition = content->anchoredPosition;
}

// 0 shows the left or bottom end and 1 the right or top. A 500 long content starting 150 before a
// 200 long view gives 150 / 300 = 0.5. Content that does not exceed the view gives 0, and content
// pulled past an end gives values outside 0..1.
Vector2 ScrollRect::NormalizedPosition() const {
    if (!content) {
        return {0.0f, 0.0f};
    }
    Rect view = ViewRect().GetRect();
    Rect bounds = ContentBounds();
    Vector2 result{0.0f};
    for (int axis = 0; axis < 2; ++axis) {
        float room = bounds.size()[axis] - view.size()[axis];
        result[axis] = room > 0.0f ? (view.min()[axis] - bounds.min()[axis]) / room : 0.0f;
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(Vector2 normalized) {
    if (!content) {
        return;
    }
    Rect view = ViewRect().GetRect();
    Rect bounds = ContentBounds();
    Vector2 position = content->anchoredPosition;
    for (int axis = 0; axis < 2; ++axis) {
        float room = bounds.size()[axis] - view.size()[axis];
        if (room > 0.0f) {
            // Where the content's low end has to lie: with 300 to spare and a view from -100 to
            // 100, a value of 1 asks for -400, which puts the high end of a 500 long content at
            // 100.
            float wanted = view.min()[axis] - normalized[axis] * room;
            position[axis] += wanted - bounds.min()[axis];
        }
    }
    SetContentPosition(position);
    StopMovement();
}

void ScrollRect::OnDisable() {
    dragging = false;
    // Makes the next Advance start afresh, so a move made while disabled is not taken for speed.
    havePrevious = false;
    StopMovement();
}

} // namespace Platform
