/*
 * Tests how speech audio and lip-sync files are found for a language, either in bundles or among
 * the packaged resources. FakeBundles takes the loader's place and records the loads and unloads,
 * while the fixture records the languages announced by the load event. A bundle test asks for a
 * language, steps the game so that the coroutine can finish, and then checks which bundles are
 * held.
 */
#include "data/translations/speech_bundles.h"
#include "data_fixture.h"
#include "platform/assets/resources.h"
#include "platform/assets/text_asset.h"

#include <map>
#include <set>

using namespace Tovel;

namespace {

/// Hands out bundles a frame after they are asked for; names in `failing` fail once.
class FakeBundles final : public SpeechBundleLoader {
public:
    // The name is taken by value because the coroutine resumes a frame later, when the caller's
    // string may be gone.
    Platform::Task<Platform::Object*> Load(std::string fileName) override {
        loads.push_back(fileName);
        co_await Platform::NextFrame();
        // erase returns how many names it removed, so this both tests for a planned failure and
        // clears it.
        if (failing.erase(fileName) > 0) {
            co_return nullptr;
        }
        // The map owns the objects and callers get plain pointers. Loading a name again destroys
        // its earlier object, so older pointers to it become invalid.
        auto& bundle = bundles[fileName];
        bundle = std::make_unique<Platform::Object>();
        bundle->name = fileName;
        co_return bundle.get();
    }
    void Unload(Platform::Object* bundle) override { unloads.push_back(bundle->name); }
    // The bundle itself serves as the found asset, so a test can tell by pointer where a clip came
    // from.
    Platform::Object* LoadAsset(Platform::Object* bundle, const std::string& assetName) override {
        return assetName == "Narrator5" && bundle->name == "speech_ja" ? bundle : nullptr;
    }

    std::vector<std::string> loads;
    std::vector<std::string> unloads;
    std::set<std::string> failing;
    std::map<std::string, std::unique_ptr<Platform::Object>> bundles;
};

class SpeechBundlesTest : public Testing::DataFixture {
protected:
    SpeechBundlesTest() {
        speech.referenceSpeechFiles = ReferenceSpeechFiles::ByAssetBundle;
        speech.lipSyncMode = LipSyncMode::ReadPamelaFile;
        speech.languages = {"English", "日本語", "Français"};
        speech.languageAudioAssetBundles = {"", "speech_ja", "speech_fr"};
        // Language 1 shares one bundle name between audio and lip sync, and language 2 has no
        // entry because this list is shorter.
        speech.languageLipsyncAssetBundles = {"", "speech_ja"};
        languages->OnInitPersistentEngine();
        SpeechBundleLoader::Install(&bundles);
        EventManager::OnLoadSpeechAssetBundle->Subscribe(
            [this](int language) { loaded.push_back(language); });
    }

    void Load(int language) {
        languages->LoadAssetBundle(language);
        // The fake loader waits a single frame, so three steps leave room for the load to finish.
        game.Step(3);
        EXPECT_FALSE(languages->IsLoadingBundle());
    }

