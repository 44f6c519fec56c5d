/*
 * Sends narration and character lines through the dialog, mostly in quarter-second frames, and
 * checks what is shown, what is heard and when a line ends. A test sets fields of speechManager,
 * starts a line with Say or StartDialog, steps time and reads the Speech object it got back.
 * Settings that shape the text go in before the line starts, because tokens are already taken out
 * and their places known when StartDialog returns. The frame counts rest on the speeds set in the
 * fixture, so a change there shifts many checks at once.
 */
#include "core/core_fixture.h"
#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/speech_manager.h"
#include "core/state_handler.h"
#include "data/runtime_languages.h"
#include "interface/dialog.h"
#include "interface/hotspots/hotspot.h"
#include "interface/input/player_input.h"
#include "interface/sound.h"
#include "interface/speech/speech.h"
#include "platform/assets/text_asset.h"
#include "platform/audio/audio_assets.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/render/render_assets.h"
#include "platform/scene/scene_object.h"
#include "save/options.h"
#include "world/characters/npc.h"

#include <set>

using namespace Tovel;
using Tovel::Testing::CoreTest;

namespace {

/// Narration in a scripted cutscene, revealed one character per quarter-second frame.
class SpeechTest : public CoreTest {
protected:
    // The dialog is fetched once the scene is running. With no minimum time and a factor of 0.1,
    // an unscrolled line lasts a tenth of a second for each counted character. Enforced cutscene
    // mode keeps the lines in the foreground; a test that switches it off gets a background line
    // even from Say, which asks for a foreground one.
    SpeechTest() {
        AddScene("Room");
        Start("Room");
        dialog = KickStarter::dialog();
        speechManager->scrollNarration = true;
        speechManager->textScrollSpeed = 8.0f;
        speechManager->minimumDisplayTime = 0.0f;
        speechManager->screenTimeFactor = 0.1f;
        KickStarter::stateHandler()->SetEnforceCutsceneMode(true);
        // Collects the full text of lines in the order they stop, so a test can tell which line
        // ended and that no other did.
        EventManager::OnStopSpeech_Alt->Subscribe(
            [this](std::shared_ptr<Speech> line) { stopped.push_back(line->FullText()); });
    }

    // A null speaker makes the line narration, and -1 gives it no line ID. Narration still running
    // ends when the next one starts, so of two calls in a row only the second line stays alive.
    std::shared_ptr<Speech> Say(const std::string& text) {
        return dialog->StartDialog(nullptr, text, false, -1);
    }
    // Four frames make one second, so a wait of 2 seconds takes eight of them.
    void Quarters(int count) { fixture.Step(count, 0.25); }

