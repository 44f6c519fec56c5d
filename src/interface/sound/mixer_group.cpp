/*
 * Routes an audio source into a named mixer group by writing the mixer asset and group name onto
 * it.
 */
#include "interface/sound/mixer_group.h"

#include "platform/audio/audio_assets.h"
#include "platform/audio/audio_source.h"

namespace Tovel {

void AudioMixerGroup::Describe(Platform::Type<AudioMixerGroup>& type) {
    FIELDS(type, mixer, group);
}

void AudioMixerGroup::AssignTo(Platform::AudioSource& source) const {
    source.mixer = mixer;
    source.mixerGroup = group;
}

} // namespace Tovel
