/*
 * Drives the credits scene from one task, Roll, which fires animator triggers and polls the
 * animator's layer 0 to learn when each stage has been reached. The movers and faders take no
 * signal from that task: each starts its own tween on its first frame, so their delays count from
 * there and not from the "Show" trigger. The finished flag is shared by Roll and OnDestroy, so
 * that the framework comes back on by whichever of them gets there first.
 */
#include "game/flow/credit_controller.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "data/runtime_languages.h"
#include "game/flow/flow_helpers.h"
#include "platform/animation/animator.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_text.h"
#include "save/options.h"
#include "save/player_data.h"
#include "save/save_system.h"

#include <cmath>

namespace Quorrin {

using Platform::Task;

void CreditController::Describe(Platform::Type<CreditController>& type) {
    FIELDS(type, animator, animationStartDelay, nextScene);
}
DEFINE_TYPE(CreditController)

namespace {

void SetFrameworkOn(bool on) {
    if (Tovel::StateHandler* state = Tovel::KickStarter::stateHandler()) {
        state->SetTovelState(on);
    }
}

} // namespace

void CreditController::OnFirstFrame() {
    cancelSource = Platform::CancellationToken();
    StartTask(Roll(), cancelSource);
}

// Covers a roll that is cut short. Cancelling comes before the framework is switched on, and a
// roll that ended by itself has set finished already, so nothing is switched a second time.
void CreditController::OnDestroy() {
    cancelSource.Cancel();
    if (!finished) {
        finished = true;
        SetFrameworkOn(true);
    }
}

bool CreditController::StateIs(const char* state) const {
    return animator && animator->GetCurrentStateInfo(0).IsName(state);
}

Task<> CreditController::Roll() {
    co_await Platform::NextFrame();
    SetFrameworkOn(false);
    // Rounding up keeps a small positive delay from becoming zero: 0.0004 s waits 1 ms, and 1.0 s
    // waits 1000 ms.
    co_await Platform::Delay(static_cast<int>(std::ceil(animationStartDelay * 1000.0)), true);
    if (animator) {
        animator->SetTrigger("Show");
    }
    // Taps are polled only after "Stay" is reached, so one made while the opening still plays does
    // not close the credits.
    co_await Platform::WaitUntil([this] { return StateIs("Stay"); });
    co_await Platform::WaitUntil([] { return PointerTapped(); });
    if (animator) {
        animator->SetTrigger("Close");
    }
    // The state has to be "Close" before its progress is read, since until then normalizedTime
    // belongs to the state being left, which may already be past 1.
    co_await Platform::WaitUntil([this] { return StateIs("Close"); });
    co_await Platform::WaitUntil(
        [this] { return !animator || animator->GetCurrentStateInfo(0).normalizedTime >= 1.0f; });
    // Set before the scene change, which may destroy this object and so run OnDestroy.
    finished = true;
    SetFrameworkOn(true);
    GoNextScene();
}

// Without a save system or a player record the choice falls to nextScene, as it does for a
// previous scene other than "Title".
void CreditController::GoNextScene() {
    Tovel::SaveSystem* saveSystem = Tovel::KickStarter::saveSystem();
    std::shared_ptr<Tovel::PlayerData> record =
        saveSystem ? saveSystem->GetPlayerData(saveSystem->CurrentPlayerID()) : nullptr;
    ChangeScene(record && record->previousSceneName == "Title" ? std::string("Title") : nextScene);
}

void CreditCarryer::Describe(Platform::Type<CreditCarryer>& type) {
    FIELDS(type, delay, duration, lastLocalPosY, ease);
}
DEFINE_TYPE(CreditCarryer)

void CreditCarryer::OnFirstFrame() {
    // A UI element's local place is its anchored position: the layout sets its transform from that.
    if (Platform::Ref<Platform::RectTransform> rect = GetComponent<Platform::RectTransform>()) {
        Platform::TweenFloat([rect] { return rect->anchoredPosition.y; },
                             [rect](float y) { rect->anchoredPosition.y = y; }, lastLocalPosY, duration,
                             rect->Life())
            .SetDelay(delay)
            .SetEase(ease);
        return;
    }
    // Here the whole position is tweened, with x and z held at their present values, while the
    // branch above writes y alone.
    Platform::Transform& transform = GetTransform();
    Platform::Vector3 target = transform.LocalPosition();
    target.y = lastLocalPosY;
    Platform::TweenLocalPosition(transform, target, duration).SetDelay(delay).SetEase(ease);
}

void CreditFader::Describe(Platform::Type<CreditFader>& type) {
    FIELDS(type, image, spriteRr, canvasGr, delay, duration, startAlpha, targetAlpha, ease, type);
}
DEFINE_TYPE(CreditFader)

Platform::Color CreditFader::ChangeAlpha(Platform::Color color, float alpha) {
    return WithAlpha(color, alpha);
}

// The start alpha is applied at once, not after the delay: with the defaults the element stays at
// 0 for 5 seconds and reaches 1 at 8 seconds. If the reference that matches the chosen type is
// empty, nothing is changed and no tween is made.
void CreditFader::OnFirstFrame() {
    Platform::Tween fade;
    if (IsImage() && image) {
        image->color = ChangeAlpha(image->color, startAlpha);
        fade = FadeAlpha(*image, targetAlpha, duration);
    } else if (IsSprite() && spriteRr) {
        spriteRr->color = ChangeAlpha(spriteRr->color, startAlpha);
        fade = FadeAlpha(*spriteRr, targetAlpha, duration);
    } else if (IsCanvas() && canvasGr) {
        canvasGr->alpha = startAlpha;
        fade = FadeAlpha(*canvasGr, targetAlpha, duration);
    }
    if (fade) {
        fade.SetDelay(delay).SetEase(ease);
    }
}

void CreditText::Describe(Platform::Type<CreditText>& type) {
    FIELDS(type, textIDs);
}
DEFINE_TYPE(CreditText)

void CreditText::OnEnable() {
    Tovel::EventManager::OnChangeLanguage->Subscribe(this, &CreditText::Fill);
}

void CreditText::OnDisable() {
    Tovel::EventManager::OnChangeLanguage->Unsubscribe(this, &CreditText::Fill);
}

void CreditText::OnFirstFrame() {
    text = GetComponent<Platform::UiText>();
    Fill(Tovel::Options::GetLanguage());
}

void CreditText::Fill(int language) {
    Tovel::RuntimeLanguages* languages = Tovel::KickStarter::runtimeLanguages();
    // A language change that arrives before the first frame ends here, as text is not found until
    // then; OnFirstFrame fills it afterwards.
    if (!text || textIDs.empty() || !languages) {
        return;
    }
    std::string joined;
    for (size_t i = 0; i < textIDs.size(); ++i) {
        // The separator goes before each line but the first, so two lines read "A/B" and a single
        // one has no slash.
        if (i > 0) {
            joined += "/";
        }
        joined += languages->GetCurrentLanguageText(textIDs[i], language);
    }
    text->SetText(joined);
}

} // namespace Quorrin
