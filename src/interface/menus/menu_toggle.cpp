/*
 * Keeps an on-off state in step with the subtitles option or a Boolean variable, and with the
 * canvas toggle that may show it. A refresh reads inwards: PreDisplay calls CalculateValue to
 * fetch the state, then builds the text and updates the toggle. A click writes outwards:
 * ProcessClick settles the new state, stores it at its source and then runs the click's action
 * list. A CustomScript toggle has no source, so isOn itself is the state.
 */
#include "interface/menus/menu_toggle.h"

#include "actions/action_list_asset.h"
#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/tovel_debug.h"
#include "core/vund_game.h"
#include "data/runtime_languages.h"
#include "data/runtime_variables.h"
#include "data/translations/translatable.h"
#include "data/variables/gvar.h"
#include "interface/input/player_input.h"
#include "interface/menus/menu.h"
#include "interface/player_menus.h"
#include "platform/gui/gui.h"
#include "platform/render/render_assets.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_text.h"
#include "save/options.h"

namespace Tovel {

void MenuToggle::Describe(Platform::Type<MenuToggle>& type) {
    FIELDS(type, label, isOn, toggleType, varID, appendState, onTexture, offTexture, onText, onTextLineID,
           offText, offTextLineID, actionListOnClick);
}
DEFINE_TYPE(MenuToggle)

MenuToggle::MenuToggle() {
    title = "Toggle";
    isClickable = true;
    numSlots = 1;
    slotSize = {15.0f, 5.0f};
}

std::unique_ptr<MenuElement> MenuToggle::DuplicateSelf(bool fromEditor, bool ignoreCanvasFields) const {
    (void)fromEditor;
    (void)ignoreCanvasFields;
    // New fields must be added to this list by hand. The canvas link and listener token are left
    // out, because the registration belongs to the original and the copy makes its own in
    // LoadCanvasUI.
    auto copy = std::make_unique<MenuToggle>();
    copy->CopyFrom(*this);
    copy->label = label;
    copy->isOn = isOn;
    copy->toggleType = toggleType;
    copy->varID = varID;
    copy->appendState = appendState;
    copy->onTexture = onTexture;
    copy->offTexture = offTexture;
    copy->onText = onText;
    copy->onTextLineID = onTextLineID;
    copy->offText = offText;
    copy->offTextLineID = offTextLineID;
    copy->actionListOnClick = actionListOnClick;
    return copy;
}

void MenuToggle::LoadCanvasUI(Menu* menu, Platform::Canvas* canvas, bool addEventListeners) {
    // Linking again replaces this element's earlier listener, so that one tap never clicks twice.
    if (Platform::Toggle* earlier = uiToggle.Get(); earlier && listenerToken != 0) {
        earlier->onValueChanged.RemoveListener(listenerToken);
    }
    // Cleared even when no new listener follows; otherwise a later link would use the old token on
    // a different toggle.
    listenerToken = 0;
    uiToggle = LinkUIElement<Platform::Toggle>(canvas);
    Platform::Toggle* toggle = uiToggle.Get();
    if (toggle && addEventListeners) {
        Platform::Ref<Menu> owner = menu;
        // The bool handed over is ignored, because ProcessClick reads the state from the toggle
        // itself. The menu is looked up through its Ref when the click comes, and ProcessClick
        // turns a null one away.
        listenerToken = toggle->onValueChanged.AddListener(
            static_cast<const Platform::Living*>(this), std::function<void(bool)>([this, owner](bool) {
                ProcessClickUI(owner.Get(), 0, MouseState::SingleClick);
            }));
    }
}

// Leaves isOn as it was when there is nothing valid to read: no options data, a CustomScript type,
// a negative varID, or a variable that is missing or not Boolean.
void MenuToggle::CalculateValue() {
    if (toggleType == Tovel_ToggleType::Subtitles) {
        if (Options::optionsData()) {
            isOn = Options::AreSubtitlesOn();
        }
    } else if (toggleType == Tovel_ToggleType::Variable && varID >= 0) {
        GVar* variable = GlobalVariables::GetVariable(varID);
        if (!variable || variable->type != VariableType::Boolean) {
            TovelDebug::LogWarning("Cannot link MenuToggle " + title + " to Variable " +
                                   std::to_string(varID) + " as it is not a Boolean.");
            return;
        }
        isOn = variable->BooleanValue();
    }
}

bool MenuToggle::ProcessClick(Menu* menu, int slot, MouseState mouseState) {
    if (!menu || !menu->IsClickable()) {
        return false;
    }
    // A linked toggle holds the state to adopt; only without one does the click itself flip isOn.
    if (Platform::Toggle* toggle = uiToggle.Get()) {
        isOn = toggle->IsOn();
    } else {
        isOn = !isOn;
    }
    // Stored before the action list runs, so its actions see the new value. Without storing it,
    // the next CalculateValue would bring the old state back.
    if (toggleType == Tovel_ToggleType::Variable && varID >= 0) {
        GlobalVariables::SetBooleanValue(varID, isOn);
    } else if (toggleType == Tovel_ToggleType::Subtitles) {
        Options::SetSubtitles(isOn);
    }
    if (ActionListAsset* list = actionListOnClick.Get()) {
        VundGame::RunActionListAsset(list, -1, 0);
    }
    return MenuElement::ProcessClick(menu, slot, mouseState);
}

// With the default texts and isOn false, the label "Toggle" becomes "Toggle : Off"; an empty label
// gives just "Off", without the separator.
std::string MenuToggle::GetLabel(int slot, int languageNumber) {
    (void)slot;
    std::string text = TranslateLabel(languageNumber);
    if (!appendState) {
        return text;
    }
    RuntimeLanguages* languages = KickStarter::runtimeLanguages();
    const std::string& state = isOn ? onText : offText;
    int line = isOn ? onTextLineID : offTextLineID;
    // Without a languages object the untranslated text is used.
    std::string stateText =
        languages ? languages->GetTranslation(state, line, languageNumber, Tovel_TextType::MenuElement)
                  : state;
    return text.empty() ? stateText : text + " : " + stateText;
}

void MenuToggle::PreDisplay(int slot, int languageNumber, bool isActive) {
    (void)isActive;
    // Must come before GetLabel, which picks the on or off text by isOn.
    CalculateValue();
    fullText = VundGame::ConvertTokens(GetLabel(slot, languageNumber));
    if (Platform::Toggle* toggle = uiToggle.Get()) {
        // Written without notifying, so that showing the state never counts as a click.
        toggle->SetIsOnWithoutNotify(isOn);
        toggle->Owner().SetActive(IsVisible());
        // Inactive children are searched too, since the line above may just have switched the
        // toggle off.
        if (auto* text =
                toggle->Owner().GetComponentInChildren<Platform::UiText>(Platform::IncludeInactive::Yes)) {
            text->SetText(fullText);
        }
    }
}

void MenuToggle::Display(const Platform::GuiStyle& style, int slot, float zoom, bool isActive) {
    Platform::Rect area = ZoomRect(relativeRect, zoom);
    // Chosen by state, so a toggle with only one texture falls back to the base drawing in its
    // other state.
    if (Platform::TextureAsset* picture = isOn ? onTexture.Get() : offTexture.Get()) {
        Platform::Gui::DrawTexture(area, *picture);
    } else {
        MenuElement::Display(style, slot, zoom, isActive);
    }
    // Drawn after the picture or the base element, so the text lies on top of either.
    Platform::GuiStyle shown = LabelStyle(style, zoom);
    shown.horizontal = Platform::HorizontalAlignment::Left;
    Platform::Gui::Label(area, fullText, shown);
}

void MenuToggle::AutoSize() {
    // Before the first refresh fullText is empty, so the size comes from the label with its tokens
    // not yet converted.
    MenuElement::AutoSize(fullText.empty() ? GetLabel(0, Options::GetLanguage()) : fullText);
}

void MenuToggle::SetUIInteractableState(bool state) {
    if (Platform::Toggle* toggle = uiToggle.Get()) {
        toggle->interactable = state;
    }
}

Platform::SceneObject* MenuToggle::GetObjectToSelect(int slot) const {
    (void)slot;
    return uiToggle ? &uiToggle->Owner() : nullptr;
}

bool MenuToggle::IsSelectedByUINavigation(int slot) const {
    (void)slot;
    Platform::EventSystem* navigation = Platform::EventSystem::Current();
    // The uiToggle test comes before Owner is read, so an unlinked toggle counts as not selected.
    return navigation && uiToggle && navigation->CurrentSelected() == &uiToggle->Owner();
}

bool MenuToggle::ReferencesObjectOrID(const Platform::SceneObject* object, int id) const {
    return Refers(uiToggle.Get(), object) || LinksID(id);
}

} // namespace Tovel
