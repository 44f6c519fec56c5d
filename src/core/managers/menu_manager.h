#pragma once
/// The menus as authored.

#include "platform/object/type.h"

namespace Tovel {

class MenuManager : public Platform::Object {
    DESCRIBED(MenuManager, Platform::Object)

public:
};

} // namespace Tovel
