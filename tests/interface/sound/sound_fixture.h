#pragma once
/// A running game with a scene that holds sounds, and generated clips for them to play.

#include "core/core_fixture.h"
#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "interface/sound.h"
#include "platform/audio/audio_assets.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"

#include "save/options.h"
#include <memory>

#include <vector>

namespace Tovel::Testing {

class SoundTest : public CoreTest {
protected:
    SoundTest() {
        AddScene("Room");
        AddScene("Hall");
        Start("Room");
        // The volumes below are the sounds' own: the player's option volumes stand at full.
        if (OptionsData* data = Options::optionsData()) {
            data->sfxVolume = 1.0f;
            data->musicVolume = 1.0f;
            data->speechVolume = 1.0f;
        }
    }

    /// A silent clip of `seconds` at 1000 sample frames a second.
    Platform::AudioClipAsset* Clip(float seconds) {
        auto samples = std::vector<float>(static_cast<size_t>(seconds * 1000.0f), 0.0f);
        clips.push_back(Platform::AudioClipAsset::FromClip(
            Platform::AudioClip::FromSamples("tone", 1, 1000, std::move(samples))));
        clips.back()->name = "Tone";
        return clips.back().get();
    }

    /// A sound on a new object of the active scene, with a source holding `clip` (none without one).
    Sound& AddSound(const char* name, Platform::AudioClipAsset* clip, bool withSource = true) {
        Platform::SceneObject& object = Platform::SceneObject::Create(name);
        if (withSource) {
            auto* source = &object.AddComponent<Platform::AudioSource>();
            source->playOnAwake = false;
            source->clip = clip;
        }
        return object.AddComponent<Sound>();
    }

    /// Frames of a quarter of a second, which land fades exactly on their end.
    void StepQuarters(int quarters) { fixture.Step(quarters, 0.25); }

    std::vector<std::unique_ptr<Platform::AudioClipAsset>> clips;
};

} // namespace Tovel::Testing
