/*
 * Picks a random clip from the walking or running list, plays it through the linked `Sound`, and
 * then announces the footstep. The sound's own play event goes out first, from inside
 * `Sound::Play`.
 */
#include "interface/sound/footstep_sounds.h"

#include "actions/action.h"
#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "interface/sound.h"
#include "platform/audio/audio_assets.h"
#include "platform/audio/audio_source.h"
#include "world/characters/char.h"

namespace Tovel {

void FootstepSounds::Describe(Platform::Type<FootstepSounds>& type) {
    FIELDS(type, footstepSounds, runSounds, soundToPlayFrom, character);
    METHODS(type, PlaySound);
}
DEFINE_TYPE(FootstepSounds)

void FootstepSounds::PlaySound(bool isWalkingSound) {
    std::vector<Platform::AudioClipAsset*> clips;
    // Empty slots are dropped before the draw, so they neither yield a silent step nor change the
    // odds among the real clips.
    for (const auto& clip : isWalkingSound ? footstepSounds : runSounds) {
        if (clip) {
            clips.push_back(clip.Get());
        }
    }
    Sound* sound = soundToPlayFrom.Get();
    if (clips.empty() || !sound || !sound->audioSource()) {
        return;
    }
    // The index must stay below the clip count, 0 to 2 for three clips, so this relies on `Range`
    // leaving out its upper bound.
    Platform::AudioClipAsset* clip =
        clips[static_cast<size_t>(Action::RandomSource().Range(0, static_cast<int>(clips.size())))];
    sound->Play(clip, false, 0);
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnPlayFootstepSound(character.Get(), this, isWalkingSound, sound->audioSource(),
                                         clip->Clip().get());
    }
}

} // namespace Tovel
