/*
 * Builds each tween from a getter and a setter on one property of the target, held by a Ref and
 * bound to the target's Life(). World height is not a stored property, so TweenWorldY reads it
 * through WorldPosition and has MoveWorldY turn each step into a change of the anchored position.
 */
#include "game/features/ui_tweens.h"

#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace Quorrin {

using namespace Platform;

Tween TweenAlpha(CanvasGroup& group, float to, float duration) {
    Ref<CanvasGroup> target(group);
    return TweenFloat([target] { return target->alpha; }, [target](float value) { target->alpha = value; },
                      to, duration, group.Life());
}

Tween TweenAlpha(Graphic& graphic, float to, float duration) {
    Ref<Graphic> target(graphic);
    return TweenFloat([target] { return target->color.a; },
                      [target](float value) { target->color.a = value; }, to, duration, graphic.Life());
}

// Writes x alone, so y stays free for other code to move meanwhile.
Tween TweenAnchoredX(RectTransform& rect, float to, float duration) {
    Ref<RectTransform> target(rect);
    return TweenFloat([target] { return target->anchoredPosition.x; },
                      [target](float value) { target->anchoredPosition.x = value; }, to, duration,
                      rect.Life());
}

Tween TweenSizeDelta(RectTransform& rect, Vector2 to, float duration) {
    Ref<RectTransform> target(rect);
    return TweenVector2([target] { return target->sizeDelta; },
                        [target](Vector2 value) { target->sizeDelta = value; }, to, duration, rect.Life());
}

// Each step applies the gap between the wanted and the present height, measured afresh, so a
// parent that moves during the tween is made up for.
Tween TweenWorldY(RectTransform& rect, float to, float duration) {
    Ref<RectTransform> target(rect);
    return TweenFloat([target] { return WorldPosition(*target).y; },
                      [target](float value) { MoveWorldY(*target, value - WorldPosition(*target).y); }, to,
                      duration, rect.Life());
}

Vector3 WorldPosition(const RectTransform& rect) {
    return Vector3(rect.LocalToWorld() * Vector4(0.0f, 0.0f, 0.0f, 1.0f));
}

// The offset has w = 0, so it turns as a direction and the matrix's translation drops out. Under a
// parent of scale 2, with its own scale 0.5 and no rotation, an offset of 10 becomes 10 local
// units, then 5 anchored units, which the parent's scale makes 10 again. The rectangle's own scale
// must not be zero, or the matrix has no inverse.
void MoveWorldY(RectTransform& rect, float offset) {
    // The anchored position is in the parent's units: undo the world scale above this rectangle, which
    // is its own world matrix less its own scale.
    Vector3 local = Vector3(glm::inverse(rect.LocalToWorld()) * Vector4(0.0f, offset, 0.0f, 0.0f));
    Vector3 scale = rect.GetTransform().LocalScale();
    rect.anchoredPosition += Vector2(local.x * scale.x, local.y * scale.y);
}

} // namespace Quorrin