    Dialog* dialog = nullptr;
    std::vector<std::string> stopped;
};

// The token leaves the text and its place is kept as the index of the character after it, here 5.
// Five frames reveal Hello and begin the pause. Seven more add 1.75 seconds, short of the 2, and
// another four carry the line past them.
TEST_F(SpeechTest, AWaitTokenPausesTheRevealForItsTime) {
    std::shared_ptr<Speech> line = Say("Hello[wait:2]world");
    EXPECT_EQ(line->FullText(), "Helloworld");
    ASSERT_EQ(line->speechGaps.size(), 1u);
    EXPECT_EQ(line->speechGaps[0].characterIndex, 5);
    Quarters(5);
    EXPECT_EQ(line->displayText, "Hello");
    EXPECT_TRUE(line->IsPaused());
    Quarters(7);
    EXPECT_EQ(line->displayText, "Hello") << "still within the 2 seconds";
    Quarters(4);
    EXPECT_FALSE(line->IsPaused());
    EXPECT_GT(line->CurrentCharIndex(), 5);
}

// The minimum display time is zero, so it cannot be what keeps the finished line up. Six frames
// add 1.5 seconds, less than the wait, and the line lives; four more pass the 2 seconds and it
// ends.
TEST_F(SpeechTest, AWaitAtTheEndHoldsTheRevealedLineForItsTime) {
    std::shared_ptr<Speech> line = Say("Hello[wait:2]");
    Quarters(6);
    EXPECT_EQ(line->displayText, "Hello");
    EXPECT_TRUE(line->IsPaused());
    Quarters(6);
    EXPECT_TRUE(line->isAlive) << "still within the 2 seconds";
    Quarters(4);
    EXPECT_FALSE(line->isAlive);
}

// Indices still count from the start of abcd, so the stops lie at 3 and 1, but they are listed
// highest first because the reveal runs down from the end. The first frame shows d and meets the
// stop at 3. The next five cover its one second and the letters c and b, and meet the stop at 1.
TEST_F(SpeechTest, InARightToLeftLanguageTheTextIsRevealedFromItsEndAndItsStopsMetFromTheHighest) {
    KickStarter::runtimeLanguages()->languageIsRightToLeft = {true};
    std::shared_ptr<Speech> line = Say("a[wait:1]bc[wait:1]d");
    ASSERT_EQ(line->speechGaps.size(), 2u);
    EXPECT_EQ(line->speechGaps[0].characterIndex, 3);
    EXPECT_EQ(line->speechGaps[1].characterIndex, 1);
    Quarters(1);
    EXPECT_EQ(line->displayText, "d");
    EXPECT_TRUE(line->IsPaused());
    Quarters(5);
    EXPECT_EQ(line->displayText, "bcd");
    EXPECT_TRUE(line->IsPaused());
    Quarters(5);
    EXPECT_EQ(line->displayText, "abcd");

    // Three frames take d, c and b, which cuts the bold pair between a and b. The opening tag has
    // to be put back in front of b, or the closing tag would stand alone.
    std::shared_ptr<Speech> tagged = Say("<b>ab</b>cd");
    Quarters(3);
    EXPECT_EQ(tagged->displayText, "<b>b</b>cd") << "a tag cut by the reveal still opens and closes";
}

// Counting bytes or tags would give other numbers: the five kana before the first token are 15
// bytes in UTF-8, and the bold pair would add 7 to the 8 characters of "Hi there".
TEST_F(SpeechTest, PositionsCountCharactersAndFollowRemovedTags) {
    struct Case {
        const char* text;
        const char* cleaned;
        int continueIndex;
    };
    // The third row needs both rules at once: a colour pair around one character, then one more
    // character, puts the point at 2.
    for (const Case& c : {Case{"こんにちは[continue]世界", "こんにちは世界", 5},
                          Case{"<b>Hi</b> there[continue]!", "Hi there!", 8},
                          Case{"<color=#f00>赤</color>い[continue]花", "赤い花", 2}}) {
        std::shared_ptr<Speech> line = Say(c.text);
        EXPECT_EQ(line->FullText(), c.cleaned) << c.text;
        EXPECT_EQ(line->continueIndex, c.continueIndex) << c.text;
    }
}

// Without the bold tags the token stands at index 2. One frame has revealed only H; the second
// brings the i, and the state turns pending in that same frame.
TEST_F(SpeechTest, TheContinuePointIsReachedWithItsCharacter) {
    std::shared_ptr<Speech> line = Say("<b>Hi</b>[continue] there");
    Quarters(1);
    EXPECT_EQ(line->continueState, Speech::ContinueState::None);
    Quarters(1);
    EXPECT_EQ(line->continueState, Speech::ContinueState::Pending);
}

// Tags cost no frames of their own. The opening tag arrives with the H and a closing one is added
// at once, so the partial text is already well formed. Twenty more frames are plenty for the seven
// characters left.
TEST_F(SpeechTest, AnOpeningTagShowsWithItsFirstLetterAndIsClosed) {
    std::shared_ptr<Speech> line = Say("<color=red>Hi</color> there");
    Quarters(1);
    EXPECT_EQ(line->displayText, "<color=red>H</color>");
    Quarters(20);
    EXPECT_EQ(line->displayText, "<color=red>Hi</color> there");
}

// Forty frames are 10 seconds, far more than nine characters need, so the reveal is long over.
// EndMessage does not get past the hold, while KillDialog does.
TEST_F(SpeechTest, AHeldLineStaysPendingAfterItsText) {
    std::shared_ptr<Speech> line = Say("Wait here[hold]");
    Quarters(40);
    EXPECT_TRUE(line->isAlive);
    EXPECT_EQ(line->continueState, Speech::ContinueState::Pending);
    line->EndMessage(true);
    EXPECT_TRUE(line->isAlive) << "only ended from outside";
    dialog->KillDialog(line);
    EXPECT_FALSE(line->isAlive);
}

// The token becomes Narrator in the text, yet GetSpeaker returns an empty name, so the word shown
// cannot be used to look up who speaks.
TEST_F(SpeechTest, SpeakerTokensNameTheSpeaker) {
    EXPECT_EQ(Say("[speaker] says hi")->FullText(), "Narrator says hi");
    EXPECT_EQ(dialog->GetSpeaker(0), "") << "narration has no speaker to name";
}

// Two narrations share the null speaker, so starting the second ends the first and raises the stop
// event for that one alone. Null also stands for narration in EndSpeechByCharacter.
TEST_F(SpeechTest, ANewLineOfTheSameSpeakerEndsTheOldOne) {
    std::shared_ptr<Speech> first = Say("One");
    std::shared_ptr<Speech> second = Say("Two");
    EXPECT_FALSE(first->isAlive);
    EXPECT_EQ(dialog->speechList.size(), 1u);
    EXPECT_EQ(stopped, (std::vector<std::string>{"One"}));
    EXPECT_EQ(dialog->GetLatestSpeech(), second);
    EXPECT_TRUE(dialog->NarrationIsPlaying());
    dialog->EndSpeechByCharacter(nullptr);
    EXPECT_FALSE(dialog->NarrationIsPlaying());
}

// Thirty letters at 0.1 seconds give 3.0. The one-second wait lowers that by 0.1, as if the line
// had 29. In the last line the 12 characters of "[expression:" are left out but the four of "Sad]"
// count, so 34 give 3.4.
TEST_F(SpeechTest, AnUnscrolledLineIsTimedByItsLengthLessItsWaits) {
    speechManager->scrollNarration = false;
    std::string thirty(30, 'a');
    EXPECT_NEAR(Say(thirty)->endTime, 3.0f, 1e-5f);
    EXPECT_NEAR(Say(thirty.substr(0, 10) + "[wait:1]" + thirty.substr(10))->endTime, 2.9f, 1e-5f);
    EXPECT_NEAR(Say("[expression:Sad]" + thirty)->endTime, 3.4f, 1e-5f)
        << "a narration keeps the token, and only its opening is not counted";
}

// Ten letters last 1.0 second, and the point after five of them falls at 5/10 of that, 0.5. One
// frame is too early, the second reaches it, and the fifth stands at 1.25, past the end.
TEST_F(SpeechTest, AnUnscrolledLineBecomesPendingAtItsShareOfTheTime) {
    speechManager->scrollNarration = false;
    std::shared_ptr<Speech> line = Say("abcde[continue]fghij");
    EXPECT_NEAR(line->continueTime, 0.5f, 1e-5f);
    Quarters(1);
    EXPECT_EQ(line->continueState, Speech::ContinueState::None);
    Quarters(1);
    EXPECT_EQ(line->continueState, Speech::ContinueState::Pending);
    Quarters(3);
    EXPECT_FALSE(line->isAlive) << "ends with its time";
}

// With no characters there is no share of the text to work out, so the reveal has to go straight
// to 1 instead of waiting for a letter.
TEST_F(SpeechTest, AnEmptyScrollingLineCompletesAtOnce) {
    std::shared_ptr<Speech> line = Say("");
    Quarters(1);
    EXPECT_EQ(line->scrollAmount, 1.0f);
}

// Four letters are revealed in a second, so after ten the line is up only because of
// displayForever. A skip overrides that, and the test allows one frame for the line to go.
TEST_F(SpeechTest, WithDisplayForeverAForegroundLineStaysUntilSkipped) {
    speechManager->displayForever = true;
    speechManager->allowSpeechSkipping = true;
    std::shared_ptr<Speech> line = Say("Stay");
    Quarters(40);
    EXPECT_TRUE(line->isAlive);
    line->OnSkipInput();
    Quarters(1);
    EXPECT_FALSE(line->isAlive);
}

// The first skip comes after two characters and only completes the text; the second finds nothing
// left to reveal and ends the line. Both act inside OnSkipInput, with no frame between.
TEST_F(SpeechTest, SkippingWhileRevealingShowsTheWholeText) {
    speechManager->allowSpeechSkipping = true;
    std::shared_ptr<Speech> line = Say("A longer line");
    Quarters(2);
    line->OnSkipInput();
    EXPECT_EQ(line->displayText, "A longer line");
    line->OnSkipInput();
    EXPECT_FALSE(line->isAlive);
}

// The first line was asked for as a foreground one and becomes background because no cutscene is
// enforced. Allowing speech skipping is not enough for such a line, so the skip input leaves it
// alive.
TEST_F(SpeechTest, ABackgroundLineIsNotSkippedWithoutGameplaySkipping) {
    KickStarter::stateHandler()->SetEnforceCutsceneMode(false);
    speechManager->allowSpeechSkipping = true;
    std::shared_ptr<Speech> line = Say("Background");
    ASSERT_TRUE(line->isBackground);
    Quarters(40);
    std::shared_ptr<Speech> another = dialog->StartDialog(nullptr, "Again", true);
    another->OnSkipInput();
    EXPECT_TRUE(another->isAlive);
}

// The key and both subscribers must be in place before Say, since the replacement is already in
// the text when it returns. The event comes later: two frames reveal Ka, and the token placed at
// index 2 is raised then.
TEST_F(SpeechTest, CustomTokensAreReplacedAndRaisedAtTheirPlace) {
    dialog->speechEventTokenKeys = {"sfx"};
    std::vector<std::string> tokens;
    EventManager::OnSpeechToken_Alt->Subscribe(
        [&](std::shared_ptr<Speech>, const std::string& key, const std::string& value) {
            tokens.push_back(key + "=" + value);
        });
    EventManager::OnRequestSpeechTokenReplacement->Subscribe(
        [](std::shared_ptr<Speech>, const std::string&, const std::string& value) {
            return "<" + value + ">";
        });
    std::shared_ptr<Speech> line = Say("Ka[sfx:boom]!");
    EXPECT_EQ(line->FullText(), "Ka<boom>!");
    Quarters(2);
    EXPECT_EQ(tokens, (std::vector<std::string>{"sfx=boom"}));
}

// EndLine makes a skip during the reveal end the line instead of completing its text. Two of its
// many characters are out by then, so the line cannot have ended by itself.
TEST_F(SpeechTest, TheSkipSpeechInputEndsALineInACutscene) {
    speechManager->allowSpeechSkipping = true;
    speechManager->ifSkipWhileScrolling = IfSkipWhileScrolling::EndLine;
    std::shared_ptr<Speech> line = Say("A long line that takes its time");
    Quarters(2);
    EXPECT_TRUE(line->isAlive);
    PlayerInput& input = *KickStarter::playerInput();
    // Reports the button as pressed for the one frame stepped below, then is taken away again.
    input.InputGetButtonDownDelegate = [](const std::string& name) {
        return name == "SkipSpeech";
    };
    Quarters(1);
    input.InputGetButtonDownDelegate = nullptr;
    EXPECT_FALSE(line->isAlive);
    EXPECT_EQ(stopped, std::vector<std::string>{"A long line that takes its time"});
}

// Two things that usually go together are told apart here: how long the text stays and how long
// the mouth moves. displayForever holds the line, while playAnimationForever, being false, lets
// the talking stop when the line's time is up.
TEST_F(SpeechTest, ASpeakerStopsTalkingWhenTheLineIsOverAndAFullSkipLeavesItsLastFace) {
    speechManager->scrollSubtitles = true;
    speechManager->displayForever = true;
    speechManager->playAnimationForever = false;
    speechManager->allowSpeechSkipping = true;
    speechManager->lipSyncMode = LipSyncMode::FromSpeechText;
    auto& guard = Platform::SceneObject::Create("Guard");
    Char& speaker = guard.AddComponent<NPC>();
    // Tokens name an expression by its label and the character reports it by its ID, so Happy is
    // read back as 1 and Sad as 2.
    for (auto [id, label] : {std::pair{1, "Happy"}, std::pair{2, "Sad"}}) {
        speaker.expressions.emplace_back().ID = id;
        speaker.expressions.back().label = label;
    }
    std::shared_ptr<Speech> line =
        dialog->StartDialog(&speaker, "[expression:Happy]Hi [expression:Sad]there", false, -1);
    EXPECT_TRUE(speaker.IsLipSyncing());
    Quarters(2);
    ASSERT_EQ(speaker.GetExpressionID(), 1);
    ASSERT_TRUE(line->IsScrolling());
    // Two frames have shown only "Hi", so the Sad token still lies ahead. Completing the text
    // jumps over it, and its effect must not be lost on the way.
    line->OnSkipInput();
    EXPECT_EQ(line->displayText, "Hi there");
    EXPECT_EQ(speaker.GetExpressionID(), 2) << "the face of the last expression passed over";

    Quarters(40);
    EXPECT_TRUE(line->isAlive) << "held on screen until skipped";
    EXPECT_FALSE(speaker.IsLipSyncing()) << "but the mouth stops once the time is up";

    // The second line checks the direct way out: EndMessage stops the mouth itself, with no frame
    // stepped after it.
    speechManager->displayForever = false;
    std::shared_ptr<Speech> next = dialog->StartDialog(&speaker, "Bye", false, -1);
    ASSERT_TRUE(speaker.IsLipSyncing());
    next->EndMessage(true);
    EXPECT_FALSE(speaker.IsLipSyncing());
}

// The shapes index the phonemes list. "rest" matches no entry and gives 0, M is found in "m/b/p"
// at 2 and A in "a/e" at 1. Three timings give four frames because the list opens with a shape of
// its own, which is why the calls without usable timings return a size of 1.
TEST_F(SpeechTest, FileLipSyncFollowsTheTimingsOfTheLinesOwnFile) {
    speechManager->lipSyncMode = LipSyncMode::ReadPapagayoFile;
    speechManager->searchAudioFiles = true;
    speechManager->referenceSpeechFiles = ReferenceSpeechFiles::ByDirectReference;
    speechManager->phonemes = {"", "a/e", "m/b/p"};
    speechManager->lipSyncSpeed = 1.0f;
    speechManager->lines.emplace_back(7, "", "", "Ma", 0, Tovel_TextType::Speech, false);
    // The manager's line gets only the address, so this pointer has to keep the file alive until
    // the last shapes are made.
    auto file = std::make_unique<Platform::TextAsset>("MohoSwitch1\n0 rest\n3 M\n6 A\n");
    speechManager->lines.back().customLipsyncFile = file.get();
    KickStarter::runtimeLanguages()->LoadAssetBundle(0);
    std::vector<int> frames;
    for (const LipSyncShape& shape : dialog->GenerateLipSyncShapes(LipSyncMode::ReadPapagayoFile, "Ma", 7)) {
        frames.push_back(shape.frame);
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 0, 2, 1}));
    EXPECT_EQ(dialog->GenerateLipSyncShapes(LipSyncMode::ReadPapagayoFile, "Ma").size(), 1u)
        << "a line without an ID has no file";
    // A speed of zero turns lip sync off whatever the mode: even shapes made from the text come
    // down to the opening one.
    speechManager->lipSyncSpeed = 0.0f;
    EXPECT_EQ(dialog->GenerateLipSyncShapes(LipSyncMode::FromSpeechText, "Ma", 7).size(), 1u);
}

