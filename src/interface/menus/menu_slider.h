#pragma once
/// A value in a range: a volume, a float variable, or a value that scripts read, set by the pointer, keys
/// or a canvas slider.

#include "interface/menus/menu_element.h"

namespace Platform {
class Slider;
} // namespace Platform

namespace Tovel {

class ActionListAsset;

enum class Tovel_SliderType : int { Speech, Music, SFX, CustomScript, FloatVariable };
enum class SliderDisplayType : int { FillBar, MoveableBlock };
enum class SliderOrientation : int { Horizontal, Vertical };

class MenuSlider : public MenuElement {
    DESCRIBED(MenuSlider, MenuElement)

public:
    MenuSlider();

    std::string label = "Slider";
    float amount = 1.0f;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    Platform::Ref<Platform::TextureAsset> sliderTexture;
    SliderDisplayType sliderDisplayType = SliderDisplayType::FillBar;
    SliderOrientation sliderOrientation = SliderOrientation::Horizontal;
    Tovel_SliderType sliderType = Tovel_SliderType::CustomScript;
    /// The block's size, as a fraction of the slot, for MoveableBlock.
    Platform::Vector2 blockSize{0.05f, 1.0f};
    /// The bar takes the whole slot, with no half for the label.
    bool useFullWidth = false;
    int varID = 0;
    /// 0 for a continuous value.
    int numberOfSteps = 0;
    Platform::Ref<ActionListAsset> actionListOnChange;

    std::unique_ptr<MenuElement> DuplicateSelf(bool fromEditor, bool ignoreCanvasFields) const override;
    bool ReferencesObjectOrID(const Platform::SceneObject* object, int id) const override;
    void LoadCanvasUI(Menu* menu, Platform::Canvas* canvas, bool addEventListeners) override;
    bool ProcessClick(Menu* menu, int slot, MouseState mouseState) override;
    bool ProcessContinuousClick(Menu* menu, MouseState mouseState) override;
    std::string GetLabelToTranslate() const override { return label; }
    std::string GetLabel(int slot, int languageNumber) override;
    void PreDisplay(int slot, int languageNumber, bool isActive) override;
    void Display(const Platform::GuiStyle& style, int slot, float zoom, bool isActive) override;
    void AutoSize() override;
    void SetUIInteractableState(bool state) override;
    Platform::SceneObject* GetObjectToSelect(int slot) const override;
    bool IsSelectedByUINavigation(int slot) const override;

    /// Sets the value from a pointer position relative to the menu, along the slider.
    void Change(float pointerPosition);
    /// Snaps to the steps, writes the value where the type says, and runs the change list.
    void UpdateValue();
    /// Reads the value from where the type keeps it.
    void CalculateValue();
    /// A step right or up, or left or down; any other direction is refused.
    bool KeyboardControl(Platform::Vector2 direction);
    float VisualAmount() const { return visualAmount; }

private:
    void DrawPlainBar(const Platform::GuiStyle& style, Platform::Rect bar, bool vertical) const;
    void ChangeFromPointer(Menu& menu);

    Platform::Ref<Platform::Slider> uiSlider;
    int listenerToken = 0;
    float visualAmount = 1.0f;
    std::string fullText;
};

} // namespace Tovel
