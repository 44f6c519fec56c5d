#pragma once
/// Short sounds that mark the game's speech: a voice blip when a character starts a run of lines, and a
/// text sound when the player skips past a line, a character's or the narrator's.

#include "platform/scene/component.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {
class AudioClipAsset;
}

namespace Tovel {
class Char;
class Sound;
class Speech;
enum class GameState : int;
} // namespace Tovel

namespace Quorrin {

/// Sits on a character: one random blip at the start of each run of that character's lines, and the skip
/// sound when one of its lines is skipped.
class CharacterSpeechSound : public Platform::Component {
    DESCRIBED(CharacterSpeechSound, Platform::Component)

public:
    void OnStartSpeech(Tovel::Char* speakingCharacter, const std::string& speechText, int lineID);
    void OnSkipSpeech(const std::shared_ptr<Tovel::Speech>& speech, bool justCompletingScroll);
    void OnEnterGameState(Tovel::GameState gameState);
    /// A random voice clip; the skip sound when the character has none.
    void PlaySpeechSound();
    void PlayTextSkipSound();

    std::vector<Platform::Ref<Platform::AudioClipAsset>> speechSounds;
    Platform::Ref<Platform::AudioClipAsset> textSkipSound;
    Platform::Ref<Tovel::Sound> sound;
    Platform::Ref<Tovel::Char> targetCharacter;
    /// The current run of this character's lines has had its blip.
    bool isSpoke = false;

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    Platform::Random random;
};

/// The skip sound of lines without a speaker.
class NarrationSpeechSound : public Platform::Component {
    DESCRIBED(NarrationSpeechSound, Platform::Component)

public:
    void OnSkipSpeech(const std::shared_ptr<Tovel::Speech>& speech, bool justCompletingScroll);
    void PlaySpeechSound();

    Platform::Ref<Platform::AudioClipAsset> speechSounds;
    Platform::Ref<Tovel::Sound> sound;

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;
};

} // namespace Quorrin