TEST_F(SpeechTest, NarrationAudioPlaysOnANarratorMadeInTheSoundsObject) {
    // One channel at 1000 samples a second makes 2000 samples 2 seconds of silence.
    auto clip = Platform::AudioClipAsset::FromClip(
        Platform::AudioClip::FromSamples("line", 1, 1000, std::vector<float>(2000, 0.0f)));
    std::shared_ptr<Speech> line =
        dialog->StartDialog(nullptr, "Listen.", false, -1, false, false, clip.get());
    ASSERT_TRUE(line->hasAudio);
    Platform::SceneObject& narrator = line->audioSource->Owner();
    EXPECT_EQ(narrator.name, "Narrator");
    ASSERT_NE(narrator.Parent(), nullptr);
    EXPECT_EQ(narrator.Parent()->name, "_Sounds");
    EXPECT_EQ(dialog->GetNarratorAudioSource(), line->audioSource.Get()) << "made once";
}

// The clip lasts 5 seconds and no time is stepped, so the audio can stop only through the call.
// The text is a separate matter and goes on.
TEST_F(SpeechTest, EndingBackgroundAudioStopsANarrationsOwnSource) {
    KickStarter::stateHandler()->SetEnforceCutsceneMode(false);
    auto clip = Platform::AudioClipAsset::FromClip(
        Platform::AudioClip::FromSamples("line", 1, 1000, std::vector<float>(5000, 0.0f)));
    std::shared_ptr<Speech> line =
        dialog->StartDialog(nullptr, "Far off.", true, -1, false, false, clip.get());
    ASSERT_TRUE(line->IsPlayingAudio());
    dialog->EndBackgroundSpeechAudio(nullptr);
    EXPECT_FALSE(line->IsPlayingAudio());
    EXPECT_TRUE(line->isAlive) << "only the audio stops";
}

