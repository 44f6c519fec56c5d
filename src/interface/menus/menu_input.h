#pragma once
/// A text box: typed text in a framework menu, or a linked input field on a canvas.

#include "interface/menus/menu_element.h"

namespace Platform {
class InputField;
}

namespace Tovel {

enum class Tovel_InputType : int { AlphaNumeric, NumbericOnly, AllowSpecialCharacters };

class MenuInput : public MenuElement {
    DESCRIBED(MenuInput, MenuElement)

public:
    MenuInput();

    std::string label;
    Tovel_InputType inputType = Tovel_InputType::AlphaNumeric;
    int characterLimit = 10;
    /// The button of the same menu that Enter clicks.
    std::string linkedButton;
    bool allowDecimals = false;
    bool allowSpaces = false;
    bool requireSelection = false;

    std::unique_ptr<MenuElement> DuplicateSelf(bool fromEditor, bool ignoreCanvasFields) const override;
    bool ReferencesObjectOrID(const Platform::SceneObject* object, int id) const override;
    void LoadCanvasUI(Menu* menu, Platform::Canvas* canvas, bool addEventListeners) override;
    bool ProcessClick(Menu* menu, int slot, MouseState mouseState) override;
    Platform::SceneObject* GetObjectToSelect(int slot) const override;
    bool IsSelectedByUINavigation(int slot) const override;
    std::string GetLabelToTranslate() const override { return label; }
    std::string GetLabel(int slot, int languageNumber) override;
    void PreDisplay(int slot, int languageNumber, bool isActive) override;
    void Display(const Platform::GuiStyle& style, int slot, float zoom, bool isActive) override;
    void AutoSize() override;
    void SetUIInteractableState(bool state) override;

    /// One key: `keycode` is the platform's key name, `character` what it types.
    void CheckForInput(const std::string& keycode, const std::string& character, bool shift,
                       const std::string& menuName);
    /// The pass's keys of this frame for the selected box.
    void CheckForGuiKeys(const std::string& menuName);
    std::string GetContents() const;
    void SetLabel(const std::string& text);
    void Deselect() { isSelected = false; }
    bool IsSelected() const { return isSelected; }

private:
    void ProcessReturn(const std::string& menuName);

    Platform::Ref<Platform::InputField> uiInput;
    bool isSelected = false;
};

} // namespace Tovel
