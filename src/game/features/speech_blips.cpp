/*
 * Plays short clips in answer to speech events, through two components that subscribe on their
 * first frame and unsubscribe on destruction. One keeps a flag per character, so that consecutive
 * lines of that character sound once, and a line by anyone else or a return to normal play rearms
 * it. The other answers only skipped lines that have no speaker. Both hand their clip to one
 * helper, which does nothing when the sound or the clip is absent.
 */
#include "game/features/speech_blips.h"

#include "core/event_manager.h"
#include "core/state_handler.h"
#include "interface/sound.h"
#include "interface/speech/speech.h"
#include "platform/audio/audio_assets.h"
#include "platform/scene/scene_object.h"
#include "world/characters/char.h"

namespace Quorrin {

using namespace Platform;

namespace {

/// Through the sound's own player, from the start and once: it replaces whatever that sound played.
void PlayOnce(const Ref<Tovel::Sound>& sound, AudioClipAsset* clip) {
    if (sound && clip) {
        sound->Play(clip, false, 0);
    }
}

} // namespace

void CharacterSpeechSound::Describe(Type<CharacterSpeechSound>& type) {
    FIELDS(type, speechSounds, textSkipSound, sound, targetCharacter, isSpoke);
}
DEFINE_TYPE(CharacterSpeechSound)

void CharacterSpeechSound::OnFirstFrame() {
    Tovel::EventManager::OnStartSpeech->Subscribe(this, &CharacterSpeechSound::OnStartSpeech);
    Tovel::EventManager::OnSkipSpeech->Subscribe(this, &CharacterSpeechSound::OnSkipSpeech);
    Tovel::EventManager::OnEnterGameState->Subscribe(this, &CharacterSpeechSound::OnEnterGameState);
    // Taken from the component's own object, replacing whatever the described field held before.
    targetCharacter = GetComponent<Tovel::Char>();
}

void CharacterSpeechSound::OnDestroy() {
    Tovel::EventManager::OnStartSpeech->Unsubscribe(this, &CharacterSpeechSound::OnStartSpeech);
    Tovel::EventManager::OnSkipSpeech->Unsubscribe(this, &CharacterSpeechSound::OnSkipSpeech);
    Tovel::EventManager::OnEnterGameState->Unsubscribe(this, &CharacterSpeechSound::OnEnterGameState);
}

void CharacterSpeechSound::OnStartSpeech(Tovel::Char* speakingCharacter, const std::string&, int) {
    bool mine = speakingCharacter && targetCharacter && speakingCharacter == targetCharacter.Get();
    if (!mine) {
        // Another speaker, or the narrator, ends this character's run.
        isSpoke = false;
        return;
    }
    // The flag is set even if no clip could be played. For speakers A, A, B, A, the component on A
    // sounds at the first and fourth lines, since B's line cleared the flag between.
    if (!isSpoke) {
        PlaySpeechSound();
        isSpoke = true;
    }
}

void CharacterSpeechSound::PlaySpeechSound() {
    if (speechSounds.empty()) {
        PlayOnce(sound, textSkipSound.Get());
        return;
    }
    // With three clips the call is Range(0, 3), so the indexing relies on the upper bound being
    // left out.
    int index = random.Range(0, static_cast<int>(speechSounds.size()));
    PlayOnce(sound, speechSounds[index].Get());
}

void CharacterSpeechSound::OnSkipSpeech(const std::shared_ptr<Tovel::Speech>& speech,
                                        bool justCompletingScroll) {
    // A skip flagged as just completing the scroll stays silent. The target is checked as well,
    // since a narrator's null speaker would otherwise equal an empty target and sound as this
    // character's.
    if (justCompletingScroll || !speech || !targetCharacter) {
        return;
    }
    if (speech->speaker() == targetCharacter.Get()) {
        PlayTextSkipSound();
    }
}

void CharacterSpeechSound::PlayTextSkipSound() {
    PlayOnce(sound, textSkipSound.Get());
}

void CharacterSpeechSound::OnEnterGameState(Tovel::GameState gameState) {
    if (gameState == Tovel::GameState::Normal) {
        isSpoke = false;
    }
}

void NarrationSpeechSound::Describe(Type<NarrationSpeechSound>& type) {
    FIELDS(type, speechSounds, sound);
}
DEFINE_TYPE(NarrationSpeechSound)

void NarrationSpeechSound::OnFirstFrame() {
    Tovel::EventManager::OnSkipSpeech->Subscribe(this, &NarrationSpeechSound::OnSkipSpeech);
}

void NarrationSpeechSound::OnDestroy() {
    Tovel::EventManager::OnSkipSpeech->Unsubscribe(this, &NarrationSpeechSound::OnSkipSpeech);
}

void NarrationSpeechSound::OnSkipSpeech(const std::shared_ptr<Tovel::Speech>& speech,
                                        bool justCompletingScroll) {
    if (!justCompletingScroll && speech && !speech->speaker()) {
        PlaySpeechSound();
    }
}

void NarrationSpeechSound::PlaySpeechSound() {
    PlayOnce(sound, speechSounds.Get());
}

} // namespace Quorrin
