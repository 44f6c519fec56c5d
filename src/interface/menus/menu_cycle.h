#pragma once
/// A choice among options, stepped through by clicks: the language, a pop-up variable, or options that
/// scripts read. On a canvas it drives a button or a drop-down.

#include "interface/menus/menu_element.h"

namespace Platform {
class Button;
class Dropdown;
class RawImage;
class UiText;
} // namespace Platform

namespace Tovel {

class ActionListAsset;

enum class Tovel_CycleType : int { Language, CustomScript, Variable };
enum class SplitLanguageType : int { TextAndVoice, TextOnly, VoiceOnly };
enum class CycleUIBasis : int { Button, Dropdown };

class MenuCycle : public MenuElement {
    DESCRIBED(MenuCycle, MenuElement)

public:
    MenuCycle();

    std::string label = "Cycle";
    int selected = 0;
    std::vector<std::string> optionsArray;
    Tovel_CycleType cycleType = Tovel_CycleType::CustomScript;
    SplitLanguageType splitLanguageType = SplitLanguageType::TextAndVoice;
    int varID = -1;
    CycleUIBasis cycleUIBasis = CycleUIBasis::Button;
    std::vector<Platform::Ref<Platform::TextureAsset>> optionTextures;
    bool rightClickGoesBack = false;
    Platform::Ref<ActionListAsset> actionListOnClick;

    std::unique_ptr<MenuElement> DuplicateSelf(bool fromEditor, bool ignoreCanvasFields) const override;
    bool ReferencesObjectOrID(const Platform::SceneObject* object, int id) const override;
    void LoadCanvasUI(Menu* menu, Platform::Canvas* canvas, bool addEventListeners) override;
    bool ProcessClick(Menu* menu, int slot, MouseState mouseState) override;
    std::string GetLabelToTranslate() const override { return label; }
    std::string GetLabel(int slot, int languageNumber) override;
    void PreDisplay(int slot, int languageNumber, bool isActive) override;
    void Display(const Platform::GuiStyle& style, int slot, float zoom, bool isActive) override;
    void AutoSize() override;
    void SetUIInteractableState(bool state) override;
    void OnMenuTurnOn(Menu* menu) override;
    Platform::SceneObject* GetObjectToSelect(int slot) const override;
    bool IsSelectedByUINavigation(int slot) const override;

    void CycleOption();
    void CycleOptionBack();
    int GetNumOptions() const;
    /// Reads the chosen option from where the type keeps it.
    void CalculateValue();
    /// The chosen option's text; empty when there is no such option.
    std::string SelectedOption(int languageNumber) const;

private:
    std::vector<std::string> Options(int languageNumber) const;

    Platform::Ref<Platform::Button> uiButton;
    Platform::Ref<Platform::Dropdown> uiDropdown;
    Platform::Ref<Platform::RawImage> uiRawImage;
    Platform::Ref<Platform::UiText> uiText;
    int listenerToken = 0;
    std::string cycleText;
};

} // namespace Tovel
