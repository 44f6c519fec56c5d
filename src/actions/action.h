#pragma once
/// One step of an action list. An action does one thing, tells the runner how long it still needs, and
/// names what comes after it; the runner, not the action, decides when `Run` is called again and which
/// step follows. A concrete action is its fields, its description and its `Run`:
///
///     class ActionPause : public Action {
///         DESCRIBED(ActionPause, Action)
///     public:
///         ActionPause() : Action(ActionCategory::Engine, "Wait", "Waits a set time before continuing.") {}
///         void AssignValues(const Parameters* parameters) override;
///         float Run() override;
///         float timeToPause = 0.0f;
///         int parameterID = -1;
///     };
///
/// The run protocol: `Run` returns 0 when finished, a positive number of seconds to wait, or a negative
/// number to be called again after the frame. A non-zero result counts only while `isRunning` is set.

#include "actions/action_parameter.h"
#include "platform/base/source_spot.h"
#include "platform/object/type.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tovel {

class ActionList;
class ActionListAsset;

enum class ActionCategory {
    ActionList,
    Camera,
    Character,
    Container,
    Dialogue,
    Document,
    Engine,
    Hotspot,
    Input,
    Inventory,
    Menu,
    Moveable,
    Object,
    Objective,
    Player,
    Save,
    Scene,
    Sound,
    ThirdParty,
    Variable,
    Custom
};

enum class ResultAction { Continue, Stop, Skip, RunCutscene };

class Action;

/// One output of an action. Scripts name a jump's target by its label (`skipTo`); the list turns the
/// label into the index `skipAction` once it is loaded.
struct ActionEnd {
    static void Describe(Platform::Type<ActionEnd>& type);

    ActionEnd() = default;
    explicit ActionEnd(bool stopAfter);
    explicit ActionEnd(int skipAction);
    explicit ActionEnd(Action* actionAfter);
    explicit ActionEnd(ActionList* cutsceneAfter);
    explicit ActionEnd(ActionListAsset* actionListAssetAfter);

    ResultAction resultAction = ResultAction::Continue;
    int skipAction = -1;
    Platform::Ref<Action> skipActionActual;
    Platform::Ref<ActionList> linkedCutscene;
    /// Takes precedence over `linkedCutscene`.
    Platform::Ref<ActionListAsset> linkedAsset;
    std::string skipTo;
};

class Action : public Platform::Object {
    DESCRIBED(Action, Platform::Object)

public:
    /// The wait that asks to be run again after the current frame.
    static constexpr float defaultPauseTime = -1.0f;

    Action() = default;

    virtual ActionCategory Category() const { return category; }
    virtual std::string Title() const { return title; }
    virtual std::string Description() const { return description; }
    virtual int NumSockets() const { return 1; }
    /// Converts data written before actions had output lists; runs before every run.
    virtual void Upgrade();
    virtual float Run() { return 0.0f; }
    /// Leaves the effect in its final state at once.
    virtual void Skip() { Run(); }
    virtual bool RunAllOutputs() const { return false; }
    /// An index into `endings`; -1 or one past the last means Stop.
    virtual int GetNextOutputIndex() { return endings.empty() ? -1 : 0; }
    virtual void AssignParentList(ActionList* actionList) {}
    /// Computes the run-time values from the stored fields; `parameters` is null when the list has none.
    virtual void AssignValues(const Parameters* parameters) {}
    virtual void Reset(ActionList* actionList) { isRunning = false; }
    virtual void SetLastResult(int output) { lastRunOutput = output; }

    int LastRunOutput() const { return lastRunOutput; }
    virtual void ResetLastResult() { lastRunOutput = -10; }
    void SetOutputs(const std::vector<ActionEnd>& actionEnds);
    void SetOutput(const ActionEnd& actionEnd) { SetOutputs({actionEnd}); }
    static ActionEnd GenerateStopActionEnd() { return ActionEnd(true); }
    /// Builds one output from legacy values; a Skip index becomes the skip action's position in `actions`.
    static ActionEnd GenerateActionEnd(ResultAction result, ActionListAsset* linkedAsset,
                                       ActionList* linkedCutscene, int skipAction, Action* skipActionActual,
                                       const std::vector<Platform::Ref<Action>>& actions);
    void PrintComment(ActionList* actionList, ActionListAsset* actionListAsset);

    /// Where content wrote this action; messages about it name the place, so an author can find it.
    void ReadFrom(const Platform::SourceSpot& spot) override { source = spot; }
    const Platform::SourceSpot* WrittenAt() const override { return &source; }
    const Platform::SourceSpot& Source() const { return source; }

    /// Messages about an action name it: by its place in the running list, else by category and title.
    void Log(std::string_view message) const;
    void LogWarning(std::string_view message) const;
    void LogError(std::string_view message) const;

