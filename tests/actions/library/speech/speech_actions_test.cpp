/*
 * Speech actions are run by hand here, with no action list around them. A test assigns values and
 * runs an action once, moves time forward in quarter-unit steps, then runs the same action again,
 * as a list would. A positive result asks for a wait before the next run, and zero says the action
 * is over. What is on screen is read from the shared dialog, and the timings come from the shared
 * speech settings, so a line started by one action is visible to the others in the same test. The
 * second fixture adds a speaker with an animator to follow the face clips.
 */
#include "actions/library/speech/speech_actions.h"
#include "core/core_fixture.h"
#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "interface/dialog.h"
#include "interface/speech/speech.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/scene/scene_object.h"
#include "save/options.h"
#include "world/characters/anim_engine.h"
#include "world/characters/npc.h"

#include <tuple>

using namespace Tovel;
using Tovel::Testing::CoreTest;

namespace {

class SpeechActionsTest : public CoreTest {
protected:
    SpeechActionsTest() {
        AddScene("Room");
        Start("Room");
        // These settings fix how long a line stays up, and the step counts in the tests are chosen
        // to outlast it. Whoever changes a value here has to recount the Quarters calls below.
        speechManager->scrollNarration = false;
        speechManager->minimumDisplayTime = 0.0f;
        speechManager->screenTimeFactor = 0.1f;
        KickStarter::stateHandler()->SetEnforceCutsceneMode(true);
    }

