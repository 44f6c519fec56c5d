#pragma once
/// The footstep clips of a character: one of the walking or running clips, picked at random, plays
/// through a sound each time a foot lands.

#include "platform/scene/component.h"

#include <vector>

namespace Platform {
class AudioClipAsset;
}

namespace Tovel {

class Char;
class Sound;

enum class FootstepSoundType : int { Walk, Run };

class FootstepSounds : public Platform::Component {
    DESCRIBED(FootstepSounds, Platform::Component)

public:
    /// Plays one clip of the walking or running list and announces it; nothing without a clip or a sound.
    void PlaySound(bool isWalkingSound);

    /// The walking clips.
    std::vector<Platform::Ref<Platform::AudioClipAsset>> footstepSounds;
    std::vector<Platform::Ref<Platform::AudioClipAsset>> runSounds;
    Platform::Ref<Sound> soundToPlayFrom;
    Platform::Ref<Char> character;
};

} // namespace Tovel
