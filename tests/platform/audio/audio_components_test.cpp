// Sound sources and listeners on scene objects, played through the runtime's engine into the loopback
// device, on the test clock.

#include "platform/audio/audio_assets.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_engine.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

#include "sound_files.h"
#include "support/runtime_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace Platform;

namespace {

// Shared by the device, the tone and the expected positions, so one clip frame is one output frame
// and a position is simply seconds * rate.
constexpr int rate = 48000;

// Gives each test a loaded scene, a loopback device and a one second tone of 440 Hz. Tests make
// sources with Source and move time with Listen, which also collects the sound.
class AudioComponents : public ::testing::Test {
protected:
    void SetUp() override {
        AudioService::Install(fixture.runtime(), {AudioDevice::Loopback, "", rate});
        fixture.AddScene("Main", [](Scene&) {});
        fixture.runtime().Scenes().LoadScene("Main");
        fixture.Step();
        tone = AudioClipAsset::FromClip(
            AudioClip::FromSamples("tone", 1, rate, Testing::Sine(440.0f, 1.0f, rate)));
    }

    // The object stays inactive while the source is filled in, so that its clip and playOnAwake
    // are already set when activation acts on them.
    AudioSource& Source(const char* name, bool playOnAwake = false) {
        SceneObject& object = SceneObject::Create(name);
        object.SetActive(false);
        auto& source = object.AddComponent<AudioSource>();
        source.clip = tone.get();
        source.playOnAwake = playOnAwake;
        object.SetActive(true);
        return source;
    }

    /// Steps one frame of `seconds` and gives what the device played in it.
    std::vector<float> Listen(double seconds) {
        fixture.Step(1, seconds);
        // Rounded, because a product such as 0.1 * 48000 need not be exact and truncation could
        // lose a frame. Times two for stereo: 0.25 s gives 12000 frames, 24000 values.
        std::vector<float> heard(static_cast<size_t>(std::lround(seconds * rate)) * 2);
        AudioService::Get().Engine().RenderLoopback(heard);
        return heard;
    }

    Testing::RuntimeFixture fixture;
    std::unique_ptr<AudioClipAsset> tone;
};

} // namespace

TEST_F(AudioComponents, ASourcePlaysAtOnceMovesOnUnscaledTimeAndEndsAtZero) {
    AudioSource& source = Source("Source", true);
    EXPECT_TRUE(source.IsPlaying()) << "play on awake, in the same frame";
    // Scaled time now stands still, so the progress checked below can only come from unscaled
    // time.
    fixture.runtime().time.timeScale = 0.0f;
    std::vector<float> heard = Listen(0.25);
    EXPECT_EQ(source.TimeSamples(), rate / 4) << "the time scale has no effect";
    EXPECT_NEAR(Testing::MeasureLevel(heard, 0), 0.5f / std::sqrt(2.0f), 0.02f);
    EXPECT_NEAR(Testing::MeasureFrequency(heard, 0, rate), 440.0f, 10.0f);
    std::vector<float> last(256);
    source.GetOutputData(last, 0);
    // The 256 values are one channel, so measuring them as stereo takes every second one. That
    // still spans more than two cycles of the tone, and 0.1 lies well under the expected 0.354.
    EXPECT_GT(Testing::MeasureLevel(std::vector<float>(last.begin(), last.end()), 0), 0.1f);

    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.TimeSamples(), 0);
    source.SetTimeSamples(rate / 2);
    source.Play();
    EXPECT_EQ(source.TimeSamples(), rate / 2) << "a position set before play is where play starts";
    // Half a second of clip is left from the position set above, so 0.75 s runs past the end.
    Listen(0.75);
    EXPECT_FALSE(source.IsPlaying()) << "the clip ended";
    EXPECT_EQ(source.TimeSamples(), 0);
    source.PlayOneShot(tone.get(), 0.5f);
    EXPECT_TRUE(source.IsPlaying()) << "a one-shot sounds on a stopped source";
    // A volume of 0.5 on a peak of 0.5 gives a peak of 0.25, a level of about 0.177.
    EXPECT_NEAR(Testing::MeasureLevel(Listen(0.25), 0), 0.25f / std::sqrt(2.0f), 0.02f);
}

// Two sources start together and differ only in ignoreListenerPause, so a gap between their
// positions comes from the pause.
TEST_F(AudioComponents, ListenerPauseHoldsSourcesExceptThoseThatIgnoreIt) {
    SceneObject::Create("Ears").AddComponent<AudioListener>();
    AudioSource& held = Source("Held");
    AudioSource& free = Source("Free");
    free.ignoreListenerPause = true;
    held.Play();
    free.Play();
    Listen(0.1);
    AudioListener::SetPause(true);
    EXPECT_TRUE(AudioListener::Pause());
    EXPECT_FALSE(held.IsPlaying());
    Listen(0.1);
    // Only the first 0.1 s counted for this source, 4800 frames; the free one went on to 9600.
    EXPECT_EQ(held.TimeSamples(), rate / 10) << "paused in place";
    EXPECT_EQ(free.TimeSamples(), rate / 5);
    // Pause is set through a static call and not on the listener made above, so the test lifts it
    // itself. The held source then goes on from 4800 to 9600.
    AudioListener::SetPause(false);
    Listen(0.1);
    EXPECT_EQ(held.TimeSamples(), rate / 5);
}

