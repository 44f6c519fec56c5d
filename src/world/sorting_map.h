#pragma once
/// Sorting orders and scales by position across a scene.

#include "platform/scene/component.h"

namespace Tovel {

class SortingMap : public Platform::Component {
    DESCRIBED(SortingMap, Platform::Component)

public:
    void UpdateSimilarFollowers();
};

} // namespace Tovel
