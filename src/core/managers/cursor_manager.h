#pragma once
/// Cursor icons and behaviour.

#include "platform/object/type.h"

namespace Tovel {

class CursorManager : public Platform::Object {
    DESCRIBED(CursorManager, Platform::Object)

public:
};

} // namespace Tovel
