#include "platform/audio/audio_types.h"

#include "platform/audio/audio_assets.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"

namespace Platform {

void RegisterAudioTypes(TypeRegistry& registry) {
    registry.Add<AudioSource>();
    registry.Add<AudioListener>();
    registry.Add<AudioClipAsset>();
    registry.Add<AudioMixerAsset>();
}

} // namespace Platform