    FakeBundles bundles;
    std::vector<int> loaded;
};

TEST_F(SpeechBundlesTest, ASharedBundleIsUnloadedOnlyWhenNeitherPropertyHoldsIt) {
    languages->LoadAssetBundle(1);
    EXPECT_TRUE(languages->IsLoadingBundle());
    game.Step(3);
    // Audio and lip sync both need speech_ja, yet it is loaded once. Moving to language 2 drops
    // both uses, which must give a single unload.
    EXPECT_EQ(bundles.loads, (std::vector<std::string>{"speech_ja"}));
    EXPECT_EQ(languages->CurrentLipsyncAssetBundle(), languages->CurrentAudioAssetBundle());
    Load(2);
    EXPECT_EQ(languages->CurrentAudioAssetBundleName(), "speech_fr");
    EXPECT_EQ(languages->CurrentLipsyncAssetBundle(), nullptr)
        << "the lip-sync list has no entry for language 2";
    EXPECT_EQ(bundles.unloads, (std::vector<std::string>{"speech_ja"}));
    // Language 7 is past the end of both name lists, so no bundle is held afterwards, but the
    // event is still raised.
    Load(7);
    EXPECT_EQ(languages->CurrentAudioAssetBundle(), nullptr);
    EXPECT_EQ(loaded, (std::vector<int>{1, 2, 7}));
}

TEST_F(SpeechBundlesTest, SpeechAudioComesFromTheLoadedBundle) {
    speech.lines.emplace_back(5, "", "", "Hello", 2, Tovel_TextType::Speech, false);
    speech.lines.emplace_back(6, "", "", "Bye", 2, Tovel_TextType::Speech, false);
    game.log.Expect(Platform::LogLevel::Warning, "as no AssetBundle is currently loaded.");
    EXPECT_EQ(languages->GetSpeechAudioClip(5, nullptr), nullptr);
    Load(1);
    EXPECT_EQ(languages->GetSpeechAudioClip(5, nullptr), languages->CurrentAudioAssetBundle());
    game.log.Expect(Platform::LogLevel::Warning,
                    "Audio file 'Narrator6' not found in Asset Bundle 'speech_ja'.");
    EXPECT_EQ(languages->GetSpeechAudioClip(6, nullptr), nullptr);
}

TEST_F(SpeechBundlesTest, SpeechAudioNamedByConventionIsLookedForInTheResources) {
    speech.referenceSpeechFiles = ReferenceSpeechFiles::ByNamingConvention;
    speech.lines.emplace_back(5, "", "", "Hello", 2, Tovel_TextType::Speech, false);
    game.log.Expect(Platform::LogLevel::Warning,
                    "Audio file 'Resources/Speech/Narrator5' not found in Resources folder.");
    EXPECT_EQ(languages->GetSpeechAudioClip(5, nullptr), nullptr);
    EXPECT_EQ(languages->GetSpeechAudioClip(99, nullptr), nullptr) << "no record, no path, no warning";
}

TEST_F(SpeechBundlesTest, LipSyncFilesNamedByConventionAreTextFromTheResources) {
    speech.referenceSpeechFiles = ReferenceSpeechFiles::ByNamingConvention;
    speech.lines.emplace_back(5, "", "", "Hello", 2, Tovel_TextType::Speech, false);
    speech.lines.emplace_back(6, "", "", "Bye", 2, Tovel_TextType::Speech, false);
    game.files.WriteAtomic("content/Lipsync/Narrator5.txt", "[Speech]\n0.2:M1\n");
    game.files.WriteAtomic("content/build.yaml", "[]");
    // The files are in place before installation so that the lookup can find them. The path it
    // asks for has no .txt ending.
    ASSERT_TRUE(Platform::InstallContent(game.runtime()));

    auto* file = Platform::Cast<Platform::TextAsset>(languages->GetSpeechLipsyncFile(5, nullptr));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->Text(), "[Speech]\n0.2:M1\n");
    game.log.Expect(Platform::LogLevel::Warning,
                    "Lipsync file 'Resources/Lipsync/Narrator6' (TextAsset) not found in Resources folder.");
    EXPECT_EQ(languages->GetSpeechLipsyncFile(6, nullptr), nullptr);
}

TEST_F(SpeechBundlesTest, AFailedLoadIsTriedAgainNextTime) {
    bundles.failing = {"speech_fr"};
    game.log.Expect(Platform::LogLevel::Warning, "Failed to load AssetBundle 'speech_fr'");
    Load(2);
    EXPECT_EQ(languages->CurrentAudioAssetBundleName(), "");
    // The failed attempt left no bundle name behind, so the same language is not taken as already
    // loaded and a second request goes out.
    Load(2);
    EXPECT_EQ(languages->CurrentAudioAssetBundleName(), "speech_fr");
    EXPECT_EQ(bundles.loads, (std::vector<std::string>{"speech_fr", "speech_fr"}));
}

} // namespace
