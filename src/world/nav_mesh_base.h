#pragma once
/// A walkable area that characters find their paths on.

#include "platform/scene/component.h"

namespace Tovel {

class NavMeshBase : public Platform::Component {
    DESCRIBED(NavMeshBase, Platform::Component)

public:
    void IgnoreNavMeshCollisions();
};

} // namespace Tovel
