/*
 * Decides each frame whether a list follows the scroll, has just settled or snaps to its selected
 * row. The selectionChanged flag, raised through SelectionMoved while following, holds off
 * snapping until a single Settled frame clears it.
 */
#include "game/features/snap_scrolling.h"

#include "game/features/primary_pointer.h"
#include "game/features/ui_tweens.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

#include <cmath>

namespace Quorrin {

using namespace Platform;

float RowOffset(const RectTransform* row, const RectTransform* centerPoint) {
    if (!row || !centerPoint) {
        return 0.0f;
    }
    return WorldPosition(*row).y - WorldPosition(*centerPoint).y;
}

int SelectionStep(float offset, float interval, int selected, int count) {
    // With rows 100 apart the limit is 65: a row 70 above the mark gives +1, and the next row, 30
    // below it, is well inside the limit, so the selection does not flip back.
    float limit = interval * 1.3f * 0.5f;
    if (offset > limit && selected < count - 1) {
        return 1;
    }
    if (offset < -limit && selected > 0) {
        return -1;
    }
    return 0;
}

SnapScrolling::Phase SnapScrolling::Next(const Parts& parts) {
    float position = parts.content ? WorldPosition(*parts.content).y : 0.0f;
    bool held = PrimaryPointerHeld();
    // A release before the selection has moved snaps at once, with no Settled frame.
    if (!held && !selectionChanged) {
        if (parts.content) {
            MoveWorldY(*parts.content,
                       -RowOffset(parts.selectedRow, parts.centerPoint) * parts.correctionRate);
        }
        if (parts.centerMark) {
            parts.centerMark->alpha = 1.0f;
        }
        return Phase::Snapping;
    }
    if (!held && std::fabs(position - contentPreviousPosY) < parts.settleThreshold) {
        selectionChanged = false;
        return Phase::Settled;
    }
    // Held, or released and still gliding: the selection follows the content.
    contentPreviousPosY = position;
    if (parts.centerMark) {
        parts.centerMark->alpha = 0.0f;
    }
    return Phase::Following;
}

} // namespace Quorrin
