/*
 * Cuts axis-aligned rectangles against each other by taking the larger of the two minimums and the
 * smaller of the two maximums on each axis.
 */
#include "platform/gui/clip.h"

#include <algorithm>

namespace Platform {

bool ClipQuad(Rect& rect, Rect& uv, const Rect& clip) {
    float x0 = std::max(rect.xMin(), clip.xMin());
    float y0 = std::max(rect.yMin(), clip.yMin());
    float x1 = std::min(rect.xMax(), clip.xMax());
    float y1 = std::min(rect.yMax(), clip.yMax());
    if (x1 <= x0 || y1 <= y0) {
        return false;
    }
    if (rect.width > 0.0f && rect.height > 0.0f) {
        // Each edge moves `uv` by the share of the rectangle cut off, measured on the unclipped
        // `rect`, so this has to come before `rect` is overwritten. A quad at x 0, 10 wide, cut at
        // x 5 turns a `uv` of 0..1 into 0.5..1.
        uv = Rect::MinMax(
            uv.x + uv.width * (x0 - rect.x) / rect.width, uv.y + uv.height * (y0 - rect.y) / rect.height,
            uv.x + uv.width * (x1 - rect.x) / rect.width, uv.y + uv.height * (y1 - rect.y) / rect.height);
    }
    rect = Rect::MinMax(x0, y0, x1, y1);
    return true;
}

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin());
    float y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax());
    float y1 = std::min(a.yMax(), b.yMax());
    if (x1 <= x0 || y1 <= y0) {
        return {a.x, a.y, 0.0f, 0.0f};
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

} // namespace Platform
