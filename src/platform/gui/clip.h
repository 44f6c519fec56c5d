#pragma once
/// Cutting a textured rectangle down to a clip rectangle, shared by everything that draws clipped quads.

#include "platform/base/math.h"

namespace Platform {

/// Clips `rect` to `clip`, narrowing `uv` with it: `uv` maps the rectangle's minimum corner to its own
/// minimum and may run backwards. False, with nothing changed, when nothing is left.
bool ClipQuad(Rect& rect, Rect& uv, const Rect& clip);

/// The overlap of two rectangles; empty, at the first one's corner, when they do not meet.
Rect Intersect(const Rect& a, const Rect& b);

} // namespace Platform
