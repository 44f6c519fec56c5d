#include "game/flow/title_manager.h"

#include "core/event_manager.h"
#include "data/local_variables.h"
#include "data/variables/gvar.h"
#include "game/flow/flow_helpers.h"
#include "game/flow/title_buttons.h"
#include "game/services/fade_canvas.h"
#include "interface/menus/menu.h"
#include "interface/player_menus.h"
#include "interface/sound.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/base/log.h"
#include "platform/device/device_service.h"
#include "platform/input/input_service.h"
#include "platform/input/input_state.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

#include <memory>
#include <optional>

namespace Quorrin {

using Platform::Task;

void TitleManager::Describe(Platform::Type<TitleManager>& type) {
    FIELDS(type, fadeCanvas, titleBGM, startSFX, logoAnimator, hotSpotIconRend, constantVars, npcNormal,
           npcClear);
    METHODS(type, OnStartButtonClicked, GoCreditScene);
}
DEFINE_TYPE(TitleManager)

namespace {

Tovel::Menu* MenuNamed(const std::string& title) {
    // The lookup warns by itself when the menu is missing.
    return Tovel::PlayerMenus::GetMenuWithName(title);
}

/// The VK maximum of a constants component, or nothing after an error when it is missing.
std::optional<int> VkMaximum(Tovel::Variables* constants, int id) {
    Tovel::GVar* maximum = constants ? constants->GetVariable(id) : nullptr;
    if (!maximum) {
        Platform::Log::Error("The constants have no VK maximum (variable {}).", id);
        return std::nullopt;
    }
    return maximum->IntegerValue();
}

} // namespace

void TitleManager::OnFirstFrame() {
    Initialize();
    StartTask(TitleDisplay());
    CheckPushClient();
}

void TitleManager::OnDestroy() {
    Tovel::EventManager::OnBeforeChangeScene->Unsubscribe(this, &TitleManager::OnSceneChange);
}

void TitleManager::Initialize() {
    CheckVars();
    if (Tovel::Menu* dummy = MenuNamed("Dummy")) {
        dummy->TurnOn(true);
    }
    Tovel::EventManager::OnBeforeChangeScene->Subscribe(this, &TitleManager::OnSceneChange);
    if (npcNormal) {
        npcNormal->SetActive(!isClear);
    }
    if (npcClear) {
        npcClear->SetActive(isClear);
    }
    if (fadeCanvas) {
        fadeCanvas->SetAlpha(1.0f);
    }
    if (hotSpotIconRend) {
        FadeAlpha(*hotSpotIconRend, 0.0f, 0.0f);
    }
}

void TitleManager::CheckVars() {
    isClear = GlobalBoolean(VARIABLE_ID_GAME_CLEAR, true);
    isAllVkCorrected = false;
    if (isClear) {
        std::optional<int> maximum = VkMaximum(constantVars.Get(), VK_MAX_ID);
        isAllVkCorrected = maximum && GlobalInteger(VARIABLE_ID_VK_COUNT, false) >= *maximum;
    }
}

Task<> TitleManager::TitleDisplay() {
    co_await Platform::Delay(500);
    if (fadeCanvas) {
        fadeCanvas->Fade(0.0f, 2.0f);
    }
    co_await Platform::Delay(1500);
    if (logoAnimator) {
        logoAnimator->SetTrigger("Show");
    }
    co_await Platform::Delay(1000);
    if (Tovel::Menu* buttons = MenuNamed("TitleButtons")) {
        buttons->TurnOn(true);
        Platform::Canvas* canvas = buttons->RuntimeCanvas();
        auto* buttonCanvas = canvas ? canvas->GetComponent<TitleButtonCanvas>() : nullptr;
        if (buttonCanvas) {
            buttonCanvas->SetTitleManager(this);
        } else {
            Platform::Log::Error(
                "The \"TitleButtons\" canvas has no TitleButtonCanvas; its buttons stay dead.");
        }
    }
    co_await Platform::Delay(500);
    canPlay = true;
    // The icon over her head says that a tap starts her story: it comes up only once one does.
    if (hotSpotIconRend) {
        FadeAlpha(*hotSpotIconRend, 1.0f, 0.5f);
    }
}

void TitleManager::CheckPushClient() {
    Platform::PushClient* client = Platform::DeviceService::Current().pushClient;
    if (!client) {
        return;
    }
    // The answer may come on another thread and after this title is gone: it only lands in a shared
    // cell, which the title reads on the main thread while it lives.
    auto answer = std::make_shared<std::atomic<int>>(-1);
    client->CheckDependencies(
        [answer](Platform::PushCheckResult result) { answer->store(static_cast<int>(result)); });
    StartTask(AwaitPushCheck(answer));
}

Task<> TitleManager::AwaitPushCheck(std::shared_ptr<std::atomic<int>> answer) {
    co_await Platform::WaitUntil([answer] { return answer->load() >= 0; });
    auto result = static_cast<Platform::PushCheckResult>(answer->load());
    if (result == Platform::PushCheckResult::Available) {
        app = Platform::DeviceService::Current().pushClient;
        co_return;
    }
    Platform::Log::Error("Could not resolve all push messaging dependencies: {}", Platform::EnumName(result));
}

namespace {

/// Whether a screen point lies on one of the title's own controls, the language switch or a button of the
/// row, which stand over the tap that starts the game and answer for the taps on them, whether or not they
/// take taps yet.
bool OnTitleControl(Platform::Vector2 point) {
    Tovel::Menu* buttons = MenuNamed("TitleButtons");
    Platform::Canvas* canvas = buttons && buttons->IsEnabled() ? buttons->RuntimeCanvas() : nullptr;
    Platform::SceneObject* boundary = canvas ? canvas->Owner().FindChild("Boundary") : nullptr;
    if (!boundary) {
        return false;
    }
    std::optional<Platform::CameraView> camera = canvas->EventCamera();
    for (const std::unique_ptr<Platform::SceneObject>& control : boundary->Children()) {
        auto* rect = control->GetComponent<Platform::RectTransform>();
        if (control->ActiveInHierarchy() && rect &&
            rect->ContainsScreenPoint(point, camera ? &*camera : nullptr)) {
            return true;
        }
    }
    return false;
}

} // namespace

void TitleManager::OnStartButtonClicked() {
    if (!canPlay) {
        return;
    }
    // A tap on a control as it comes in, before it takes taps itself, falls through to the start: it was
    // meant for the control, and starts nothing.
    Platform::InputState* input = Platform::InputService::Current();
    if (input && OnTitleControl(input->MousePosition())) {
        return;
    }
    canPlay = false;
    if (titleBGM) {
        Platform::Ref<Platform::SceneObject> music(titleBGM->Owner());
        Platform::Ref<Platform::AudioSource> source = titleBGM;
        Platform::TweenFloat([source] { return source->volume; }, [source](float v) { source->volume = v; },
                             0.0f, 2.0f, titleBGM->Life())
            .OnComplete([music] {
                if (music) {
                    music->Destroy();
                }
            });
    }
    if (startSFX) {
        startSFX->Play();
    }
    if (fadeCanvas) {
        Platform::Ref<TitleManager> self(this);
        fadeCanvas->Fade(1.0f, 2.0f, [self] {
            if (self) {
                self->GoInGameScene();
            }
        });
    } else {
        GoInGameScene();
    }
}

void TitleManager::GoInGameScene() {
    ChangeScene(GlobalBoolean(VARIABLE_ID_TUTORIAL_DONE, false) ? "Terminal" : "CutScene_Tutorial");
}

void TitleManager::GoCreditScene() {
    canPlay = false;
    if (isAllVkCorrected) {
        GoCompleteCreditScene();
    } else {
        GoNormalCreditScene();
    }
}

namespace {

void FadeThenChange(FadeCanvas* fadeCanvas, std::string scene) {
    if (!fadeCanvas) {
        ChangeScene(scene);
        return;
    }
    fadeCanvas->Fade(1.0f, 2.0f, [scene = std::move(scene)] { ChangeScene(scene); });
}

} // namespace

void TitleManager::GoCompleteCreditScene() {
    FadeThenChange(fadeCanvas.Get(), "Credit_Complete");
}

void TitleManager::GoNormalCreditScene() {
    FadeThenChange(fadeCanvas.Get(), "Credit_Normal");
}

void TitleManager::OnSceneChange(const std::string&) {
    Tovel::EventManager::OnBeforeChangeScene->Unsubscribe(this, &TitleManager::OnSceneChange);
    if (Tovel::Menu* dummy = MenuNamed("Dummy")) {
        dummy->TurnOff(true);
    }
    if (Tovel::Menu* buttons = MenuNamed("TitleButtons")) {
        buttons->TurnOff(true);
        if (Platform::Canvas* canvas = buttons->RuntimeCanvas()) {
            canvas->Owner().Destroy();
        }
    }
}

} // namespace Quorrin
