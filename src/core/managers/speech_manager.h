#pragma once
/// Speech settings, languages and the authored lines: one `SpeechLine` for every translatable text.

#include "data/translations/translatable.h"
#include "platform/object/type.h"
#include "platform/scene/runtime.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Tovel {

class Char;

enum class ReferenceSpeechFiles { ByDirectReference, ByNamingConvention, ByAssetBundle, ByAddressable };
enum class SpeechScrollAudioSource { SFX, Speech };
enum class IfSkipWhileScrolling { DisplayFullText, SkipToNextWaitToken, EndLine, DoNothing };
enum class LipSyncMode {
    Off,
    FromSpeechText,
    ReadPamelaFile,
    ReadSapiFile,
    ReadPapagayoFile,
    FaceFX,
    Salsa2D,
    RogoLipSync
};

/// A speech tag, by which lines can be sorted and styled.
struct SpeechTag {
    static void Describe(Platform::Type<SpeechTag>& type);

    SpeechTag() = default;
    explicit SpeechTag(std::string label) : label(std::move(label)) {}
    explicit SpeechTag(const std::vector<int>& idArray);

    int ID = 0;
    std::string label;
};

/// One authored text with its translations and any audio or lip-sync file assigned by hand. Audio and
/// lip-sync assets are held as objects of the packaged resources.
struct SpeechLine {
    static void Describe(Platform::Type<SpeechLine>& type);

    SpeechLine() = default;
    SpeechLine(int lineID, std::string scene, std::string owner, std::string text, int languages,
               Tovel_TextType textType, bool isPlayer);
    /// The run-time copy that serves `language`: only that language's assets are kept.
    static SpeechLine RuntimeCopy(const SpeechLine& record, int language);

    /// Language 0 gives `text` as passed; a language past the list warns and gives it too.
    std::string GetTranslation(const std::string& original, int language) const;
    bool IsMatch(const SpeechLine& other, bool ignoreID) const;
    std::string GetSpeakerName() const;
    bool SeparatePlayerAudio() const;
    std::string GetSubfolderPath(const std::string& speakerName = "") const;
    std::string GetRelativePath(const std::string& languageName, bool forLipSync) const;
    std::string GetFilename(const std::string& speakerName = "") const;
    std::string DefaultFilename() const;
    std::string GetAutoAssetPathAndName(const std::string& languageName, bool forLipSync,
                                        const std::string& speakerName = "") const;

    bool isPlayer = false;
    int lineID = -1;
    std::string scene;
    std::string owner;
    std::string text;
    std::string description;
    Tovel_TextType textType = Tovel_TextType::Speech;
    std::vector<std::string> translationText;
    Platform::Ref<Platform::Object> customAudioClip;
    Platform::Ref<Platform::Object> customLipsyncFile;
    std::vector<Platform::Ref<Platform::Object>> customTranslationAudioClips;
    std::vector<Platform::Ref<Platform::Object>> customTranslationLipsyncFiles;
    int tagID = -1;
    bool onlyPlaySpeechOnce = false;
    bool alwaysRetainInSpeechManager = false;
    std::string customFilename;

    /// Replaced by "_" in folder names, in this order.
    static const std::vector<std::string>& BadChars();
};

/// One mouth shape of a lip-sync track: `frame` indexes `SpeechManager.phonemes` (0 is rest) and shows
/// from game time `timeIndex`.
struct LipSyncShape {
    LipSyncShape() = default;
    /// Shows at `position` / `speed` / `rate` seconds after `now`.
    LipSyncShape(int frame, float position, float speed, float rate, float now);

    int frame = 0;
    float timeIndex = 0.0f;
};

