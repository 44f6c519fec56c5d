/*
 * Looks up authored lines by ID and works out the texts, speaker names and file paths that belong
 * to them. A path is put together in steps: the manager finds the line, and the line joins a base
 * folder, a language folder or speaker subfolder, and a filename made from the speaker and the
 * line ID. The lines read the naming rules back from the speech manager through KickStarter, so
 * the same line gives another path once those settings change. Language 0 is the original text,
 * and language n uses slot n - 1 of the translation lists.
 */
#include "core/managers/speech_manager.h"

#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/tovel_debug.h"
#include "platform/base/strings.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "world/characters/char.h"

namespace Tovel {

void SpeechTag::Describe(Platform::Type<SpeechTag>& type) {
    FIELDS(type, ID, label);
}

// ID starts at 0 and moves up by one at a match, in a single pass that counts on ascending ids: 0,
// 1, 3 takes it to 1, then 2, where it stays.
SpeechTag::SpeechTag(const std::vector<int>& idArray) {
    for (int existing : idArray) {
        if (existing == ID) {
            ID = existing + 1;
        }
    }
}

void SpeechLine::Describe(Platform::Type<SpeechLine>& type) {
    FIELDS(type, isPlayer, lineID, scene, owner, text, description, textType, translationText,
           customAudioClip, customLipsyncFile, customTranslationAudioClips, customTranslationLipsyncFiles,
           tagID, onlyPlaySpeechOnce, alwaysRetainInSpeechManager, customFilename);
}

SpeechLine::SpeechLine(int lineID, std::string scene, std::string owner, std::string text, int languages,
                       Tovel_TextType textType, bool isPlayer)
    : isPlayer(isPlayer), lineID(lineID), scene(std::move(scene)), owner(std::move(owner)),
      text(std::move(text)), textType(textType) {
    for (int i = 0; i < languages; ++i) {
        // Translations start out as the original text. The member is read through `this` because
        // the parameter of the same name has already been moved from.
        translationText.push_back(this->text);
    }
}

// Fields are copied one by one, so a new field reaches the copy only when it is added here too.
// The audio and lip-sync references are chosen by language below.
SpeechLine SpeechLine::RuntimeCopy(const SpeechLine& record, int language) {
    SpeechLine copy;
    copy.isPlayer = record.isPlayer;
    copy.lineID = record.lineID;
    copy.scene = record.scene;
    copy.owner = record.owner;
    copy.text = record.text;
    copy.description = record.description;
    copy.textType = record.textType;
    copy.translationText = record.translationText;
    copy.tagID = record.tagID;
    // Once-only lines are asked about on this copy, so the flag must travel with it.
    copy.onlyPlaySpeechOnce = record.onlyPlaySpeechOnce;
    copy.customFilename = record.customFilename;
    SpeechManager* speech = KickStarter::speechManager();
    bool fallback = speech && speech->fallbackAudio;
    if (language <= 0) {
        copy.customAudioClip = record.customAudioClip;
        copy.customLipsyncFile = record.customLipsyncFile;
        return copy;
    }
    // For language 2 this takes slot 1 and puts it in the copy's main field as well, so a reader
    // of customAudioClip gets the right clip without knowing the language. The original asset
    // stands in only when the list is too short and fallbackAudio is on; otherwise the field stays
    // empty.
    auto pick = [&](const std::vector<Platform::Ref<Platform::Object>>& list,
                    const Platform::Ref<Platform::Object>& own,
                    std::vector<Platform::Ref<Platform::Object>>& keep,
                    Platform::Ref<Platform::Object>& chosen) {
        size_t index = static_cast<size_t>(language - 1);
        if (index < list.size()) {
            chosen = list[index];
            // The list keeps its full length with empty references, so that the kept asset can
            // still be found under its language index.
            keep.assign(list.size(), {});
            keep[index] = list[index];
        } else if (fallback) {
            chosen = own;
        }
    };
    pick(record.customTranslationAudioClips, record.customAudioClip, copy.customTranslationAudioClips,
         copy.customAudioClip);
    pick(record.customTranslationLipsyncFiles, record.customLipsyncFile, copy.customTranslationLipsyncFiles,
         copy.customLipsyncFile);
    return copy;
}

std::string SpeechLine::GetTranslation(const std::string& original, int language) const {
    if (language <= 0) {
        return original;
    }
    if (language - 1 < static_cast<int>(translationText.size())) {
        return translationText[static_cast<size_t>(language - 1)];
    }
    TovelDebug::LogWarning("A translation is being requested that does not exist!");
    return original;
}

// Scene, description and translations play no part, so lines that differ only in those still
// match.
bool SpeechLine::IsMatch(const SpeechLine& other, bool ignoreID) const {
    return text == other.text && textType == other.textType && owner == other.owner &&
           (ignoreID || lineID == other.lineID);
}

// A missing speech manager counts as usePlayerRealName being off.
std::string SpeechLine::GetSpeakerName() const {
    SpeechManager* speech = KickStarter::speechManager();
    if (isPlayer && !(speech && speech->usePlayerRealName)) {
        return "Player";
    }
    return owner;
}

// Holds only for speech lines of a player whose owner is literally "Player", in a game that allows
// player switching. This is what lets GetSubfolderPath put the name of the current speaker in
// place of the owner.
bool SpeechLine::SeparatePlayerAudio() const {
    SpeechManager* speech = KickStarter::speechManager();
    SettingsManager* settings = KickStarter::settingsManager();
    return speech && textType == Tovel_TextType::Speech && isPlayer && owner == "Player" &&
           speech->usePlayerRealName && speech->separateSharedPlayerAudio && settings &&
           settings->playerSwitching == PlayerSwitching::Allow;
}

const std::vector<std::string>& SpeechLine::BadChars() {
    // The entries are strings and not single characters, as "£" takes more than one byte in UTF-8.
    static const std::vector<std::string> chars{"/", "`", "'", "!", "@", "£", "$", "%", "^",
                                                "&", "*", "(", ")", "{", "}", ":", ";", ".",
                                                "|", "<", ",", ">", "?", "#", "-", "=", "+"};
    return chars;
}

// The passed name counts only for separate player audio; in other cases it is ignored and the
// folder is "Player", the owner, or "Narrator" for a line without an owner. GetFilename uses the
// result as its prefix too, so a change here renames files as well as folders.
std::string SpeechLine::GetSubfolderPath(const std::string& speakerName) const {
    SpeechManager* speech = KickStarter::speechManager();
    std::string folder;
    if (SeparatePlayerAudio() && !speakerName.empty()) {
        folder = speakerName;
    } else if (isPlayer && textType == Tovel_TextType::Speech && !(speech && speech->usePlayerRealName)) {
        folder = "Player";
    } else {
        folder = owner.empty() ? "Narrator" : owner;
    }
    // Spaces are kept: "Dr. O'Neil" becomes "Dr_ O_Neil". The double quote is not in the list and
    // is replaced separately at the end.
    for (const std::string& bad : BadChars()) {
        folder = Platform::Text::Replace(folder, bad, "_");
    }
    return Platform::Text::Replace(folder, "\"", "_");
}

std::string SpeechLine::GetRelativePath(const std::string& languageName, bool forLipSync) const {
    SpeechManager* speech = KickStarter::speechManager();
    if (!speech) {
        return "";
    }
    std::string base = forLipSync ? speech->AutoLipsyncFolder() : speech->AutoSpeechFolder();
    // The language folder wins over speaker subfolders, so a translated line lies in
    // "Speech/French/" even with placeAudioInSubfolders on.
    if (!languageName.empty() && speech->translateAudio) {
        return base + languageName + "/";
    }
    if (speech->placeAudioInSubfolders) {
        return base + GetSubfolderPath() + "/";
    }
    return base;
}

std::string SpeechLine::GetFilename(const std::string& speakerName) const {
    SpeechManager* speech = KickStarter::speechManager();
    ReferenceSpeechFiles reference =
        speech ? speech->referenceSpeechFiles : ReferenceSpeechFiles::ByNamingConvention;
    bool byName = reference == ReferenceSpeechFiles::ByNamingConvention ||
                  reference == ReferenceSpeechFiles::ByAssetBundle;
    // A custom filename applies only when no speaker name is passed, and not for direct references
    // or addressables. Otherwise the name is speaker and ID, such as "Anna12".
    if (byName && !customFilename.empty() && speakerName.empty()) {
        return customFilename;
    }
    return GetSubfolderPath(speakerName) + std::to_string(lineID);
}

// Passes over customFilename, whatever the reference mode.
std::string SpeechLine::DefaultFilename() const {
    return GetSubfolderPath() + std::to_string(lineID);
}

std::string SpeechLine::GetAutoAssetPathAndName(const std::string& languageName, bool forLipSync,
                                                const std::string& speakerName) const {
    return GetRelativePath(languageName, forLipSync) + GetFilename(speakerName);
}

// Position 10 at speed 2 and rate 5 comes 1 second after `now`. Position 0 skips the division,
// which with a zero speed would give NaN and not a time.
LipSyncShape::LipSyncShape(int frame, float position, float speed, float rate, float now) : frame(frame) {
    // A shape at position 0 shows at once, whatever the speed; callers never pass a zero speed or rate else.
    timeIndex = (position == 0.0f ? 0.0f : position / speed / rate) + now;
}

void SpeechManager::Describe(Platform::Type<SpeechManager>& type) {
    FIELDS(type, lines, languages, languageAudioAssetBundles, languageLipsyncAssetBundles, speechTags,
           autoSpeechFolder, autoLipsyncFolder, referenceSpeechFiles, translateAudio,
           separateVoiceAndTextLanguages, ignoreOriginalText, fallbackAudio, usePlayerRealName,
           separateSharedPlayerAudio, placeAudioInSubfolders, searchAudioFiles, lipSyncMode, lipSyncOutput,
           phonemes, lipSyncSpeed, translatableTextTypes, scrollSubtitles, scrollNarration, textScrollSpeed,
           textScrollCLip, narrationTextScrollCLip, playScrollAudioEveryCharacter, speechScrollAudioSource,
           displayForever, displayNarrationForever, playAnimationForever, canSkipWithMouseClicks,
           minimumDisplayTime, screenTimeFactor, allowSpeechSkipping, allowGameplaySpeechSkipping,
           skipThresholdTime, ifSkipWhileScrolling, scrollingTextFactorsLength, syncSubtitlesToAudio,
           relegateBackgroundSpeechAudio, resetExpressionsEachLine, keepTextInBuffer, hideScrollingCharacters,
           separateLines, separateLineWithTag, separateLinePause, waitTimeOffset, useSpeechDucking,
           sfxDucking, musicDucking, languageIsRightToLeft);
}
DEFINE_TYPE(SpeechManager)

const SpeechLine* SpeechManager::GetLine(int lineID) const {
    // The first match wins. The pointer leads into `lines`, so it must not be kept across a change
    // to that list.
    for (const SpeechLine& line : lines) {
        if (line.lineID == lineID) {
            return &line;
        }
    }
    return nullptr;
}

std::string SpeechManager::GetLineFilename(int lineID) const {
    const SpeechLine* line = GetLine(lineID);
    return line ? line->GetFilename() : "";
}

std::string SpeechManager::GetAutoAssetPathAndName(int lineID, const Char* speaker,
                                                   const std::string& languageName, bool forLipSync) const {
    const SpeechLine* line = GetLine(lineID);
    if (!line) {
        return "";
    }
    // The override is asked only after the record is found, so an unknown ID gives "" even when
    // one is set.
    if (*GetAutoAssetPathAndNameOverride) {
        return (*GetAutoAssetPathAndNameOverride)(lineID, speaker, languageName, forLipSync);
    }
    // Without a speaker the name is empty, which also lets a custom filename through in
    // GetFilename.
    std::string speakerName = speaker ? speaker->Owner().name : "";
    return line->GetAutoAssetPathAndName(languageName, forLipSync, speakerName);
}

namespace {

// "Speech" and "Speech/" both give "Speech/". An empty folder stays empty, since a lone slash
// would turn the relative path into an absolute one.
std::string WithSlash(const std::string& folder) {
    if (folder.empty()) {
        return "";
    }
    return folder.back() == '/' ? folder : folder + "/";
}

} // namespace

std::string SpeechManager::AutoSpeechFolder() const {
    return WithSlash(autoSpeechFolder);
}

std::string SpeechManager::AutoLipsyncFolder() const {
    return WithSlash(autoLipsyncFolder);
}

// FaceFX and Salsa2D are left out here, though LipSyncingIsAudioBased counts them.
bool SpeechManager::UseFileBasedLipSyncing() const {
    return lipSyncMode == LipSyncMode::ReadPamelaFile || lipSyncMode == LipSyncMode::ReadSapiFile ||
           lipSyncMode == LipSyncMode::ReadPapagayoFile || lipSyncMode == LipSyncMode::RogoLipSync;
}

// Rests on the order of LipSyncMode: whatever is declared after FromSpeechText counts as audio
// based, so a new mode must be placed with that in mind.
bool SpeechManager::LipSyncingIsAudioBased() const {
    return static_cast<int>(lipSyncMode) > static_cast<int>(LipSyncMode::FromSpeechText);
}

bool SpeechManager::IsTextTypeTranslatable(Tovel_TextType textType) const {
    // The enum value is the bit number: a type with value 2 tests mask 4. The default of -1 has
    // every bit set. Reordering Tovel_TextType would change what a stored mask means.
    return (translatableTextTypes & (1 << static_cast<int>(textType))) != 0;
}

} // namespace Tovel
