/*
 * Keeps one chosen index, selected, in step with whatever stores it: a language setting, a pop-up
 * variable or, for scripts, the element itself. Options supplies the list of choices,
 * CalculateValue reads the stored index in, and ProcessClick moves it and writes it back out.
 * LoadCanvasUI links either a button or a drop-down, and later methods go by which link is set.
 * PreDisplay builds the text that Display draws, so it has to run first.
 */
#include "interface/menus/menu_cycle.h"

#include "actions/action_list_asset.h"
#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/speech_manager.h"
#include "core/vund_game.h"
#include "data/runtime_languages.h"
#include "data/runtime_variables.h"
#include "data/variables/gvar.h"
#include "interface/input/player_input.h"
#include "interface/menu_system.h"
#include "interface/menus/menu.h"
#include "platform/gui/gui.h"
#include "platform/render/render_assets.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_text.h"
#include "save/options.h"

namespace Tovel {

// The canvas links, the listener token and cycleText are not listed: LoadCanvasUI and PreDisplay
// build them again.
void MenuCycle::Describe(Platform::Type<MenuCycle>& type) {
    FIELDS(type, label, selected, optionsArray, cycleType, splitLanguageType, varID, cycleUIBasis,
           optionTextures, rightClickGoesBack, actionListOnClick);
}
DEFINE_TYPE(MenuCycle)

MenuCycle::MenuCycle() {
    title = "Cycle";
    isClickable = true;
    numSlots = 1;
    slotSize = {15.0f, 5.0f};
}

// Copies the settings one by one, so a setting added to the class must be added here too or
// duplicates get its default. The copy's canvas links stay empty until its own LoadCanvasUI runs.
std::unique_ptr<MenuElement> MenuCycle::DuplicateSelf(bool fromEditor, bool ignoreCanvasFields) const {
    (void)fromEditor;
    (void)ignoreCanvasFields;
    auto copy = std::make_unique<MenuCycle>();
    copy->CopyFrom(*this);
    copy->label = label;
    copy->selected = selected;
    copy->optionsArray = optionsArray;
    copy->cycleType = cycleType;
    copy->splitLanguageType = splitLanguageType;
    copy->varID = varID;
    copy->cycleUIBasis = cycleUIBasis;
    copy->optionTextures = optionTextures;
    copy->rightClickGoesBack = rightClickGoesBack;
    copy->actionListOnClick = actionListOnClick;
    return copy;
}

void MenuCycle::LoadCanvasUI(Menu* menu, Platform::Canvas* canvas, bool addEventListeners) {
    // The old listener is removed before the link is replaced; left in place, it would process a
    // change a second time when the same drop-down is linked again. A token of 0 means that no
    // listener was added.
    if (Platform::Dropdown* earlier = uiDropdown.Get(); earlier && listenerToken != 0) {
        earlier->onValueChanged.RemoveListener(listenerToken);
    }
    listenerToken = 0;
    uiButton = nullptr;
    uiDropdown = nullptr;
    uiRawImage = nullptr;
    uiText = nullptr;
    if (cycleUIBasis == CycleUIBasis::Dropdown) {
        uiDropdown = LinkUIElement<Platform::Dropdown>(canvas);
        Platform::Dropdown* dropdown = uiDropdown.Get();
        if (dropdown && addEventListeners) {
            // The listener holds the menu through a Ref and asks for it at each change, instead of
            // keeping a bare pointer.
            Platform::Ref<Menu> owner = menu;
            listenerToken = dropdown->onValueChanged.AddListener(
                static_cast<const Platform::Living*>(this), std::function<void(int)>([this, owner](int) {
                    ProcessClickUI(owner.Get(), 0, MouseState::SingleClick);
                }));
        }
        return;
    }
    uiButton = LinkUIElement<Platform::Button>(canvas);
    if (Platform::Button* button = uiButton.Get()) {
        // Text and picture are searched for below the button with inactive objects included, so
        // parts that are switched off at load are linked too.
        uiText = button->Owner().GetComponentInChildren<Platform::UiText>(Platform::IncludeInactive::Yes);
        uiRawImage =
            button->Owner().GetComponentInChildren<Platform::RawImage>(Platform::IncludeInactive::Yes);
        if (addEventListeners) {
            ConnectClick(button, menu, 0);
        }
    }
}

// Builds the list afresh on each call. A missing language manager or variable gives an empty list,
// which the cycling methods and ProcessClick take as nothing to do.
std::vector<std::string> MenuCycle::Options(int languageNumber) const {
    if (cycleType == Tovel_CycleType::Language) {
        RuntimeLanguages* languages = KickStarter::runtimeLanguages();
        return languages ? languages->Languages() : std::vector<std::string>();
    }
    if (cycleType == Tovel_CycleType::Variable) {
        GVar* variable = varID >= 0 ? GlobalVariables::GetVariable(varID) : nullptr;
        std::vector<std::string> labels;
        if (variable) {
            for (int i = 0; i < variable->GetNumPopUpValues(); i++) {
                labels.push_back(variable->GetPopUpForIndex(i, languageNumber));
            }
        }
        return labels;
    }
    return optionsArray;
}

int MenuCycle::GetNumOptions() const {
    // Language 0 serves for counting, since the language changes a variable's labels but not how
    // many there are.
    return static_cast<int>(Options(0).size());
}

std::string MenuCycle::SelectedOption(int languageNumber) const {
    std::vector<std::string> options = Options(languageNumber);
    if (selected < 0 || selected >= static_cast<int>(options.size())) {
        return {};
    }
    return options[static_cast<size_t>(selected)];
}

// A script cycle has no outside store, so its selected stays as it is; so does that of a variable
// cycle whose variable is not found.
void MenuCycle::CalculateValue() {
    if (cycleType == Tovel_CycleType::Language) {
        selected = splitLanguageType == SplitLanguageType::VoiceOnly ? Options::GetVoiceLanguage()
                                                                     : Options::GetLanguage();
    } else if (cycleType == Tovel_CycleType::Variable && varID >= 0) {
        if (GVar* variable = GlobalVariables::GetVariable(varID)) {
            selected = variable->IntegerValue();
        }
    }
}

void MenuCycle::CycleOption() {
    int count = GetNumOptions();
    if (count == 0) {
        return;
    }
    // Wraps past the end, and an index out of range restarts at the first option. With three
    // options, 2 goes to 0, and so does a stray 7.
    selected = selected + 1 >= count || selected < 0 ? 0 : selected + 1;
}

void MenuCycle::CycleOptionBack() {
    int count = GetNumOptions();
    if (count == 0) {
        return;
    }
    // The mirror of CycleOption: with three options, 0 goes to 2, and a stray 7 also lands on 2,
    // the last.
    selected = selected <= 0 || selected >= count ? count - 1 : selected - 1;
}

bool MenuCycle::ProcessClick(Menu* menu, int slot, MouseState mouseState) {
    if (!menu || !menu->IsClickable()) {
        return false;
    }
    // A cycle with nothing to choose from has nothing to do.
    if (GetNumOptions() == 0) {
        return false;
    }
    // A drop-down already holds the player's pick, so the index is read from it; stepping would
    // move off that choice.
    if (Platform::Dropdown* dropdown = uiDropdown.Get()) {
        selected = dropdown->Value();
    } else if (mouseState == MouseState::RightClick && rightClickGoesBack) {
        CycleOptionBack();
    } else {
        CycleOption();
    }
    switch (cycleType) {
    case Tovel_CycleType::Variable:
        if (varID >= 0) {
            GlobalVariables::SetIntegerValue(varID, selected);
        }
        break;
    case Tovel_CycleType::CustomScript:
        if (MenuSystem* hooks = KickStarter::menuSystem()) {
            hooks->OnElementClick(menu, this, slot, static_cast<int>(mouseState));
        }
        break;
    case Tovel_CycleType::Language: {
        const SpeechManager* speech = KickStarter::speechManager();
        // With ignoreOriginalText set, index 0 gives way to 1 if there is a second language. With
        // three options, a click at 2 wraps to 0 and then lands on 1.
        if (selected == 0 && speech && speech->ignoreOriginalText && GetNumOptions() > 1) {
            selected = 1;
        }
        bool separate = speech && speech->separateVoiceAndTextLanguages;
        // Without separate languages the text language is set whatever the split type. With them,
        // TextOnly sets the text language, VoiceOnly the voice language, and TextAndVoice both.
        if (!separate || splitLanguageType != SplitLanguageType::VoiceOnly) {
            Options::SetLanguage(selected);
        }
        OptionsData* options = Options::optionsData();
        if (separate && splitLanguageType != SplitLanguageType::TextOnly && options) {
            // The voice language is written straight into the options data, so it is saved here,
            // before the event tells listeners of the change.
            options->voiceLanguage = selected;
            Options::SavePrefs();
            if (EventManager* events = KickStarter::eventManager()) {
                events->Call_OnChangeVoiceLanguage(selected);
            }
        }
        break;
    }
    }
    // The action list runs after the new value is stored, so its actions find the variable or
    // language already changed.
    if (ActionListAsset* list = actionListOnClick.Get()) {
        VundGame::RunActionListAsset(list, -1, 0);
    }
    return MenuElement::ProcessClick(menu, slot, mouseState);
}

std::string MenuCycle::GetLabel(int slot, int languageNumber) {
    (void)slot;
    std::string text = TranslateLabel(languageNumber);
    std::string option = SelectedOption(languageNumber);
    // A label "Speed" with the option "Fast" gives "Speed : Fast"; without a label the option
    // stands alone.
    return text.empty() ? option : text + " : " + option;
}

void MenuCycle::PreDisplay(int slot, int languageNumber, bool isActive) {
    (void)isActive;
    // The stored value is read first, because both the label and the control below show selected.
    CalculateValue();
    cycleText = VundGame::ConvertTokens(GetLabel(slot, languageNumber));
    if (Platform::Dropdown* dropdown = uiDropdown.Get()) {
        dropdown->options = Options(languageNumber);
        // Setting the value without notice keeps a mere refresh from reaching the listener, which
        // would treat it as a click by the player.
        dropdown->SetValueWithoutNotify(selected);
        dropdown->RefreshShownValue();
        dropdown->Owner().SetActive(IsVisible());
        return;
    }
    if (Platform::Button* button = uiButton.Get()) {
        button->Owner().SetActive(IsVisible());
    }
    if (Platform::UiText* text = uiText.Get()) {
        text->SetText(cycleText);
    }
    if (Platform::RawImage* image = uiRawImage.Get()) {
        // An index with no texture of its own leaves the picture as it was.
        bool known = selected >= 0 && selected < static_cast<int>(optionTextures.size());
        if (known) {
            image->texture = optionTextures[static_cast<size_t>(selected)];
        }
    }
}

void MenuCycle::Display(const Platform::GuiStyle& style, int slot, float zoom, bool isActive) {
    MenuElement::Display(style, slot, zoom, isActive);
    Platform::GuiStyle shown = LabelStyle(style, zoom);
    shown.horizontal = Platform::HorizontalAlignment::Left;
    Platform::Gui::Label(ZoomRect(relativeRect, zoom), cycleText, shown);
}

void MenuCycle::AutoSize() {
    // Before the first PreDisplay cycleText is empty, so the size is taken from a label made on
    // the spot.
    MenuElement::AutoSize(cycleText.empty() ? GetLabel(0, Options::GetLanguage()) : cycleText);
}

void MenuCycle::OnMenuTurnOn(Menu* menu) {
    MenuElement::OnMenuTurnOn(menu);
    CalculateValue();
}

void MenuCycle::SetUIInteractableState(bool state) {
    if (Platform::Button* button = uiButton.Get()) {
        button->interactable = state;
    }
    if (Platform::Dropdown* dropdown = uiDropdown.Get()) {
        dropdown->interactable = state;
    }
}

Platform::SceneObject* MenuCycle::GetObjectToSelect(int slot) const {
    (void)slot;
    // The drop-down comes first, though LoadCanvasUI links at most one of the two. With neither
    // linked there is nothing to select.
    if (uiDropdown) {
        return &uiDropdown->Owner();
    }
    return uiButton ? &uiButton->Owner() : nullptr;
}

bool MenuCycle::IsSelectedByUINavigation(int slot) const {
    Platform::EventSystem* navigation = Platform::EventSystem::Current();
    // The null test on the current selection matters: with no control linked, two nulls would
    // otherwise compare equal and count as selected.
    return navigation && navigation->CurrentSelected() &&
           navigation->CurrentSelected() == GetObjectToSelect(slot);
}

bool MenuCycle::ReferencesObjectOrID(const Platform::SceneObject* object, int id) const {
    return Refers(uiButton.Get(), object) || Refers(uiDropdown.Get(), object) || LinksID(id);
}

} // namespace Tovel