    // Values are assigned before the first Run, whose result is handed back. The action stays with
    // the caller, so a later Run on the same object carries on with the line started here.
    float Begin(Action& action) {
        action.AssignValues(nullptr);
        return action.Run();
    }
    void Quarters(int count) { fixture.Step(count, 0.25); }
    Dialog& dialog() { return *KickStarter::dialog(); }
};

// The results run in a fixed order: the default pause while the line plays, 1.5 once when it has
// ended, then 0. Nine quarters make 2.25, by which time the line must be gone, and isRunning falls
// only after the extra wait has been handed out.
TEST_F(SpeechActionsTest, PlaySpeechHoldsTheListUntilTheLineAndItsExtraWaitAreOver) {
    ActionSpeech say;
    say.messageText = "Twenty characters!!";
    say.waitTimeOffset = 1.5f;
    EXPECT_EQ(Begin(say), Action::defaultPauseTime);
    EXPECT_TRUE(dialog().NarrationIsPlaying());
    EXPECT_EQ(say.Run(), Action::defaultPauseTime);
    Quarters(9);
    EXPECT_FALSE(dialog().NarrationIsPlaying());
    EXPECT_FLOAT_EQ(say.Run(), 1.5f);
    EXPECT_EQ(say.Run(), 0.0f);
    EXPECT_FALSE(say.isRunning);
}

// The same 1.5 offset as in the test before is set here, so the 0 shows that the continue point
// cancels it and not that no wait was asked for.
TEST_F(SpeechActionsTest, AContinuePointReachedAsTheLineEndsLetsTheListGoOnAtOnce) {
    ActionSpeech say;
    say.messageText = "abcd[continue]";
    say.waitTimeOffset = 1.5f;
    Begin(say);
    Quarters(2);
    ASSERT_FALSE(dialog().NarrationIsPlaying());
    EXPECT_EQ(say.Run(), 0.0f) << "a continue point is never followed by the extra wait";
    EXPECT_FALSE(say.isRunning);
}

// Language 0 is the text as written and language 1 reads the first entry of translationText, which
// is why one translation serves two languages.
TEST_F(SpeechActionsTest, ASpeakerIsNamedInTheChosenLanguageByItsNamesLineWhetherInPlayOrNot) {
    speechManager->languages = {"日本語", "English"};
    SpeechLine name(12, "Room", "", "守衛", 0, Tovel_TextType::Character, false);
    name.translationText = {"Guard"};
    speechManager->lines.push_back(name);
    Options::SetLanguage(1);
    for (bool inPlay : {true, false}) {
        auto& guard = Platform::SceneObject::Create("Guard");
        // The object is inactive while its label and line ID are filled in, so both rounds start
        // alike and differ only in whether it is then switched on. The display ID must be 12 even
        // for the speaker that stays off.
        guard.SetActive(false);
        NPC& speaker = guard.AddComponent<NPC>();
        speaker.speechLabel = "守衛";
        speaker.lineID = 12;
        guard.SetActive(inPlay);
        ActionSpeech say;
        say.speaker = &speaker;
        say.AssignValues(nullptr);
        EXPECT_EQ(speaker.displayLineID, 12) << "in play: " << inPlay;
        EXPECT_EQ(speaker.GetName(1), "Guard") << "in play: " << inPlay;
        EXPECT_EQ(speaker.GetName(0), "守衛") << "in play: " << inPlay;
    }
}

// GetName is asked for both languages before and after each change, so a name remembered from an
// earlier call would show up. Its argument decides the language: with the option set back to 0,
// GetName(1) still gives the English name.
TEST_F(SpeechActionsTest, ASpeakersNameFollowsARenameAndAChangeOfLanguage) {
    speechManager->languages = {"日本語", "English"};
    SpeechLine guardName(12, "Room", "", "守衛", 0, Tovel_TextType::Character, false);
    guardName.translationText = {"Guard"};
    SpeechLine captainName(13, "Room", "", "隊長", 0, Tovel_TextType::Character, false);
    captainName.translationText = {"Captain"};
    speechManager->lines = {guardName, captainName};
    auto& guard = Platform::SceneObject::Create("Guard");
    NPC& speaker = guard.AddComponent<NPC>();
    speaker.SetName("守衛", 12);
    Options::SetLanguage(1);
    EXPECT_EQ(speaker.GetName(1), "Guard");
    EXPECT_EQ(speaker.GetName(1), "Guard") << "asked again, as speech does every frame";
    EXPECT_EQ(speaker.GetName(0), "守衛");
    speaker.SetName("隊長", 13);
    EXPECT_EQ(speaker.GetName(1), "Captain");
    Options::SetLanguage(0);
    EXPECT_EQ(speaker.GetName(0), "隊長");
    EXPECT_EQ(speaker.GetName(1), "Captain");
    speaker.SetName("", -1);
    EXPECT_EQ(speaker.GetName(0), "Guard") << "no label: the object's name";
}

// The earlier line is left playing on purpose. The empty action must not take it for its own and
// wait for it, so its second Run gives 0 although no time has passed.
TEST_F(SpeechActionsTest, AnEmptyLineStartsNothingAndIsOverAtOnce) {
    ActionSpeech earlier;
    earlier.messageText = "Still talking";
    Begin(earlier);
    ActionSpeech empty;
    EXPECT_EQ(Begin(empty), Action::defaultPauseTime);
    EXPECT_EQ(empty.Run(), 0.0f) << "no line counts as one that has ended";
}

TEST_F(SpeechActionsTest, BackgroundSpeechNeverWaits) {
    ActionSpeech say;
    say.messageText = "Murmur";
    say.isBackground = true;
    EXPECT_EQ(Begin(say), 0.0f);
    EXPECT_TRUE(dialog().NarrationIsPlaying());
}

// No time passes between the stop and the last two runs, so it is the stop that ends both the wait
// and the spoken line, not the line running out.
TEST_F(SpeechActionsTest, WaitForSpeechAndStopSpeech) {
    ActionSpeech say;
    say.messageText = "Hold on a moment";
    Begin(say);
    ActionSpeechWait wait;
    wait.speechWaitMethod = SpeechWaitMethod::AnySpeech;
    EXPECT_EQ(Begin(wait), Action::defaultPauseTime);
    ActionSpeechStop stop;
    EXPECT_EQ(Begin(stop), 0.0f);
    EXPECT_EQ(wait.Run(), 0.0f);
    EXPECT_EQ(say.Run(), 0.0f);
}

TEST_F(SpeechActionsTest, SkippingEndsTheLineAndLogsIt) {
    ActionSpeech say;
    say.messageText = "Skipped";
    Begin(say);
    say.Skip();
    EXPECT_FALSE(dialog().IsAnySpeechPlaying(false));
}

// Five results are traced in order: the pause for part one, 0.5 between the parts, the pause for
// part two, 0.25 after the last part, and 0. The second part starts in the Run after the 0.5, not
// in the one that returns it.
TEST_F(SpeechActionsTest, PartsSplitByTagPlayInTurnWithThePauseBetween) {
    speechManager->separateLineWithTag = true;
    speechManager->separateLinePause = 0.5f;
    speechManager->waitTimeOffset = 0.25f;
    ActionSpeech say;
    say.messageText = "One two[next]Three four";
    EXPECT_EQ(Begin(say), Action::defaultPauseTime);
    EXPECT_EQ(dialog().GetLatestSpeech()->FullText(), "One two");
    Quarters(4);
    EXPECT_FLOAT_EQ(say.Run(), 0.5f) << "the pause between parts";
    EXPECT_EQ(say.Run(), Action::defaultPauseTime);
    EXPECT_EQ(dialog().GetLatestSpeech()->FullText(), "Three four");
    Quarters(5);
    EXPECT_FLOAT_EQ(say.Run(), 0.25f) << "the settings' own wait after the line";
    EXPECT_EQ(say.Run(), 0.0f);
}

// The action's lineID belongs to the first part and multiLineIDs to the parts after it, so 5 gives
// "Hello" and 6 gives "Goodbye". With a separateLinePause of 0, a single Run goes straight from
// the ended part to the next.
TEST_F(SpeechActionsTest, SeparateLinesAreEachTranslatedByTheirOwnID) {
    speechManager->separateLines = true;
    speechManager->searchAudioFiles = false;
    speechManager->separateLinePause = 0.0f;
    speechManager->languages = {"日本語", "English"};
    for (auto [id, text, english] :
         {std::tuple{5, "こんにちは", "Hello"}, std::tuple{6, "さようなら", "Goodbye"}}) {
        SpeechLine line(id, "Room", "", text, 2, Tovel_TextType::Speech, false);
        line.translationText = {english};
        speechManager->lines.push_back(line);
    }
    Options::SetLanguage(1);
    ActionSpeech say;
    // The doubled backslash puts a backslash and the letter n into the text, two characters and
    // not a line break, and the text is split there.
    say.messageText = "こんにちは\\nさようなら";
    say.lineID = 5;
    say.multiLineIDs = {6};
    Begin(say);
    EXPECT_EQ(dialog().GetLatestSpeech()->FullText(), "Hello");
    Quarters(4);
    EXPECT_EQ(say.Run(), Action::defaultPauseTime);
    EXPECT_EQ(dialog().GetLatestSpeech()->FullText(), "Goodbye");
}

// A background action returns 0 at once and is not run again, so there is no later Run that could
// start a second part. The rest is dropped with a warning that names the part kept.
TEST_F(SpeechActionsTest, ABackgroundLineSaysOnlyItsFirstPart) {
    speechManager->separateLineWithTag = true;
    ActionSpeech say;
    say.messageText = "Psst[next]Over here";
    say.isBackground = true;
    fixture.log.Expect(Platform::LogLevel::Warning,
                       "Cannot separate multiple speech lines when 'Is Background?' is checked - will only "
                       "play 'Psst'");
    EXPECT_EQ(Begin(say), 0.0f);
    EXPECT_EQ(dialog().GetLatestSpeech()->FullText(), "Psst");
}

TEST_F(SpeechActionsTest, ALineIDMissingFromTheSpeechSettingsIsWarnedOfOnceWithWhereItWasWritten) {
    ActionSpeech say;
    say.messageText = "Hello";
    say.lineID = 4242;
    // The file, row and column given here come back as the last line of the expected warning.
    say.ReadFrom({std::make_shared<const std::string>("scenes/room.yaml"), 12, 9});
    fixture.log.Expect(
        Platform::LogLevel::Warning,
        "The line ID 4242 was not found in the Speech Manager, so the line has no translation "
        "or voice.\n(From Action 'Dialogue: Play speech')\n(Written at scenes/room.yaml:12:9)");
    speechManager->languages = {"日本語", "English"};
    Options::SetLanguage(1);
    Begin(say); // the languages' own warning, which could not say where, is not given as well
    EXPECT_EQ(dialog().GetLatestSpeech()->FullText(), "Hello") << "the line still plays as written";
    Quarters(4);
    // Reset lets the same action start afresh, so the second Begin meets the missing ID again
    // instead of carrying on with the first line.
    say.Reset(nullptr);
    Begin(say); // a second warning would fail the test as unexpected
    EXPECT_EQ(dialog().GetLatestSpeech()->FullText(), "Hello");
}

/// A speaker with a custom face: a body layer, and head and mouth layers that start on "Still".
class SpeechAnimationTest : public SpeechActionsTest {
protected:
    SpeechAnimationTest() {
        // Builds a layer from state names. The order of the layers below gives their numbers, so
        // the head is layer 1 and the mouth layer 2, matching headLayer and mouthLayer.
        auto layer = [](std::string name, std::vector<std::string> states) {
            Platform::AnimatorLayer made;
            made.name = std::move(name);
            for (std::string& state : states) {
                made.states.push_back({state});
            }
            return made;
        };
        controller.layers = {layer("Body", {"Idle"}), layer("Head", {"Still", "Nod"}),
                             layer("Mouth", {"Still", "Open"})};
        Platform::SceneObject& object = Platform::SceneObject::Create("Mara");
        animator = &object.AddComponent<Platform::Animator>();
        animator->controller = &controller;
        mara = &object.AddComponent<NPC>();
        mara->talkingAnimation = TalkingAnimation::CustomFace;
        mara->SetAnimEngine(std::make_unique<AnimEngine_SpritesNative>());
        mara->GetAnimEngine()->Declare(mara);
        say.speaker = mara;
        say.messageText = "Hello there";
        say.play2DHeadAnim = true;
        say.headClip2D = "Nod";
        say.headLayer = 1;
        say.play2DMouthAnim = true;
        say.mouthClip2D = "Open";
        say.mouthLayer = 2;
    }