class SpeechManager : public Platform::Object {
    DESCRIBED(SpeechManager, Platform::Object)

public:
    const SpeechLine* GetLine(int lineID) const;
    std::string GetLineFilename(int lineID) const;
    /// "" without a record or without a speaker where one is needed.
    std::string GetAutoAssetPathAndName(int lineID, const Char* speaker, const std::string& languageName,
                                        bool forLipSync) const;
    std::string AutoSpeechFolder() const;
    std::string AutoLipsyncFolder() const;
    bool UseFileBasedLipSyncing() const;
    bool LipSyncingIsAudioBased() const;
    bool IsTextTypeTranslatable(Tovel_TextType textType) const;

    std::vector<SpeechLine> lines;
    std::vector<std::string> languages{"Original"};
    std::vector<bool> languageIsRightToLeft{false};
    std::vector<std::string> languageAudioAssetBundles;
    std::vector<std::string> languageLipsyncAssetBundles;
    std::vector<SpeechTag> speechTags;
    std::string autoSpeechFolder = "Speech";
    std::string autoLipsyncFolder = "Lipsync";
    ReferenceSpeechFiles referenceSpeechFiles = ReferenceSpeechFiles::ByNamingConvention;
    bool translateAudio = true;
    bool separateVoiceAndTextLanguages = false;
    bool fallbackAudio = false;
    bool usePlayerRealName = false;
    bool separateSharedPlayerAudio = false;
    bool placeAudioInSubfolders = false;
    bool searchAudioFiles = true;
    LipSyncMode lipSyncMode = LipSyncMode::Off;
    std::vector<std::string> phonemes;
    float lipSyncSpeed = 1.0f;
    /// One bit per `Tovel_TextType`; every kind translatable at first.
    int32_t translatableTextTypes = -1;
    // Subtitles, scrolling and skipping.
    bool scrollSubtitles = true;
    bool scrollNarration = false;
    /// Characters per second; above 0.
    float textScrollSpeed = 50.0f;
    Platform::Ref<Platform::Object> textScrollCLip;
    Platform::Ref<Platform::Object> narrationTextScrollCLip;
    bool playScrollAudioEveryCharacter = true;
    SpeechScrollAudioSource speechScrollAudioSource = SpeechScrollAudioSource::SFX;
    bool displayForever = false;
    bool displayNarrationForever = false;
    bool playAnimationForever = true;
    bool canSkipWithMouseClicks = true;
    float minimumDisplayTime = 1.0f;
    /// Seconds of display per character.
    float screenTimeFactor = 0.1f;
    bool allowSpeechSkipping = false;
    bool allowGameplaySpeechSkipping = false;
    float skipThresholdTime = 0.0f;
    IfSkipWhileScrolling ifSkipWhileScrolling = IfSkipWhileScrolling::DisplayFullText;
    bool scrollingTextFactorsLength = false;
    bool syncSubtitlesToAudio = false;
    bool relegateBackgroundSpeechAudio = false;
    bool resetExpressionsEachLine = true;
    bool keepTextInBuffer = false;
    // Splitting a "Play speech" text into lines said one after another.
    /// At its line breaks; each line after the first has its own translation ID.
    bool separateLines = false;
    /// At every "[next]" of the text in the current language.
    bool separateLineWithTag = false;
    /// Seconds between the parts.
    float separateLinePause = 1.0f;
    /// Seconds that "Play speech" waits after each line.
    float waitTimeOffset = 0.0f;
    /// Language 0 is never shown when there are others, as its text is not meant for players.
    bool ignoreOriginalText = false;
    bool hideScrollingCharacters = false;
    // Ducking: the fraction by which effects and music are lowered while speech audio plays.
    bool useSpeechDucking = false;
    float sfxDucking = 0.0f;
    float musicDucking = 0.0f;

    /// When set, replaces the generated path of a line's file (line ID, speaker, language, lip sync).
    using PathOverride = std::function<std::string(int, const Char*, const std::string&, bool)>;
    static inline Platform::PerRuntime<PathOverride> GetAutoAssetPathAndNameOverride;
};

} // namespace Tovel