// The object's name and the hotspot's differ on purpose: if the name were taken from the object,
// both checks would show Guard_01.
TEST_F(SpeechTest, ASpeakerWithANamedHotspotSpeaksUnderThatName) {
    auto& guard = Platform::SceneObject::Create("Guard_01");
    Char& speaker = guard.AddComponent<NPC>();
    guard.AddComponent<Hotspot>().hotspotName = "門番";
    std::shared_ptr<Speech> line = dialog->StartDialog(&speaker, "[speaker]です", false, -1);
    EXPECT_EQ(line->SpeakerName(), "門番");
    EXPECT_EQ(line->FullText(), "門番です");
}

// Neither call passes a line ID, so the timings can come only from the file handed in: first
// straight to the shape generator, then through StartDialog to a speaking character.
TEST_F(SpeechTest, ALineGivenItsOwnLipSyncFileMovesTheMouthByIt) {
    speechManager->lipSyncMode = LipSyncMode::ReadPapagayoFile;
    speechManager->phonemes = {"", "a/e", "m/b/p"};
    speechManager->lipSyncSpeed = 1.0f;
    auto file = std::make_unique<Platform::TextAsset>("MohoSwitch1\n0 rest\n3 M\n6 A\n");
    std::vector<int> frames;
    for (const LipSyncShape& shape :
         dialog->GenerateLipSyncShapes(LipSyncMode::ReadPapagayoFile, "Ma", -1, nullptr, file.get())) {
        frames.push_back(shape.frame);
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 0, 2, 1})) << "the given file stands in for the line's own";

    auto& guard = Platform::SceneObject::Create("Guard");
    Char& speaker = guard.AddComponent<NPC>();
    dialog->StartDialog(&speaker, "Ma", false, -1, false, false, nullptr, file.get());
    std::set<int> shown;
    // Small steps matter, as a coarse one could pass over a shape between two looks at the mouth.
    // The loop gives up after one second or when the mouth stops.
    for (int frame = 0; frame < 60 && speaker.IsLipSyncing(); frame++) {
        fixture.Step(1, 1.0 / 60.0);
        shown.insert(speaker.GetLipSyncFrame());
    }
    EXPECT_TRUE(shown.count(2) && shown.count(1)) << "the speaker's mouth makes the file's shapes";
}

