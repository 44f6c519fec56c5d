#include "core/managers/cursor_manager.h"

namespace Tovel {

void CursorManager::Describe(Platform::Type<CursorManager>& type) {
    FIELDS(type, cursorRendering);
}
DEFINE_TYPE(CursorManager)

} // namespace Tovel
