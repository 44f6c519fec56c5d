#include "world/sorting_map.h"

namespace Tovel {

void SortingMap::Describe(Platform::Type<SortingMap>&) {
    // TODO(SortingMap): describe the stored fields.
}
DEFINE_TYPE(SortingMap)

void SortingMap::UpdateSimilarFollowers() {
    // TODO(SortingMap): the followers that share a sorting order.
}

} // namespace Tovel
