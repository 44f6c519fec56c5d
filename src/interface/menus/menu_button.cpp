/*
 * Implements a one-slot button that draws its translated label and, on a single click, carries out
 * the one action its click type selects. Initialise finds by name the element a scrolling button
 * moves, and LoadCanvasUI links the canvas control and its text; both must run before clicks and
 * display can use those links. While the menu shows, PreDisplay works out visibility and text,
 * which Display and AutoSize then read. ProcessClick acts on the menu, another element or a game
 * service, then hands the click to the base class.
 */
#include "interface/menus/menu_button.h"

#include "actions/action_list_asset.h"
#include "actions/action_list_asset_manager.h"
#include "core/kick_starter.h"
#include "core/tovel_debug.h"
#include "core/vund_game.h"
#include "data/runtime_languages.h"
#include "interface/input/active_input.h"
#include "interface/input/player_input.h"
#include "interface/menu_system.h"
#include "interface/menus/menu.h"
#include "interface/menus/menu_journal.h"
#include "interface/player_menus.h"
#include "platform/gui/gui.h"
#include "platform/render/render_assets.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_text.h"
#include "save/options.h"

namespace Tovel {

void MenuButton::Describe(Platform::Type<MenuButton>& type) {
    FIELDS(type, label, hotspotLabel, hotspotLabelID, buttonClickType, switchMenuTitle, inventoryBoxTitle,
           shiftInventory, shiftAmount, onlyShowWhenEffective, doFade, parameterID, parameterValue,
           uiSelectableHideStyle, uiPointerState, loopJournal, actionList, inputAxis, simulateInput,
           simulateValue, clickTexture, allowContinuousClick);
}
DEFINE_TYPE(MenuButton)

MenuButton::MenuButton() {
    title = "Button";
    isClickable = true;
    numSlots = 1;
    slotSize = {10.0f, 5.0f};
}

// CopyFrom handles the base class, while this class's authored fields are copied one by one, so a
// new field needs a line here as well as in Describe. Links to the canvas and the scrolled element
// are not copied: they belong to the source's menu, and the copy gets its own from Initialise and
// LoadCanvasUI.
std::unique_ptr<MenuElement> MenuButton::DuplicateSelf(bool fromEditor, bool ignoreCanvasFields) const {
    (void)fromEditor;
    (void)ignoreCanvasFields;
    auto copy = std::make_unique<MenuButton>();
    copy->CopyFrom(*this);
    copy->label = label;
    copy->hotspotLabel = hotspotLabel;
    copy->hotspotLabelID = hotspotLabelID;
    copy->buttonClickType = buttonClickType;
    copy->switchMenuTitle = switchMenuTitle;
    copy->inventoryBoxTitle = inventoryBoxTitle;
    copy->shiftInventory = shiftInventory;
    copy->shiftAmount = shiftAmount;
    copy->onlyShowWhenEffective = onlyShowWhenEffective;
    copy->doFade = doFade;
    copy->parameterID = parameterID;
    copy->parameterValue = parameterValue;
    copy->uiSelectableHideStyle = uiSelectableHideStyle;
    copy->uiPointerState = uiPointerState;
    copy->loopJournal = loopJournal;
    copy->actionList = actionList;
    copy->inputAxis = inputAxis;
    copy->simulateInput = simulateInput;
    copy->simulateValue = simulateValue;
    copy->clickTexture = clickTexture;
    copy->allowContinuousClick = allowContinuousClick;
    return copy;
}

void MenuButton::Initialise(Menu* menu) {
    MenuElement::Initialise(menu);
    // Cleared first so that a repeated call cannot keep a target from an earlier click type or
    // title.
    elementToShift = nullptr;
    if (menu && (buttonClickType == Tovel_ButtonClickType::OffsetElementSlot ||
                 buttonClickType == Tovel_ButtonClickType::OffsetJournal)) {
        // The lookup covers this menu alone, so the scrolled element must be one of its elements.
        // With no match the link stays null and a click logs a warning.
        elementToShift = menu->GetElementWithName(inventoryBoxTitle);
    }
}

void MenuButton::LoadCanvasUI(Menu* menu, Platform::Canvas* canvas, bool addEventListeners) {
    uiButton = LinkUIElement<Platform::Button>(canvas);
    uiText = nullptr;
    if (Platform::Button* button = uiButton.Get()) {
        // Inactive children are searched too, so a label whose object is switched off at link time
        // is still found.
        uiText = button->Owner().GetComponentInChildren<Platform::UiText>(Platform::IncludeInactive::Yes);
        if (addEventListeners) {
            ConnectPointer(button, menu, 0, uiPointerState);
        }
    }
}

// Anything but a single click on a clickable menu returns false, with no flash and no action.
bool MenuButton::ProcessClick(Menu* menu, int slot, MouseState mouseState) {
    if (!menu || !menu->IsClickable() || mouseState != MouseState::SingleClick) {
        return false;
    }
    // Starts the flash at full strength before the action runs, so it shows even when the action
    // finds no target.
    clickAlpha = 1.0f;
    switch (buttonClickType) {
    case Tovel_ButtonClickType::TurnOffMenu:
        menu->TurnOff(doFade);
        break;
    case Tovel_ButtonClickType::OffsetElementSlot:
        if (MenuElement* target = elementToShift.Get()) {
            // The order matters: the shift changes what the target shows, its size follows from
            // that, and the menu is laid out around the new size last.
            target->Shift(shiftInventory, shiftAmount);
            target->RecalculateSize(menu->menuSource);
            menu->Recalculate();
        } else {
            TovelDebug::LogWarning("Cannot find '" + inventoryBoxTitle + "' inside '" + menu->title + "'");
        }
        break;
    case Tovel_ButtonClickType::Crossfade:
        if (Menu* target = PlayerMenus::GetMenuWithName(switchMenuTitle)) {
            if (PlayerMenus* menus = KickStarter::playerMenus()) {
                menus->CrossFade(target);
            }
        } else {
            TovelDebug::LogWarning("Cannot find any menu of name '" + switchMenuTitle + "'");
        }
        break;
    case Tovel_ButtonClickType::CustomScript:
        if (MenuSystem* hooks = KickStarter::menuSystem()) {
            hooks->OnElementClick(menu, this, slot, static_cast<int>(mouseState));
        }
        break;
    case Tovel_ButtonClickType::RunActionList:
        if (ActionListAsset* list = actionList.Get()) {
            ActionListAssetManager* assets = KickStarter::actionListAssetManager();
            // A list limited to one instance is ended before it is run, so clicking again restarts
            // it rather than adding a second run.
            if (!list->canRunMultipleInstances && assets) {
                assets->EndAssetList(list);
            }
            VundGame::RunActionListAsset(list, parameterID, parameterValue);
        }
        break;
    case Tovel_ButtonClickType::OffsetJournal:
        // The cast gives null both for a missing element and for one that is not a journal, so
        // both end in the warning.
        if (auto* journal = dynamic_cast<MenuJournal*>(elementToShift.Get())) {
            journal->Shift(shiftInventory, loopJournal, shiftAmount);
            journal->RecalculateSize(menu->menuSource);
            menu->Recalculate();
        } else {
            TovelDebug::LogWarning("Cannot find '" + inventoryBoxTitle + "' inside '" + menu->title + "'");
        }
        break;
    case Tovel_ButtonClickType::SimulateInput:
        if (PlayerInput* input = KickStarter::playerInput()) {
            input->SimulateInput(simulateInput, inputAxis, simulateValue);
        }
        break;
    }
    // Reached after every click type, including those whose target was missing; the base class
    // decides the result.
    return MenuElement::ProcessClick(menu, slot, mouseState);
}

// Returns true for click types that respond to holding, even when nothing is sent on this call,
// and false for the rest.
bool MenuButton::ProcessContinuousClick(Menu* menu, MouseState mouseState) {
    if (buttonClickType == Tovel_ButtonClickType::CustomScript && allowContinuousClick) {
        if (MenuSystem* hooks = KickStarter::menuSystem()) {
            hooks->OnElementClick(menu, this, 0, static_cast<int>(mouseState));
        }
        return true;
    }
    if (buttonClickType != Tovel_ButtonClickType::SimulateInput) {
        return false;
    }
    // A canvas button that acts on the pointer's click already simulated on that click.
    bool clickOnly = uiButton.Get() && uiPointerState == UIPointerState::PointerClick;
    PlayerInput* input = KickStarter::playerInput();
    if (!clickOnly && input) {
        input->SimulateInput(simulateInput, inputAxis, simulateValue);
    }
    return true;
}

Platform::SceneObject* MenuButton::GetObjectToSelect(int slot) const {
    (void)slot;
    return uiButton ? &uiButton->Owner() : nullptr;
}

bool MenuButton::IsSelectedByUINavigation(int slot) const {
    (void)slot;
    Platform::EventSystem* navigation = Platform::EventSystem::Current();
    // Compares object identity, so selecting a child of the button's object does not count.
    return navigation && uiButton && navigation->CurrentSelected() == &uiButton->Owner();
}

std::string MenuButton::GetHotspotLabelOverride(int slot, int languageNumber) {
    (void)slot;
    if (hotspotLabel.empty() || !CanOverrideHotspotLabel(uiButton.Get())) {
        return {};
    }
    RuntimeLanguages* languages = KickStarter::runtimeLanguages();
    // Without the languages service the authored text is returned untranslated.
    return languages ? languages->GetTranslation(hotspotLabel, hotspotLabelID, languageNumber,
                                                 Tovel_TextType::MenuElement)
                     : hotspotLabel;
}

std::string MenuButton::GetLabel(int slot, int languageNumber) {
    (void)slot;
    return TranslateLabel(languageNumber);
}

void MenuButton::SetEffectiveVisibility(bool fromPreDisplay) {
    MenuElement* target = elementToShift.Get();
    // A looping journal is left out, so its button keeps its current visibility and is not hidden
    // at the first or last page.
    bool shifts = buttonClickType == Tovel_ButtonClickType::OffsetElementSlot ||
                  (buttonClickType == Tovel_ButtonClickType::OffsetJournal && !loopJournal);
    if (!onlyShowWhenEffective || !target || !shifts) {
        return;
    }
    bool effective = target->CanBeShifted(shiftInventory);
    // Only a change goes further. If the target stops being shiftable, the flag turns false and
    // the menu is laid out once; the next call finds false again and returns here, sparing a
    // layout on every display.
    if (effective == shiftButtonIsEffective) {
        return;
    }
    // Stored before the layout, because Recalculate refreshes the visible elements and IsVisible
    // reads this flag.
    shiftButtonIsEffective = effective;
    Menu* menu = ParentMenu();
    if (fromPreDisplay && menu) {
        menu->Recalculate();
    }
}

void MenuButton::PreDisplay(int slot, int languageNumber, bool isActive) {
    (void)slot;
    (void)isActive;
    // Must come before the hide style is applied below, which depends on IsVisible.
    SetEffectiveVisibility(true);
    ConvertLabelInto(fullText, languageNumber);
    if (Platform::Button* button = uiButton.Get()) {
        if (uiSelectableHideStyle == UISelectableHideStyle::DisableObject) {
            button->Owner().SetActive(IsVisible());
        } else {
            button->interactable = IsVisible();
        }
    }
    Platform::UiText* text = uiText.Get();
    // The control's text is written only when it differs, so an unchanged label costs no update.
    if (text && text->text != fullText) {
        text->SetText(fullText);
    }
}

void MenuButton::Display(const Platform::GuiStyle& style, int slot, float zoom, bool isActive) {
    MenuElement::Display(style, slot, zoom, isActive);
    Platform::Rect area = ZoomRect(relativeRect, zoom);
    if (isActive) {
        if (Platform::TextureAsset* highlight = highlightTexture.Get()) {
            Platform::Gui::DrawTexture(area, *highlight);
        }
    }
    // Draws the text PreDisplay stored, so that must have run first. The highlight lies beneath
    // the label and the click flash above it.
    Platform::Gui::Label(area, fullText, LabelStyle(style, zoom));
    Platform::TextureAsset* flash = clickTexture.Get();
    if (clickAlpha > 0.0f && flash) {
        Platform::Color tint = Platform::Gui::GetColor();
        // Multiplies the current alpha rather than replacing it, so the flash respects a fading
        // menu: alpha 0.8 with clickAlpha 0.5 draws at 0.4. The old colour is restored afterwards
        // for whatever is drawn next.
        Platform::Gui::SetColor({tint.r, tint.g, tint.b, tint.a * clickAlpha});
        Platform::Gui::DrawTexture(area, *flash);
        Platform::Gui::SetColor(tint);
    }
    // The flash fades by the frame; while paused, when frame time stands still, by a fixed step.
    float step = static_cast<float>(Platform::Runtime::Current().time.unscaledDeltaTime);
    // The flash lasts about one second of unscaled time: a step of 0.1 takes it from 1 to 0.9.
    // With a zero step, it takes about 50 calls at 0.02 each. It never drops below 0.
    clickAlpha = std::max(0.0f, clickAlpha - (step > 0.0f ? step : 0.02f));
}

void MenuButton::AutoSize() {
    // Before the first PreDisplay there is no stored text, so the label is translated here; later
    // the size follows the text last shown.
    MenuElement::AutoSize(fullText.empty() ? TranslateLabel(Options::GetLanguage()) : fullText);
}

void MenuButton::SetUIInteractableState(bool state) {
    if (Platform::Button* button = uiButton.Get()) {
        button->interactable = state;
    }
}

bool MenuButton::ReferencesObjectOrID(const Platform::SceneObject* object, int id) const {
    return Refers(uiButton.Get(), object) || LinksID(id);
}

} // namespace Tovel
