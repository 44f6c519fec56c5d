/*
 * Shows how far a timed conversation, a quick-time event or a scene load has come, as a canvas
 * slider or a stretched texture. On each refresh PreDisplay asks GetProgress for the raw value,
 * smooths it from the last one and leaves the result in shown, which feeds both the slider and
 * Display. OnMenuTurnOn has to clear the smoothing first, or the bar would glide on from where its
 * previous showing ended.
 */
#include "interface/menus/menu_timer.h"

#include "core/kick_starter.h"
#include "core/scene_changer.h"
#include "interface/conversation.h"
#include "interface/input/player_input.h"
#include "interface/menus/menu.h"
#include "interface/qte/player_qte.h"
#include "platform/gui/gui.h"
#include "platform/render/render_assets.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/selectable.h"

#include <algorithm>

namespace Tovel {

void MenuTimer::Describe(Platform::Type<MenuTimer>& type) {
    FIELDS(type, timerType, doInvert, timerTexture, smoothingFactor, autoSetVisibility);
}
DEFINE_TYPE(MenuTimer)

MenuTimer::MenuTimer() {
    title = "Timer";
    isClickable = false;
    numSlots = 1;
    slotSize = {20.0f, 5.0f};
}

std::unique_ptr<MenuElement> MenuTimer::DuplicateSelf(bool fromEditor, bool ignoreCanvasFields) const {
    (void)fromEditor;
    (void)ignoreCanvasFields;
    // Fields are copied by hand, so a new one needs a line here as well as in Describe. The slider
    // link and the smoothing state are not copied here, since they belong to one element on one
    // canvas.
    auto copy = std::make_unique<MenuTimer>();
    copy->CopyFrom(*this);
    copy->timerType = timerType;
    copy->doInvert = doInvert;
    copy->timerTexture = timerTexture;
    copy->smoothingFactor = smoothingFactor;
    copy->autoSetVisibility = autoSetVisibility;
    return copy;
}

void MenuTimer::LoadCanvasUI(Menu* menu, Platform::Canvas* canvas, bool addEventListeners) {
    (void)menu;
    (void)addEventListeners;
    uiSlider = LinkUIElement<Platform::Slider>(canvas);
    if (Platform::Slider* slider = uiSlider.Get()) {
        // The range matches shown, so values go in unscaled; whole numbers would leave only empty
        // and full.
        slider->minValue = 0.0f;
        slider->maxValue = 1.0f;
        slider->wholeNumbers = false;
        slider->SetValueWithoutNotify(1.0f);
        slider->interactable = false;
    }
}

// Null stands for no input, no active conversation and an untimed one alike, so callers need a
// single test.
Conversation* MenuTimer::TimedConversation() {
    PlayerInput* input = KickStarter::playerInput();
    Conversation* conversation = input ? input->activeConversation.Get() : nullptr;
    return conversation && conversation->isTimed && conversation->timer > 0.0f ? conversation : nullptr;
}

void MenuTimer::OnMenuTurnOn(Menu* menu) {
    MenuElement::OnMenuTurnOn(menu);
    // Below 0 tells PreDisplay that there is no earlier value to smooth from.
    progress = -1.0f;
    progressSmoothing.Reset();
    if (timerType == Tovel_TimerType::Conversation && autoSetVisibility) {
        SetVisible(TimedConversation() != nullptr);
    }
}

float MenuTimer::GetProgress() const {
    switch (timerType) {
    case Tovel_TimerType::Conversation:
        // A conversation counts as untimed, whether there is none or it has no timer.
        if (Conversation* conversation = TimedConversation()) {
            return std::clamp(conversation->GetTimeRemaining(), 0.0f, 1.0f);
        }
        return 0.0f;
    case Tovel_TimerType::QuickTimeEventProgress:
        if (PlayerQTE* qte = KickStarter::playerQTE(); qte && qte->QTEIsActive()) {
            return qte->GetProgress();
        }
        return 0.0f;
    case Tovel_TimerType::QuickTimeEventRemaining:
        if (PlayerQTE* qte = KickStarter::playerQTE(); qte && qte->QTEIsActive()) {
            return qte->GetRemainingTimeFactor();
        }
        return 0.0f;
    case Tovel_TimerType::LoadingProgress:
        if (SceneChanger* changer = KickStarter::sceneChanger()) {
            return changer->GetLoadingProgress();
        }
        return 0.0f;
    }
    return 0.0f;
}

void MenuTimer::PreDisplay(int slot, int languageNumber, bool isActive) {
    (void)slot;
    (void)languageNumber;
    (void)isActive;
    // The lower bound also protects progress, where a negative value would be taken for "not
    // refreshed yet".
    float target = std::clamp(GetProgress(), 0.0f, 1.0f);
    float value = target;
    if (timerType == Tovel_TimerType::LoadingProgress && progress < 0.0f) {
        // The first refresh after turning on starts the bar empty; from then on it moves.
        value = 0.0f;
    } else if (progress >= 0.0f && smoothingFactor > 0.0f) {
        // A higher factor gives a lower rate: 0.5 gives 10 - 4.75 = 5.25, and 1 gives 0.5.
        value = progressSmoothing.Update(progress, target, 10.0f - 9.5f * smoothingFactor);
    }
    // The plain value is kept and smoothed; only what shows is inverted.
    progress = value;
    // With doInvert, a progress of 0.25 shows as 0.75.
    shown = doInvert ? 1.0f - progress : progress;
    if (Platform::Slider* slider = uiSlider.Get()) {
        slider->SetValueWithoutNotify(shown);
        slider->Owner().SetActive(IsVisible());
    }
}

void MenuTimer::Display(const Platform::GuiStyle& style, int slot, float zoom, bool isActive) {
    if (Platform::TextureAsset* picture = timerTexture.Get()) {
        Platform::Rect bar = relativeRect;
        // Only the local copy is narrowed, so the layout keeps its full width and the bar's left
        // edge stays put.
        bar.width *= shown;
        Platform::Gui::DrawTexture(ZoomRect(bar, zoom), *picture);
    }
    MenuElement::Display(style, slot, zoom, isActive);
}

bool MenuTimer::ReferencesObjectOrID(const Platform::SceneObject* object, int id) const {
    return Refers(uiSlider.Get(), object) || LinksID(id);
}

} // namespace Tovel
