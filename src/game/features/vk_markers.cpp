/*
 * Shows one global counter as an object that appears from a threshold up, as text and as the angle
 * of a needle, and shows a required amount from a set of local variables beside them. The
 * components share no state: those that follow the counter look it up whenever a game state is
 * entered, and the text and the needle also hear of changes to the variable. Each of these draws
 * itself once on its first frame, without waiting for an event, and stays subscribed until it is
 * destroyed.
 */
#include "game/features/vk_markers.h"

#include "core/event_manager.h"
#include "core/state_handler.h"
#include "data/local_variables.h"
#include "data/runtime_variables.h"
#include "game/features/ap_count_up_ui.h"
#include "game/features/ui_tweens.h"
#include "platform/base/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/ui_text.h"

#include <algorithm>

#include <fmt/format.h>

namespace Quorrin {

using namespace Platform;

void VKMaxUI::Describe(Type<VKMaxUI>& type) {
    FIELDS(type, max_vk);
}
DEFINE_TYPE(VKMaxUI)

void VKMaxUI::OnFirstFrame() {
    // Subscribed until OnDestroy and not merely while active: the handler can deactivate this very
    // object, and must still be called to bring it back.
    Tovel::EventManager::OnEnterGameState->Subscribe(this, &VKMaxUI::OnGameStatusChange);
    OnGameStatusChange(Tovel::GameState::Normal);
}

void VKMaxUI::OnDestroy() {
    Tovel::EventManager::OnEnterGameState->Unsubscribe(this, &VKMaxUI::OnGameStatusChange);
}

// The state itself is ignored; entering one is just the moment to look. With max_vk at 10, a
// counter of 9 hides the object and 10 shows it. A change of the counter between two states shows
// at the next one, and without the variable the object stays as it is.
void VKMaxUI::OnGameStatusChange(Tovel::GameState) {
    if (Tovel::GVar* counter = Tovel::GlobalVariables::GetVariable(APCountUpUI::VARIABLE_ID_VK)) {
        Owner().SetActive(counter->val >= max_vk);
    }
}

void ProhibitionIcon::Describe(Type<ProhibitionIcon>& type) {
    FIELDS(type, vkProhibitVarID, constantVariable, vkCountText);
    METHODS(type, FadeOutText);
}
DEFINE_TYPE(ProhibitionIcon)

void ProhibitionIcon::OnFirstFrame() {
    // A missing set of variables and an unknown id end the same way, in the warning below.
    Tovel::GVar* required = constantVariable ? constantVariable->GetVariable(vkProhibitVarID) : nullptr;
    if (!required) {
        Log::Warning("ProhibitionIcon on '{}': no variable {} in its constant variables; the text is left as "
                     "it is.",
                     Owner().name, vkProhibitVarID);
        return;
    }
    if (vkCountText) {
        vkCountText->SetText(fmt::format("VK{}", required->val));
    }
}

// The cast comes before the division, so 250 milliseconds give 0.25 seconds and not 0. The text
// keeps its words and loses only its opacity.
void ProhibitionIcon::FadeOutText(int durationMilliseconds) {
    if (vkCountText) {
        TweenAlpha(*vkCountText, 0.0f, static_cast<float>(durationMilliseconds) / 1000.0f);
    }
}

void VKCountText::Describe(Type<VKCountText>& type) {
    FIELDS(type, text, format);
    METHODS(type, FadeOutText);
}
DEFINE_TYPE(VKCountText)

void VKCountText::OnFirstFrame() {
    Tovel::EventManager::OnEnterGameState->Subscribe(this, &VKCountText::OnGameStatusChange);
    Tovel::EventManager::OnVariableChange->Subscribe(this, &VKCountText::OnVariableChange);
    OnGameStatusChange(Tovel::GameState::Normal);
}

void VKCountText::OnDestroy() {
    Tovel::EventManager::OnEnterGameState->Unsubscribe(this, &VKCountText::OnGameStatusChange);
    Tovel::EventManager::OnVariableChange->Unsubscribe(this, &VKCountText::OnVariableChange);
}

void VKCountText::OnVariableChange(const std::shared_ptr<Tovel::GVar>& variable) {
    // The event reports other variables too, so the id picks out the counter. The handler called
    // next ignores the state it is given and reads the counter again.
    if (variable && variable->id == APCountUpUI::VARIABLE_ID_VK) {
        OnGameStatusChange(Tovel::GameState::Normal);
    }
}

void VKCountText::OnGameStatusChange(Tovel::GameState) {
    Tovel::GVar* counter = Tovel::GlobalVariables::GetVariable(APCountUpUI::VARIABLE_ID_VK);
    if (!counter || !text) {
        return;
    }
    // Works on a copy, so the placeholder is still in format for the next change.
    std::string written = format;
    size_t at = written.find("{0}");
    std::string value = std::to_string(counter->val);
    // With a format of "VK {0}" and a counter of 12 the text reads "VK 12". Only the first
    // placeholder is filled, and a format without one gives way to the bare number.
    if (at != std::string::npos) {
        written.replace(at, 3, value);
    } else {
        written = value;
    }
    text->SetText(std::move(written));
}

void VKCountText::FadeOutText(int durationMilliseconds) {
    if (text) {
        TweenAlpha(*text, 0.0f, static_cast<float>(durationMilliseconds) / 1000.0f);
    }
}

void VKMeterNeedle::Describe(Type<VKMeterNeedle>& type) {
    FIELDS(type, max_vk, emptyAngle, fullAngle, turnSeconds);
}
DEFINE_TYPE(VKMeterNeedle)

void VKMeterNeedle::OnFirstFrame() {
    Tovel::EventManager::OnEnterGameState->Subscribe(this, &VKMeterNeedle::OnGameStatusChange);
    Tovel::EventManager::OnVariableChange->Subscribe(this, &VKMeterNeedle::OnVariableChange);
    OnGameStatusChange(Tovel::GameState::Normal);
}

void VKMeterNeedle::OnDestroy() {
    Tovel::EventManager::OnEnterGameState->Unsubscribe(this, &VKMeterNeedle::OnGameStatusChange);
    Tovel::EventManager::OnVariableChange->Unsubscribe(this, &VKMeterNeedle::OnVariableChange);
}

void VKMeterNeedle::OnGameStatusChange(Tovel::GameState) {
    // A value that changed without a word, such as a save's put in place, is shown at once.
    if (Tovel::GVar* counter = Tovel::GlobalVariables::GetVariable(APCountUpUI::VARIABLE_ID_VK)) {
        PointAt(counter->val, false);
    }
}

// Unlike a change of game state, a reported change of the counter is shown as a turn.
void VKMeterNeedle::OnVariableChange(const std::shared_ptr<Tovel::GVar>& variable) {
    if (variable && variable->id == APCountUpUI::VARIABLE_ID_VK) {
        PointAt(variable->val, true);
    }
}

float VKMeterNeedle::AngleAt(int counter) const {
    // Without a positive maximum there is no share to work out, and the division below would be by
    // zero, so the needle knows just its two end positions.
    if (max_vk <= 0) {
        return counter > 0 ? fullAngle : emptyAngle;
    }
    // From an empty angle of 90 to a full one of -90 with max_vk at 20, a counter of 5 gives a
    // share of 0.25 and an angle of 45. A counter of 30 is held at 20 and stays at -90.
    float share = static_cast<float>(std::clamp(counter, 0, max_vk)) / static_cast<float>(max_vk);
    return emptyAngle + (fullAngle - emptyAngle) * share;
}

void VKMeterNeedle::PointAt(int counter, bool turning) {
    // A turn under way towards the same value goes on.
    if (counter == shownCounter) {
        return;
    }
    // This is the value aimed at, noted before the needle gets there, so a game state entered
    // during the turn does not make it jump to the end.
    shownCounter = counter;
    // The old turn has to go first, or both would write the same transform.
    if (turn) {
        turn.Kill();
    }
    Transform& transform = GetTransform();
    float to = AngleAt(counter);
    if (!turning || turnSeconds <= 0.0f) {
        transform.SetLocalEulerAngles({0.0f, 0.0f, to});
        return;
    }
    // Euler angles read back in 0..360, so the turn keeps its own angle rather than reading the transform's.
    Ref<Transform> target = &transform;
    // Brings the start into -180..180. Read back as 350, it becomes -10, so a turn to 30 covers 40
    // degrees forward instead of 320 back.
    float from = transform.LocalEulerAngles().z;
    if (from > 180.0f) {
        from -= 360.0f;
    }
    // Shared by the getter and the setter, and kept alive by them for as long as the tween holds
    // them.
    auto angle = std::make_shared<float>(from);
    turn = Platform::TweenFloat([angle] { return *angle; },
                                [angle, target](float value) {
                                    *angle = value;
                                    target->SetLocalEulerAngles({0.0f, 0.0f, value});
                                },
                                to, turnSeconds, target->Life())
               .SetEase(Platform::Ease::InOutSine);
}

} // namespace Quorrin
