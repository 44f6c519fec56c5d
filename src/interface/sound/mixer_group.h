#pragma once
/// A group of a mixer, as content names it: the mixer asset and the group's name in it.

#include "platform/object/object.h"
#include "platform/object/type.h"

#include <string>

namespace Platform {
class AudioMixerAsset;
class AudioSource;
} // namespace Platform

namespace Tovel {

struct AudioMixerGroup {
    static void Describe(Platform::Type<AudioMixerGroup>& type);

    /// Set once a mixer is named.
    explicit operator bool() const { return static_cast<bool>(mixer); }
    /// Routes the source through this group.
    void AssignTo(Platform::AudioSource& source) const;

    Platform::Ref<Platform::AudioMixerAsset> mixer;
    std::string group = "Master";
};

} // namespace Tovel
