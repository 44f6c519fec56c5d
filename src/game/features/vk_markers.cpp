#include "game/features/vk_markers.h"

#include "core/event_manager.h"
#include "core/state_handler.h"
#include "data/local_variables.h"
#include "data/runtime_variables.h"
#include "game/features/ap_count_up_ui.h"
#include "game/features/ui_tweens.h"
#include "platform/base/log.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/ui_text.h"

#include <fmt/format.h>

namespace Quorrin {

using namespace Platform;

void VKMaxUI::Describe(Type<VKMaxUI>& type) {
    FIELDS(type, max_vk);
}
DEFINE_TYPE(VKMaxUI)

void VKMaxUI::OnFirstFrame() {
    Tovel::EventManager::OnEnterGameState->Subscribe(this, &VKMaxUI::OnGameStatusChange);
    OnGameStatusChange(Tovel::GameState::Normal);
}

void VKMaxUI::OnDestroy() {
    Tovel::EventManager::OnEnterGameState->Unsubscribe(this, &VKMaxUI::OnGameStatusChange);
}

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
    OnGameStatusChange(Tovel::GameState::Normal);
}

void VKCountText::OnDestroy() {
    Tovel::EventManager::OnEnterGameState->Unsubscribe(this, &VKCountText::OnGameStatusChange);
}

void VKCountText::OnGameStatusChange(Tovel::GameState) {
    Tovel::GVar* counter = Tovel::GlobalVariables::GetVariable(APCountUpUI::VARIABLE_ID_VK);
    if (!counter || !text) {
        return;
    }
    std::string written = format;
    size_t at = written.find("{0}");
    std::string value = std::to_string(counter->val);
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

} // namespace Quorrin
