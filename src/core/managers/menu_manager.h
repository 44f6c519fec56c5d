#pragma once
/// The menus as authored: the definitions that the run-time menus are copied from.

#include "platform/object/type.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {
class SceneObject;
class TextureAsset;
} // namespace Platform

namespace Tovel {

class Menu;

class MenuManager : public Platform::Object {
    DESCRIBED(MenuManager, Platform::Object)

public:
    MenuManager();
    ~MenuManager() override;

    /// Copied into a scene that has no UI navigation object of its own.
    Platform::Ref<Platform::SceneObject> uiNavigationTemplate;
    std::vector<std::unique_ptr<Menu>> menus;
    /// The draw depth of framework menus.
    int globalDepth = 0;
    /// Drawn behind pause menus.
    Platform::Ref<Platform::TextureAsset> pauseTexture;
    /// Whether the immediate-mode text effects scale with the screen's width.
    bool scaleTextEffects = false;
    bool keyboardControlWhenPaused = true;
    bool keyboardControlWhenCutscene = false;
    bool keyboardControlWhenDialogOptions = true;
    /// The simulated pointer selects the canvas control under it.
    bool autoSelectValidRaycasts = false;
    std::string horizontalInputAxis = "Horizontal";
    std::string verticalInputAxis = "Vertical";
    bool hasUpgraded = false;

    /// Once per asset: keys drive paused and conversation menus exactly when the project is played with
    /// keys or a controller.
    void Upgrade();
};

} // namespace Tovel