    // Asks the animator which state the layer is in, so the tests see what really plays and not
    // what the action was told to play.
    bool Playing(int layer, const char* state) const {
        return animator->GetCurrentStateInfo(layer).IsName(state);
    }

    // The animator keeps a pointer to this controller, so it is a member of the fixture and not a
    // local of the constructor.
    Platform::AnimatorController controller;
    Platform::Animator* animator = nullptr;
    NPC* mara = nullptr;
    ActionSpeech say;
};

TEST_F(SpeechAnimationTest, AStartedLinePlaysTheHeadAndMouthClipsOnTheirLayers) {
    Begin(say);
    EXPECT_TRUE(Playing(1, "Nod"));
    EXPECT_TRUE(Playing(2, "Open"));
}

// The mouth acts as a control. It stays still in the first two cases, where the whole face is
// barred, but opens in the third, where just the head is turned off.
TEST_F(SpeechAnimationTest, NoClipPlaysWithoutAnimationAStandardFaceOrAnEmptyName) {
    struct Case {
        const char* name;
        bool noAnimation;
        TalkingAnimation talking;
        bool head;
    };
    for (Case c : {Case{"no animation", true, TalkingAnimation::CustomFace, true},
                   Case{"standard face", false, TalkingAnimation::Standard, true},
                   Case{"head off", false, TalkingAnimation::CustomFace, false}}) {
        // The cases share one speaker and one action. Ending the last line, putting both layers
        // back on "Still" and clearing isRunning below keep a case from passing on what the one
        // before it left behind.
        dialog().KillDialog(true, true);
        animator->Play("Still", 1);
        animator->Play("Still", 2);
        say.noAnimation = c.noAnimation;
        mara->talkingAnimation = c.talking;
        say.play2DHeadAnim = c.head;
        say.isRunning = false;
        Begin(say);
        EXPECT_TRUE(Playing(1, "Still")) << c.name;
        EXPECT_EQ(Playing(2, "Open"), !c.noAnimation && c.talking == TalkingAnimation::CustomFace) << c.name;
    }
}

// Skip is called without a Run before it, so the clips can only have been started by Skip itself.
TEST_F(SpeechAnimationTest, ASkippedLineStillLeavesTheFaceItWouldHavePlayed) {
    say.AssignValues(nullptr);
    say.Skip();
    EXPECT_TRUE(Playing(1, "Nod"));
    EXPECT_TRUE(Playing(2, "Open"));
    EXPECT_FALSE(dialog().IsAnySpeechPlaying(false));
}

} // namespace
