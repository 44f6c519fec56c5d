#include "data/container.h"

namespace Tovel {

void Container::Describe(Platform::Type<Container>&) {
    // TODO(Container): describe the stored fields.
}
DEFINE_TYPE(Container)
} // namespace Tovel
