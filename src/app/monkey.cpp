#include "app/monkey.h"

#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "data/runtime_documents.h"
#include "data/runtime_variables.h"
#include "interface/menus/menu.h"
#include "interface/menus/menu_button.h"
#include "interface/player_menus.h"
#include "platform/base/log.h"
#include "platform/input/input_event.h"
#include "platform/input/input_state.h"
#include "platform/object/enum.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"
#include "world/characters/player.h"

#include <fmt/format.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUORRIN_ASAN_HEAP 1
#endif
#endif
#ifdef QUORRIN_ASAN_HEAP
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

namespace App {

namespace {

/// The game's state, or "None" where there is no state handler yet (the launch scene).
std::string StateName() {
    Tovel::StateHandler* state = Tovel::KickStarter::stateHandler();
    return state ? Platform::EnumName(state->gameState()) : std::string("None");
}

/// The game state as a number, or -1 where there is no state handler yet.
int StateNumber() {
    Tovel::StateHandler* state = Tovel::KickStarter::stateHandler();
    return state ? static_cast<int>(state->gameState()) : -1;
}

/// Whether `menu` is a screen the player opened by hand and must close with one of its own buttons.
bool IsClosedByItsOwnButton(const Tovel::Menu& menu) {
    if (menu.appearType != Tovel::AppearType::Manual || !menu.IsOn()) {
        return false;
    }
    for (const auto& element : menu.elements) {
        auto* button = dynamic_cast<const Tovel::MenuButton*>(element.get());
        if (button && button->buttonClickType == Tovel::Tovel_ButtonClickType::TurnOffMenu) {
            return true;
        }
    }
    return false;
}

/// A paused menu, a screen over play such as the memo or the status view, or a document open to read:
/// each is left by one small button.
bool InAMenu() {
    Tovel::StateHandler* state = Tovel::KickStarter::stateHandler();
    if (state && state->gameState() == Tovel::GameState::Paused) {
        return true;
    }
    for (Tovel::Menu* menu : Tovel::PlayerMenus::GetMenus(false)) {
        if (IsClosedByItsOwnButton(*menu)) {
            return true;
        }
    }
    Tovel::RuntimeDocuments* documents = Tovel::KickStarter::runtimeDocuments();
    return documents && documents->ActiveDocument() != nullptr;
}

std::string SceneName() {
    Platform::Scene* scene = Platform::Runtime::Current().Scenes().ActiveScene();
    return scene ? scene->Name() : std::string("-");
}

/// The fingerprint is taken this often, as it formats every global variable.
constexpr int FingerprintFrames = 30;

} // namespace

Monkey::Monkey(uint32_t seed, int patienceSeconds) : random(seed), stuckFrames(patienceSeconds * 60) {}

Platform::Vector2 Monkey::RandomPoint(Platform::Vector2 screen) {
    std::uniform_real_distribution<float> x(0.0f, screen.x);
    std::uniform_real_distribution<float> y(0.0f, screen.y);
    return {x(random), y(random)};
}

void Monkey::Begin(Platform::InputState& input, Platform::Vector2 screen) {
    // Mostly taps, as a player's are, with presses long enough to open what a held finger opens.
    std::discrete_distribution<int> pick({3.0, 10.0, 1.0, 2.0});
    gesture = static_cast<Gesture>(pick(random));
    auto frames = [this](int least, int most) {
        return std::uniform_int_distribution<int>(least, most)(random);
    };
    switch (gesture) {
    case Gesture::Rest:
        framesTotal = frames(1, 90);
        break;
    case Gesture::Tap:
        framesTotal = frames(1, 8);
        break;
    case Gesture::Press:
        framesTotal = frames(40, 100);
        break;
    case Gesture::Drag:
        framesTotal = frames(6, 40);
        break;
    }
    framesLeft = framesTotal;
    if (gesture == Gesture::Rest) {
        return;
    }
    from = RandomPoint(screen);
    to = gesture == Gesture::Drag ? RandomPoint(screen) : from;
    ++finger;
    input.Feed(Platform::InputEvent::Touch(Platform::InputEventKind::TouchDown, finger, from));
}

void Monkey::Play(Platform::InputState& input, Platform::Vector2 screen) {
    if (framesLeft <= 0) {
        Begin(input, screen);
        return;
    }
    --framesLeft;
    if (gesture == Gesture::Rest) {
        return;
    }
    float done = 1.0f - static_cast<float>(framesLeft) / static_cast<float>(framesTotal);
    Platform::Vector2 at = from + (to - from) * done;
    if (framesLeft > 0) {
        if (gesture == Gesture::Drag) {
            input.Feed(Platform::InputEvent::Touch(Platform::InputEventKind::TouchMove, finger, at));
        }
        return;
    }
    input.Feed(Platform::InputEvent::Touch(Platform::InputEventKind::TouchUp, finger, to));
}

std::string Monkey::Fingerprint() const {
    std::string print = fmt::format("{}|{}", SceneName(), StateName());
    // A tap on the floor walks the player there: play that answers taps so is not stuck.
    if (Tovel::Player* player = Tovel::KickStarter::player()) {
        Platform::Vector3 at = player->GetTransform().Position();
        print += fmt::format("|{:.1f},{:.1f},{:.1f}", at.x, at.y, at.z);
    }
    if (std::vector<std::shared_ptr<Tovel::GVar>>* variables = Tovel::GlobalVariables::GetAllVars()) {
        for (const std::shared_ptr<Tovel::GVar>& variable : *variables) {
            if (variable) {
                print += fmt::format("|{}:{}:{}:{}", variable->id, variable->val, variable->floatVal,
                                     variable->textVal);
            }
        }
    }
    return print;
}

void Monkey::Watch(int frame) {
    if (frame % ReportFrames == 0) {
        Platform::Log::Info("monkey: frame {} scene {} state {} heap {} still {}", frame, SceneName(),
                            StateName(), HeapInUse(), unchangedFrames);
    }
    int state = StateNumber();
    bool changed = state != lastState;
    lastState = state;
    if (!changed && frame % FingerprintFrames != 0) {
        unchangedFrames += 1;
    } else {
        // In play a tap that lands on nothing rightly changes nothing, but one on a hotspot, an exit or the
        // menu button sets something going: play where no tap does anything for the patience is stuck too.
        std::string print = Fingerprint();
        if (changed || print != lastFingerprint) {
            lastFingerprint = std::move(print);
            unchangedFrames = 0;
            reportedStuck = false;
            return;
        }
        unchangedFrames += 1;
    }
    int limit = InAMenu() ? stuckFrames * MenuPatienceFactor : stuckFrames;
    if (unchangedFrames >= limit && !reportedStuck) {
        reportedStuck = true;
        Platform::Log::Error("monkey: stuck: nothing has changed for {} frames of taps in scene {}, state {}",
                             unchangedFrames, SceneName(), StateName());
    }
}

uint64_t Monkey::HeapInUse() {
#ifdef QUORRIN_ASAN_HEAP
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

} // namespace App
