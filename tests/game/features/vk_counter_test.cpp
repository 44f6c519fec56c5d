/*
 * Checks the popup that counts the VK counter up or down, and the scene markers that display the
 * same counter. The counter is a global variable, defined before the scene starts; popups are then
 * instantiated from a template, while markers are built inside the StartMain callback. From there
 * the tests step time and read back text, colour, angle or active state. Markers learn of a new
 * value in two ways: SetIntegerValue announces it, whereas a plain write to val stays unnoticed
 * until a game state is raised. Warnings a test provokes are declared on the log before the step
 * that causes them.
 */
#include "game/features/ap_count_up_ui.h"
#include "game/features/feature_fixture.h"
#include "game/features/vk_markers.h"

#include "core/event_manager.h"
#include "core/state_handler.h"
#include "data/local_variables.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_text.h"

namespace Quorrin::Testing {
namespace {

using namespace Platform;
using Tovel::VariableType;

// The popup is held through a Ref, which turns empty when the popup destroys itself; that is how
// the tests see it go.
class VKCounterTest : public FeatureTest {
protected:
    /// Starts the scene with the VK counter at `counter`, or without a counter for a negative value.
    void StartWithCounter(int counter) {
        // A negative value defines no variable at all, which is a different case from a counter
        // that exists and holds 0.
        if (counter >= 0) {
            DefineGlobal(APCountUpUI::VARIABLE_ID_VK, VariableType::Integer, counter);
        }
        StartMain();
    }

    /// The popup template: a canvas with the number and the decoration.
    SceneObject& PopupTemplate(WakeUpMode mode) {
        SceneObject& root = Template("VKCount");
        root.AddComponent<RectTransform>();
        root.AddComponent<Canvas>();
        root.AddComponent<CanvasGroup>();
        auto& popup = root.AddComponent<APCountUpUI>();
        popup.mode = mode;
        SceneObject& number = UiChild(root, "Number");
        // The text and the rect belong to the same child object, so whatever moves the rect moves
        // the number on screen.
        popup.textUI = &number.AddComponent<UiText>();
        popup.rect = number.GetComponent<RectTransform>();
        popup.popup = &UiChild(root, "Bubble").AddComponent<UiImage>();
        popup.sourceA = &root.AddComponent<AudioSource>();
        return root;
    }

    // The returned reference is good only while the popup lives. Once it may have removed itself,
    // ask `shown` or Text() instead.
    APCountUpUI& Show(WakeUpMode mode) {
        SceneObject& copy = Instantiate(PopupTemplate(mode));
        shown = copy.GetComponent<APCountUpUI>();
        return *shown;
    }

    // The "(gone)" text lets a waiting loop go on polling after the popup has vanished, and makes
    // the failed comparison readable.
    std::string Text() const { return shown ? shown->textUI->text : "(gone)"; }

