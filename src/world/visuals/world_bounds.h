#pragma once
/// Where a sprite lies in the world, for cameras and layers that keep to a background's edges.

#include "platform/base/math.h"

namespace Platform {
class SpriteRenderer;
}

namespace Tovel {

/// The smallest world rectangle, in x and y, that holds the sprite's quad as its object places it.
Platform::Rect WorldBounds(const Platform::SpriteRenderer& renderer);

} // namespace Tovel
