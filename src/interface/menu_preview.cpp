#include "interface/menu_preview.h"

namespace Tovel {

void MenuPreview::Describe(Platform::Type<MenuPreview>& type) {
    // Editor-time only: it stores nothing the running game reads.
    (void)type;
}
DEFINE_TYPE(MenuPreview)

} // namespace Tovel
