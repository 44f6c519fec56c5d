#pragma once
/// Takes the sorting order and scale of the scene's sorting map.

#include "platform/scene/component.h"

namespace Tovel {

class FollowSortingMap : public Platform::Component {
    DESCRIBED(FollowSortingMap, Platform::Component)

public:
    void UpdateSortingMap();
};

} // namespace Tovel
