#pragma once
/// The menus as authored.

#include "platform/object/type.h"

namespace Tovel {

class MenuManager : public Platform::Object {
    DESCRIBED(MenuManager, Platform::Object)

public:
    /// Whether the immediate-mode text effects scale with the screen's width.
    bool scaleTextEffects = false;
    // TODO(MenuManager): the menus and the other stored fields.
};

} // namespace Tovel
