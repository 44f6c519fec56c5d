/*
 * Free functions that wrap the engine's input, tween, global variable and scene change calls,
 * keeping no state of their own. The pointer and scene functions look their service up at each
 * call and do nothing, or answer false, when there is none. The fades return their tween, so a
 * caller can await it or let it run. The variable readers share one lookup, which logs a missing
 * ID before they fall back to a default.
 */
#include "game/flow/flow_helpers.h"

#include "core/kick_starter.h"
#include "core/scene_changer.h"
#include "data/runtime_variables.h"
#include "data/variables/gvar.h"
#include "platform/base/log.h"
#include "platform/input/input_service.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace Quorrin {

bool PointerHeld() {
    Platform::InputState* input = Platform::InputService::Current();
    // True in every frame of a press, whereas GetMouseButtonDown below answers only in the frame
    // where it starts.
    return input && input->GetMouseButton(0);
}

bool PointerTapped() {
    Platform::InputState* input = Platform::InputService::Current();
    return input && input->GetMouseButtonDown(0);
}

// Works on its own copy, so the caller's colour is unchanged.
Platform::Color WithAlpha(Platform::Color color, float alpha) {
    color.a = alpha;
    return color;
}

void SetAlpha(Platform::Graphic& graphic, float alpha) {
    graphic.color.a = alpha;
}

void SetAlpha(Platform::SpriteRenderer& sprite, float alpha) {
    sprite.color.a = alpha;
}

Platform::Tween FadeAlpha(Platform::Graphic& graphic, float to, float duration) {
    // Both lambdas run after this function has returned, so they hold their own copy of this
    // reference. They use it unchecked, relying on the life passed as the last argument to end the
    // tween with its target.
    Platform::Ref<Platform::Graphic> target(&graphic);
    return Platform::TweenFloat([target] { return target->color.a; },
                                [target](float alpha) { target->color.a = alpha; }, to, duration,
                                graphic.Life());
}

Platform::Tween FadeAlpha(Platform::SpriteRenderer& sprite, float to, float duration) {
    Platform::Ref<Platform::SpriteRenderer> target(&sprite);
    return Platform::TweenFloat([target] { return target->color.a; },
                                [target](float alpha) { target->color.a = alpha; }, to, duration,
                                sprite.Life());
}

// A canvas group has an alpha of its own and no colour, so this overload writes that field
// directly.
Platform::Tween FadeAlpha(Platform::CanvasGroup& group, float to, float duration) {
    Platform::Ref<Platform::CanvasGroup> target(&group);
    return Platform::TweenFloat([target] { return target->alpha; },
                                [target](float alpha) { target->alpha = alpha; }, to, duration, group.Life());
}

namespace {

// Returns null after logging, so each caller has to test the result before reading a value.
Tovel::GVar* Global(int id, bool synchronise) {
    Tovel::GVar* variable = Tovel::GlobalVariables::GetVariable(id, synchronise);
    if (!variable) {
        Platform::Log::Error("Global variable {} is missing; it reads as false and 0.", id);
    }
    return variable;
}

} // namespace

bool GlobalBoolean(int id, bool synchronise) {
    Tovel::GVar* variable = Global(id, synchronise);
    // False can mean either a missing variable or one that holds false; only the log tells them
    // apart.
    return variable && variable->BooleanValue();
}

int GlobalInteger(int id, bool synchronise) {
    Tovel::GVar* variable = Global(id, synchronise);
    return variable ? variable->IntegerValue() : 0;
}

void ChangeScene(const std::string& name) {
    // Without a scene changer the request is dropped silently and the current scene stays.
    if (Tovel::SceneChanger* changer = Tovel::KickStarter::sceneChanger()) {
        changer->ChangeScene(name, true, false, false);
    }
}

void ChangeScene(int buildIndex) {
    if (Tovel::SceneChanger* changer = Tovel::KickStarter::sceneChanger()) {
        changer->ChangeScene(buildIndex, true, false, false);
    }
}

} // namespace Quorrin
