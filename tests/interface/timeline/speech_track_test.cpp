/*
 * Plays a small timeline through a director and checks how its speech track starts and ends lines
 * in the dialog. Time moves through the director's own Step, so the play head stands at the sum of
 * the steps since the start. The track finds its speaker by constant ID and speaks when the play
 * head is in a clip with text. Its playback mode then decides whether leaving the clip ends the
 * line.
 */
#include "core/core_fixture.h"
#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "interface/dialog.h"
#include "interface/speech/speech.h"
#include "interface/timeline/speech_track.h"
#include "platform/animation/timeline.h"
#include "platform/scene/scene_object.h"
#include "save/constant_id.h"
#include "world/characters/npc.h"

using namespace Tovel;
using Tovel::Testing::CoreTest;

namespace {

/// A cutscene timeline with one speech track by the character with constant ID 5: a line over 0..1 and an
/// empty clip over 2..3.
class SpeechTrackTest : public CoreTest {
protected:
    SpeechTrackTest() {
        AddScene("Room");
        Start("Room");
        speechManager->scrollSubtitles = false;
        speechManager->minimumDisplayTime = 0.1f;
        speechManager->screenTimeFactor = 0.01f;
        KickStarter::stateHandler()->SetEnforceCutsceneMode(true);
        Platform::SceneObject& speakerObject = Platform::SceneObject::Create("Sawa");
        speakerObject.AddComponent<ConstantID>().constantID = 5;
        sawa = &speakerObject.AddComponent<NPC>();
        auto track = std::make_unique<SpeechTrack>();
        track->speakerConstantID = 5;
        for (auto [text, start] : {std::pair{"Soup's on.", 0.0}, std::pair{"", 2.0}}) {
            Platform::TimelineClip& clip = track->clips.emplace_back();
            clip.start = start;
            clip.duration = 1.0;
            auto line = std::make_unique<SpeechPlayableClip>();
            line->speechPlayableData.messageText = text;
            clip.asset = std::move(line);
        }
        // The address is taken before the move, which leaves track empty; from then on the
        // timeline owns the track.
        speech = track.get();
        timeline.tracks.push_back(std::move(track));
        director = &Platform::SceneObject::Create("Director").AddComponent<Platform::PlayableDirector>();
        director->playableAsset = &timeline;
    }

    Dialog& Lines() { return *KickStarter::dialog(); }

    Platform::TimelineAsset timeline;
    SpeechTrack* speech = nullptr;
    Platform::PlayableDirector* director = nullptr;
    NPC* sawa = nullptr;
};

// Play fills in the clip names, with a stock text for an empty message. The steps put the play
// head at 0.1, 0.2 and 2.2: the first starts the line, the second is still in the same clip, and
// the third lies in the empty one.
TEST_F(SpeechTrackTest, AClipSpeaksItsLineOnceAsItsSpeakerAndTheEmptyOneNothing) {
    director->Play();
    EXPECT_EQ(speech->clips[0].displayName, "Soup's on.");
    EXPECT_EQ(speech->clips[1].displayName, "Speech text");
    director->Step(0.1);
    ASSERT_NE(Lines().GetLatestSpeech(), nullptr);
    EXPECT_EQ(Lines().GetLatestSpeech()->speaker(), sawa);
    EXPECT_TRUE(Lines().GetLatestSpeech()->preventSkipping) << "timeline lines cannot be skipped";
    std::shared_ptr<Speech> line = Lines().GetLatestSpeech();
    director->Step(0.1);
    EXPECT_EQ(Lines().GetLatestSpeech(), line) << "started once";
    director->Step(2.0);
    EXPECT_EQ(Lines().speechList.size(), 1u) << "the empty clip starts nothing";
    EXPECT_EQ(speech->GetTranslatableString(0), "Soup's on.");
    EXPECT_EQ(speech->GetTranslationID(1), -1);
}

// The first three steps reach 0.5, 0.9 and 1.1, the last of them past the clip's end at 1 and
// before the next clip at 2.
TEST_F(SpeechTrackTest, AHeldLineEndsInTheFirstGapAndANaturalOneOutlastsItsClip) {
    speech->playbackMode = SpeechTrackPlaybackMode::ClipDuration;
    director->Play();
    director->Step(0.5);
    std::shared_ptr<Speech> held = Lines().GetLatestSpeech();
    ASSERT_NE(held, nullptr);
    director->Step(0.4);
    EXPECT_TRUE(held->isAlive);
    director->Step(0.2);
    EXPECT_FALSE(held->isAlive) << "no clip under the play head";

    director->Stop();
    director->time = 0.0;
    speech->playbackMode = SpeechTrackPlaybackMode::Natural;
    // Set before the line starts, the 10-second minimum rules out an end by its own time. Being
    // alive at 1.1 then shows that leaving the clip did nothing, and its end is the work of Stop.
    speechManager->minimumDisplayTime = 10.0f;
    director->Play();
    director->Step(0.5);
    std::shared_ptr<Speech> natural = Lines().GetLatestSpeech();
    ASSERT_NE(natural, nullptr);
    director->Step(0.6);
    EXPECT_TRUE(natural->isAlive) << "it runs by the speech rules";
    director->Stop();
    EXPECT_FALSE(natural->isAlive) << "stopping the timeline ends the speaker's line";
}

// Without clips the play head is in a gap from the start, which is where this mode ends a held
// line. The track has started none, so neither the step nor Stop may touch the narration.
TEST_F(SpeechTrackTest, AHeldTrackWithoutClipsLeavesOtherLinesAlone) {
    speech->clips.clear();
    speech->playbackMode = SpeechTrackPlaybackMode::ClipDuration;
    std::shared_ptr<Speech> narration = Lines().StartDialog(nullptr, "Meanwhile, upstairs.");
    ASSERT_NE(narration, nullptr);
    // Hold keeps a director at the end of its timeline instead of stopping there, which matters
    // when no clip gives it any length.
    director->extrapolationMode = Platform::DirectorWrapMode::Hold;
    director->Play();
    director->Step(0.2);
    EXPECT_TRUE(narration->isAlive);
    director->Stop();
    EXPECT_TRUE(narration->isAlive);
}

} // namespace