    /// A new action of the named class; null when the class is unknown or is not an action.
    static std::unique_ptr<Action> CreateNew(std::string_view className);
    /// The random numbers of actions that branch by chance; seeded anew with each runtime.
    static Platform::Random& RandomSource();
    template <class T>
    static std::unique_ptr<T> CreateNew() {
        return std::make_unique<T>();
    }

    int id = 0;
    ActionCategory category = ActionCategory::Custom;
    std::string title = "Untitled";
    std::string description;
    /// What scripts call this action when they jump to it.
    std::string label;
    bool isDisplayed = true;
    bool showComment = false;
    std::string comment;
    bool willWait = false;
    bool isRunning = false;
    int lastRunOutput = -10;
    ResultAction endAction = ResultAction::Continue;
    /// -99 once the legacy output has been converted.
    int skipAction = -1;
    Platform::Ref<Action> skipActionActual;
    Platform::Ref<ActionList> linkedCutscene;
    Platform::Ref<ActionListAsset> linkedAsset;
    std::vector<ActionEnd> endings;
    bool isEnabled = true;
    bool isAssetFile = false;
    bool isMarked = false;
    bool isBreakPoint = false;

    /// The list running this action now, for messages; set by the runner before each run.
    Platform::Ref<ActionList> runningList;

private:
    Platform::SourceSpot source;

protected:
    Action(ActionCategory category, std::string title, std::string description)
        : category(category), title(std::move(title)), description(std::move(description)) {}
};

/// An action with two outputs: 0 when its condition holds, 1 when it does not.
class ActionCheck : public Action {
    DESCRIBED(ActionCheck, Action)

public:
    ActionCheck() = default;

    int NumSockets() const override { return 2; }
    void Upgrade() override;
    int GetNextOutputIndex() override { return CheckCondition() ? 0 : 1; }
    virtual bool CheckCondition() { return false; }
    using Action::SetOutputs;
    void SetOutputs(const ActionEnd& actionEndOnPass, const ActionEnd& actionEndOnFail);

    ResultAction resultActionTrue = ResultAction::Continue;
    int skipActionTrue = -1;
    Platform::Ref<Action> skipActionTrueActual;
    Platform::Ref<ActionList> linkedCutsceneTrue;
    Platform::Ref<ActionListAsset> linkedAssetTrue;
    ResultAction resultActionFail = ResultAction::Stop;
    int skipActionFail = -1;
    Platform::Ref<Action> skipActionFailActual;
    Platform::Ref<ActionList> linkedCutsceneFail;
    Platform::Ref<ActionListAsset> linkedAssetFail;

protected:
    using Action::Action;
};

/// A check with any number of outputs; the subclass picks one in `GetNextOutputIndex`.
class ActionCheckMultiple : public Action {
    DESCRIBED(ActionCheckMultiple, Action)

public:
    ActionCheckMultiple() = default;
    int NumSockets() const override { return numSockets; }

    int numSockets = 2;

protected:
    using Action::Action;
};

/// Runs all of its outputs at once.
class ActionParallel : public Action {
    DESCRIBED(ActionParallel, Action)

public:
    ActionParallel()
        : Action(
              ActionCategory::ActionList, "Run in parallel",
              "Runs any subsequent Actions (whether in the same list or in a new one) simultaneously. This "
              "is useful when making complex cutscenes that require timing to be exact.") {}
    int NumSockets() const override { return numSockets; }
    bool RunAllOutputs() const override { return true; }

    int numSockets = 2;
};

class ActionTemplate : public Action {
    DESCRIBED(ActionTemplate, Action)

public:
    ActionTemplate() : Action(ActionCategory::Custom, "Template", "This is a blank Action template.") {}
    float Run() override;
};

class ActionCheckTemplate : public ActionCheck {
    DESCRIBED(ActionCheckTemplate, ActionCheck)

public:
    ActionCheckTemplate()
        : ActionCheck(ActionCategory::Custom, "Check template", "This is a blank 'Check' Action template.") {}
};

class ActionCheckMultipleTemplate : public ActionCheckMultiple {
    DESCRIBED(ActionCheckMultipleTemplate, ActionCheckMultiple)

public:
    ActionCheckMultipleTemplate()
        : ActionCheckMultiple(ActionCategory::Custom, "Check multiple template",
                              "This is a blank 'Check multiple' Action template.") {
        numSockets = 3;
    }
    int GetNextOutputIndex() override;
};

/// The text copy of one action, used to copy and paste actions.
struct JsonAction {
    JsonAction(std::string className, std::string jsonData, int numEndings);

    /// A new action of `className`; none when the class is unknown or is not an action.
    std::unique_ptr<Action> CreateAction() const;
    /// An independent copy of the same class with the same field values; none without an action.
    static std::unique_ptr<Action> CreateCopy(const Action* action);

    std::string className;
    std::string jsonData;
    std::vector<bool> endingReferencesBuffer;
    std::vector<int> endingOverrideIndex;
};

} // namespace Tovel
