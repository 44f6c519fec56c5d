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
class AudioClipAsset;
class Button;
class Canvas;
class Component;
class RectTransform;
class SceneObject;
class TextureAsset;
struct GuiStyle;
} // namespace Platform

namespace Tovel {

class Menu;
class Speech;
enum class MenuSource : int;
enum class MouseState : int;
enum class TextEffects : int;

enum class ElementOrientation : int { Horizontal, Vertical, Grid };
enum class Tovel_PositionType2 : int { Aligned, AbsolutePixels, RelativeToMenuSize };
enum class Tovel_SizeType : int { Automatic, Manual, AbsolutePixels };
enum class Tovel_ShiftInventory : int { ShiftPrevious, ShiftNext };
enum class UIHideStyle : int { DisableObject, ClearContent };
enum class UISelectableHideStyle : int { DisableObject, DisableInteractability };
enum class UIPointerState : int { PointerClick, PointerDown, PointerEnter };
enum class LinkUIGraphic : int { ImageComponent, ButtonTargetGraphic };

class MenuElement : public Platform::Object {
    DESCRIBED(MenuElement, Platform::Object)

public:
    MenuElement();

    int ID = 0;
    std::string title = "Element";
    Platform::Vector2 slotSize{0.0f};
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
    Platform::Vector2 relativePosition{0.0f};
    int numSlots = 1;
    Platform::Color fontColor = Platform::Color::White();
    Platform::Color fontHighlightColor = Platform::Color::White();
    Platform::Ref<Platform::TextureAsset> backgroundTexture;
    bool singleSlotBackgrounds = false;
    Platform::Ref<Platform::TextureAsset> highlightTexture;
    Platform::Ref<Platform::AudioClipAsset> hoverSound;
    Platform::Ref<Platform::AudioClipAsset> clickSound;
    /// Automatic sizing: the widest text, as a fraction of the safe-area width, before it wraps.
    float maxAutoWidthFactor = 0.5f;

    /// A copy for a run-time menu; each kind returns one of its own type.
    virtual std::unique_ptr<MenuElement> DuplicateSelf(bool fromEditor, bool ignoreCanvasFields) const = 0;
    virtual void Initialise(Menu* menu);
    virtual void OnMenuTurnOn(Menu* menu);
    /// Finds this element's controls below the canvas; with `addEventListeners`, connects their clicks.
    virtual void LoadCanvasUI(Menu* menu, Platform::Canvas* canvas, bool addEventListeners);
    /// Does the kind's own work for a click, then plays the click and raises the click event.
    virtual bool ProcessClick(Menu* menu, int slot, MouseState mouseState);
    /// A press held on the slot; false when the kind has no use for one.
    virtual bool ProcessContinuousClick(Menu* menu, MouseState mouseState);
    /// The canvas control that keys and controllers select for the slot.
    virtual Platform::SceneObject* GetObjectToSelect(int slot) const;
    /// The slot's canvas rectangle.
    virtual Platform::RectTransform* GetCanvasRect(int slot) const;
    virtual void SetSpeech(const std::shared_ptr<Speech>& speech);
    virtual void ClearSpeech() {}
    virtual bool IsSelectedByUINavigation(int slot) const;
    /// Whether one of this element's canvas controls is on that object, or this element links a control by
    /// that constant ID; each kind answers for the controls it drives. An ID of 0 links nothing.
    virtual bool ReferencesObjectOrID(const Platform::SceneObject* object, int id) const;
    virtual std::string GetHotspotLabelOverride(int slot, int languageNumber);
    /// Draws a slot in a framework menu; the base draws the background.
    virtual void Display(const Platform::GuiStyle& style, int slot, float zoom, bool isActive);
    /// Sizes the element from what it shows.
    virtual void AutoSize();
    virtual Platform::AudioClipAsset* GetHoverSound(int slot) const;
    virtual void RefreshDialogueOptions() {}
    virtual bool IsSavesList() const { return false; }
    /// The text a translation tool gathers, and its line.
    virtual std::string GetTranslatableString(int index) const { return GetLabelToTranslate(); }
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

    virtual bool IsVisible() const { return isVisible; }
    /// Raises the show or hide event when the value changes.
    void SetVisible(bool value);
    void AutoSetVisibility() { SetVisible(numSlots != 0); }

