/*
 * Keeps a run-time copy of the translatable lines and answers requests for their text, voice audio
 * and lip-sync files in a given language. Language 0 is the original text, and language n reads
 * entry n - 1 of a line's translations; nearly all the index arithmetic here follows from that.
 * LoadAssetBundle has to fill the line dictionary before lookups by line ID can succeed. Imported
 * translations are written into that dictionary and carried over when it is rebuilt. Speech files
 * come from direct references, resource paths or asset bundles, and bundle requests are refused
 * while a bundle load is running.
 */
#include "data/runtime_languages.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/tovel_debug.h"
#include "data/translations/csv_reader.h"
#include "data/translations/speech_bundles.h"
#include "platform/assets/resources.h"
#include "platform/assets/text_asset.h"
#include "platform/audio/audio_assets.h"
#include "platform/base/strings.h"
#include "save/main_data.h"
#include "save/options.h"

#include <fmt/format.h>

#include <algorithm>

namespace Tovel {

void RuntimeLanguages::Describe(Platform::Type<RuntimeLanguages>& type) {
    FIELDS(type, languages, languageAudioAssetBundles, languageLipsyncAssetBundles, spokenOnceSpeechLineIDs);
}
DEFINE_TYPE(RuntimeLanguages)

void RuntimeLanguages::OnInitPersistentEngine() {
    SpeechManager* speech = KickStarter::speechManager();
    if (!speech) {
        return;
    }
    // The lists are copied so that languages created at run time extend these members and leave
    // the speech manager's own lists alone.
    languages = speech->languages;
    languageIsRightToLeft = speech->languageIsRightToLeft;
    languageAudioAssetBundles = speech->languageAudioAssetBundles;
    languageLipsyncAssetBundles = speech->languageLipsyncAssetBundles;
}

// Under direct references the lines are rebuilt on each call; in the other modes only while the
// dictionary is empty. Bundle loading is started afterwards and finishes later, so returning from
// here does not mean the speech files are ready.
void RuntimeLanguages::LoadAssetBundle(int language) {
    SpeechManager* speech = KickStarter::speechManager();
    if (!speech) {
        return;
    }
    if (speech->referenceSpeechFiles == ReferenceSpeechFiles::ByDirectReference ||
        speechLinesDictionary.empty()) {
        RebuildLines(language);
    }
    if (speech->referenceSpeechFiles == ReferenceSpeechFiles::ByAssetBundle) {
        // A load cut short by a newer one must not leave the flag set.
        StopAllRoutines();
        isLoadingBundle = false;
        StartRoutine(LoadAssetBundleRoutine(language));
    }
}

// The caller must have checked that the speech manager exists. The new dictionary is built beside
// the old one and swapped in at the end, because the loop still reads the old entries.
void RuntimeLanguages::RebuildLines(int language) {
    SpeechManager* speech = KickStarter::speechManager();
    std::map<int, SpeechLine> rebuilt;
    for (const SpeechLine& line : speech->lines) {
        // Lines of a text type that is not translatable are left out, so GetLine returns null for
        // them.
        if (!speech->IsTextTypeTranslatable(line.textType)) {
            continue;
        }
        SpeechLine copy = SpeechLine::RuntimeCopy(line, language);
        // Translations changed or imported at run time survive a rebuild for every language still listed.
        if (auto old = speechLinesDictionary.find(line.lineID); old != speechLinesDictionary.end()) {
            // The original language has no entry in translationText, hence one less than the
            // number of languages. With 4 languages, one of them created at run time, a line holds
            // 3 translations while its fresh copy may have 2: the first two are overwritten and
            // the third is appended.
            size_t kept = languages.empty() ? 0 : languages.size() - 1;
            const auto& current = old->second.translationText;
            for (size_t i = 0; i < std::min(kept, current.size()); ++i) {
                if (i < copy.translationText.size()) {
                    copy.translationText[i] = current[i];
                } else {
                    copy.translationText.push_back(current[i]);
                }
            }
        }
        // If two lines share an ID, the later one in the manager's list wins.
        rebuilt.insert_or_assign(line.lineID, std::move(copy));
    }
    speechLinesDictionary = std::move(rebuilt);
}

// An index outside the list gives an empty name, which LoadBundle takes as a request to hold no
// bundle.
std::string RuntimeLanguages::BundleName(const std::vector<std::string>& names, int language) {
    if (language < 0 || language >= static_cast<int>(names.size())) {
        return "";
    }
    return names[static_cast<size_t>(language)];
}

// Audio and lip-sync may hold the same bundle, so the old one is unloaded only if the other side
// does not hold it. If both hold X and audio moves to Y, X stays loaded; when lip-sync later moves
// on as well, X is unloaded.
void RuntimeLanguages::ReplaceBundle(Platform::Ref<Platform::Object>& held,
                                     const Platform::Ref<Platform::Object>& other, Platform::Object* bundle) {
    Platform::Object* old = held.Get();
    // Without this return, assigning the bundle that is already held would go on to unload it
    // while it is in use.
    if (old == bundle) {
        return;
    }
    held = bundle;
    SpeechBundleLoader* loader = SpeechBundleLoader::Installed();
    if (old && loader && old != other.Get()) {
        loader->Unload(old);
    }
}

void RuntimeLanguages::SetCurrentAudioAssetBundle(Platform::Object* bundle) {
    ReplaceBundle(currentAudioAssetBundle, currentLipsyncAssetBundle, bundle);
}

void RuntimeLanguages::SetCurrentLipsyncAssetBundle(Platform::Object* bundle) {
    ReplaceBundle(currentLipsyncAssetBundle, currentAudioAssetBundle, bundle);
}

// Brings one side, audio or lip-sync, to the wanted bundle by the cheapest route: keep it, share
// the other side's, drop it, or load it. The name is passed by value so that the coroutine owns it
// across the suspension. The held bundle and its name change only after the load returns, so a
// routine stopped while waiting leaves both as they were.
Platform::Task<> RuntimeLanguages::LoadBundle(std::string wanted, bool audio) {
    std::string& name = audio ? currentAudioAssetBundleName : currentLipsyncAssetBundleName;
    const std::string& otherName = audio ? currentLipsyncAssetBundleName : currentAudioAssetBundleName;
    auto assign = [this, audio](Platform::Object* bundle) {
        audio ? SetCurrentAudioAssetBundle(bundle) : SetCurrentLipsyncAssetBundle(bundle);
    };
    if (wanted == name) {
        co_return;
    }
    // Both kinds of file may live in one bundle. If the other side already holds it by that name,
    // the object is shared instead of being loaded a second time.
    if (!wanted.empty() && wanted == otherName) {
        assign(audio ? CurrentLipsyncAssetBundle() : CurrentAudioAssetBundle());
        name = wanted;
        co_return;
    }
    if (wanted.empty()) {
        assign(nullptr);
        name.clear();
        co_return;
    }
    SpeechBundleLoader* loader = SpeechBundleLoader::Installed();
    // Having no loader installed counts as a failed load. In both cases the null assignment below
    // also lets go of the previously held bundle.
    Platform::Object* bundle = loader ? co_await loader->Load(wanted) : nullptr;
    assign(bundle);
    if (bundle) {
        name = wanted;
    } else {
        // A failed load forgets the name, so the next request tries again.
        name.clear();
        TovelDebug::LogWarning("Failed to load AssetBundle '" + wanted + "'");
    }
}

Platform::Task<> RuntimeLanguages::LoadAssetBundleRoutine(int language) {
    SpeechManager* speech = KickStarter::speechManager();
    isLoadingBundle = true;
    // When audio is not translated, the original language's bundles serve every language, and the
    // event at the end reports 0 instead of the requested language.
    if (!speech || !speech->translateAudio) {
        language = 0;
    }
    // The loads run one after the other, so by the time lip-sync is handled the audio name is
    // settled and a common bundle can be shared. Without file-based lip-syncing, the lip-sync
    // bundle is left as it is.
    co_await LoadBundle(BundleName(languageAudioAssetBundles, language), true);
    if (speech && speech->UseFileBasedLipSyncing()) {
        co_await LoadBundle(BundleName(languageLipsyncAssetBundles, language), false);
    }
    // Cleared before the event is sent, so that a handler may ask for speech files at once. The
    // event follows failed loads too and so does not prove that a bundle is held.
    isLoadingBundle = false;
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnLoadSpeechAssetBundle(language);
    }
}

