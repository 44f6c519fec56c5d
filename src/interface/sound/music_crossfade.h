#pragma once
/// The tail of a track that its soundtrack player crossfades away, played out on a temporary child object.

#include "platform/scene/component.h"

namespace Platform {
class AudioSource;
}

namespace Tovel {

class Soundtrack;

/// The tail of a track being crossfaded away, on a temporary child of its player.
class MusicCrossfade : public Platform::Component {
    DESCRIBED(MusicCrossfade, Platform::Component)

public:
    /// Null when there is nothing to fade.
    static MusicCrossfade* FadeOut(Soundtrack* soundtrack, Platform::AudioSource* audioSourceToCopy,
                                   float fadeTime);
    void _Update();
    /// Removes the crossfade's object.
    void Stop();

    float fadeTime = 0.0f;
    float originalFadeTime = 0.0f;
    float originalVolume = 0.0f;

private:
    Platform::Ref<Platform::AudioSource> _audioSource;
};

} // namespace Tovel
