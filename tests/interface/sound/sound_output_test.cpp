// What the player hears: sounds, music and speech played through the loopback device on the test clock.

#include "sound_fixture.h"

#include "core/managers/settings_manager.h"
#include "interface/dialog.h"
#include "interface/sound/music.h"
#include "platform/audio/audio_engine.h"
#include "platform/audio/audio_service.h"
#include "save/main_data.h"

#include <cmath>

using namespace Tovel;

namespace {

constexpr int rate = 48000;

// Derives from CoreTest and not from SoundTest, whose constructor starts the game before a
// loopback device could be installed.
class SoundOutputTest : public Tovel::Testing::CoreTest {
protected:
    SoundOutputTest() {
        // The device is chosen before the game starts, since the first sound made brings a silent one.
        Platform::AudioService::Install(runtime(), {Platform::AudioDevice::Loopback, "", rate});
        AddScene("Room");
        Start("Room");
        if (OptionsData* data = Options::optionsData()) {
            data->sfxVolume = 1.0f;
            data->musicVolume = 1.0f;
            data->speechVolume = 1.0f;
        }
    }

    Sound& AddSound(const char* name, Platform::AudioClipAsset* clip) {
        Platform::SceneObject& object = Platform::SceneObject::Create(name);
        auto& source = object.AddComponent<Platform::AudioSource>();
        // Nothing may sound before the test calls Play, or the first level heard would not be the
        // one under test.
        source.playOnAwake = false;
        source.clip = clip;
        return object.AddComponent<Sound>();
    }

    /// A clip that holds one level throughout, so that what is heard is its volume.
    Platform::AudioClipAsset* Level(float seconds, float level = 0.5f) {
        // The clip is mono at the device's own rate: 10 seconds make 480000 equal samples. The
        // fixture keeps the asset, so the returned pointer is good until the test ends.
        clips.push_back(Platform::AudioClipAsset::FromClip(Platform::AudioClip::FromSamples(
            "level", 1, rate, std::vector<float>(static_cast<size_t>(seconds * rate), level))));
        return clips.back().get();
    }

    std::vector<std::unique_ptr<Platform::AudioClipAsset>> clips;

    /// Steps a quarter-second frame and gives the loudest sample the device played in its last part.
    float Hear() {
        // The frame is stepped before rendering, so that the volumes set in it are the ones heard.
        fixture.Step(1, 0.25);
        // A quarter of a second at 48000 is 12000 sample frames, doubled for two channels.
        // Rendering as much as was stepped keeps the device level with the game clock.
        std::vector<float> heard(static_cast<size_t>(rate / 4) * 2);
        Platform::AudioService::Get().Engine().RenderLoopback(heard);
        float loudest = 0.0f;
        // Only the last 64 values count. During a fade this gives the level at the end of the
        // quarter and not its loudest moment.
        for (size_t i = heard.size() - 64; i < heard.size(); i++) {
            loudest = std::max(loudest, std::abs(heard[i]));
        }
        return loudest;
    }