namespace {

// Picks the line's own asset for the original voice language, or whenever audio is not translated.
// Voice language 2 reads entry 1 of the translated assets, and a missing entry gives null, with no
// fallback to the original asset.
Platform::Object* CustomAsset(const SpeechLine* line, int voiceLanguage,
                              const Platform::Ref<Platform::Object>& own,
                              const std::vector<Platform::Ref<Platform::Object>>& perTranslation) {
    SpeechManager* speech = KickStarter::speechManager();
    if (!line) {
        return nullptr;
    }
    if (voiceLanguage == 0 || !(speech && speech->translateAudio)) {
        return own.Get();
    }
    // A negative voice language wraps to a huge unsigned index here, fails the range check below
    // and gives null.
    size_t index = static_cast<size_t>(voiceLanguage - 1);
    return index < perTranslation.size() ? perTranslation[index].Get() : nullptr;
}

} // namespace

Platform::Object* RuntimeLanguages::GetLineCustomAudioClip(int lineID, int voiceLanguage) const {
    const SpeechLine* line = GetLine(lineID);
    // The line has to be tested before the call, because its fields are read while the arguments
    // are being formed.
    return line ? CustomAsset(line, voiceLanguage, line->customAudioClip, line->customTranslationAudioClips)
                : nullptr;
}

