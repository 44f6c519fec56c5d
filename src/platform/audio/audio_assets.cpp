/*
 * Wraps clips and mixers as content objects, and turns a mixer's plain descriptions into a running
 * `AudioMixer`. The lookups and controls of `AudioMixerAsset` go through `Mixer`, which calls
 * `Build` the first time, so even a failed lookup creates the mixer. Names that match nothing are
 * logged and skipped or replaced, so a mistake in the content still leaves a usable mixer.
 */
#include "platform/audio/audio_assets.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_engine.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_service.h"
#include "platform/base/log.h"

namespace Platform {

void AudioClipAsset::Describe(Type<AudioClipAsset>&) {}
DEFINE_TYPE(AudioClipAsset)

std::unique_ptr<AudioClipAsset> AudioClipAsset::FromClip(std::shared_ptr<AudioClip> clip) {
    auto asset = std::make_unique<AudioClipAsset>();
    if (clip) {
        asset->name = clip->Name();
    }
    asset->clip = std::move(clip);
    return asset;
}

std::unique_ptr<AudioClipAsset> AudioClipAsset::Load(FileSystem& files, const std::string& path) {
    auto asset = FromClip(AudioClip::Load(files, path));
    // `FromClip` can name the asset only when there is a clip; setting the path here names it
    // after a failed load too.
    asset->name = path;
    return asset;
}

float AudioClipAsset::Length() const {
    return clip ? clip->Length() : 0.0f;
}

void MixerGroupDescription::Describe(Type<MixerGroupDescription>& type) {
    FIELDS(type, name, parent);
}

void MixerParameterDescription::Describe(Type<MixerParameterDescription>& type) {
    FIELDS(type, name, group);
}

void SnapshotVolume::Describe(Type<SnapshotVolume>& type) {
    FIELDS(type, group, volumeDb);
}

void MixerSnapshotDescription::Describe(Type<MixerSnapshotDescription>& type) {
    FIELDS(type, name, volumes);
}

void AudioMixerAsset::Describe(Type<AudioMixerAsset>& type) {
    FIELDS(type, groups, parameters, snapshots);
}
DEFINE_TYPE(AudioMixerAsset)

AudioMixerAsset::AudioMixerAsset() = default;
AudioMixerAsset::~AudioMixerAsset() = default;

// Descriptions are read once: changes to `groups`, `parameters` or `snapshots` after the first
// call do not reach the running mixer.
AudioMixer& AudioMixerAsset::Mixer() {
    if (!mixer) {
        Build();
    }
    return *mixer;
}

// Groups come first because parameters and snapshots look them up by name.
void AudioMixerAsset::Build() {
    // The engine keeps only a weak pointer to the mixer, so this member is what keeps it alive
    // between uses.
    mixer = AudioService::Get().Engine().CreateMixer(name);
    for (const MixerGroupDescription& group : groups) {
        // Only groups added so far can be found, so a parent must be listed before its children.
        // With "Steps" (parent "Sfx") listed ahead of "Sfx", "Steps" logs the error and gets no
        // parent.
        std::shared_ptr<MixerGroup> parent = group.parent.empty() ? nullptr : mixer->FindGroup(group.parent);
        if (!group.parent.empty() && !parent) {
            Log::Error("Mixer {}: group {} names an unknown parent {}; it goes under Master", name,
                       group.name, group.parent);
        }
        mixer->AddGroup(group.name, parent);
    }
    for (const MixerParameterDescription& parameter : parameters) {
        std::shared_ptr<MixerGroup> group = mixer->FindGroup(parameter.group);
        if (!group) {
            Log::Error("Mixer {}: parameter {} names an unknown group {}", name, parameter.name,
                       parameter.group);
            continue;
        }
        mixer->ExposeVolume(parameter.name, group);
    }
    for (const MixerSnapshotDescription& description : snapshots) {
        std::shared_ptr<MixerSnapshot> snapshot = mixer->AddSnapshot(description.name);
        for (const SnapshotVolume& volume : description.volumes) {
            // An unknown group loses only its own volume; the snapshot exists already, and
            // `TransitionTo` can still find it.
            if (std::shared_ptr<MixerGroup> group = mixer->FindGroup(volume.group)) {
                mixer->SetSnapshotVolume(*snapshot, *group, volume.volumeDb);
            } else {
                Log::Error("Mixer {}: snapshot {} names an unknown group {}", name, description.name,
                           volume.group);
            }
        }
    }
}

std::shared_ptr<MixerGroup> AudioMixerAsset::FindGroup(const std::string& group) {
    return Mixer().FindGroup(group);
}

bool AudioMixerAsset::SetFloat(const std::string& parameter, float decibels) {
    return Mixer().SetFloat(parameter, decibels);
}

bool AudioMixerAsset::ClearFloat(const std::string& parameter) {
    return Mixer().ClearFloat(parameter);
}

bool AudioMixerAsset::TransitionTo(const std::string& snapshot, float seconds) {
    std::shared_ptr<MixerSnapshot> found = Mixer().FindSnapshot(snapshot);
    if (!found) {
        return false;
    }
    Mixer().TransitionTo(*found, seconds);
    return true;
}

} // namespace Platform