    Ref<APCountUpUI> shown;
};

TEST_F(VKCounterTest, CountOneShowsTheNextNumberAfterAFifthOfASecondAndLeavesTheCounterAlone) {
    StartWithCounter(5);
    APCountUpUI& popup = Show(WakeUpMode::Count1);
    EXPECT_EQ(Text(), "5");
    EXPECT_FALSE(popup.IsCountEnd());
    // The checks at 0.15 s and 0.25 s enclose the change at 0.2 s with 0.05 s to spare on either
    // side, which leaves room for whole frames.
    StepSeconds(0.15);
    EXPECT_EQ(Text(), "5");
    StepSeconds(0.1);
    EXPECT_EQ(Text(), "6");
    EXPECT_TRUE(popup.IsCountEnd());
    // The popup shows 6 while the variable still holds 5: displaying the next number does not
    // store it.
    EXPECT_EQ(Global(APCountUpUI::VARIABLE_ID_VK).val, 5);

    // The count ends at about 0.2 s, the stay lasts until 1.2 s and the fade until 1.4 s. The two
    // checks fall at 1.25 s, inside the fade, and at 1.55 s, after it.
    StepSeconds(1.0);
    EXPECT_FALSE(shown.Empty()) << "it stays a second once play has resumed";
    StepSeconds(0.3);
    EXPECT_TRUE(shown.Empty()) << "then fades out over 0.2 s and removes itself";
}

TEST_F(VKCounterTest, CountNinetyNineQuickensAndEndsAfterTheLastNumberHasStood) {
    StartWithCounter(95);
    APCountUpUI& popup = Show(WakeUpMode::Count99);
    EXPECT_EQ(Text(), "96") << "the first step is shown at once and lasts 1.5 s";
    StepSeconds(1.45);
    EXPECT_EQ(Text(), "96");
    StepSeconds(0.1);
    EXPECT_EQ(Text(), "97");
    // Each number stands two thirds as long as the one before: 1.5, 1.0, 0.667 and 0.444 s for 96
    // to 99. The steps are over at about 3.61 s and this check comes at 3.66 s, so only the
    // closing stand of 99 is left.
    StepSeconds(1.0 + 0.667 + 0.444);
    EXPECT_EQ(Text(), "99");
    EXPECT_FALSE(popup.IsCountEnd());
    StepSeconds(1.2);
    EXPECT_FALSE(popup.IsCountEnd());
    StepSeconds(0.2);
    EXPECT_TRUE(popup.IsCountEnd());
}

TEST_F(VKCounterTest, CountNinetyNineFromNinetyNineCountsNothing) {
    // A start of 120 shows that a counter beyond 99 is neither cut to 99 nor counted down. With no
    // steps to run, only the closing stand remains, and it ends between 1.25 and 1.35 s.
    StartWithCounter(120);
    APCountUpUI& popup = Show(WakeUpMode::Count99);
    EXPECT_EQ(Text(), "120");
    StepSeconds(1.25);
    EXPECT_FALSE(popup.IsCountEnd());
    StepSeconds(0.1);
    EXPECT_TRUE(popup.IsCountEnd());
    EXPECT_EQ(Text(), "120");
}

TEST_F(VKCounterTest, CountZeroRunsDownFromNinetyNineAndFadesOverThreeSeconds) {
    StartWithCounter(3);
    APCountUpUI& popup = Show(WakeUpMode::Count0);
    // The run starts at 99 and takes its first step at once, hence 98. Had the counter of 3 been
    // used, the text would differ.
    EXPECT_EQ(Text(), "98") << "the counter is not read";
    StepSeconds(0.55);
    EXPECT_EQ(Text(), "97");
    // The short steps take a frame or two each, so the run's length follows the frame rate.
    int frames = 0;
    // The limit of 600 frames ends the loop if 0 is never shown, and the assertion after it then
    // stops the test.
    while (Text() != "0" && frames++ < 600) {
        Step();
    }
    ASSERT_EQ(Text(), "0");
    EXPECT_FALSE(popup.IsCountEnd());
    // Measured from the frame that shows 0, the count ends after about 1 s and the fade about 3 s
    // later. The popup is therefore still there at 3.55 s and gone at 4.15 s.
    StepSeconds(1.05);
    EXPECT_TRUE(popup.IsCountEnd());
    StepSeconds(2.5);
    EXPECT_FALSE(shown.Empty()) << "it fades over 3 s, without waiting for play";
    StepSeconds(0.6);
    EXPECT_TRUE(shown.Empty());
}

TEST_F(VKCounterTest, AMissingCounterIsReportedAndCountsFromZero) {
    StartWithCounter(-1);
    // Declared before the popup exists, because the counter is read while Show creates it.
    fixture.log.Expect(LogLevel::Warning, "VK counter");
    APCountUpUI& popup = Show(WakeUpMode::Count1);
    StepSeconds(0.25);
    EXPECT_EQ(Text(), "1");
    EXPECT_TRUE(popup.IsCountEnd());
}

// No helpers are needed here, since each test builds its objects in the StartMain callback.
class VKMarkerTest : public FeatureTest {};

TEST_F(VKMarkerTest, TheMaximumMarkerFollowsTheCounterAtEachEnteredState) {
    // 16 keeps the marker hidden and 17 shows it, so the pair pins the threshold from both sides.
    // The later drop to 3 proves that the marker also hides again.
    DefineGlobal(APCountUpUI::VARIABLE_ID_VK, VariableType::Integer, 16);
    Ref<VKMaxUI> marker;
    StartMain([&marker](Scene&) { marker = &SceneObject::Create("Marker").AddComponent<VKMaxUI>(); });
    Step();
    EXPECT_FALSE(marker->Owner().ActiveSelf());

    Global(APCountUpUI::VARIABLE_ID_VK).SetIntegerValue(17);
    Step();
    EXPECT_FALSE(marker->Owner().ActiveSelf()) << "the counter is read only when a state is entered";
    // The marker's own object is inactive at this moment, so it must go on hearing the event while
    // switched off. A subscription dropped on deactivation could never bring it back.
    Tovel::EventManager::OnEnterGameState->Raise(Tovel::GameState::Paused);
    EXPECT_TRUE(marker->Owner().ActiveSelf()) << "any entered state refreshes it";

    Global(APCountUpUI::VARIABLE_ID_VK).SetIntegerValue(3);
    Tovel::EventManager::OnEnterGameState->Raise(Tovel::GameState::DialogOptions);
    EXPECT_FALSE(marker->Owner().ActiveSelf());
}

TEST_F(VKMarkerTest, ARequirementSignReadsItsConstantAndFadesOnRequest) {
    Ref<ProhibitionIcon> sign;
    Ref<ProhibitionIcon> broken;
    fixture.log.Expect(LogLevel::Warning, "no variable 9");
    StartMain([&sign, &broken](Scene&) {
        SceneObject& constants = SceneObject::Create("Constants");
        auto& variables = constants.AddComponent<Tovel::Variables>();
        auto required = std::make_shared<Tovel::GVar>();
        required->id = 4;
        required->type = VariableType::Integer;
        required->val = 12;
        variables.vars.push_back(required);
        for (auto* icon : {&sign, &broken}) {
            SceneObject& object = SceneObject::Create("Sign");
            object.AddComponent<RectTransform>();
            object.AddComponent<Canvas>().renderMode = CanvasRenderMode::WorldSpace;
            *icon = &object.AddComponent<ProhibitionIcon>();
            (*icon)->constantVariable = &variables;
            (*icon)->vkCountText = &UiChild(object, "Text").AddComponent<UiText>();
            (*icon)->vkCountText->text = "VK?";
        }
        // Both signs share one set of constants that holds only ID 4. The IDs are assigned after
        // the components are added, yet still inside the callback, before the signs look them up.
        sign->vkProhibitVarID = 4;
        broken->vkProhibitVarID = 9;
    });
    Step();
    EXPECT_EQ(sign->vkCountText->text, "VK12");
    EXPECT_EQ(broken->vkCountText->text, "VK?") << "a missing figure leaves the text alone";

    // The duration is in milliseconds: 500 leaves some alpha at 0.25 s and none at 0.55 s. A
    // duration of 0, used below, is finished within two frames.
    sign->FadeOutText(500);
    StepSeconds(0.25);
    EXPECT_GT(sign->vkCountText->color.a, 0.0f);
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(sign->vkCountText->color.a, 0.0f);
    broken->FadeOutText(0);
    Step(2);
    EXPECT_FLOAT_EQ(broken->vkCountText->color.a, 0.0f);
}

// A count beside a goal reads the counter, "0 /" at a new game, at each change of it and again at each
// entered state, and fades on request.
TEST_F(VKMarkerTest, ACountBesideAGoalFollowsTheCounterAndFades) {
    DefineGlobal(APCountUpUI::VARIABLE_ID_VK, VariableType::Integer, 0);
    Ref<VKCountText> count;
    StartMain([&count](Scene&) {
        SceneObject& object = SceneObject::Create("Goal");
        object.AddComponent<RectTransform>();
        object.AddComponent<Canvas>().renderMode = CanvasRenderMode::WorldSpace;
        count = &object.AddComponent<VKCountText>();
        count->text = &UiChild(object, "Sent").AddComponent<UiText>();
        count->format = "{0} /";
    });
    Step();
    EXPECT_EQ(count->text->text, "0 /");

    Global(APCountUpUI::VARIABLE_ID_VK).SetIntegerValue(2);
    EXPECT_EQ(count->text->text, "2 /") << "a change of the counter shows at once, inside a cutscene too";
    // Writing val directly raises no change, so the text keeps the old 2 until the next state is
    // entered.
    Global(APCountUpUI::VARIABLE_ID_VK).val = 5;
    EXPECT_EQ(count->text->text, "2 /");
    Tovel::EventManager::OnEnterGameState->Raise(Tovel::GameState::Normal);
    EXPECT_EQ(count->text->text, "5 /") << "a value put in place without a word shows at the next state";

    // The fade is requested by method name, so this string has to match the name under which the
    // component answers.
    count->Owner().SendMessage("FadeOutText", CallArgument::Of(0));
    Step(2);
    EXPECT_FLOAT_EQ(count->text->color.a, 0.0f);
}

// The transmitter's needle points at the counter on its meter: at its first frame at once, at a change by
// turning there, and at a value put in place without a word, such as a save's, at once when a state is
// entered. Past the full score it stays at the full mark.
TEST_F(VKMarkerTest, AMeterNeedlePointsAtTheCounterAndTurnsWithIt) {
    DefineGlobal(APCountUpUI::VARIABLE_ID_VK, VariableType::Integer, 0);
    Ref<VKMeterNeedle> needle;
    StartMain([&needle](Scene&) {
        needle = &SceneObject::Create("Needle").AddComponent<VKMeterNeedle>();
        // Six points span 180 degrees, 30 for each: 0 points at 90, 3 at 0 and 6 at -90. Without a
        // limit, 9 would turn on to -180.
        needle->max_vk = 6;
        needle->emptyAngle = 90.0f;
        needle->fullAngle = -90.0f;
        needle->turnSeconds = 0.8f;
    });
    // Degrees counter-clockwise from upright, in -180..180.
    auto angle = [&] {
        // An angle of -90 can come back as 270; taking off 360 brings it into the range the checks
        // use.
        float z = needle->GetTransform().LocalEulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    };
    Step();
    EXPECT_NEAR(angle(), 90.0f, 0.01f) << "none sent: at the left end";

    Global(APCountUpUI::VARIABLE_ID_VK).SetIntegerValue(3);
    StepSeconds(0.4);
    EXPECT_LT(angle(), 89.0f) << "it turns";
    EXPECT_GT(angle(), 1.0f) << "and is not there yet";
    // The turn of 0.8 s is half done here. If entering a state made the needle jump, it would
    // stand at 0 already and the next check would fail.
    Tovel::EventManager::OnEnterGameState->Raise(Tovel::GameState::Cutscene);
    StepSeconds(0.1);
    EXPECT_GT(angle(), 1.0f) << "an entered state leaves a turn towards the counter's value going on";
    StepSeconds(0.5);
    EXPECT_NEAR(angle(), 0.0f, 0.01f) << "three of six: upright";

    Global(APCountUpUI::VARIABLE_ID_VK).val = 6;
    Tovel::EventManager::OnEnterGameState->Raise(Tovel::GameState::Normal);
    EXPECT_NEAR(angle(), -90.0f, 0.01f) << "a value put in place shows at once";
    Global(APCountUpUI::VARIABLE_ID_VK).SetIntegerValue(9);
    StepSeconds(1.0);
    EXPECT_NEAR(angle(), -90.0f, 0.01f) << "past the full score it stays at the right end";
}

} // namespace
} // namespace Quorrin::Testing
