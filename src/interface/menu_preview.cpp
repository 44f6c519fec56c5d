#include "interface/menu_preview.h"

namespace Tovel {

void MenuPreview::Describe(Platform::Type<MenuPreview>& type) {
    // TODO(MenuPreview): describe the stored fields.
}
DEFINE_TYPE(MenuPreview)

} // namespace Tovel
