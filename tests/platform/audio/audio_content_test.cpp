// Sounds and mixers as content.

#include "platform/assets/resources.h"
#include "platform/audio/audio_assets.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_types.h"

#include "sound_files.h"
#include "support/runtime_fixture.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

// Checks audio files on their way through the resource loader, from bytes on disk to usable clips
// and mixers. The constructor writes a valid WAV, a broken OGG and a YAML mixer under the content
// folder, then installs that content and registers the audio kinds, so each test starts ready to
// load. Tests load by path without the file extension and inspect the result, and the fixture's
// log shows what a failed load reported.
class AudioContent : public ::testing::Test, public Testing::RuntimeFixture {
protected:
    AudioContent() {
        RegisterAudioTypes(TypeRegistry::Global());
        std::vector<uint8_t> wav = Testing::EncodeWav16(Testing::Sine(440.0f, 0.5f, 22050), 1, 22050);
        Write("sounds/tone.wav", std::string(wav.begin(), wav.end()));
        Write("sounds/noise.ogg", "not a sound");
        Write("mixers/main.yaml", R"(
type: AudioMixerAsset
groups: [{name: Music}, {name: Songs, parent: Music}]
parameters: [{name: MusicVolume, group: Music}]
snapshots: [{name: Quiet, volumes: [{group: Songs, volumeDb: -20}]}]
)");
        Write("build.yaml", "[]");
        EXPECT_TRUE(InstallContent(runtime()));
        RegisterAudioKinds(*runtime().Service<AssetStore>());
    }

    void Write(const std::string& path, std::string_view text) { files.WriteAtomic("content/" + path, text); }
};

} // namespace

TEST_F(AudioContent, SoundsLoadAsClipsAndADamagedOneGivesOneError) {
    auto* tone = Resources::Load<AudioClipAsset>("sounds/tone");
    ASSERT_NE(tone, nullptr);
    ASSERT_NE(tone->Clip(), nullptr);
    EXPECT_EQ(tone->Clip()->Frequency(), 22050);
    // EncodeWav16 received 0.5 × 22050 = 11025 frames, and 11025 / 22050 gives back half a second.
    EXPECT_NEAR(tone->Length(), 0.5f, 1e-3f);
    EXPECT_EQ(runtime().Service<AssetStore>()->KindNameOf(TypeOf<AudioClipAsset>()), "AudioClip");
    log.Expect(LogLevel::Error, "sounds/noise");
    EXPECT_EQ(Resources::Load<AudioClipAsset>("sounds/noise"), nullptr);
    int errors = 0;
    for (const LogMessage& message : log.Messages()) {
        // An expected error still appears among the messages, so the total must be one, not zero;
        // a second report of the same bad file would make it two.
        errors += message.level == LogLevel::Error ? 1 : 0;
    }
    EXPECT_EQ(errors, 1);
}

TEST_F(AudioContent, AMixerAssetBuildsItsGroupsParametersAndSnapshotsOnFirstUse) {
    auto* asset = Resources::Load<AudioMixerAsset>("mixers/main");
    ASSERT_NE(asset, nullptr);
    AudioMixer& mixer = asset->Mixer();
    ASSERT_NE(mixer.FindGroup("Songs"), nullptr);
    EXPECT_EQ(mixer.FindGroup("Songs")->Parent(), mixer.FindGroup("Music").get());
    EXPECT_TRUE(asset->SetFloat("MusicVolume", -6.0f));
    EXPECT_FLOAT_EQ(*mixer.GetFloat("MusicVolume"), -6.0f);
    EXPECT_NE(mixer.FindSnapshot("Quiet"), nullptr);
    EXPECT_EQ(&asset->Mixer(), &mixer) << "made once";
}
