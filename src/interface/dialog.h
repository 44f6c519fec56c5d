#pragma once
/// Speech and subtitles: the lines on screen, oldest first. Starts lines, updates them each frame, ends
/// them, and answers who is speaking and what. Lines of one speaker never overlap.

#include "platform/scene/component.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {
class AudioSource;
class AudioClipAsset;
class TextAsset;
} // namespace Platform

namespace Tovel {

class Char;
class Sound;
class Speech;
struct LipSyncShape;
enum class LipSyncMode;
enum class SoundType : int;

enum class SpeechMenuLimit : int { All, BlockingOnly, BackgroundOnly };
enum class SpeechMenuType : int {
    All,
    CharactersOnly,
    NarrationOnly,
    SpecificCharactersOnly,
    AllExceptSpecificCharacters
};

class Dialog : public Platform::Component {
    DESCRIBED(Dialog, Platform::Component)

public:
    /// Starts a line; none when it may not be spoken (a once-only line already spoken).
    std::shared_ptr<Speech> StartDialog(Char* speaker, const std::string& text, bool isBackground = false,
                                        int lineID = -1, bool noAnimation = false,
                                        bool preventSkipping = false,
                                        Platform::AudioClipAsset* audioOverride = nullptr,
                                        const Platform::TextAsset* lipSyncOverride = nullptr);
    /// The same with the authored text of the line.
    std::shared_ptr<Speech> StartDialog(Char* speaker, int lineID, bool isBackground = false,
                                        bool noAnimation = false);

    void EndSpeech(int index, bool stopCharacter);
    /// Ends every line that passes the filters.
    void KillDialog(bool stopCharacter, bool forceMenusOff, SpeechMenuLimit limit = SpeechMenuLimit::All,
                    SpeechMenuType type = SpeechMenuType::All, const std::string& limitToCharacters = "");
    void KillDialog(const std::shared_ptr<Speech>& speech);
    /// Ends the first line of `speaker`; none ends the first narration.
    void EndSpeechByCharacter(Char* speaker);
    /// Stops the audio of the other background lines of other speakers.
    void EndBackgroundSpeechAudio(const std::shared_ptr<Speech>& speechToKeep);

    std::shared_ptr<Speech> GetLatestSpeech() const;
    std::shared_ptr<Speech> GetLiveSpeechWithID(int lineID) const;
    Char* GetSpeakingCharacter() const;
    /// "" when no line is on or the newest is narration.
    std::string GetSpeaker(int language) const;
    bool CharacterIsSpeaking(const Char* character) const;
    bool NarrationIsPlaying() const;
    bool LineIsPlaying(int lineID) const;
    bool IsAnySpeechPlaying(bool ignoreBackground) const;
    bool FoundAudio() const;
    /// Whether any line's speech audio is playing, which ducks music and effects.
    bool AudioIsPlaying() const;
    void PlayScrollAudio(Char* speaker);
    /// The mouth shapes of a line, from a rest shape at its start: for speech-text lip sync, the longest
    /// run of up to five characters that a phoneme group holds, in the speech settings' order, else a
    /// rest; for the file modes, the timings of the line's lip-sync file, when the settings search for one.
    std::vector<LipSyncShape>
    GenerateLipSyncShapes(LipSyncMode mode, const std::string& text, int lineID = -1,
                          const Char* speaker = nullptr,
                          const Platform::TextAsset* lipSyncOverride = nullptr) const;
    /// The source that plays the letters' scroll sound: `defaultAudioSource`, taken from the scene's default
    /// sound when not yet set.
    Platform::AudioSource* DefaultScrollSource();
    Platform::AudioSource* GetNarratorAudioSource();

    /// Whether a line passes a subtitle menu's or a kill's filters.
    static bool HasConditions(const Speech& speech, SpeechMenuLimit limit, SpeechMenuType type,
                              std::string limitToCharacters);

    /// Skipping, then ending a conversation by key; called by the state handler in its update.
    void _Update();
    /// The display of every line; called by the state handler after the frame's updates.
    void _LateUpdate();

    const std::vector<std::string>& SpeechEventTokenKeys() const { return speechEventTokenKeys; }

    std::vector<std::shared_ptr<Speech>> speechList;
    Platform::Ref<Sound> narratorSound;
    float conversationDelay = 0.3f;
    std::vector<std::string> richTextTags = {"b", "i", "size=", "color="};
    Platform::Ref<Platform::AudioSource> defaultAudioSource;
    Platform::Ref<Platform::AudioSource> narratorAudioSource;
    std::vector<std::string> speechEventTokenKeys;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void KillAll();
    /// The scene's object that holds its sound objects.
    Platform::SceneObject& SoundsFolder();
    void OnChangeVolume(SoundType type, float volume);
    void RemoveAt(size_t index, bool stopCharacter);
};

} // namespace Tovel
