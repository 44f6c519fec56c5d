/*
 * Gives actions the behaviour they share outside their own `Run`: turning older output fields into
 * `endings`, building and replacing outputs, sending messages, and making actions from a class
 * name, from JSON text or from another action. The runner calls `Upgrade` before it asks for an
 * output, because `GetNextOutputIndex` picks a position in `endings` and an empty vector means
 * Stop. `CreateNew` is the common gate for creation: both `JsonAction` factories go through it, so
 * a name that is not a registered action class yields null there too.
 */
#include "actions/action.h"

#include "actions/action_list.h"
#include "actions/action_list_asset.h"
#include "core/managers/actions_manager.h"
#include "core/tovel_debug.h"
#include "core/vund_game.h"
#include "platform/object/copy.h"
#include "platform/object/enum.h"
#include "platform/object/json.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"

#include <fmt/format.h>

namespace Tovel {

void ActionEnd::Describe(Platform::Type<ActionEnd>& type) {
    FIELDS(type, resultAction, skipAction, skipActionActual, linkedCutscene, linkedAsset, skipTo);
}

ActionEnd::ActionEnd(bool stopAfter)
    : resultAction(stopAfter ? ResultAction::Stop : ResultAction::Continue) {}

ActionEnd::ActionEnd(int skipAction) : skipAction(skipAction) {}

ActionEnd::ActionEnd(Action* actionAfter)
    : resultAction(ResultAction::Skip), skipAction(0), skipActionActual(actionAfter) {}

ActionEnd::ActionEnd(ActionList* cutsceneAfter)
    : resultAction(ResultAction::RunCutscene), skipAction(0), linkedCutscene(cutsceneAfter) {}

ActionEnd::ActionEnd(ActionListAsset* actionListAssetAfter)
    : resultAction(ResultAction::RunCutscene), skipAction(0), linkedAsset(actionListAssetAfter) {}

void Action::Describe(Platform::Type<Action>& type) {
    FIELDS(type, id, category, title, description, label, isDisplayed, showComment, comment, willWait,
           isRunning, lastRunOutput, endAction, skipAction, skipActionActual, linkedCutscene, linkedAsset,
           endings, isEnabled, isAssetFile, isMarked, isBreakPoint);
}
DEFINE_TYPE(Action)

namespace {

/// One output as data written before actions had output lists kept it, in five loose fields.
ActionEnd LegacyEnd(ResultAction result, int skipAction, const Platform::Ref<Action>& skipActionActual,
                    const Platform::Ref<ActionList>& linkedCutscene,
                    const Platform::Ref<ActionListAsset>& linkedAsset) {
    // `skipTo` stays empty, so `ResolveJumpLabels` passes over converted outputs and their stored
    // index stands.
    ActionEnd end;
    end.resultAction = result;
    end.skipAction = skipAction;
    end.skipActionActual = skipActionActual;
    end.linkedCutscene = linkedCutscene;
    end.linkedAsset = linkedAsset;
    return end;
}

} // namespace

void Action::Upgrade() {
    // Running this before each run is harmless: after the first conversion the marker -99 stops
    // it, and outputs that were set directly are never overwritten. An action built in code
    // without outputs has `skipAction` -1 and gets one Continue output, so the list goes on to the
    // next step.
    if (skipAction == -99 || !endings.empty()) {
        return;
    }
    endings.push_back(LegacyEnd(endAction, skipAction, skipActionActual, linkedCutscene, linkedAsset));
    skipAction = -99;
}

void Action::SetOutputs(const std::vector<ActionEnd>& actionEnds) {
    // A mismatch is only reported. The outputs are stored in full either way, and the runner
    // checks a chosen index against `endings`, not against this count.
    if (NumSockets() < static_cast<int>(actionEnds.size())) {
        LogWarning(fmt::format("Ending mismatch - setting {} outputs for Action, but only {} are supported",
                               actionEnds.size(), NumSockets()));
    }
    endings = actionEnds;
}

ActionEnd Action::GenerateActionEnd(ResultAction result, ActionListAsset* linkedAsset,
                                    ActionList* linkedCutscene, int skipAction, Action* skipActionActual,
                                    const std::vector<Platform::Ref<Action>>& actions) {
    ActionEnd end;
    end.resultAction = result;
    end.linkedAsset = linkedAsset;
    end.linkedCutscene = linkedCutscene;
    if (result == ResultAction::Skip) {
        // An action reference wins over the number. With actions {A, B, C}, a target of C and an
        // index of 0, the loop stores 2. If the target is null or not in `actions`, the given
        // index stays, with -1 read as 0. For results other than Skip the index keeps its default
        // of -1.
        end.skipAction = skipAction == -1 ? 0 : skipAction;
        for (size_t i = 0; skipActionActual && i < actions.size(); i++) {
            if (actions[i] == skipActionActual) {
                end.skipAction = static_cast<int>(i);
                break;
            }
        }
    }
    return end;
}

void Action::PrintComment(ActionList* actionList, ActionListAsset* actionListAsset) {
    if (!actionList || comment.empty()) {
        return;
    }
    int index = actionList->IndexOf(this);
    // `owner` starts with the quote that closes the action's name and ends with the final bracket,
    // so the two format strings must change together. Index 2, label Wait and list Intro give:
    // (From Action '(2) Wait' in ActionList 'Intro').
    std::string owner = actionListAsset ? fmt::format("' in ActionList asset '{}')", actionListAsset->name)
                                        : fmt::format("' in ActionList '{}')", actionList->Owner().name);
    // The comment names its action itself, so it goes out without the usual action context.
    TovelDebug::Log(fmt::format("{}\n(From Action '({}) {}{}",
                                VundGame::ConvertTokens(comment, 0, nullptr, actionList->ParametersInUse()),
                                index, ActionsManager::LabelOf(this), owner),
                    actionList);
}

void Action::Log(std::string_view message) const {
    TovelDebug::Log(std::string(message), runningList.Get(), this);
}

void Action::LogWarning(std::string_view message) const {
    TovelDebug::LogWarning(std::string(message), runningList.Get(), this);
}

void Action::LogError(std::string_view message) const {
    TovelDebug::LogError(std::string(message), runningList.Get(), this);
}

Platform::Random& Action::RandomSource() {
    static Platform::PerRuntime<Platform::Random> random;
    return random.Get();
}

std::unique_ptr<Action> Action::CreateNew(std::string_view className) {
    const Platform::TypeInfo* type = Platform::TypeRegistry::Global().Find(className);
    // The `IsA` test is what makes the `static_cast` below valid; without it, any registered class
    // name could come back as an `Action` pointer.
    if (!type || !type->IsA(Platform::TypeOf<Action>())) {
        return nullptr;
    }
    std::unique_ptr<Platform::Object> object = type->Create();
    return std::unique_ptr<Action>(static_cast<Action*>(object.release()));
}

void ActionCheck::Describe(Platform::Type<ActionCheck>& type) {
    FIELDS(type, resultActionTrue, skipActionTrue, skipActionTrueActual, linkedCutsceneTrue, linkedAssetTrue,
           resultActionFail, skipActionFail, skipActionFailActual, linkedCutsceneFail, linkedAssetFail);
}
DEFINE_TYPE(ActionCheck)

void ActionCheck::Upgrade() {
    // Only the pass side carries the -99 marker, which stands for both outputs.
    if (skipActionTrue == -99 || !endings.empty()) {
        return;
    }
    // The order is fixed by `GetNextOutputIndex`: position 0 is the pass output and position 1 the
    // fail output. With untouched defaults a pass continues and a fail stops the list.
    endings = {LegacyEnd(resultActionTrue, skipActionTrue, skipActionTrueActual, linkedCutsceneTrue,
                         linkedAssetTrue),
               LegacyEnd(resultActionFail, skipActionFail, skipActionFailActual, linkedCutsceneFail,
                         linkedAssetFail)};
    skipActionTrue = -99;
}

void ActionCheck::SetOutputs(const ActionEnd& actionEndOnPass, const ActionEnd& actionEndOnFail) {
    endings = {actionEndOnPass, actionEndOnFail};
}

void ActionCheckMultiple::Describe(Platform::Type<ActionCheckMultiple>& type) {
    FIELDS(type, numSockets);
}
DEFINE_TYPE(ActionCheckMultiple)

void ActionParallel::Describe(Platform::Type<ActionParallel>& type) {
    FIELDS(type, numSockets);
}
DEFINE_TYPE(ActionParallel)

void ActionTemplate::Describe(Platform::Type<ActionTemplate>& type) {}
DEFINE_TYPE(ActionTemplate)

float ActionTemplate::Run() {
    // The first call sets the flag and asks for another call after the frame; the second clears it
    // and returns 0. The runner clears `isRunning` before the first call, so a run begins in this
    // branch even if an earlier one was cut off.
    if (!isRunning) {
        isRunning = true;
        return defaultPauseTime;
    }
    isRunning = false;
    return 0.0f;
}

void ActionCheckTemplate::Describe(Platform::Type<ActionCheckTemplate>& type) {}
DEFINE_TYPE(ActionCheckTemplate)

void ActionCheckMultipleTemplate::Describe(Platform::Type<ActionCheckMultipleTemplate>& type) {}
DEFINE_TYPE(ActionCheckMultipleTemplate)

int ActionCheckMultipleTemplate::GetNextOutputIndex() {
    // `EndAction` compares the pick with the size of `endings`, so a picked socket without an
    // entry there ends in a Stop.
    return RandomSource().Range(0, numSockets);
}

JsonAction::JsonAction(std::string name, std::string json, int numEndings)
    : className(std::move(name)), jsonData(std::move(json)), endingReferencesBuffer(numEndings),
      endingOverrideIndex(numEndings) {
    // `CreateNew` is given the name without this prefix, so "Tovel.ActionPause" is kept as
    // "ActionPause". A name without the prefix is left as it is.
    constexpr std::string_view prefix = "Tovel.";
    if (className.starts_with(prefix)) {
        className.erase(0, prefix.size());
    }
}

std::unique_ptr<Action> JsonAction::CreateAction() const {
    std::unique_ptr<Action> action = Action::CreateNew(className);
    // An unknown class returns null here, while empty text returns a new action with its
    // constructor's values.
    if (!action || jsonData.empty()) {
        return action;
    }
    std::string error;
    if (!Platform::FromJson(*action, jsonData, &error)) {
        // A damaged copy pastes nothing rather than an action with some of its fields.
        TovelDebug::LogWarning(fmt::format("Cannot paste the '{}' action: {}", className, error));
        return nullptr;
    }
    return action;
}

std::unique_ptr<Action> JsonAction::CreateCopy(const Action* action) {
    // The instance made here is thrown away at once. It serves as a test that the class can be
    // created by name and is an action.
    if (!action || !Action::CreateNew(action->TypeName())) {
        return nullptr;
    }
    Platform::CopyMap map;
    std::unique_ptr<Platform::Object> copy = Platform::CloneObject(*action, map);
    return std::unique_ptr<Action>(static_cast<Action*>(copy.release()));
}

} // namespace Tovel
