/*
 * Checks how a mixer turns group volumes, exposed parameters and snapshots into decibels and
 * gains. Volumes add up down a tree of groups as multiplied gains, snapshots move them at once or
 * over time, and a parameter that has been set wins over both until it is cleared. No audio engine
 * is involved: blends advance when a test calls Update on the mixer itself.
 */
#include "platform/audio/audio_mixer.h"

#include "support/log_guard.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

class MixerTest : public testing::Test {
protected:
    Testing::LogGuard log;
    AudioMixer mixer{"Main"};
    // The groups are built from the mixer, so they must stay declared after it. Score sits under
    // Music, which gives the tests a chain of Master, Music, Score.
    std::shared_ptr<MixerGroup> music = mixer.AddGroup("Music");
    std::shared_ptr<MixerGroup> score = mixer.AddGroup("Score", music);
};

TEST_F(MixerTest, GroupGainsMultiplyDownTheTree) {
    mixer.ExposeVolume("MusicVolume", music);
    mixer.ExposeVolume("MasterVolume", mixer.Master());
    // A gain is 10^(dB / 20), so -6.0206 dB is 0.5. With Master and Music both halved, Music and
    // Score each come to 0.5 × 0.5 = 0.25.
    EXPECT_TRUE(mixer.SetFloat("MusicVolume", -6.0206f));
    EXPECT_TRUE(mixer.SetFloat("MasterVolume", -6.0206f));
    EXPECT_NEAR(score->Gain(), 0.25f, 1e-4f);
    EXPECT_NEAR(music->Gain(), 0.25f, 1e-4f);
    EXPECT_NEAR(mixer.Master()->Gain(), 0.5f, 1e-4f);
    EXPECT_TRUE(mixer.SetFloat("MusicVolume", AudioMixer::silenceDb));
    EXPECT_EQ(score->Gain(), 0.0f) << "-80 dB is silence";
    EXPECT_EQ(mixer.FindGroup("Score"), score);
    EXPECT_EQ(mixer.FindGroup("Nothing"), nullptr);
}

TEST(MixerVolume, LinearVolumesBecomeDecibelsAndNothingIsSilence) {
    struct Case {
        float volume;
        float decibels;
    };
    // The formula is 20 × log10(volume): 0.1 gives -20. Zero and negative volumes have no usable
    // logarithm and must give the silence floor.
    for (Case c : {Case{1.0f, 0.0f}, Case{0.5f, -6.0206f}, Case{0.1f, -20.0f}, Case{2.0f, 6.0206f},
                   Case{0.0f, AudioMixer::silenceDb}, Case{-1.0f, AudioMixer::silenceDb}}) {
        EXPECT_NEAR(AudioMixer::VolumeToDecibels(c.volume), c.decibels, 1e-3f) << c.volume;
    }
}

TEST_F(MixerTest, ParametersOverrideSnapshotsUntilCleared) {
    mixer.ExposeVolume("MusicVolume", music);
    auto quiet = mixer.AddSnapshot("Quiet");
    mixer.SetSnapshotVolume(*quiet, *music, -20.0f);
    EXPECT_EQ(mixer.GetFloat("MusicVolume"), 0.0f);
    EXPECT_FALSE(mixer.SetFloat("Unknown", 1.0f));
    EXPECT_FALSE(mixer.GetFloat("Unknown").has_value());
    EXPECT_FALSE(mixer.ClearFloat("Unknown"));

    mixer.SetFloat("MusicVolume", -3.0f);
    // A blend of zero seconds lands at once, with no Update needed.
    mixer.TransitionTo(*quiet, 0.0f);
    EXPECT_EQ(mixer.GetFloat("MusicVolume"), -3.0f) << "a set parameter holds over the snapshot";
    mixer.ClearFloat("MusicVolume");
    EXPECT_EQ(mixer.GetFloat("MusicVolume"), -20.0f);
}

TEST_F(MixerTest, SnapshotsBlendOverTime) {
    auto quiet = mixer.AddSnapshot("Quiet");
    mixer.SetSnapshotVolume(*quiet, *music, -40.0f);
    mixer.TransitionTo(*quiet, 2.0f);
    EXPECT_FLOAT_EQ(music->VolumeDb(), 0.0f);
    mixer.Update(1.0);
    EXPECT_FLOAT_EQ(music->VolumeDb(), -20.0f);
    // The blend is linear in decibels: one of two seconds towards -40 gives -20. Overshooting the
    // end must stop at the target, not run past it.
    mixer.Update(5.0);
    EXPECT_FLOAT_EQ(music->VolumeDb(), -40.0f);

    mixer.TransitionTo(*mixer.DefaultSnapshot(), 1.0f);
    mixer.Update(0.5);
    EXPECT_FLOAT_EQ(music->VolumeDb(), -20.0f) << "a blend starts from where the last one is";
    EXPECT_EQ(mixer.FindSnapshot("Quiet"), quiet);
}

TEST_F(MixerTest, WeightedSnapshotsAverage) {
    auto quiet = mixer.AddSnapshot("Quiet");
    mixer.SetSnapshotVolume(*quiet, *music, -30.0f);
    const MixerSnapshot* targets[] = {mixer.DefaultSnapshot().get(), quiet.get()};
    const float weights[] = {2.0f, 1.0f};
    // The weights are relative and need not sum to one: (2 × 0 + 1 × -30) / 3 = -10.
    mixer.TransitionTo(targets, weights, 0.0f);
    EXPECT_FLOAT_EQ(music->VolumeDb(), -10.0f);
    const float none[] = {0.0f, 0.0f};
    mixer.TransitionTo(targets, none, 0.0f);
    EXPECT_FLOAT_EQ(music->VolumeDb(), -10.0f) << "no weight changes nothing";
}

TEST_F(MixerTest, AnotherMixersGroupsAndSnapshotsAreRefused) {
    AudioMixer other{"Other"};
    auto stranger = other.AddGroup("Stranger");
    log.Expect(LogLevel::Error, "cannot expose 'Strange'");
    mixer.ExposeVolume("Strange", stranger);
    EXPECT_FALSE(mixer.SetFloat("Strange", 0.0f));

    auto foreign = other.AddSnapshot("Foreign");
    log.Expect(LogLevel::Error, "no group 'Music' in snapshot 'Foreign'");
    mixer.SetSnapshotVolume(*foreign, *music, -10.0f);
    other.SetSnapshotVolume(*foreign, *stranger, -10.0f);
    mixer.TransitionTo(*foreign, 0.0f);
    EXPECT_FLOAT_EQ(music->VolumeDb(), 0.0f) << "another mixer's snapshot changes nothing here";
}

} // namespace
