/*
 * Implements list actions that start music changes, open a picture, or wait on a copy or a still.
 * `AssignValues` resolves parameters into runtime fields, which `Run` then reads. `Run` returns 0
 * to let the list go on, or `defaultPauseTime` to be called again; the waiting actions keep
 * `isRunning` set between those calls and clear it on finishing, so that the next run starts
 * afresh.
 */
#include "game/features/game_actions.h"

#include "core/kick_starter.h"
#include "game/features/ap_count_up_ui.h"
#include "game/features/image_view_canvas.h"
#include "game/services/bgm_controller.h"
#include "game/services/cut_scene_manager.h"
#include "interface/input/player_input.h"
#include "interface/menus/menu.h"
#include "interface/player_menus.h"
#include "platform/base/log.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "save/options.h"

namespace Tovel {

using namespace Platform;
using Quorrin::APCountUpUI;
using Quorrin::BGMController;

namespace {

/// The controller, or null with a line in the log; the lookup reports the missing controller as well.
BGMController* Controller() {
    BGMController* controller = BGMController::Instance();
    if (!controller) {
        Log::Info("BGMController was not found; the music is left as it is.");
    }
    return controller;
}

/// The run of both waiting actions: the first call makes the copy, and the list holds while `holding` says.
template <class Create, class Holding>
float HoldWhile(Action& action, Create create, Holding holding) {
    // `create` is called once per run, and `holding` is asked in that same call: with no template
    // there is nothing to hold for, and the list goes on at once.
    if (!action.isRunning) {
        action.isRunning = true;
        create();
    }
    if (holding()) {
        return Action::defaultPauseTime;
    }
    action.isRunning = false;
    return 0.0f;
}

} // namespace

void ActionCrossfadeBGM::Describe(Type<ActionCrossfadeBGM>& type) {
    FIELDS(type, bundleName, assetName, duration, volume);
}
DEFINE_TYPE(ActionCrossfadeBGM)

std::unique_ptr<ActionCrossfadeBGM>
ActionCrossfadeBGM::CreateNew(std::string bundleName, std::string assetName, float duration, float volume) {
    auto action = Action::CreateNew<ActionCrossfadeBGM>();
    action->bundleName = std::move(bundleName);
    action->assetName = std::move(assetName);
    action->duration = duration;
    action->volume = volume;
    return action;
}

float ActionCrossfadeBGM::Run() {
    // The fade is only started here, so the list does not wait for `duration`; with no controller
    // it goes on just the same.
    if (BGMController* controller = Controller()) {
        controller->CrossFadeBGM(bundleName, assetName, duration, volume);
    }
    return 0.0f;
}

void ActionFadeOutBGM::Describe(Type<ActionFadeOutBGM>& type) {
    FIELDS(type, duration);
}
DEFINE_TYPE(ActionFadeOutBGM)

std::unique_ptr<ActionFadeOutBGM> ActionFadeOutBGM::CreateNew(float duration) {
    auto action = Action::CreateNew<ActionFadeOutBGM>();
    action->duration = duration;
    return action;
}

float ActionFadeOutBGM::Run() {
    if (BGMController* controller = Controller()) {
        controller->FadeOutBGM(duration, true);
    }
    return 0.0f;
}

void ActionImageView::Describe(Type<ActionImageView>& type) {
    FIELDS(type, parameterID, assetBundleName, assetName, languageAssetNames, sizeScale);
}
DEFINE_TYPE(ActionImageView)

std::unique_ptr<ActionImageView> ActionImageView::CreateNew(std::string assetBundleName,
                                                            std::string assetName, float sizeScale) {
    // `parameterID` stays -1 and `languageAssetNames` empty, so unless the caller fills them the
    // action has one picture for every language.
    auto action = Action::CreateNew<ActionImageView>();
    action->assetBundleName = std::move(assetBundleName);
    action->assetName = std::move(assetName);
    action->sizeScale = sizeScale;
    return action;
}

void ActionImageView::AssignValues(const Parameters* parameters) {
    runtimeBundleName = Assign::String(parameters, parameterID, assetBundleName);
    runtimeAssetName = Assign::String(parameters, parameterID, assetName);
    // The drawing for the player's language, unless a parameter named another picture.
    int language = Tovel::Options::GetLanguage();
    // The range test comes before the index: with two names, language 2 falls past the end and
    // keeps `assetName`. A parameter that gives the very name in `assetName` counts as no
    // replacement.
    if (runtimeAssetName == assetName && language >= 0 &&
        language < static_cast<int>(languageAssetNames.size()) &&
        !languageAssetNames[static_cast<size_t>(language)].empty()) {
        runtimeAssetName = languageAssetNames[static_cast<size_t>(language)];
    }
    runtimeSizeScale = Assign::Float(parameters, parameterID, sizeScale);
}

float ActionImageView::Run() {
    Menu* menu = PlayerMenus::GetMenuWithName(imageViewMenuName);
    if (!menu) {
        return 0.0f; // the lookup has said which menu is missing
    }
    menu->TurnOn(true);
    Canvas* canvas = menu->RuntimeCanvas();
    auto* viewer = canvas ? canvas->Owner().GetComponent<Quorrin::ImageViewCanvas>() : nullptr;
    if (!viewer) {
        LogWarning("The menu 'ImageView' has no ImageViewCanvas on its canvas; no picture is shown.");
        // The menu is already on by now; turning it off keeps an empty viewer from staying open.
        menu->TurnOff(false);
        return 0.0f;
    }
    // The task is started on the viewer and not awaited, so loading can go on after this action
    // has finished.
    viewer->StartTask(viewer->SetUp(runtimeBundleName, runtimeAssetName, runtimeSizeScale));
    return 0.0f;
}

void ActionWaitVKCount::Describe(Type<ActionWaitVKCount>& type) {
    FIELDS(type, parameterID, countTemplate, instance);
}
DEFINE_TYPE(ActionWaitVKCount)

std::unique_ptr<ActionWaitVKCount> ActionWaitVKCount::CreateNew(SceneObject* templateToAdd) {
    auto action = Action::CreateNew<ActionWaitVKCount>();
    action->countTemplate = templateToAdd;
    return action;
}

void ActionWaitVKCount::AssignValues(const Parameters* parameters) {
    runtimeTemplate = Assign::File(parameters, parameterID, 0, countTemplate.Get());
}

// Falls back on `countTemplate` when no runtime template is set. A copy without `APCountUpUI` is
// still created, but leaves `instance` null and holds nothing.
float ActionWaitVKCount::Run() {
    return HoldWhile(
        *this, [this] { InstantiateObject(runtimeTemplate ? runtimeTemplate.Get() : countTemplate.Get()); },
        [this] { return instance && !instance->IsCountEnd(); });
}

void ActionWaitVKCount::InstantiateObject(SceneObject* newOb) {
    // Dropped first, so that a run without a template does not wait on the previous run's popup.
    instance.Reset();
    if (newOb) {
        instance = Instantiate(*newOb).GetComponent<APCountUpUI>();
    }
}

void ActionWaitTemplate::Describe(Type<ActionWaitTemplate>& type) {
    FIELDS(type, parameterID, templateObj, instanceObj);
}
DEFINE_TYPE(ActionWaitTemplate)

std::unique_ptr<ActionWaitTemplate> ActionWaitTemplate::CreateNew(SceneObject* templateToAdd) {
    auto action = Action::CreateNew<ActionWaitTemplate>();
    action->templateObj = templateToAdd;
    return action;
}

// The copy is watched, not removed: something else must destroy or deactivate it before the list
// goes on.
float ActionWaitTemplate::Run() {
    return HoldWhile(
        *this, [this] { InstantiateObject(templateObj.Get()); },
        [this] { return instanceObj && instanceObj->ActiveInHierarchy(); });
}

void ActionWaitTemplate::InstantiateObject(SceneObject* newOb) {
    instanceObj.Reset();
    if (newOb) {
        instanceObj = &Instantiate(*newOb);
    }
}

void ActionWaitStill::Describe(Type<ActionWaitStill>& type) {
    FIELDS(type, constantID, timeToPause, tapGuard);
}
DEFINE_TYPE(ActionWaitStill)

std::unique_ptr<ActionWaitStill> ActionWaitStill::CreateNew(int constantID, float timeToPause) {
    auto action = Action::CreateNew<ActionWaitStill>();
    action->constantID = constantID;
    action->timeToPause = timeToPause;
    return action;
}

void ActionWaitStill::AssignValues(const Parameters* parameters) {
    // The -1 stands where other actions pass `parameterID`, so the manager is looked up by
    // `constantID` alone.
    runtimeManager = Assign::File<Quorrin::CutSceneManager>(parameters, -1, constantID, nullptr);
}

float ActionWaitStill::Run() {
    double now = Runtime::Current().time.time;
    if (!isRunning) {
        isRunning = true;
        startedAt = now;
        // The action keeps its fields between runs, and a time left from an earlier one would let
        // a tap through too soon.
        legibleSince = -1.0;
    }
    // Tested before legibility, so a missing manager or a still that is not legible in time cannot
    // hold the list past the limit; a limit of 0 ends the wait in the first call.
    if (now - startedAt >= timeToPause) {
        isRunning = false;
        return 0.0f;
    }
    if (!runtimeManager || !runtimeManager->ShownStillIsLegible()) {
        // A break in legibility starts the guard again. With 0.6, a still legible at 2.0, not at
        // 2.3 and again at 2.4 takes a tap from 3.0.
        legibleSince = -1.0;
        return defaultPauseTime;
    }
    if (legibleSince < 0.0) {
        legibleSince = now;
    }
    PlayerInput* input = KickStarter::playerInput();
    if (input && now - legibleSince >= tapGuard && input->GetMouseState(false) == MouseState::SingleClick) {
        // The click is reset only when it is accepted; one that comes before the guard has passed
        // is left as it is.
        input->ResetClick();
        isRunning = false;
        return 0.0f;
    }
    return defaultPauseTime;
}

} // namespace Tovel
