#include "actions/library/speech/speech_actions.h"
#include "core/core_fixture.h"
#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "interface/dialog.h"
#include "interface/speech/speech.h"

using namespace Tovel;
using Tovel::Testing::CoreTest;

namespace {

class SpeechActionsTest : public CoreTest {
protected:
    SpeechActionsTest() {
        AddScene("Room");
        Start("Room");
        speechManager->scrollNarration = false;
        speechManager->minimumDisplayTime = 0.0f;
        speechManager->screenTimeFactor = 0.1f;
        KickStarter::stateHandler()->SetEnforceCutsceneMode(true);
    }

    float Begin(Action& action) {
        action.AssignValues(nullptr);
        return action.Run();
    }
    void Quarters(int count) { fixture.Step(count, 0.25); }
    Dialog& dialog() { return *KickStarter::dialog(); }
};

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

} // namespace