Platform::Object* RuntimeLanguages::GetLineCustomLipsyncFile(int lineID, int voiceLanguage) const {
    const SpeechLine* line = GetLine(lineID);
    return line ? CustomAsset(line, voiceLanguage, line->customLipsyncFile,
                              line->customTranslationLipsyncFiles)
                : nullptr;
}

Platform::Object* RuntimeLanguages::GetSpeechAudioClip(int lineID, const Char* speaker) {
    return GetSpeechFile(lineID, speaker, false);
}

Platform::Object* RuntimeLanguages::GetSpeechLipsyncFile(int lineID, const Char* speaker) {
    return GetSpeechFile(lineID, speaker, true);
}

// Looks the file up by its generated path in the given language, then, if fallback audio is on, by
// the path without a language. The speech manager is used unchecked, as GetSpeechFile has already
// tested it.
Platform::Object* RuntimeLanguages::FromResources(int lineID, const Char* speaker,
                                                  const std::string& languageName, bool lipsync) {
    SpeechManager* speech = KickStarter::speechManager();
    // Lip-sync files are the outside tools' timings, read as plain text.
    const Platform::TypeInfo& kind =
        lipsync ? Platform::TypeOf<Platform::TextAsset>() : Platform::TypeOf<Platform::AudioClipAsset>();
    // Without a running platform or an asset store the lambda gives null instead of calling Load,
    // so the request ends like one for a missing file.
    auto load = [&kind](const std::string& path) -> Platform::Object* {
        bool installed =
            Platform::Runtime::Exists() && Platform::Runtime::Current().Service<Platform::AssetStore>();
        return installed && !path.empty() ? Platform::Resources::Load(path, kind) : nullptr;
    };
    std::string path = speech->GetAutoAssetPathAndName(lineID, speaker, languageName, lipsync);
    Platform::Object* file = load(path);
    if (!file && !languageName.empty() && speech->fallbackAudio) {
        file = load(speech->GetAutoAssetPathAndName(lineID, speaker, "", lipsync));
    }
    // Reported only after the fallback has failed too, and the message names the first path tried.
    // An empty path gives null without a warning.
    if (!file && !path.empty()) {
        TovelDebug::LogWarning(lipsync
                                   ? "Lipsync file 'Resources/" + path +
                                         "' (TextAsset) not found in "
                                         "Resources folder."
                                   : "Audio file 'Resources/" + path + "' not found in Resources folder.");
    }
    return file;
}

