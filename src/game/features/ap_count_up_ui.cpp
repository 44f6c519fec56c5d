/*
 * Plays a number count on a popup, chosen by mode when the component is enabled, then fades the
 * popup out and destroys its owner. Each count is a task that alternates between showing a number,
 * punching the scale and waiting. The counter is only read here, never written. `isCountEnd` turns
 * true once the last number has been shown, before the closing fade.
 */
#include "game/features/ap_count_up_ui.h"

#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "data/runtime_variables.h"
#include "game/features/ui_tweens.h"
#include "game/services/tween_ext.h"
#include "platform/audio/audio_source.h"
#include "platform/base/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_text.h"

#include <algorithm>
#include <string>

namespace Quorrin {

using namespace Platform;

void APCountUpUI::Describe(Type<APCountUpUI>& type) {
    FIELDS(type, rect, sourceA, sourceB, textUI, popup, mode);
}
DEFINE_TYPE(APCountUpUI)

void APCountUpUI::OnCreate() {
    group = Owner().GetComponent<CanvasGroup>();
}

void APCountUpUI::OnEnable() {
    isCountEnd = false;
    // A popup enabled again starts its mode afresh; the earlier count runs on beside it.
    switch (mode) {
    case WakeUpMode::Count1:
        StartTask(Count1());
        break;
    case WakeUpMode::Count99:
        StartTask(Count99());
        break;
    case WakeUpMode::Count0:
        StartTask(Count0());
        break;
    case WakeUpMode::Manual:
        break;
    }
}

// Shows the current counter without starting a count; there is nothing to wait for.
Task<> APCountUpUI::SetUp() {
    Show(ReadCounter());
    co_return;
}

// A counter of 5 shows 5, then 6 after 0.2 seconds. The slide, punch and sound are not awaited, so
// they run together.
Task<> APCountUpUI::Count1() {
    int counter = ReadCounter();
    Show(counter);
    SetPopupY(0.0f);
    co_await Seconds(0.2);
    SlideAndFadePopup();
    Punch(0.2f);
    if (sourceA) {
        sourceA->Play();
    }
    Show(counter + 1);
    isCountEnd = true;
    co_await WaitForNormal();
    co_await Seconds(1.0);
    co_await Close(0.2f);
}

Task<> APCountUpUI::Count99() {
    int start = ReadCounter();
    Show(start);
    SetPopupY(0.0f);
    SlideAndFadePopup();
    float step = 4.0f;
    // A start of 99 or more skips the loop and goes straight to the closing waits.
    for (int value = start + 1; value <= 99; value++) {
        // Each step is shorter than the last: 4 gives 2.67, clamped to 1.5, then 1.0, 0.67 and so
        // on down to 0.01 seconds.
        step = std::clamp(step / 1.5f, 0.01f, 1.5f);
        Show(value);
        // Ticks thin out as the count speeds up: from 5 they sound at 6 to 14, then 16, 24 and on
        // to 96, and at 99.
        if (value == 99 || value % 8 == 0 || value - start < 10) {
            Tick();
        }
        co_await TweenExt::GetAwaiter(Punch(step));
    }
    co_await Seconds(1.3);
    isCountEnd = true;
    co_await WaitForNormal();
    co_await Seconds(1.0);
    co_await Close(0.2f);
}

// Ignores the stored counter and doesn't wait for the normal state. Steps halve from 0.5 seconds
// at 98 and stay at 0.01 from 92 down.
Task<> APCountUpUI::Count0() {
    Show(99);
    float step = 1.0f;
    for (int value = 98; value >= 0; value--) {
        step = std::clamp(step * 0.5f, 0.01f, 1.5f);
        Show(value);
        co_await TweenExt::GetAwaiter(Punch(step));
    }
    Tick();
    co_await Seconds(1.0);
    isCountEnd = true;
    co_await Close(3.0f);
}

int APCountUpUI::ReadCounter() const {
    Tovel::GVar* counter = Tovel::GlobalVariables::GetVariable(VARIABLE_ID_VK);
    if (!counter) {
        Log::Warning("APCountUpUI: the VK counter (global variable {}) is missing; counting from 0.",
                     VARIABLE_ID_VK);
        return 0;
    }
    return counter->val;
}

void APCountUpUI::Show(int value) {
    if (textUI) {
        textUI->SetText(std::to_string(value));
    }
}

void APCountUpUI::Tick() {
    Ref<AudioSource>& next = soundA ? sourceB : sourceA;
    // Flipped before the null check, so an unset source silences only its own turns.
    soundA = !soundA;
    if (next) {
        next->Play();
    }
}

Tween APCountUpUI::Punch(float seconds) {
    if (!rect) {
        return {};
    }
    return PunchLocalScale(rect->GetTransform(), Vector3(0.0f, 0.4f, 0.0f), seconds, 10, 1.0f)
        .SetEase(Ease::OutSine);
}

void APCountUpUI::SetPopupY(float y) {
    if (RectTransform* popupRect = popup ? popup->GetRectTransform() : nullptr) {
        popupRect->anchoredPosition.y = y;
    }
}

void APCountUpUI::SlideAndFadePopup() {
    RectTransform* popupRect = popup ? popup->GetRectTransform() : nullptr;
    if (!popupRect) {
        return;
    }
    // An earlier run leaves the popup lowered and transparent, so both are reset first; the
    // slide's target is also measured from this position.
    SetPopupY(0.0f);
    popup->color = Color::White();
    TweenWorldY(*popupRect, WorldPosition(*popupRect).y - 10.0f, 1.0f).SetEase(Ease::OutSine).SetDelay(0.1f);
    TweenAlpha(*popup, 0.0f, 1.0f).SetEase(Ease::OutSine);
}

Task<> APCountUpUI::WaitForNormal() {
    // The handler is fetched anew at each check, and a missing one counts as not normal, so the
    // wait goes on.
    co_await WaitUntil([] {
        Tovel::StateHandler* handler = Tovel::KickStarter::stateHandler();
        return handler && handler->gameState() == Tovel::GameState::Normal;
    });
}

Task<> APCountUpUI::Close(float seconds) {
    if (group) {
        co_await TweenExt::GetAwaiter(TweenAlpha(*group, 0.0f, seconds).SetEase(Ease::OutSine));
    }
    // Comes after the awaited fade, as it removes the object being faded. Without a canvas group
    // it happens at once.
    Owner().Destroy();
}

} // namespace Quorrin
