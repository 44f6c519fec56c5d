#pragma once
/// The menus as authored: the definitions that the run-time menus are copied from.

#include "platform/object/type.h"

#include <memory>
#include <vector>

namespace Tovel {

class Menu;

class MenuManager : public Platform::Object {
    DESCRIBED(MenuManager, Platform::Object)

public:
    MenuManager();
    ~MenuManager() override;

    std::vector<std::unique_ptr<Menu>> menus;
    /// Whether the immediate-mode text effects scale with the screen's width.
    bool scaleTextEffects = false;
    // TODO(MenuManager): the other stored fields.
};

} // namespace Tovel