// Serves both audio and lip-sync requests, choosing the source by the manager's reference mode.
// Callers must accept null, which is the answer when speech is not translatable, when the file is
// missing and in the addressable mode.
Platform::Object* RuntimeLanguages::GetSpeechFile(int lineID, const Char* speaker, bool lipsync) {
    SpeechManager* speech = KickStarter::speechManager();
    if (!speech || !speech->IsTextTypeTranslatable(Tovel_TextType::Speech)) {
        return nullptr;
    }
    int voiceLanguage = Options::GetVoiceLanguage();
    // The original voice language is passed on as an empty name, which FromResources also uses for
    // its fallback path.
    std::string languageName = voiceLanguage > 0 ? Options::GetVoiceLanguageName() : "";
    switch (speech->referenceSpeechFiles) {
    case ReferenceSpeechFiles::ByDirectReference:
        return lipsync ? GetLineCustomLipsyncFile(lineID, voiceLanguage)
                       : GetLineCustomAudioClip(lineID, voiceLanguage);
    case ReferenceSpeechFiles::ByNamingConvention:
        return FromResources(lineID, speaker, languageName, lipsync);
    case ReferenceSpeechFiles::ByAssetBundle:
        break;
    case ReferenceSpeechFiles::ByAddressable:
        return nullptr;
    }
    const std::string kind = lipsync ? "Lipsync" : "Audio";
    const std::string lower = lipsync ? "lipsync" : "audio";
    // During a load the held bundle may still be that of the previous language, so the request is
    // turned down instead of being answered from it.
    if (isLoadingBundle) {
        TovelDebug::LogWarning("Cannot load " + lower +
                               " file from AssetBundle as the AssetBundle is still being loaded.");
        return nullptr;
    }
    std::string path = speech->GetAutoAssetPathAndName(lineID, speaker, languageName, lipsync);
    // Assets in a bundle are requested by bare file name, so the folders are cut off: a path
    // "Speech/Anna12" gives "Anna12", and a path without a slash is used whole.
    std::string fileName = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    Platform::Object* bundle = lipsync ? CurrentLipsyncAssetBundle() : CurrentAudioAssetBundle();
    SpeechBundleLoader* loader = SpeechBundleLoader::Installed();
    if (!bundle || !loader) {
        TovelDebug::LogWarning("Cannot load " + lower + " file '" + fileName +
                               "' from AssetBundle as no AssetBundle is currently loaded.");
        return nullptr;
    }
    Platform::Object* file = loader->LoadAsset(bundle, fileName);
    if (!file && !fileName.empty()) {
        const std::string& bundleName = lipsync ? currentLipsyncAssetBundleName : currentAudioAssetBundleName;
        TovelDebug::LogWarning(kind + " file '" + fileName + "'" + (lipsync ? " (TextAsset)" : "") +
                               " not found in Asset Bundle '" + bundleName + "'.");
    }
    return file;
}

// The pointer leads into the dictionary itself and must not be kept across RebuildLines, which
// replaces all the entries.
const SpeechLine* RuntimeLanguages::GetLine(int lineID) const {
    auto found = speechLinesDictionary.find(lineID);
    return found == speechLinesDictionary.end() ? nullptr : &found->second;
}

// Most failures return the text that was passed in, so something readable remains on screen. The
// exception is a language beyond the line's translations, which gives an empty string and a
// warning.
std::string RuntimeLanguages::GetTranslation(const std::string& text, int lineID, int language) {
    if (text.empty()) {
        return "";
    }
    if (language == 0) {
        return text;
    }
    if (language < 0 || lineID == -1) {
        TovelDebug::Log(
            fmt::format("Cannot find translation for '{}' because the text has not been added to the Speech "
                        "Manager.",
                        text));
        return text;
    }
    const SpeechLine* line = GetLine(lineID);
    if (!line) {
        SpeechManager* speech = KickStarter::speechManager();
        // A line the speech manager knows but the dictionary lacks, such as one of a type that is
        // not translatable, gets its original text without a warning.
        if (!(speech && speech->GetLine(lineID))) {
            TovelDebug::LogWarning(
                fmt::format("Cannot find translation for '{}' because it's Line ID ({}) was not found in the "
                            "Speech Manager.",
                            text, lineID));
        }
        return text;
    }
    // With two translations, language 2 passes as 1 < 2 and reads entry 1, while language 3 fails
    // as 2 < 2 is false.
    if (language - 1 < static_cast<int>(line->translationText.size())) {
        return line->translationText[static_cast<size_t>(language - 1)];
    }
    TovelDebug::LogWarning("A translation is being requested that does not exist!");
    return "";
}

std::string RuntimeLanguages::GetTranslation(const std::string& text, int lineID, int language,
                                             Tovel_TextType textType) {
    SpeechManager* speech = KickStarter::speechManager();
    // RebuildLines leaves such types out of the dictionary, so the text is returned here before a
    // lookup that could not succeed.
    if (speech && !speech->IsTextTypeTranslatable(textType)) {
        return text;
    }
    return GetTranslation(text, lineID, language);
}

std::string RuntimeLanguages::GetCurrentLanguageText(int lineID) {
    return GetCurrentLanguageText(lineID, Options::GetLanguage());
}

// Works from the ID alone, so there is no caller's text to fall back on and each failure gives an
// empty string. Negative IDs and languages do so without a warning.
std::string RuntimeLanguages::GetCurrentLanguageText(int lineID, int language) {
    if (language < 0 || lineID < 0) {
        return "";
    }
    const SpeechLine* line = GetLine(lineID);
    if (!line) {
        TovelDebug::LogWarning(fmt::format(
            "Cannot find translation for line ID {} because it was not found in the Speech Manager.",
            lineID));
        return "";
    }
    if (language == 0) {
        return line->text;
    }
    if (language - 1 < static_cast<int>(line->translationText.size())) {
        return line->translationText[static_cast<size_t>(language - 1)];
    }
    TovelDebug::LogWarning("A translation is being requested that does not exist!");
    return "";
}

