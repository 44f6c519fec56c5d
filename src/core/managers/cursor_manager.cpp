#include "core/managers/cursor_manager.h"

namespace Tovel {

void CursorManager::Describe(Platform::Type<CursorManager>& type) {
    // TODO(CursorManager): describe the stored fields.
}
DEFINE_TYPE(CursorManager)

} // namespace Tovel
