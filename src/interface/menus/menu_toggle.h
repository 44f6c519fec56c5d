/*
 * Declares a menu element that holds an on-off state, shows it through a linked canvas toggle or
 * its own text and textures, and writes clicks back to the source that toggleType names.
 */
#pragma once
/// An on-off switch: subtitles, a Boolean variable, or a value that scripts read.

#include "interface/menus/menu_element.h"

namespace Platform {
class Toggle;
class UiText;
} // namespace Platform

namespace Tovel {

class ActionListAsset;

// CustomScript has no source to read or write: a refresh leaves isOn alone.
enum class Tovel_ToggleType : int { Subtitles, CustomScript, Variable };

class MenuToggle : public MenuElement {
    DESCRIBED(MenuToggle, MenuElement)

public:
    MenuToggle();

    std::string label = "Toggle";
    bool isOn = false;
    Tovel_ToggleType toggleType = Tovel_ToggleType::CustomScript;
    // Used only with the Variable type; below 0 no variable is read or written.
    int varID = 0;
    /// Follow the label with " : " and the on or off text.
    bool appendState = true;
    Platform::Ref<Platform::TextureAsset> onTexture;
    Platform::Ref<Platform::TextureAsset> offTexture;
    std::string onText = "On";
    // Passed along with onText to look up its translation.
    int onTextLineID = -1;
    std::string offText = "Off";
    int offTextLineID = -1;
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
    Platform::SceneObject* GetObjectToSelect(int slot) const override;
    bool IsSelectedByUINavigation(int slot) const override;

    /// Reads the state from what the toggle shows.
    void CalculateValue();

private:
    Platform::Ref<Platform::Toggle> uiToggle;
    // Needed to remove the listener from uiToggle again; 0 means none is registered.
    int listenerToken = 0;
    // The label from the last PreDisplay, with state and converted tokens, kept for Display and
    // AutoSize.
    std::string fullText;
};

} // namespace Tovel
