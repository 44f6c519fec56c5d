// A character's own voice: the line it says plays on its speech sound, at the speech volume.

#include "core/core_fixture.h"
#include "core/kick_starter.h"
#include "interface/dialog.h"
#include "interface/sound.h"
#include "interface/speech/speech.h"
#include "platform/audio/audio_assets.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_engine.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/scene_object.h"
#include "save/options.h"
#include "world/characters/npc.h"

#include <gtest/gtest.h>

using namespace Tovel;

namespace {

class CharSpeechTest : public Tovel::Testing::CoreTest {
protected:
    CharSpeechTest() {
        // The audio service is installed before the scene starts and before the source exists, at
        // the same 48000 rate as the clip below.
        Platform::AudioService::Install(runtime(), {Platform::AudioDevice::Loopback, "", 48000});
        AddScene("Room");
        Start("Room");
        Platform::SceneObject& object = Platform::SceneObject::Create("Mio");
        mio = &object.AddComponent<NPC>();
        Platform::SceneObject& voice = Platform::SceneObject::Create("Voice");
        source = &voice.AddComponent<Platform::AudioSource>();
        // The source stays silent until a dialog line starts it.
        source->playOnAwake = false;
        Sound& sound = voice.AddComponent<Sound>();
        sound.soundType = SoundType::Speech;
        mio->speechSound = &sound;
        // 48000 samples at 48000 a second make one second of sound. The test steps no frames once
        // the line has started, so a source that goes quiet was stopped by StopSpeaking and did
        // not just reach the end of its clip.
        clip = Platform::AudioClipAsset::FromClip(
            Platform::AudioClip::FromSamples("line", 1, 48000, std::vector<float>(48000, 0.5f)));
        fixture.Step();
    }

    NPC* mio = nullptr;
    Platform::AudioSource* source = nullptr;
    // The fixture owns the clip and StartDialog gets only a raw pointer, so the clip has to
    // outlive any line that uses it.
    std::unique_ptr<Platform::AudioClipAsset> clip;
};

TEST_F(CharSpeechTest, ALinePlaysOnTheSpeakersSourceAtTheSpeechVolumeAndStopsWithTheSpeaker) {
    Options::optionsData()->speechVolume = 0.5f;
    std::shared_ptr<Speech> line =
        KickStarter::dialog()->StartDialog(mio, "こんにちは", false, -1, false, false, clip.get());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(mio->ActiveSpeech(), line);
    EXPECT_EQ(source->clip.Get(), clip.get());
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->volume, 0.5f);

    mio->StopSpeaking();
    EXPECT_FALSE(source->IsPlaying()) << "the voice stops with its speaker";

    mio->speechSound = nullptr;
    // With a clip but no speech sound, the line logs a warning that names the speaker. The
    // expectation has to be in place before the call.
    fixture.log.Expect(Platform::LogLevel::Warning, "Mio has no audio source component!");
    KickStarter::dialog()->StartDialog(mio, "またね", false, -1, false, false, clip.get());
}

} // namespace