// Uses the overload without a text type, so the manager's choice of translatable types is not
// consulted first.
std::string RuntimeLanguages::GetTranslatableText(ITranslatable& translatable, int index) {
    return GetTranslation(translatable.GetTranslatableString(index), translatable.GetTranslationID(index),
                          Options::GetLanguage());
}

// Returns a copy, so changing the result does not alter the stored line; UpdateRuntimeTranslation
// does that.
std::vector<std::string> RuntimeLanguages::GetTranslations(int lineID) const {
    const SpeechLine* line = lineID == -1 ? nullptr : GetLine(lineID);
    return line ? line->translationText : std::vector<std::string>{};
}

// Replaces an existing translation and does not add one: an unknown line, or a language beyond the
// line's list, is passed over silently. A new language therefore needs its entries from
// CreateLanguage before its text can be stored.
void RuntimeLanguages::UpdateRuntimeTranslation(int lineID, int languageIndex,
                                                const std::string& translationText) {
    if (languageIndex < 1) {
        TovelDebug::LogWarning("The language index must be greater than zero.");
        return;
    }
    auto found = speechLinesDictionary.find(lineID);
    if (found == speechLinesDictionary.end()) {
        return;
    }
    auto& translations = found->second.translationText;
    if (languageIndex - 1 < static_cast<int>(translations.size())) {
        translations[static_cast<size_t>(languageIndex - 1)] = translationText;
    }
}

// Updates the language if its name is already listed and creates it otherwise. Column 0 of the
// text holds the line IDs, so the translation column must be 1 or higher.
void RuntimeLanguages::ImportRuntimeTranslation(const std::string& text, const std::string& sourceName,
                                                const std::string& languageName, int newTextColumn,
                                                bool ignoreEmptyCells, bool isRTL) {
    if (text.empty()) {
        return;
    }
    if (newTextColumn <= 0) {
        TovelDebug::LogWarning(
            fmt::format("Error importing language from {} - newTextColumn must be greater than zero, as the "
                        "first column is reserved for ID numbers.",
                        sourceName));
        return;
    }
    auto listed = std::find(languages.begin(), languages.end(), languageName);
    if (listed != languages.end()) {
        auto index = static_cast<size_t>(listed - languages.begin());
        // The flag list may be shorter than the language list. For index 3 with 2 flags it grows
        // to 4, the gap being filled with left to right, so that the write below stays in range.
        if (languageIsRightToLeft.size() <= index) {
            languageIsRightToLeft.resize(index + 1, false);
        }
        languageIsRightToLeft[index] = isRTL;
        ProcessTranslationFile(static_cast<int>(index), text, newTextColumn, ignoreEmptyCells);
        TovelDebug::Log(fmt::format("Updated language {}", languageName));
        return;
    }
    // Has to come before the file is processed, as it appends the entries that the import then
    // overwrites. The new language is the last in the list, hence size - 1.
    CreateLanguage(languageName, isRTL);
    ProcessTranslationFile(static_cast<int>(languages.size()) - 1, text, newTextColumn, ignoreEmptyCells);
    TovelDebug::Log(fmt::format("Created new language {}", languageName));
}

void RuntimeLanguages::CreateLanguage(const std::string& name, bool isRTL) {
    languages.push_back(name);
    languageIsRightToLeft.push_back(isRTL);
    SpeechManager* speech = KickStarter::speechManager();
    if (!speech) {
        return;
    }
    // Each known line starts with its original text as the translation, so lines the imported file
    // does not cover show that text instead of failing the lookup.
    for (const SpeechLine& line : speech->lines) {
        auto found = speechLinesDictionary.find(line.lineID);
        if (found != speechLinesDictionary.end()) {
            found->second.translationText.push_back(line.text);
        }
    }
}

