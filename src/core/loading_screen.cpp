/*
 * Registers the component type with an empty description, declaring no fields.
 */
#include "core/loading_screen.h"

namespace Tovel {

void LoadingScreen::Describe(Platform::Type<LoadingScreen>&) {}
DEFINE_TYPE(LoadingScreen)

} // namespace Tovel
