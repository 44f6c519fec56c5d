/*
 * Checks the game's own list actions: the two that hold a list until a copied object is done, the
 * picture view and the background music. The waiting tests mostly start a one-action list through
 * Run, step frames and ask the manager whether the list still runs. The others call the action's
 * methods directly, so they need no list or frames.
 */
#include "game/features/ap_count_up_ui.h"
#include "game/features/feature_fixture.h"
#include "game/features/game_actions.h"

#include "actions/action_list.h"
#include "actions/action_list_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace Quorrin::Testing {
namespace {

using namespace Platform;
using Tovel::ActionList;
using Tovel::ActionListManager;

class GameActionsTest : public FeatureTest {
protected:
    void SetUp() override {
        // The variable has to be defined before the scene starts, as definitions are read by the
        // running game from then on.
        DefineGlobal(APCountUpUI::VARIABLE_ID_VK, Tovel::VariableType::Integer, 4);
        StartMain();
    }
    /// A list that runs `action`, started at once.
    template <class T>
    ActionList& Run(std::unique_ptr<T> action) {
        auto& list = SceneObject::Create("List").AddComponent<Tovel::Cutscene>();
        // The list takes ownership of the action, so tests reach it again through actions[0] and
        // cast it back to its type.
        list.actions.push_back(std::move(action));
        list.Initialise();
        list.Interact();
        return list;
    }
    static bool Running(const ActionList& list) { return ActionListManager::IsListRunning(&list); }
};

TEST_F(GameActionsTest, WaitTemplateHoldsTheListUntilTheCopyDeactivates) {
    SceneObject& screen = Template("Screen");
    ActionList& list = Run(Tovel::ActionWaitTemplate::CreateNew(&screen));
    auto& action = static_cast<Tovel::ActionWaitTemplate&>(*list.actions[0]);
    // No frame has been stepped yet, so this also shows that Interact runs the first action
    // immediately.
    ASSERT_FALSE(action.instanceObj.Empty());
    Step(5);
    EXPECT_TRUE(Running(list));
    action.instanceObj->SetActive(false);
    Step(2);
    EXPECT_FALSE(Running(list)) << "deactivated is as good as gone";
    // The copy still exists, which proves that the wait ended through deactivation and not through
    // destruction.
    EXPECT_FALSE(action.instanceObj.Empty());
}

TEST_F(GameActionsTest, AWaitingActionWithoutATemplateFinishesAtOnce) {
    // With no template there is nothing to copy or wait for, so a single frame must be enough for
    // both lists to end.
    ActionList& plain = Run(Tovel::ActionWaitTemplate::CreateNew(nullptr));
    ActionList& counting = Run(Tovel::ActionWaitVKCount::CreateNew(nullptr));
    Step();
    EXPECT_FALSE(Running(plain));
    EXPECT_FALSE(Running(counting));
}

TEST_F(GameActionsTest, SkippingAWaitingActionMakesOneCopyAndDoesNotWaitForIt) {
    SceneObject& screen = Template("Screen");
    auto action = Tovel::ActionWaitTemplate::CreateNew(&screen);
    action->Skip();
    ASSERT_FALSE(action->instanceObj.Empty());
    // Keeps hold of the first copy, so that the second Skip can be checked to leave the same
    // object in place.
    Ref<SceneObject> first = action->instanceObj;
    action->Skip();
    EXPECT_EQ(action->instanceObj.Get(), first.Get()) << "a running action makes no second copy";
    EXPECT_TRUE(first->ActiveInHierarchy());
}

TEST_F(GameActionsTest, WaitVKCountGoesOnWhenTheCountEndsOrThePopupIsGone) {
    SceneObject& popup = Template("VKCount");
    popup.AddComponent<RectTransform>();
    popup.AddComponent<Canvas>();
    // The mode is set on the template and carried into the copy that the action makes.
    popup.AddComponent<APCountUpUI>().mode = WakeUpMode::Count1;
    ActionList& counting = Run(Tovel::ActionWaitVKCount::CreateNew(&popup));
    auto& action = static_cast<Tovel::ActionWaitVKCount&>(*counting.actions[0]);
    ASSERT_FALSE(action.instance.Empty());
    // 0.1 seconds is 6 frames, with the count still going; the next 0.2 adds 12, and by frame 18
    // the last number has shown.
    StepSeconds(0.1);
    EXPECT_TRUE(Running(counting));
    StepSeconds(0.2);
    EXPECT_FALSE(Running(counting)) << "the list goes on once the last number shows";
    EXPECT_FALSE(action.instance.Empty()) << "the popup stays a while";

    // Changed before the second Run, so only the new copy takes this mode. The list is still
    // waiting after three frames, which leaves destruction as the cause of its end.
    popup.GetComponent<APCountUpUI>()->mode = WakeUpMode::Manual;
    ActionList& manual = Run(Tovel::ActionWaitVKCount::CreateNew(&popup));
    auto& waiting = static_cast<Tovel::ActionWaitVKCount&>(*manual.actions[0]);
    Step(3);
    EXPECT_TRUE(Running(manual));
    waiting.instance->Owner().Destroy();
    Step(2);
    EXPECT_FALSE(Running(manual));
}

TEST_F(GameActionsTest, ShowImageViewTakesBothNamesFromOneStringParameterAndTheSizeFromAFloat) {
    auto action = Tovel::ActionImageView::CreateNew("pack", "picture", 0.8f);
    // The action finds its parameter by this number, so it has to equal the ID given below.
    action->parameterID = 3;
    Tovel::Parameters parameters(1);
    parameters[0].ID = 3;
    parameters[0].parameterType = Tovel::ParameterType::String;
    parameters[0].SetValue("memo_pier");
    action->AssignValues(&parameters);
    EXPECT_EQ(action->RuntimeBundleName(), "memo_pier");
    EXPECT_EQ(action->RuntimeAssetName(), "memo_pier");
    // A string parameter replaces both names but leaves the authored size of 0.8 alone.
    EXPECT_EQ(action->RuntimeSizeScale(), 0.8f);

    // The same parameter now turns into a number. The bundle name must fall back to "pack", so
    // AssignValues has to start from the authored values each time and not from the last result.
    parameters[0].parameterType = Tovel::ParameterType::Float;
    parameters[0].SetValue(2.0f);
    action->AssignValues(&parameters);
    EXPECT_EQ(action->RuntimeBundleName(), "pack");
    EXPECT_EQ(action->RuntimeSizeScale(), 2.0f);

    // The expected warning is announced before the call that logs it.
    fixture.log.Expect(LogLevel::Warning, "'ImageView'");
    EXPECT_EQ(action->Run(), 0.0f) << "without the menu nothing shows";
}

TEST_F(GameActionsTest, TheMusicActionsOnlyReportAMissingController) {
    // The same line is expected twice because each of the two actions reports the missing
    // controller once.
    fixture.log.Expect(LogLevel::Error, "Quorrin.BGMController is nothing.");
    fixture.log.Expect(LogLevel::Error, "Quorrin.BGMController is nothing.");
    auto crossfade = Tovel::ActionCrossfadeBGM::CreateNew("bgm", "pier", 1.5f, 0.6f);
    EXPECT_EQ(crossfade->Run(), 0.0f);
    // The volume given to CreateNew is still intact after the failed run.
    EXPECT_EQ(crossfade->volume, 0.6f);
    auto fadeOut = Tovel::ActionFadeOutBGM::CreateNew(2.0f);
    EXPECT_EQ(fadeOut->Run(), 0.0f);
    EXPECT_TRUE(fixture.log.Contains("BGMController was not found"));
}

} // namespace
} // namespace Quorrin::Testing