    /// Moves this element's ID past every equal entry of `idArray`, walked once in order.
    void UpdateID(const std::vector<int>& idArray);
    void UpdateLabel(int languageNumber);
    std::string TranslateLabel(int languageNumber);
    /// Puts the label in `languageNumber`, its tokens converted, into `target`; a label that is already
    /// there costs nothing, as buttons redo this every frame.
    void ConvertLabelInto(std::string& target, int languageNumber);
    void ClearCache() { cachedLabel.clear(); }

    int GetOffset() const { return offset; }
    void SetOffset(int value);
    void LimitOffset();
    /// Scrolls through a list of `arraySize` entries shown `maxSlots` at a time.
    void Shift(Tovel_ShiftInventory shiftType, int maxSlots, int arraySize, int amount);

    int GetNumSlots() const { return numSlots; }
    Platform::Rect GetSlotRectRelative(int slot) const;
    Platform::Rect relativeRect;

    // Size and place in a framework menu, in pixels relative to the menu.
    Platform::Vector2 GetSize() const { return relativeRect.size(); }
    Platform::Vector2 GetSizeFromCorner() const { return relativeRect.max(); }
    void SetSize(Platform::Vector2 size);
    void SetAbsoluteSize(Platform::Vector2 size);
    void SetPosition(Platform::Vector2 corner);
    void SetRelativePosition(Platform::Vector2 menuSizeFactor);
    /// Sizes the element to the text in its font, wrapping a text wider than `maxAutoWidthFactor` of the
    /// safe area.
    void AutoSize(const std::string& content);
    int GetFontSize() const;
    Platform::Rect ZoomRect(const Platform::Rect& rect, float zoom) const;
    Platform::Vector2 GetDragOffset() const { return dragOffset; }
    void ResetDragOffset() { dragOffset = {}; }
    void SetDragOffset(Platform::Vector2 pos, const Platform::Rect& dragRect);
    Platform::Vector2 GetDragStart() const { return {-dragOffset.x, dragOffset.y}; }
    /// Framework menus: draws a box around every slot, for checking a layout by eye: the first slot yellow,
    /// or red when the element is selected, the others blue. Call it while the immediate-mode pass draws.
    void DrawOutline(bool isSelected, const Menu& menu) const;
    /// The centres of the slots in pixels from the screen's top left; none for an element that takes no
    /// clicks.
    std::vector<Platform::Vector2> GetSlotCentres(const Menu& menu) const;
    /// Whether a screen point, in pixels from the bottom left, lies on the slot's canvas rectangle.
    bool IsPointOverCanvasSlot(int slot, Platform::Vector2 screenPoint) const;
    /// "ID=True+" or "ID=False+", for the menus' save string.
    std::string GetVisibilitySaveData() const;
    /// The style for a framework label of this element, from a base style.
    Platform::GuiStyle LabelStyle(const Platform::GuiStyle& style, float zoom) const;

    Menu* ParentMenu() const;

protected:
    /// Plays `clickSound` through the scene's default sound source.
    void PlayClickSound() const;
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
    /// As `ConnectClick` for a pointer click; a press or an entry clicks through a trigger on the control.
    void ConnectPointer(Platform::Button* button, Menu* menu, int slot, UIPointerState state);
    /// Gives the button the handler that announces keyboard and controller selection of this slot.
    void AddSlotHandler(Platform::Button& button, Menu* menu, int slot);
    /// Whether `control` is on `object`; never for a missing one.
    static bool Refers(const Platform::Component* control, const Platform::SceneObject* object);
    /// Whether `id` is the constant ID this element links its control by.
    bool LinksID(int id) const { return id != 0 && linkedUiID == id; }
    /// Whether `id` is one of the slot buttons' constant IDs.
    static bool ListsID(const std::vector<int>& ids, int id);
    /// The factor from percent of the playable area to pixels, per axis.
    Platform::Vector2 SizeFactor() const;
    /// Whether a slot may put its text in the hotspot label: a canvas slot only while its button is shown
    /// and can be pressed, since a hidden or disabled button is not what the player is pointing at.
    static bool CanOverrideHotspotLabel(const Platform::Button* button);

    bool isVisible = true;
    int offset = 0;
    Platform::Vector2 dragOffset{0.0f};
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
