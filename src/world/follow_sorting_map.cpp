#include "world/follow_sorting_map.h"

namespace Tovel {

void FollowSortingMap::Describe(Platform::Type<FollowSortingMap>&) {
    // TODO(FollowSortingMap): describe the stored fields.
}
DEFINE_TYPE(FollowSortingMap)

void FollowSortingMap::UpdateSortingMap() {
    // TODO(FollowSortingMap): take the scene's sorting map.
}

} // namespace Tovel
