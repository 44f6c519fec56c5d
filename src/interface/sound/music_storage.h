#pragma once
/// The project's lists of music and ambience tracks are made of these.

#include "interface/sound/mixer_group.h"
#include "platform/object/object.h"
#include "platform/object/type.h"

#include <vector>

namespace Platform {
class AudioClipAsset;
}

namespace Tovel {

/// One track of the project's music or ambience list.
struct MusicStorage {
    static void Describe(Platform::Type<MusicStorage>& type);

    /// Unique within its list.
    int ID = 0;
    Platform::Ref<Platform::AudioClipAsset> audioClip;
    float relativeVolume = 1.0f;
    /// Used instead of the category's group when set.
    AudioMixerGroup overrideMixerGroup;
    /// A new track's ID: the first candidate from 0 that no earlier ID in the list walked in order equals.
    static int NextID(const std::vector<MusicStorage>& storages);
};

} // namespace Tovel
