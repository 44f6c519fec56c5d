#pragma once
/// A text that shows its label, or what the game is saying or pointing at.

#include "interface/menus/menu_element.h"

namespace Platform {
class UiText;
}

namespace Tovel {

enum class Tovel_LabelType : int {
    Normal,
    Hotspot,
    DialogueLine,
    DialogueSpeaker,
    GlobalVariable,
    ActiveSaveProfile,
    InventoryProperty,
    DocumentTitle,
    SelectedObjective,
};

class MenuLabel : public MenuElement {
    DESCRIBED(MenuLabel, MenuElement)

public:
    MenuLabel();

    std::string label = "Label";
    Tovel_LabelType labelType = Tovel_LabelType::Normal;
    bool updateIfEmpty = false;

    std::unique_ptr<MenuElement> DuplicateSelf(bool fromEditor, bool ignoreCanvasFields) const override;
    void LoadCanvasUI(Menu* menu, Platform::Canvas* canvas, bool addEventListeners) override;
    std::string GetLabelToTranslate() const override;
    std::string GetLabel(int slot, int languageNumber) override;
    void PreDisplay(int slot, int languageNumber, bool isActive) override;
    /// What the label shows now.
    const std::string& Text() const { return newLabel; }

private:
    void UpdateLabelText(int languageNumber);

    Platform::Ref<Platform::UiText> uiText;
    std::string newLabel;
};

} // namespace Tovel
