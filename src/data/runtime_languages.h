#pragma once
/// Translations by line ID, the language list, the speech files of each voice language and the once-only
/// lines already spoken. A whole language can be added or replaced at run time from a translation grid.

#include "core/managers/speech_manager.h"
#include "data/translations/translatable.h"
#include "platform/scene/component.h"

#include <map>
#include <string>
#include <vector>

namespace Tovel {

class Char;
struct MainData;

class RuntimeLanguages : public Platform::Component {
    DESCRIBED(RuntimeLanguages, Platform::Component)

public:
    /// Engine-start initialisation, run by the state handler: copies the language lists.
    void OnInitPersistentEngine();
    /// Rebuilds the line map as the speech settings say, then loads the voice language's speech bundles.
    virtual void LoadAssetBundle(int language);

    std::string GetTranslation(const std::string& text, int lineID, int language);
    std::string GetTranslation(const std::string& text, int lineID, int language, Tovel_TextType textType);
    std::string GetCurrentLanguageText(int lineID);
    std::string GetTranslatableText(ITranslatable& translatable, int index = 0);
    /// The line's translations from language 1 up; empty for line -1 or a line not in the map.
    std::vector<std::string> GetTranslations(int lineID) const;
    void UpdateRuntimeTranslation(int lineID, int languageIndex, const std::string& translationText);
    /// Adds or replaces a language from the `newTextColumn` column of a translation grid.
    void ImportRuntimeTranslation(const std::string& text, const std::string& sourceName,
                                  const std::string& languageName, int newTextColumn, bool ignoreEmptyCells,
                                  bool isRTL);
    void CreateLanguage(const std::string& name, bool isRTL);
    void ProcessTranslationFile(int language, const std::string& csvText, int newTextColumn,
                                bool ignoreEmptyCells);
    static std::string AddLineBreaks(const std::string& text);
    bool LanguageReadsRightToLeft(int languageIndex);
    bool LanguageReadsRightToLeft(const std::string& languageName);
    /// Whether the line may be spoken; a once-only line is remembered the first time.
    bool MarkLineAsSpoken(int lineID);
    void SaveMainData(MainData& mainData) const;
    void LoadMainData(const MainData& mainData);

    const std::vector<std::string>& Languages() const { return languages; }
    bool IsLoadingBundle() const { return isLoadingBundle; }
    const std::string& CurrentAudioAssetBundleName() const { return currentAudioAssetBundleName; }
    const std::string& CurrentLipsyncAssetBundleName() const { return currentLipsyncAssetBundleName; }
    const SpeechLine* GetLine(int lineID) const;

    std::map<int, SpeechLine> speechLinesDictionary;
    std::vector<std::string> languages;
    std::vector<bool> languageIsRightToLeft;
    std::vector<std::string> languageAudioAssetBundles;
    std::vector<std::string> languageLipsyncAssetBundles;
    std::vector<int> spokenOnceSpeechLineIDs;

private:
    void RebuildLines(int language);
    void LoadBundles(int language);
    /// The bundle name listed for a language, "" when the list lacks it.
    static std::string BundleName(const std::vector<std::string>& names, int language);

    std::string currentAudioAssetBundleName;
    std::string currentLipsyncAssetBundleName;
    bool isLoadingBundle = false;
};

} // namespace Tovel