// Narration sounds from the narrator's source and the guard from his own Sound, so the new volume
// has to reach both. The later steps would show a per-frame update putting the old value back.
TEST_F(SpeechTest, PlayingSpeechFollowsTheSpeechVolume) {
    auto clip = Platform::AudioClipAsset::FromClip(
        Platform::AudioClip::FromSamples("line", 1, 1000, std::vector<float>(5000, 0.0f)));
    std::shared_ptr<Speech> narration =
        dialog->StartDialog(nullptr, "Listen.", false, -1, false, false, clip.get());
    auto& guard = Platform::SceneObject::Create("Guard");
    guard.AddComponent<Platform::AudioSource>();
    Sound& voice = guard.AddComponent<Sound>();
    voice.soundType = SoundType::Speech;
    Char& speaker = guard.AddComponent<NPC>();
    speaker.speechSound = &voice;
    // This one is a background line, so that it can sound beside the foreground narration.
    std::shared_ptr<Speech> line =
        dialog->StartDialog(&speaker, "Hello.", true, -1, false, false, clip.get());
    ASSERT_TRUE(narration->IsPlayingAudio());
    ASSERT_TRUE(line->IsPlayingAudio());

    Options::SetSpeechVolume(0.25f);
    EXPECT_FLOAT_EQ(narration->audioSource->volume, 0.25f) << "the narrator at once";
    EXPECT_FLOAT_EQ(line->audioSource->volume, 0.25f);
    fixture.Step(3);
    EXPECT_FLOAT_EQ(narration->audioSource->volume, 0.25f) << "and it stays there";
}

// The portrait is compared by address: the line hands out the speaker's own icon, so a picture
// changed there shows in the line too.
TEST_F(SpeechTest, ALineShowsItsSpeakersPortraitAndNarrationNone) {
    auto& guard = Platform::SceneObject::Create("Guard");
    Char& speaker = guard.AddComponent<NPC>();
    std::unique_ptr<Platform::TextureAsset> face =
        Platform::TextureAsset::FromImage(Platform::Image(8, 8), "face");
    speaker.portraitIcon.texture = face.get();
    std::shared_ptr<Speech> line = dialog->StartDialog(&speaker, "Hello.");
    EXPECT_EQ(line->GetPortrait(), &speaker.portraitIcon);
    EXPECT_EQ(line->GetPortraitSprite(), face.get());
    std::shared_ptr<Speech> narration = dialog->StartDialog(nullptr, "Night falls.");
    EXPECT_EQ(narration->GetPortrait(), nullptr);
    EXPECT_EQ(narration->GetPortraitSprite(), nullptr);
}

} // namespace
