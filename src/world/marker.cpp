/*
 * Registers the marker component type, with no stored fields described.
 */
#include "world/marker.h"

namespace Tovel {

void Marker::Describe(Platform::Type<Marker>&) {}
DEFINE_TYPE(Marker)

} // namespace Tovel
