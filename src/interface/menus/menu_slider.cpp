/*
 * Keeps one value in two forms, `amount` in the units of the range and `visualAmount` as a
 * position from 0 to 1 along the bar, and draws it or mirrors it to a canvas slider. Input flows
 * one way: a click, drag or keypress sets the position, and `UpdateValue` works out `amount`,
 * writes it to the volume option or variable and starts the change list. Display flows the other
 * way: `PreDisplay` has `CalculateValue` read the stored value back and derive the position, and
 * `Display` then draws from it. `PreDisplay` therefore has to run before `Display`, which also
 * uses the text it prepares. Once a canvas slider is linked, `UpdateValue` takes the value from
 * that control instead of from `visualAmount`.
 */
#include "interface/menus/menu_slider.h"

#include "actions/action_list_asset.h"
#include "actions/action_list_asset_manager.h"
#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/menu_manager.h"
#include "core/state_handler.h"
#include "core/vund_game.h"
#include "data/runtime_variables.h"
#include "interface/input/player_input.h"
#include "interface/menus/menu.h"
#include "interface/sound.h"
#include "platform/gui/gui.h"
#include "platform/render/render_assets.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/selectable.h"
#include "save/options.h"

#include <algorithm>
#include <cmath>

namespace Tovel {

// Lists the settings only. The linked control, its listener token, the position and the converted
// text are working state, rebuilt while the slider is in use.
void MenuSlider::Describe(Platform::Type<MenuSlider>& type) {
    FIELDS(type, label, amount, minValue, maxValue, sliderTexture, sliderDisplayType, sliderOrientation,
           sliderType, blockSize, useFullWidth, varID, numberOfSteps, actionListOnChange);
}
DEFINE_TYPE(MenuSlider)

MenuSlider::MenuSlider() {
    title = "Slider";
    isClickable = true;
    numSlots = 1;
    slotSize = {20.0f, 5.0f};
}

std::unique_ptr<MenuElement> MenuSlider::DuplicateSelf(bool fromEditor, bool ignoreCanvasFields) const {
    (void)fromEditor;
    (void)ignoreCanvasFields;
    // Fields are copied by hand, so a new setting has to be added here as well as in `Describe`.
    // The control and `listenerToken` are left out on purpose: the token belongs to this slider's
    // listener, and the copy gets its own link from `LoadCanvasUI`.
    auto copy = std::make_unique<MenuSlider>();
    copy->CopyFrom(*this);
    copy->label = label;
    copy->amount = amount;
    copy->minValue = minValue;
    copy->maxValue = maxValue;
    copy->sliderTexture = sliderTexture;
    copy->sliderDisplayType = sliderDisplayType;
    copy->sliderOrientation = sliderOrientation;
    copy->sliderType = sliderType;
    copy->blockSize = blockSize;
    copy->useFullWidth = useFullWidth;
    copy->varID = varID;
    copy->numberOfSteps = numberOfSteps;
    copy->actionListOnChange = actionListOnChange;
    copy->visualAmount = visualAmount;
    return copy;
}

void MenuSlider::LoadCanvasUI(Menu* menu, Platform::Canvas* canvas, bool addEventListeners) {
    // Loading again must first drop the earlier listener, or a single change of the control would
    // be handled twice. A token of 0 means none was added.
    if (Platform::Slider* earlier = uiSlider.Get(); earlier && listenerToken != 0) {
        earlier->onValueChanged.RemoveListener(listenerToken);
    }
    listenerToken = 0;
    uiSlider = LinkUIElement<Platform::Slider>(canvas);
    Platform::Slider* slider = uiSlider.Get();
    if (!slider) {
        return;
    }
    slider->minValue = minValue;
    slider->maxValue = maxValue;
    slider->wholeNumbers = false;
    if (addEventListeners) {
        // The menu is held by `Ref` and looked up only when the event fires, rather than kept as a
        // raw pointer. The value the event passes is ignored, because `ProcessClick` reads the
        // control itself.
        Platform::Ref<Menu> owner = menu;
        listenerToken = slider->onValueChanged.AddListener(
            static_cast<const Platform::Living*>(this), std::function<void(float)>([this, owner](float) {
                ProcessClickUI(owner.Get(), 0, MouseState::SingleClick);
            }));
    }
}

void MenuSlider::CalculateValue() {
    // Without a record the slider keeps what it shows.
    bool hasOptions = Options::optionsData() != nullptr;
    switch (sliderType) {
    case Tovel_SliderType::Speech:
        amount = hasOptions ? Options::GetSpeechVolume() : amount;
        break;
    case Tovel_SliderType::Music:
        amount = hasOptions ? Options::GetMusicVolume() : amount;
        break;
    case Tovel_SliderType::SFX:
        amount = hasOptions ? Options::GetSFXVolume() : amount;
        break;
    // A negative `varID` or an unknown variable leaves `amount` as it was. For `CustomScript`
    // nothing is read at all: `amount` is itself the stored value, and only the position is worked
    // out from it.
    case Tovel_SliderType::FloatVariable:
        if (varID >= 0) {
            if (GVar* variable = GlobalVariables::GetVariable(varID)) {
                amount = variable->FloatValue();
            }
        }
        break;
    case Tovel_SliderType::CustomScript:
        break;
    }
    // An empty range has no place along the bar: read it as the start.
    float range = maxValue - minValue;
    // With a range of 0 to 10, an amount of 2.5 gives 0.25. An amount of 12 is shown at 1 but is
    // not itself changed. A reversed range works too: from 10 to 0, 2.5 gives -7.5 / -10 = 0.75.
    visualAmount = range != 0.0f ? std::clamp((amount - minValue) / range, 0.0f, 1.0f) : 0.0f;
}

void MenuSlider::UpdateValue() {
    if (Platform::Slider* slider = uiSlider.Get()) {
        amount = slider->Value();
    } else {
        // Clamping comes first because a drag past the end of the bar or a keypress at its limit
        // leaves the position outside 0 to 1.
        visualAmount = std::clamp(visualAmount, 0.0f, 1.0f);
        if (numberOfSteps > 0) {
            float steps = static_cast<float>(numberOfSteps);
            // With 4 steps, 0.6 becomes 2.4, rounds to 2 and ends at 0.5; over a range of 0 to 10
            // that makes `amount` 5. Four steps give five positions, both ends included.
            visualAmount = std::nearbyint(visualAmount * steps) / steps;
        }
        amount = minValue + visualAmount * (maxValue - minValue);
    }
    // The volume setters also move the category's mixer group; without a record there is nothing to set.
    bool hasOptions = Options::optionsData() != nullptr;
    // The value has to reach its store here, since the next `CalculateValue` reads it back from
    // there and would otherwise undo the change.
    switch (sliderType) {
    case Tovel_SliderType::Speech:
        if (hasOptions) {
            Options::SetSpeechVolume(amount);
        }
        break;
    case Tovel_SliderType::Music:
        if (hasOptions) {
            Options::SetMusicVolume(amount);
        }
        break;
    case Tovel_SliderType::SFX:
        if (hasOptions) {
            Options::SetSFXVolume(amount);
        }
        break;
    case Tovel_SliderType::FloatVariable:
        if (varID >= 0) {
            GlobalVariables::SetFloatValue(varID, amount);
        }
        break;
    case Tovel_SliderType::CustomScript:
        break;
    }
    ActionListAsset* list = actionListOnChange.Get();
    ActionListAssetManager* assets = KickStarter::actionListAssetManager();
    // A drag can call this repeatedly, so a list that is still running is not started again;
    // changes made meanwhile do not queue another run. Without an asset manager there is no way to
    // tell, and the list is run. The value is not compared with the old one here, so the list also
    // runs when it stayed the same.
    if (list && !(assets && assets->IsListRunning(list))) {
        VundGame::RunActionListAsset(list, -1, 0);
    }
}

// `pointerPosition` must be in the same menu-relative space as `relativeRect`. The result may fall
// outside 0 to 1, which `UpdateValue` deals with.
void MenuSlider::Change(float pointerPosition) {
    const Platform::Rect& rect = relativeRect;
    // A slider with no extent along its length has no place to point at.
    if (sliderOrientation == SliderOrientation::Vertical) {
        if (rect.height <= 0.0f) {
            return;
        }
        // Screen y grows down while the value grows up, so it is measured from the bottom edge:
        // with y 10 and height 100, a pointer at 35 gives (110 - 35) / 100 = 0.75.
        visualAmount = (rect.y + rect.height - pointerPosition) / rect.height;
    } else if (useFullWidth) {
        if (rect.width <= 0.0f) {
            return;
        }
        visualAmount = (pointerPosition - rect.x) / rect.width;
    } else {
        float half = rect.width / 2.0f;
        if (half <= 0.0f) {
            return;
        }
        // Only the right half is the bar, matching the split in `Display`. With x 10 and width
        // 200, a pointer at 135 gives (135 - 10 - 100) / 100 = 0.25. A pointer over the label
        // gives a negative position, which ends up as the minimum.
        visualAmount = (pointerPosition - rect.x - half) / half;
    }
    UpdateValue();
}

void MenuSlider::ChangeFromPointer(Menu& menu) {
    StateHandler* state = KickStarter::stateHandler();
    MenuManager* manager = KickStarter::menuManager();
    PlayerInput* input = KickStarter::playerInput();
    if (!input || !state) {
        return;
    }
    GameState gameState = state->gameState();
    bool keysDrive =
        (gameState == GameState::DialogOptions && manager && manager->keyboardControlWhenDialogOptions) ||
        (gameState == GameState::Paused && manager && manager->keyboardControlWhenPaused) ||
        (state->IsInGameplay() && input->canKeyboardControlMenusDuringGameplay);
    // While keys drive the menus the pointer may be resting anywhere, and reading it would make
    // the value jump there.
    if (keysDrive) {
        return;
    }
    Platform::Vector2 pointer = input->GetInvertedMouse();
    // An empty rectangle placed at the menu's own zero point yields the menu's origin on screen;
    // subtracting it turns the pointer into the menu-relative position `Change` expects.
    Platform::Rect origin = menu.GetRectAbsolute({0.0f, 0.0f, 0.0f, 0.0f});
    Change(sliderOrientation == SliderOrientation::Vertical ? pointer.y - origin.y : pointer.x - origin.x);
}

bool MenuSlider::ProcessClick(Menu* menu, int slot, MouseState mouseState) {
    if (!menu || !menu->IsClickable()) {
        return false;
    }
    if (Platform::Slider* slider = uiSlider.Get()) {
        // `UpdateValue` does not touch `visualAmount` when a control is linked, so it is set here.
        // The value is updated before the base class handles the click, so whatever that sets off
        // sees the new amount.
        visualAmount = slider->NormalizedValue();
        UpdateValue();
    } else {
        ChangeFromPointer(*menu);
    }
    return MenuElement::ProcessClick(menu, slot, mouseState);
}

bool MenuSlider::ProcessContinuousClick(Menu* menu, MouseState mouseState) {
    (void)mouseState;
    StateHandler* state = KickStarter::stateHandler();
    if (!menu || (state && state->IsInCutscene())) {
        return false;
    }
    float before = amount;
    if (uiSlider) {
        visualAmount = uiSlider->NormalizedValue();
        UpdateValue();
    } else {
        ChangeFromPointer(*menu);
    }
    // Holding still does not count as a click. With 4 steps, dragging from 0.51 to 0.6 snaps to
    // 0.5 both times, so the base class is not called. The result is true all the same.
    if (amount != before) {
        MenuElement::ProcessClick(menu, 0, MouseState::HeldDown);
    }
    return true;
}

bool MenuSlider::KeyboardControl(Platform::Vector2 direction) {
    // A keypress moves at least one step, or steps of fewer than fifty would snap straight back.
    float step = numberOfSteps > 0 ? std::max(0.02f, 1.0f / static_cast<float>(numberOfSteps)) : 0.02f;
    bool horizontal = sliderOrientation == SliderOrientation::Horizontal;
    // Directions must match exactly, so diagonals, partial stick movements and the axis across the
    // slider are refused without touching the value.
    if ((horizontal && direction == Platform::Vector2(1.0f, 0.0f)) ||
        (!horizontal && direction == Platform::Vector2(0.0f, 1.0f))) {
        visualAmount += step;
    } else if ((horizontal && direction == Platform::Vector2(-1.0f, 0.0f)) ||
               (!horizontal && direction == Platform::Vector2(0.0f, -1.0f))) {
        visualAmount -= step;
    } else {
        return false;
    }
    UpdateValue();
    return true;
}

std::string MenuSlider::GetLabel(int slot, int languageNumber) {
    (void)slot;
    return TranslateLabel(languageNumber);
}

void MenuSlider::PreDisplay(int slot, int languageNumber, bool isActive) {
    (void)isActive;
    // The stored value is read first, so that the control below is given the current amount and
    // `Display` the current position.
    CalculateValue();
    fullText = VundGame::ConvertTokens(GetLabel(slot, languageNumber));
    if (Platform::Slider* slider = uiSlider.Get()) {
        // Written without notifying, so that showing the value never counts as a change.
        slider->SetValueWithoutNotify(amount);
        slider->Owner().SetActive(IsVisible());
    }
}

void MenuSlider::Display(const Platform::GuiStyle& style, int slot, float zoom, bool isActive) {
    MenuElement::Display(style, slot, zoom, isActive);
    Platform::Rect area = ZoomRect(relativeRect, zoom);
    Platform::Rect bar = area;
    // With x 10 and width 200, the label is drawn from 10 to 110 and the bar from 110 to 210. A
    // vertical slider gives its whole area to the bar and draws no label here.
    if (sliderOrientation == SliderOrientation::Horizontal && !useFullWidth) {
        Platform::GuiStyle shown = LabelStyle(style, zoom);
        shown.horizontal = Platform::HorizontalAlignment::Left;
        Platform::Gui::Label({area.x, area.y, area.width / 2.0f, area.height}, fullText, shown);
        bar = {area.x + area.width / 2.0f, area.y, area.width / 2.0f, area.height};
    }
    Platform::TextureAsset* picture = sliderTexture.Get();
    bool vertical = sliderOrientation == SliderOrientation::Vertical;
    if (!picture) {
        DrawPlainBar(LabelStyle(style, zoom), bar, vertical);
        return;
    }
    Platform::Rect drawn = bar;
    if (sliderDisplayType == SliderDisplayType::FillBar) {
        if (vertical) {
            drawn.height = bar.height * visualAmount;
            // Moving the top edge down keeps the bottom fixed, so the bar fills upwards.
            drawn.y = bar.yMax() - drawn.height;
        } else {
            drawn.width = bar.width * visualAmount;
        }
    } else if (vertical) {
        drawn.height = bar.height * blockSize.y;
        drawn.width = bar.width * blockSize.x;
        drawn.y = bar.yMax() - drawn.height - (bar.height - drawn.height) * visualAmount;
    } else {
        drawn.width = bar.width * blockSize.x;
        drawn.height = bar.height * blockSize.y;
        // The block travels over the length it does not cover itself, so it never leaves the bar:
        // 10 wide in a bar of 200, it moves 190 and at a position of 1 ends flush with the right
        // edge.
        drawn.x = bar.x + (bar.width - drawn.width) * visualAmount;
        drawn.y = bar.y + (bar.height - drawn.height) / 2.0f;
    }
    Platform::Gui::DrawTexture(drawn, *picture);
}

void MenuSlider::DrawPlainBar(const Platform::GuiStyle& style, Platform::Rect bar, bool vertical) const {
    // Without a picture the bar is a thin track in the text's colour, filled up to the value, so the
    // slider still reads as one.
    Platform::GuiStyle track;
    track.padding = Platform::Vector4(0.0f);
    track.background = style.textColor;
    track.background.a *= 0.3f;
    Platform::Rect line = bar;
    if (vertical) {
        line.width = std::max(2.0f, bar.width * 0.25f);
        line.x = bar.x + (bar.width - line.width) / 2.0f;
    } else {
        // The track is a quarter of the bar's thickness, but at least 2 so that it does not vanish
        // on a small slider, and is centred. A height of 20 gives 5 with 7.5 on either side; a
        // height of 4 gives 2 rather than 1.
        line.height = std::max(2.0f, bar.height * 0.25f);
        line.y = bar.y + (bar.height - line.height) / 2.0f;
    }
    // An empty label serves as a plain filled rectangle. The faint track is drawn first and the
    // filled part over it, in the same colour at its full alpha.
    Platform::Gui::Label(line, "", track);
    Platform::Rect filled = line;
    if (vertical) {
        filled.height = line.height * visualAmount;
        filled.y = line.yMax() - filled.height;
    } else {
        filled.width = line.width * visualAmount;
    }
    track.background = style.textColor;
    Platform::Gui::Label(filled, "", track);
}

void MenuSlider::AutoSize() {
    // `fullText` is empty until `PreDisplay` has run; until then the translated label is measured,
    // with its tokens not yet converted.
    MenuElement::AutoSize(fullText.empty() ? TranslateLabel(Options::GetLanguage()) : fullText);
    if (!useFullWidth) {
        // The label takes the left half; the bar the right.
        slotSize.x *= 2.0f;
    }
}

void MenuSlider::SetUIInteractableState(bool state) {
    if (Platform::Slider* slider = uiSlider.Get()) {
        slider->interactable = state;
    }
}

// Null for a slider with no linked control, which `Menu::GetObjectToSelect` takes as a sign to try
// the next visible element.
Platform::SceneObject* MenuSlider::GetObjectToSelect(int slot) const {
    (void)slot;
    return uiSlider ? &uiSlider->Owner() : nullptr;
}

bool MenuSlider::IsSelectedByUINavigation(int slot) const {
    (void)slot;
    Platform::EventSystem* navigation = Platform::EventSystem::Current();
    return navigation && uiSlider && navigation->CurrentSelected() == &uiSlider->Owner();
}

// Either match is enough: the linked control's object or the ID. `Menu::GetElementWithSceneObject`
// uses this to get from a control back to its element.
bool MenuSlider::ReferencesObjectOrID(const Platform::SceneObject* object, int id) const {
    return Refers(uiSlider.Get(), object) || LinksID(id);
}

} // namespace Tovel
