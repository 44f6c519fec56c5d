/*
 * Moves the four corners of the sprite's local rectangle into the world and keeps the lowest and
 * highest x and y among them.
 */
#include "world/visuals/world_bounds.h"

#include "platform/render/sprite_renderer.h"
#include "platform/scene/transform.h"

#include <algorithm>
#include <limits>

namespace Tovel {

Platform::Rect WorldBounds(const Platform::SpriteRenderer& renderer) {
    Platform::Rect local = renderer.LocalBounds();
    const Platform::Transform& transform = renderer.GetTransform();
    Platform::Vector2 low(std::numeric_limits<float>::max());
    Platform::Vector2 high(std::numeric_limits<float>::lowest());
    // All four are needed, since rotation can make any corner the outermost: a unit square turned
    // by 45 degrees spans about 1.41 each way.
    for (Platform::Vector2 corner : {local.min(), local.max(), Platform::Vector2(local.xMin(), local.yMax()),
                                     Platform::Vector2(local.xMax(), local.yMin())}) {
        Platform::Vector3 world = transform.TransformPoint({corner.x, corner.y, 0.0f});
        low = glm::min(low, Platform::Vector2(world.x, world.y));
        high = glm::max(high, Platform::Vector2(world.x, world.y));
    }
    return Platform::Rect::MinMax(low.x, low.y, high.x, high.y);
}

} // namespace Tovel