// Reads the rows one by one, and a bad row does not stop the import. IDs that are not in the
// dictionary are dropped by UpdateRuntimeTranslation without a message.
void RuntimeLanguages::ProcessTranslationFile(int language, const std::string& csvText, int newTextColumn,
                                              bool ignoreEmptyCells) {
    CsvGrid grid = CSVReader::SplitCsvGrid(csvText);
    // The grid carries a spare column; only the real ones count.
    if (newTextColumn >= grid.Columns() - 1) {
        TovelDebug::LogWarning(
            fmt::format("Cannot import translation file, as it does not have enough columns - searching for "
                        "column index {}",
                        newTextColumn));
        return;
    }
    // Row 0 is skipped as the heading row.
    for (int row = 1; row < grid.Rows(); ++row) {
        const std::string* idCell = grid.At(0, row);
        if (!idCell || idCell->empty()) {
            continue;
        }
        auto lineID = Platform::Text::ParseInt(*idCell);
        if (!lineID) {
            TovelDebug::LogWarning(
                fmt::format("Error importing translation (ID:{}) on row #{}.", *idCell, row));
            continue;
        }
        const std::string* cell = grid.At(newTextColumn, row);
        std::string text = AddLineBreaks(cell ? *cell : "");
        // With ignoreEmptyCells an empty cell keeps the current translation; without it the
        // translation is overwritten with an empty text.
        if (!ignoreEmptyCells || !text.empty()) {
            UpdateRuntimeTranslation(*lineID, language, text);
        }
    }
}

// The marker lets one cell hold several lines: "One[break]Two" becomes two lines.
std::string RuntimeLanguages::AddLineBreaks(const std::string& text) {
    return text.empty() ? "" : Platform::Text::Replace(text, "[break]", "\n");
}

// An index outside both lists takes the flag of language 0. With 3 languages and 2 flags, index 2
// reads left to right, while index 7 or -1 gives whatever language 0 has.
bool RuntimeLanguages::LanguageReadsRightToLeft(int languageIndex) const {
    if (languageIndex >= 0 && languageIndex < static_cast<int>(languageIsRightToLeft.size())) {
        return languageIsRightToLeft[static_cast<size_t>(languageIndex)];
    }
    // A listed language that the authored flags stop short of has no flag, and reads left to right.
    if (languageIndex >= 0 && languageIndex < static_cast<int>(languages.size())) {
        return false;
    }
    return !languageIsRightToLeft.empty() && languageIsRightToLeft[0];
}

bool RuntimeLanguages::LanguageReadsRightToLeft(const std::string& languageName) const {
    if (!languageName.empty()) {
        auto listed = std::find(languages.begin(), languages.end(), languageName);
        if (listed != languages.end()) {
            return LanguageReadsRightToLeft(static_cast<int>(listed - languages.begin()));
        }
    }
    // An empty or unlisted name is treated as the original language.
    return LanguageReadsRightToLeft(0);
}

// Answers false only for a line already on the spoken list. A line marked to play once gives true
// the first time, is recorded, and gives false from then on. Other lines are not recorded and keep
// giving true, as do negative IDs, which are not tracked.
bool RuntimeLanguages::MarkLineAsSpoken(int lineID) {
    if (lineID < 0) {
        return true;
    }
    if (std::find(spokenOnceSpeechLineIDs.begin(), spokenOnceSpeechLineIDs.end(), lineID) !=
        spokenOnceSpeechLineIDs.end()) {
        return false;
    }
    const SpeechLine* line = GetLine(lineID);
    if (line && line->onlyPlaySpeechOnce) {
        spokenOnceSpeechLineIDs.push_back(lineID);
    }
    return true;
}

// Joins the IDs with colons, as in "12:40:7", with no colon at either end. LoadMainData splits on
// the same character, so the two must change together.
void RuntimeLanguages::SaveMainData(MainData& mainData) const {
    std::string data;
    for (size_t i = 0; i < spokenOnceSpeechLineIDs.size(); ++i) {
        data += (i > 0 ? ":" : "") + std::to_string(spokenOnceSpeechLineIDs[i]);
    }
    mainData.spokenLinesData = data;
}

void RuntimeLanguages::LoadMainData(const MainData& mainData) {
    // Cleared before the empty check, so that loading a record without spoken lines forgets those
    // of the current session.
    spokenOnceSpeechLineIDs.clear();
    if (mainData.spokenLinesData.empty()) {
        return;
    }
    for (const std::string& piece : Platform::Text::Split(mainData.spokenLinesData, ':')) {
        auto id = Platform::Text::ParseInt(piece);
        // Pieces that are not numbers, or are negative, are skipped and the rest kept:
        // "12:x:-3:40" loads 12 and 40.
        if (id && *id >= 0) {
            spokenOnceSpeechLineIDs.push_back(*id);
        }
    }
}

} // namespace Tovel
