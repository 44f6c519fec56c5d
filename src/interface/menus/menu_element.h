#pragma once
/// The base of every element of a menu: its slots, its translated label, its scroll offset through a longer
/// list, and its link to a control on a canvas menu. Elements are data owned by their menu.

#include "platform/base/math.h"
#include "platform/object/object.h"
#include "platform/object/type.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {
class Button;
class Canvas;
class Component;
class SceneObject;
} // namespace Platform

namespace Tovel {

class Menu;
enum class MenuSource : int;
enum class MouseState : int;

enum class ElementOrientation : int { Horizontal, Vertical, Grid };
enum class Tovel_PositionType2 : int { Aligned, AbsolutePixels, RelativeToMenuSize };
enum class Tovel_SizeType : int { Automatic, Manual, AbsolutePixels };
enum class Tovel_ShiftInventory : int { ShiftPrevious, ShiftNext };
enum class UIHideStyle : int { DisableObject, ClearContent };
enum class UISelectableHideStyle : int { DisableObject, DisableInteractability };
enum class UIPointerState : int { PointerClick, PointerDown, PointerEnter };

class MenuElement : public Platform::Object {
    DESCRIBED(MenuElement, Platform::Object)

public:
    MenuElement();

    int ID = 0;
    std::string title = "Element";
    Platform::Vector2 slotSize;
    Tovel_SizeType sizeType = Tovel_SizeType::Automatic;
    Tovel_PositionType2 positionType = Tovel_PositionType2::Aligned;
    float slotSpacing = 0.0f;
    int lineID = -1;
    std::string alternativeInputButton;
    float fontScaleFactor = 2.0f;
    bool isClickable = false;
    ElementOrientation orientation = ElementOrientation::Vertical;
    int gridWidth = 3;
    bool changeCursor = false;
    int cursorID = 0;
    /// The constant ID of this element's control below its menu's canvas.
    int linkedUiID = 0;
    Platform::Vector2 relativePosition;
    int numSlots = 1;

    /// A copy for a run-time menu; each kind returns one of its own type.
    virtual std::unique_ptr<MenuElement> DuplicateSelf(bool fromEditor, bool ignoreCanvasFields) const = 0;
    virtual void Initialise(Menu* menu);
    virtual void OnMenuTurnOn(Menu* menu);
    /// Finds this element's controls below the canvas; with `addEventListeners`, connects their clicks.
    virtual void LoadCanvasUI(Menu* menu, Platform::Canvas* canvas, bool addEventListeners);
    /// Does the kind's own work for a click, then plays the click and raises the click event.
    virtual bool ProcessClick(Menu* menu, int slot, MouseState mouseState);
    virtual std::string GetLabelToTranslate() const { return {}; }
    virtual std::string GetLabel(int slot, int languageNumber);
    /// Prepares a slot's content before it is shown.
    virtual void PreDisplay(int slot, int languageNumber, bool isActive);
    virtual int MaxSlotsForOffset() const { return numSlots; }
    virtual void Shift(Tovel_ShiftInventory shiftType, int amount);
    virtual bool CanBeShifted(Tovel_ShiftInventory shiftType) const;
    virtual void RecalculateSize(MenuSource source);
    virtual void SetUIInteractableState(bool state);
    virtual void HideAllUISlots() {}

    /// A click that arrives from a canvas control.
    void ProcessClickUI(Menu* menu, int slot, MouseState mouseState);

    bool IsVisible() const { return isVisible; }
    /// Raises the show or hide event when the value changes.
    void SetVisible(bool value);
    void AutoSetVisibility() { SetVisible(numSlots != 0); }

    /// Moves this element's ID past every equal entry of `idArray`, walked once in order.
    void UpdateID(const std::vector<int>& idArray);
    void UpdateLabel(int languageNumber);
    std::string TranslateLabel(int languageNumber);
    void ClearCache() { cachedLabel.clear(); }

    int GetOffset() const { return offset; }
    void SetOffset(int value);
    void LimitOffset();
    /// Scrolls through a list of `arraySize` entries shown `maxSlots` at a time.
    void Shift(Tovel_ShiftInventory shiftType, int maxSlots, int arraySize, int amount);

    int GetNumSlots() const { return numSlots; }
    Platform::Rect GetSlotRectRelative(int slot) const;
    Platform::Rect relativeRect;

    Menu* ParentMenu() const;

protected:
    /// Copies the authored fields; run-time ones stay as the copy's own.
    void CopyFrom(const MenuElement& other);
    /// The control with constant ID `linkedUiID` below the canvas, inactive ones included; warns when none.
    template <class T>
    T* LinkUIElement(Platform::Canvas* canvas) const {
        return static_cast<T*>(LinkUIElement(canvas, Platform::TypeOf<T>()));
    }
    Platform::Component* LinkUIElement(Platform::Canvas* canvas, const Platform::TypeInfo& type) const;
    /// Makes the button click `slot` of this element. Linking again replaces this element's earlier
    /// listener on the button, so one tap never clicks twice; the button's authored calls stay.
    void ConnectClick(Platform::Button* button, Menu* menu, int slot);
    /// The factor from percent of the playable area to pixels, per axis.
    Platform::Vector2 SizeFactor() const;

    bool isVisible = true;
    int offset = 0;
    std::string cachedLabel;
    Platform::Ref<Menu> parentMenu;

private:
    struct ClickLink {
        Platform::Ref<Platform::Button> button;
        int token = 0;
    };
    std::vector<ClickLink> clickLinks;
};

/// The identity-checked control below `canvas` whose `ConstantID` is `id`; controls are found below their
/// own canvas rather than in the scene's registry, because speech copies of a canvas share IDs.
Platform::Component* FindControlBelow(Platform::SceneObject& root, int id, const Platform::TypeInfo& type);

} // namespace Tovel
