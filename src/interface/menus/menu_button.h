#pragma once
/// A button: shows its label and, when clicked, turns its menu off, scrolls another element, runs a list
/// or reports the click to scripts.

#include "interface/menus/menu_element.h"

namespace Platform {
class UiText;
}

namespace Tovel {

class ActionListAsset;
enum class SimulateInputType : int;

enum class Tovel_ButtonClickType : int {
    TurnOffMenu,
    Crossfade,
    OffsetElementSlot,
    RunActionList,
    CustomScript,
    OffsetJournal,
    SimulateInput,
};

class MenuButton : public MenuElement {
    DESCRIBED(MenuButton, MenuElement)

public:
    MenuButton();

    std::string label = "Button";
    std::string hotspotLabel;
    int hotspotLabelID = -1;
    Tovel_ButtonClickType buttonClickType = Tovel_ButtonClickType::TurnOffMenu;
    std::string switchMenuTitle;
    /// The element scrolled by OffsetElementSlot: an inventory box, a list or a journal.
    std::string inventoryBoxTitle;
    Tovel_ShiftInventory shiftInventory = Tovel_ShiftInventory::ShiftPrevious;
    int shiftAmount = 1;
    bool onlyShowWhenEffective = false;
    bool doFade = false;
    int parameterID = -1;
    int parameterValue = 0;
    bool loopJournal = false;
    Platform::Ref<ActionListAsset> actionList;
    std::string inputAxis;
    SimulateInputType simulateInput{};
    float simulateValue = 1.0f;
    /// Flashed over the slot when clicked, in framework menus.
    Platform::Ref<Platform::TextureAsset> clickTexture;
    /// A held CustomScript button reports the press to scripts again each frame.
    bool allowContinuousClick = false;
    UISelectableHideStyle uiSelectableHideStyle = UISelectableHideStyle::DisableObject;
    UIPointerState uiPointerState = UIPointerState::PointerClick;

    std::unique_ptr<MenuElement> DuplicateSelf(bool fromEditor, bool ignoreCanvasFields) const override;
    bool ReferencesObjectOrID(const Platform::SceneObject* object, int id) const override;
    void Initialise(Menu* menu) override;
    void LoadCanvasUI(Menu* menu, Platform::Canvas* canvas, bool addEventListeners) override;
    bool ProcessClick(Menu* menu, int slot, MouseState mouseState) override;
    /// Each frame the button is held: SimulateInput simulates again, and CustomScript with
    /// `allowContinuousClick` reports slot 0 to scripts.
    bool ProcessContinuousClick(Menu* menu, MouseState mouseState) override;
    Platform::SceneObject* GetObjectToSelect(int slot) const override;
    bool IsSelectedByUINavigation(int slot) const override;
    /// Hidden too, with `onlyShowWhenEffective`, while the element it scrolls cannot move that way.
    bool IsVisible() const override { return MenuElement::IsVisible() && shiftButtonIsEffective; }
    /// Works out whether the scroll would move anything; from the display, a change resizes the menu.
    void SetEffectiveVisibility(bool fromPreDisplay);
    std::string GetLabelToTranslate() const override { return label; }
    std::string GetLabel(int slot, int languageNumber) override;
    /// `hotspotLabel` in the language, shown in the hotspot label while the button is hovered.
    std::string GetHotspotLabelOverride(int slot, int languageNumber) override;
    void PreDisplay(int slot, int languageNumber, bool isActive) override;
    void SetUIInteractableState(bool state) override;
    void Display(const Platform::GuiStyle& style, int slot, float zoom, bool isActive) override;
    void AutoSize() override;

    Platform::Button* UIButton() const { return uiButton.Get(); }
    /// The translated label as last shown, tokens converted.
    const std::string& FullText() const { return fullText; }

private:
    Platform::Ref<Platform::Button> uiButton;
    Platform::Ref<Platform::UiText> uiText;
    Platform::Ref<MenuElement> elementToShift;
    std::string fullText;
    float clickAlpha = 0.0f;
    bool shiftButtonIsEffective = true;
};

} // namespace Tovel
