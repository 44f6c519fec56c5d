/*
 * Raises a group of UI parts by one shared lift while the save notice would cover any of them.
 * Each late update finds the lift needed from the boxes on the screen, moves the current lift
 * towards it, and writes base height plus lift to the parts. The heights written last let the next
 * frame tell its own lift from a new placement.
 */
#include "game/features/notice_clearance.h"

#include "game/services/save_notice.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_text.h"

#include <algorithm>
#include <cmath>

namespace Quorrin {

using namespace Platform;

void NoticeClearance::Describe(Type<NoticeClearance>& type) {
    FIELDS(type, rects, gap, glideSeconds);
}
DEFINE_TYPE(NoticeClearance)

namespace {

/// A rectangle's box on the screen, in pixels.
Rect ScreenBoxOf(const RectTransform& rect) {
    std::array<Vector3, 4> corners = rect.WorldCorners();
    return Rect::MinMax(std::min(corners[0].x, corners[2].x), std::min(corners[0].y, corners[2].y),
                        std::max(corners[0].x, corners[2].x), std::max(corners[0].y, corners[2].y));
}

} // namespace

void NoticeClearance::OnEnable() {
    notice = Runtime::Current().FindComponent<SaveNotice>();
}

float NoticeClearance::NeededLift() const {
    Canvas* canvas = rects.empty() || !rects.front() ? nullptr : rects.front()->GetCanvas();
    if (!notice || !notice->group || notice->group->alpha <= 0.0f || !notice->text || !canvas) {
        return 0.0f;
    }
    // The line's box is its text's parent, the dark band it stands on.
    SceneObject* band = notice->text->Owner().Parent();
    RectTransform* bandRect = band ? band->GetComponent<RectTransform>() : nullptr;
    float scale = canvas->ScaleFactor();
    if (!bandRect || scale <= 0.0f) {
        return 0.0f;
    }
    Rect line = ScreenBoxOf(*bandRect);
    float clearAbove = line.yMax() + gap * scale;
    float needed = 0.0f;
    for (const Ref<RectTransform>& ref : rects) {
        if (!ref || !ref->Owner().ActiveInHierarchy()) {
            continue;
        }
        // Where the part would stand without the lift.
        Rect box = ScreenBoxOf(*ref);
        // With the lift left in, a raised part would count as clear and the target would drop back
        // to zero.
        box.y -= lift * scale;
        bool across = box.xMin() < line.xMax() && box.xMax() > line.xMin();
        bool covered = box.yMin() < clearAbove && box.yMax() > line.yMin();
        if (across && covered) {
            // The largest need wins. With scale 2, gap 16 and the line's top at 100 pixels,
            // clearAbove is 132, so a part whose bottom is at 80 needs (132 - 80) / 2 = 26 units.
            needed = std::max(needed, (clearAbove - box.yMin()) / scale);
        }
    }
    return needed;
}

void NoticeClearance::OnLateUpdate() {
    // NAN equals nothing, so a part not yet written takes its present height as its base.
    written.resize(rects.size(), NAN);
    float target = NeededLift();
    float step = 1.0f;
    if (glideSeconds > 0.0f) {
        // After glideSeconds about 95% of the way to a steady target is covered (1 - e^-3),
        // whatever the frame rate.
        step = 1.0f -
               std::exp(-3.0f * static_cast<float>(Runtime::Current().time.unscaledDeltaTime) / glideSeconds);
    }
    // The written heights contain the old lift, which must come off them below.
    float before = lift;
    lift += (target - lift) * step;
    // The easing only ever nears its target, so the last half unit is closed at once.
    if (std::abs(target - lift) < 0.5f) {
        lift = target;
    }
    for (size_t i = 0; i < rects.size(); ++i) {
        RectTransform* rect = rects[i].Get();
        if (!rect) {
            continue;
        }
        // A part placed anew since, as a turn of the window places it, is lifted from its new place.
        float base = rect->anchoredPosition.y == written[i] ? written[i] - before : rect->anchoredPosition.y;
        rect->anchoredPosition.y = base + lift;
        written[i] = rect->anchoredPosition.y;
    }
}

} // namespace Quorrin
