#pragma once
/// The scene's navigation engine: paths over the walkable area.

#include "platform/scene/component.h"

namespace Tovel {

class NavigationMesh;

class NavigationManager : public Platform::Component {
    DESCRIBED(NavigationManager, Platform::Component)

public:
    void OnAwake(NavigationMesh* navMesh);
};

} // namespace Tovel
