/*
 * Measures how boxes fit, overlap and move, and finds the part of the place on screen. Placement
 * code shrinks a room with Inset, asks IntoSpan for a step on each axis, applies it with Moved and
 * tests the result with Inside. Nothing is kept between calls, and only CameraView reads the
 * running game.
 */
#include "game/features/marker_geometry.h"

#include "platform/render/camera.h"
#include "world/cameras/game_camera_2d.h"
#include "world/cameras/main_camera.h"
#include "world/visuals/world_bounds.h"

#include <algorithm>

namespace Quorrin::MarkerGeometry {

using namespace Platform;

float IntoSpan(float low, float high, float min, float max) {
    if (high - low > max - min) {
        // The step lines up the two middles: span 0 to 10 in room 2 to 6 gives -1, so it sticks
        // out by 3 at both ends.
        return (min + max - low - high) * 0.5f;
    }
    if (low < min) {
        return min - low;
    }
    if (high > max) {
        return max - high;
    }
    return 0.0f;
}

Rect Moved(const Rect& rect, Vector2 by) {
    return {rect.x + by.x, rect.y + by.y, rect.width, rect.height};
}

bool Inside(const Rect& rect, const Rect& room) {
    // A box moved exactly to the room's edge can land a rounding error past it and must still
    // count as inside.
    constexpr float slack = 1e-4f;
    return rect.xMin() >= room.xMin() - slack && rect.xMax() <= room.xMax() + slack &&
           rect.yMin() >= room.yMin() - slack && rect.yMax() <= room.yMax() + slack;
}

float OverlapArea(const Rect& rect, const Rect& other) {
    float width = std::min(rect.xMax(), other.xMax()) - std::max(rect.xMin(), other.xMin());
    float height = std::min(rect.yMax(), other.yMax()) - std::max(rect.yMin(), other.yMin());
    // Boxes apart on both axes give two negative lengths, whose product would pass for an overlap.
    return width > 0.0f && height > 0.0f ? width * height : 0.0f;
}

float CoveredArea(const Rect& rect, const std::vector<Rect>& others) {
    float area = 0.0f;
    for (const Rect& other : others) {
        // Where the others overlap each other, the shared part counts once for each.
        area += OverlapArea(rect, other);
    }
    return area;
}

Rect Inset(const Rect& rect, float by) {
    return Rect::MinMax(rect.xMin() + by, rect.yMin() + by, rect.xMax() - by, rect.yMax() - by);
}

std::optional<Rect> CameraView() {
    Camera* camera = Tovel::KickStarter::CameraMain();
    if (!camera) {
        return std::nullopt;
    }
    Vector3 low = camera->ViewportToWorldPoint({0.0f, 0.0f, 0.0f});
    Vector3 high = camera->ViewportToWorldPoint({1.0f, 1.0f, 0.0f});
    Rect view = Rect::MinMax(low.x, low.y, high.x, high.y);
    Tovel::MainCamera* main = Tovel::KickStarter::mainCamera();
    auto* game = main ? dynamic_cast<Tovel::GameCamera2D*>(main->attachedCamera()) : nullptr;
    if (!game || !game->backgroundConstraint) {
        return view;
    }
    Rect picture = Tovel::WorldBounds(*game->backgroundConstraint);
    float xMin = std::max(view.xMin(), picture.xMin());
    float yMin = std::max(view.yMin(), picture.yMin());
    float xMax = std::min(view.xMax(), picture.xMax());
    float yMax = std::min(view.yMax(), picture.yMax());
    // With no picture in view the cut would turn inside out, so the whole view stands.
    if (xMin >= xMax || yMin >= yMax) {
        return view;
    }
    return Rect::MinMax(xMin, yMin, xMax, yMax);
}

} // namespace Quorrin::MarkerGeometry
