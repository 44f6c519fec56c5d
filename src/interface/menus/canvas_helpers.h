#pragma once
/// Components that authors put on canvas objects and scene objects to tie them to menus: the selection and
/// right-click forwarding of canvas buttons, scroll-wheel scrolling, scene text that shows and clicks a
/// menu element, and a canvas fitted to the playable screen area.

#include "platform/base/math.h"
#include "platform/scene/component.h"
#include "platform/scene/routine.h"
#include "platform/ui/event_system.h"

#include <string>

namespace Platform {
class CanvasScaler;
class RectTransform;
class UiText;
} // namespace Platform

namespace Tovel {

class Menu;
class MenuElement;

/// On a canvas button: when keys or a controller move the UI selection onto it, the slot plays its hover
/// sound and is announced as hovered, as the pointer would have done.
class UISlotClick : public Platform::Component, public Platform::SelectHandler {
    DESCRIBED(UISlotClick, Platform::Component)

public:
    /// Ignored without a menu.
    void Setup(Menu* menu, MenuElement* element, int slot);
    void OnSelect() override;
    void OnDeselect() override {}

protected:
    Platform::Ref<Menu> menu;
    Platform::Ref<MenuElement> menuElement;
    int slot = 0;
};

/// A button that also takes right clicks: the controller's second interaction button, pressed while the
/// button is selected, right-clicks its slot.
class UISlotClickRight : public UISlotClick {
    DESCRIBED(UISlotClickRight, UISlotClick)

protected:
    void OnUpdate() override;
};

/// On a canvas: turning the wheel scrolls one element of the canvas's menu, one slot per push.
class MousewheelScrollingUI : public Platform::Component {
    DESCRIBED(MousewheelScrollingUI, Platform::Component)

public:
    std::string inputName = "Mouse ScrollWheel";
    std::string elementToScroll;
    float inputThreshold = 0.05f;

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    Platform::Ref<MenuElement> element;
    /// Latched after a shift until the wheel comes back to rest.
    bool allowScrollWheel = true;
};

/// On a scene object with a text: the text shows a menu element's label, and interacting with the object
/// clicks that element.
class MenuLink : public Platform::Component {
    DESCRIBED(MenuLink, Platform::Component)

public:
    std::string menuName;
    std::string elementName;
    int slot = 0;
    bool setTextLabels = false;

    std::string GetLabel(int languageNumber) const;
    /// Whether the element and its menu both show.
    bool IsVisible() const;
    /// Clicks the element, even one that is not clickable, after saying so.
    void Interact();

protected:
    void OnFirstFrame() override;
    void OnFixedStep() override;
    void OnDestroy() override;

private:
    Platform::Ref<Menu> menu;
    Platform::Ref<MenuElement> element;
    Platform::Ref<Platform::UiText> text;
};

/// On a root canvas: keeps a rectangle anchored inside the playable screen area and scales the canvas with
/// that area, so that menus stay clear of the bars that hold the aspect ratio.
class AutoCorrectUIDimensions : public Platform::Component {
    DESCRIBED(AutoCorrectUIDimensions, Platform::Component)

public:
    /// The rectangle to anchor; without one, the panel of the menu that shows this canvas.
    Platform::Ref<Platform::RectTransform> transformToControl;
    Platform::Vector2 minAnchorPoint{0.5f, 0.5f};
    Platform::Vector2 maxAnchorPoint{0.5f, 0.5f};
    bool updatePosition = true;
    bool updateScale = true;

    void OnUpdatePlayableScreenArea();
    /// A point in relative screen units taken into the playable area.
    static Platform::Vector2 ConvertToPlayableSpace(Platform::Vector2 point, const Platform::Rect& playable);

protected:
    void OnFirstFrame() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Task<> ApplyAtEndOfFrame();

    Platform::Ref<Platform::CanvasScaler> canvasScaler;
    Platform::Vector2 originalReferenceResolution{0.0f};
};

} // namespace Tovel