    /// The loudest of a source's latest output.
    static float Output(Platform::AudioSource& source) {
        // Reads one source apart from the mix, for cases in which speech or a second track sounds
        // as well. It renders nothing itself, so Hear has to come first.
        std::vector<float> last(64);
        source.GetOutputData(last, 0);
        float loudest = 0.0f;
        for (float sample : last) {
            loudest = std::max(loudest, std::abs(sample));
        }
        return loudest;
    }
};

TEST_F(SoundOutputTest, AFadeInRisesToFullAndAFadeOutFallsSilent) {
    Sound& sound = AddSound("Hum", Level(10.0f));
    sound.Play(true);
    // Later levels are divided by this one, which cancels the clip's own 0.5 and leaves the share
    // of full volume.
    float full = Hear();
    ASSERT_GT(full, 0.1f);
    sound.FadeIn(1.0f, true);
    Hear();
    // Two quarters into a fade of one second, the volume stands at half.
    float half = Hear();
    EXPECT_NEAR(half / full, 0.5f, 0.05f);
    Hear();
    Hear();
    EXPECT_NEAR(Hear() / full, 1.0f, 0.02f);
    sound.FadeOut(0.5f);
    Hear();
    Hear();
    // The fade of 0.5 s takes two quarters, so the third has to be exactly silent.
    EXPECT_EQ(Hear(), 0.0f);
    EXPECT_FALSE(sound.IsPlaying());
}

TEST_F(SoundOutputTest, MusicIsDuckedWhileSpeechAudioPlays) {
    speechManager->musicDucking = 0.5f;
    speechManager->scrollNarration = false;
    Sound& tune = AddSound("Tune", Level(20.0f));
    tune.soundType = SoundType::Music;
    tune.Play(true);
    Hear();
    // The music's own source is measured, because the line's audio would add to the mix and hide
    // the ducking.
    float full = Output(*tune.audioSource());
    ASSERT_GT(full, 0.1f);
    KickStarter::stateHandler()->SetEnforceCutsceneMode(true);
    KickStarter::dialog()->StartDialog(nullptr, "Listen.", false, -1, false, false, Level(3.0f));
    for (int i = 0; i < 4; i++) {
        Hear();
    }
    // One second in, the 3 s line is still playing and the music is at the ducking factor of 0.5.
    EXPECT_NEAR(Output(*tune.audioSource()) / full, 0.5f, 0.05f);
    // Sixteen more quarters bring the total to 5 s, which leaves 2 s after the line's audio for
    // the music to rise again.
    for (int i = 0; i < 16; i++) {
        Hear();
    }
    EXPECT_NEAR(Output(*tune.audioSource()) / full, 1.0f, 0.05f) << "back once the line's audio is over";
}

TEST_F(SoundOutputTest, ACrossfadeHandsTheTrackOverEvenly) {
    // Both tracks have the same level, so during the crossfade the output of either source shows
    // only how far its fade has come.
    settings->musicStorages = {{0, Level(20.0f), 1.0f}, {1, Level(20.0f), 1.0f}};
    Platform::SceneObject& object = Platform::SceneObject::Create("_Music");
    object.AddComponent<Platform::AudioSource>();
    Music& music = object.AddComponent<Music>();
    music.Play(0, true, false, 0.0f);
    Hear();
    float full = Hear();
    ASSERT_GT(full, 0.1f);
    EXPECT_FLOAT_EQ(music.Crossfade(1, true, false, 1.0f), 1.0f);
    Hear();
    Hear();
    ASSERT_TRUE(music.IsCrossfading());
    // The old track goes on from a source on a child object, while the player's own source has
    // already taken the new one. Each is therefore measured separately.
    auto* tail = object.GetComponentInChildren<MusicCrossfade>();
    ASSERT_NE(tail, nullptr);
    Platform::AudioSource& tailSource = *tail->Owner().GetComponent<Platform::AudioSource>();
    float old = Output(tailSource);
    EXPECT_NEAR(Output(*music.audioSource()) / full, 0.5f, 0.1f) << "the new track halfway in";
    EXPECT_GT(old / full, 0.4f);
    EXPECT_LT(old / full, 0.8f);
    Hear();
    EXPECT_LT(Output(tailSource), old) << "the old track's tail falls linearly";
    // With these the crossfade has had seven quarters, well over its one second.
    for (int i = 0; i < 4; i++) {
        Hear();
    }
    EXPECT_FALSE(music.IsCrossfading());
    EXPECT_NEAR(Hear() / full, 1.0f, 0.02f);
}

TEST_F(SoundOutputTest, AQueuedTrackFollowsTheOneBeforeAndTheQueueComesBackFromItsSave) {
    // The second track is half as loud as the first, so a ratio of 0.5 tells that it is the one
    // being heard.
    settings->musicStorages = {{0, Level(1.0f), 1.0f}, {1, Level(20.0f, 0.25f), 1.0f}};
    Platform::SceneObject& object = Platform::SceneObject::Create("_Music");
    object.AddComponent<Platform::AudioSource>();
    Music& music = object.AddComponent<Music>();
    music.Play(0, false, false, 0.0f);
    // The third argument queues the track behind the current one instead of replacing it.
    music.Play(1, true, true, 0.0f);
    Hear();
    float first = Hear();
    ASSERT_GT(first, 0.1f);
    // After six quarters 1.5 s have passed, and the first track lasts only 1 s.
    for (int i = 0; i < 4; i++) {
        Hear();
    }
    EXPECT_EQ(music.GetCurrentTrackID(), 1);
    EXPECT_NEAR(Hear() / first, 0.5f, 0.02f) << "the queued track plays once the first has ended";

    MainData saved;
    music.PrepareSaveBeforeThreading();
    music.SaveMainData(saved);
    // The fields begin with the track's id, looping, fade time and crossfade. The finished track 0
    // is no longer in the queue.
    EXPECT_EQ(saved.musicQueueData, "1:1:0:0:0");
    music.StopAll(0.0f);
    Hear();
    EXPECT_EQ(Hear(), 0.0f);
    music.LoadMainData(saved);
    Hear();
    EXPECT_NEAR(Hear() / first, 0.5f, 0.02f) << "the loaded queue is heard again";
    EXPECT_EQ(music.GetCurrentTrackID(), 1);
}

} // namespace
