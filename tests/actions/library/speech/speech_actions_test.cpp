#include "actions/library/speech/speech_actions.h"
#include "core/core_fixture.h"
#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "interface/dialog.h"
#include "interface/speech/speech.h"
#include "save/options.h"

#include <tuple>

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
    say.messageText = "こんにちは\\nさようなら";
    say.lineID = 5;
    say.multiLineIDs = {6};
    Begin(say);
    EXPECT_EQ(dialog().GetLatestSpeech()->FullText(), "Hello");
    Quarters(4);
    EXPECT_EQ(say.Run(), Action::defaultPauseTime);
    EXPECT_EQ(dialog().GetLatestSpeech()->FullText(), "Goodbye");
}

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

} // namespace
