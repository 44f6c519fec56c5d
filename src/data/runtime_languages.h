#pragma once
/// Translations by line ID, the language list, the speech files of each voice language and the once-only
/// lines already spoken. A whole language can be added or replaced at run time from a translation grid.

#include "core/managers/speech_manager.h"
#include "data/translations/translatable.h"
#include "platform/scene/component.h"
#include "platform/scene/routine.h"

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

    /// The audio clip of a spoken line in the voice language, found as the speech settings say; null when
    /// there is none.
    virtual Platform::Object* GetSpeechAudioClip(int lineID, const Char* speaker);
    virtual Platform::Object* GetSpeechLipsyncFile(int lineID, const Char* speaker);
    Platform::Object* GetLineCustomAudioClip(int lineID, int voiceLanguage) const;
    Platform::Object* GetLineCustomLipsyncFile(int lineID, int voiceLanguage) const;

    std::string GetTranslation(const std::string& text, int lineID, int language);
    std::string GetTranslation(const std::string& text, int lineID, int language, Tovel_TextType textType);
    /// The text of a line in the current text language, or in `language`; "" when it has none.
    std::string GetCurrentLanguageText(int lineID);
    std::string GetCurrentLanguageText(int lineID, int language);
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
    /// A listed language without a flag reads left to right; one past the list reads as language 0 does.
    bool LanguageReadsRightToLeft(int languageIndex) const;
    bool LanguageReadsRightToLeft(const std::string& languageName) const;
    /// Whether the line may be spoken; a once-only line is remembered the first time.
    bool MarkLineAsSpoken(int lineID);
    void SaveMainData(MainData& mainData) const;
    void LoadMainData(const MainData& mainData);

    const std::vector<std::string>& Languages() const { return languages; }
    bool IsLoadingBundle() const { return isLoadingBundle; }
    Platform::Object* CurrentAudioAssetBundle() const { return currentAudioAssetBundle.Get(); }
    Platform::Object* CurrentLipsyncAssetBundle() const { return currentLipsyncAssetBundle.Get(); }
    /// A bundle that is replaced is unloaded, unless the other property still holds it.
    void SetCurrentAudioAssetBundle(Platform::Object* bundle);
    void SetCurrentLipsyncAssetBundle(Platform::Object* bundle);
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
    Platform::Object* GetSpeechFile(int lineID, const Char* speaker, bool lipsync);
    Platform::Object* FromResources(int lineID, const Char* speaker, const std::string& languageName,
                                    bool lipsync);
    Platform::Task<> LoadAssetBundleRoutine(int language);
    /// Brings one property to the wanted bundle: shared with the other property, none, or loaded.
    Platform::Task<> LoadBundle(std::string wanted, bool audio);
    /// Makes `held` the bundle, unloading the one it held unless `other` still holds that.
    static void ReplaceBundle(Platform::Ref<Platform::Object>& held,
                              const Platform::Ref<Platform::Object>& other, Platform::Object* bundle);
    /// The bundle name listed for a language, "" when the list lacks it.
    static std::string BundleName(const std::vector<std::string>& names, int language);

    Platform::Ref<Platform::Object> currentAudioAssetBundle;
    Platform::Ref<Platform::Object> currentLipsyncAssetBundle;
    std::string currentAudioAssetBundleName;
    std::string currentLipsyncAssetBundleName;
    bool isLoadingBundle = false;
};

} // namespace Tovel
