#pragma once
/// Cursor icons and behaviour.

#include "platform/object/type.h"

namespace Tovel {

/// Whether the framework draws the cursor itself or leaves it to the system.
enum class CursorRendering : int { Software, Hardware };

class CursorManager : public Platform::Object {
    DESCRIBED(CursorManager, Platform::Object)

public:
    CursorRendering cursorRendering = CursorRendering::Software;
    // TODO(CursorManager): the cursor icons and the other stored fields.
};

} // namespace Tovel