TEST_F(AudioComponents, DisablingStopsASourceAndASpatialOneFollowsItsObject) {
    SceneObject& ears = SceneObject::Create("Ears");
    ears.AddComponent<AudioListener>();
    AudioSource& source = Source("Right");
    source.loop = true;
    source.spatialBlend = 1.0f;
    source.GetTransform().SetPosition({1, 0, 0});
    source.Play();
    Listen(0.05);
    std::vector<float> heard = Listen(0.1);
    // Asks for a factor of two and not for exact gains, so the test holds for the direction of the
    // sound without fixing a panning curve.
    EXPECT_GT(Testing::MeasureLevel(heard, 1), Testing::MeasureLevel(heard, 0) * 2.0f)
        << "a source to the right is heard on the right";
    source.GetTransform().SetPosition({-1, 0, 0});
    // The first 0.05 s after the move is thrown away, so that a change from the old gains to the
    // new ones is not measured.
    Listen(0.05);
    heard = Listen(0.1);
    EXPECT_GT(Testing::MeasureLevel(heard, 0), Testing::MeasureLevel(heard, 1) * 2.0f);
    source.SetEnabled(false);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioComponents, AClipPlayedAtAPointIsHeardFromThereOnceAndThenLetGo) {
    SceneObject::Create("Ears").AddComponent<AudioListener>();
    AudioService& sound = AudioService::Get();
    sound.PlayClipAtPoint(*tone, {-1, 0, 0}, 1.0f);
    EXPECT_EQ(sound.ClipsAtPointPlaying(), 1);
    Listen(0.05);
    std::vector<float> heard = Listen(0.1);
    EXPECT_GT(Testing::MeasureLevel(heard, 0), Testing::MeasureLevel(heard, 1) * 2.0f)
        << "a clip to the left is heard on the left";
    // Together with the 0.15 s heard so far this makes 1.05 s, just past the end of the one second
    // tone.
    Listen(0.9);
    EXPECT_EQ(sound.ClipsAtPointPlaying(), 0) << "its voice goes once the clip ends";
    heard = Listen(0.1);
    EXPECT_LT(Testing::MeasureLevel(heard, 0), 0.001f);

    // The count is back at zero here, so a voice started for this asset would show in it.
    AudioClipAsset empty;
    sound.PlayClipAtPoint(empty, {0, 0, 0});
    EXPECT_EQ(sound.ClipsAtPointPlaying(), 0) << "an asset without a clip plays nothing";
}

// The source plays into Songs, while the parameter and the snapshot act on its parent Music, so
// each level change heard has passed down through the group tree.
TEST_F(AudioComponents, MixerAssetsBuildGroupsParametersAndSnapshots) {
    AudioMixerAsset mixer;
    mixer.name = "Main";
    mixer.groups = {{"Music", ""}, {"Songs", "Music"}};
    mixer.parameters = {{"MusicVolume", "Music"}};
    mixer.snapshots = {{"Quiet", {{"Music", -80.0f}}}};
    AudioSource& source = Source("Song");
    source.loop = true;
    source.mixer = &mixer;
    source.mixerGroup = "Songs";
    source.Play();
    Listen(0.05);
    EXPECT_NEAR(Testing::MeasureLevel(Listen(0.1), 0), 0.5f / std::sqrt(2.0f), 0.02f);
    // -6.0206 dB is a factor of 10^(-6.0206 / 20) = 0.5, which halves the level from about 0.354
    // to 0.177.
    ASSERT_TRUE(mixer.SetFloat("MusicVolume", -6.0206f));
    Listen(0.05);
    EXPECT_NEAR(Testing::MeasureLevel(Listen(0.1), 0), 0.25f / std::sqrt(2.0f), 0.02f)
        << "the parent group's volume reaches the child's source";
    // The value set by hand is cleared first, so that the snapshot decides the volume of Music.
    ASSERT_TRUE(mixer.ClearFloat("MusicVolume"));
    ASSERT_TRUE(mixer.TransitionTo("Quiet", 0.5f));
    // An unknown name is refused, and the transition already under way still reaches its end, as
    // the silence below shows.
    EXPECT_FALSE(mixer.TransitionTo("Nowhere", 0.5f));
    // Outlasts the 0.5 s transition. At -80 dB the factor is 0.0001, which leaves a level near
    // 0.00004, under the limit of 0.001.
    Listen(0.6);
    EXPECT_LT(Testing::MeasureLevel(Listen(0.1), 0), 0.001f);
    EXPECT_EQ(mixer.FindGroup("Songs")->Parent()->Name(), "Music");
}

// Does not install a loopback device or render output: stepping the runtime alone has to move the
// source.
TEST(AudioWithoutADevice, PositionsStillAdvanceAndClipsEnd) {
    Testing::RuntimeFixture fixture;
    fixture.AddScene("Main", [](Scene&) {});
    fixture.runtime().Scenes().LoadScene("Main");
    fixture.Step();
    auto tone =
        AudioClipAsset::FromClip(AudioClip::FromSamples("tone", 1, rate, Testing::Sine(440.0f, 0.5f, rate)));
    auto& source = SceneObject::Create("Source").AddComponent<AudioSource>();
    source.clip = tone.get();
    // Started by hand, since the component was added to its object before it had a clip.
    source.Play();
    EXPECT_FALSE(AudioService::Get().Engine().HasDevice());
    fixture.Step(1, 0.25);
    EXPECT_EQ(source.TimeSamples(), rate / 4);
    // 0.25 s and 0.5 s make 0.75 s, past the end of the 0.5 s tone.
    fixture.Step(1, 0.5);
    EXPECT_FALSE(source.IsPlaying());
}
