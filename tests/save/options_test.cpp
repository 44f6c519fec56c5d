/*
 * Checks the options system on a small running game: saving and loading preferences, switching
 * profiles, variables linked to the options, and volumes sent to an audio mixer. The fixture
 * builds the managers and engine objects, gives Options an in-memory store, adds two global
 * variables and then loads the preferences. The tests work through the static Options calls and
 * read the results from the current record, the linked variable or the mixer. The last test takes
 * the settings and the stored profile away and checks what still works.
 */
#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/managers/speech_manager.h"
#include "core/managers/variables_manager.h"
#include "core/state_handler.h"
#include "data/runtime_languages.h"
#include "data/runtime_variables.h"
#include "data/variables/gvar.h"
#include "interface/sound.h"
#include "platform/audio/audio_assets.h"
#include "platform/audio/audio_mixer.h"
#include "platform/base/settings.h"
#include "platform/scene/scene_object.h"
#include "save/options.h"
#include "save/options_file_handler.h"
#include "save/save_file_handler.h"
#include "save/save_system.h"
#include "support/runtime_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Tovel;

namespace {

/// A running game whose options live in an in-memory settings store, with one options-linked variable
/// and one that a script keeps.
class OptionsTest : public ::testing::Test {
protected:
    // The order matters. The file handler is set before LoadPrefs, so that the preferences come
    // from the in-memory store, and the variables are added before it too, so that they exist when
    // the options are loaded.
    OptionsTest() {
        game.AddScene("Main", [](Platform::Scene&) {});
        game.runtime().Scenes().LoadScene("Main");
        game.Step();
        settings.useProfiles = true;
        KickStarter::SetSettingsManager(&settings);
        KickStarter::SetVariablesManager(&variablesManager);
        auto& engine = Platform::SceneObject::Create("PersistentEngine");
        engine.AddComponent<StateHandler>();
        variables = &engine.AddComponent<RuntimeVariables>();
        engine.AddComponent<RuntimeLanguages>();
        engine.AddComponent<SaveSystem>();
        options = &engine.AddComponent<Options>();
        options->SetOptionsFileHandler(std::make_shared<OptionsFileHandler_SettingsStore>(&store));
        KickStarter::SetPersistentEngine();
        auto& sceneEngine = Platform::SceneObject::Create("GameEngine");
        events = &sceneEngine.AddComponent<EventManager>();
        KickStarter::SetGameEngine(&sceneEngine);

        linked = &AddGlobal(1, VarLink::OptionsData);
        scripted = &AddGlobal(2, VarLink::CustomScript);
        Options::LoadPrefs();
    }

    // Adds the variable to the manager's list and a copy to the runtime list, and returns the
    // runtime copy, which is the one whose value the tests change. The reference stays valid when
    // the list grows, because the list holds pointers.
    GVar& AddGlobal(int id, VarLink link) {
        auto variable = std::make_shared<GVar>();
        variable->id = id;
        variable->type = VariableType::Integer;
        variable->link = link;
        variablesManager.vars.push_back(variable);
        variables->globalVars.push_back(GVar::CopyOf(*variable));
        return *variables->globalVars.back();
    }

    ::Testing::RuntimeFixture game;
    SettingsManager settings;
    VariablesManager variablesManager;
    Platform::SettingsStore store;
    RuntimeVariables* variables = nullptr;
    Options* options = nullptr;
    EventManager* events = nullptr;
    GVar* linked = nullptr;
    GVar* scripted = nullptr;
};

TEST_F(OptionsTest, SavingPullsTheLinkedValuesAndStoresTheOptionsLinkedOnes) {
    int downloads = 0;
    EventManager::OnDownloadVariable->Subscribe([&](std::shared_ptr<GVar> variable, Variables*) {
        EXPECT_EQ(variable->id, scripted->id) << "only a script's variable is pulled from its link";
        ++downloads;
    });
    linked->val = 4;
    scripted->val = 9;
    Options::SavePrefs(false);
    // Saving with false must neither ask for script values nor collect linked ones. With true,
    // variable 1 with value 4 is stored as "1:4"; variable 2 holds 9 but does not appear, because
    // its link is not to the options.
    EXPECT_EQ(downloads, 0);
    EXPECT_NE(Options::optionsData()->linkedVariables, "1:4") << "without updating, nothing is copied in";
    Options::SavePrefs(true);
    EXPECT_EQ(downloads, 1);
    EXPECT_EQ(Options::optionsData()->linkedVariables, "1:4");
}

TEST_F(OptionsTest, SwitchingProfileGivesTheLinkedVariablesThatProfilesValues) {
    linked->SetIntegerValue(3);
    Options::SavePrefs();
    // The new profile gets ID 1 and becomes the active one, so the 8 that follows is saved there
    // and profile 0 keeps its 3.
    ASSERT_EQ(Options::CreateProfile("Second"), 1);
    linked->SetIntegerValue(8);
    Options::SavePrefs();

    ASSERT_TRUE(Options::SwitchProfileID(0));
    EXPECT_EQ(linked->val, 3);
    EXPECT_EQ(Options::optionsData()->linkedVariables, "1:3") << "assigning them stores nothing else";
    ASSERT_TRUE(Options::SwitchProfileID(1));
    EXPECT_EQ(linked->val, 8);

    EXPECT_EQ(Options::GetNumProfiles(), 2);
    // Nothing is deleted here; the setting alone makes the count go from 2 to 1.
    settings.useProfiles = false;
    EXPECT_EQ(Options::GetNumProfiles(), 1) << "the stored second profile is not one the game has";
}

TEST_F(OptionsTest, AnotherProfilesLinkedValueIsReadWithoutSwitchingToIt) {
    linked->SetIntegerValue(3);
    Options::SavePrefs();
    ASSERT_EQ(Options::CreateProfile("Second"), 1);
    linked->SetIntegerValue(8);
    Options::SavePrefs();
    // The first argument is the profile and the second the variable's ID, so this asks profile 0
    // for variable 1.
    std::shared_ptr<GVar> first = Options::GetProfileVariable(0, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->val, 3);
    EXPECT_EQ(linked->val, 8) << "a copy: the live variable keeps the active profile's value";
    EXPECT_EQ(Options::GetActiveProfileID(), 1);
    EXPECT_EQ(Options::GetProfileVariable(7, 1), nullptr) << "a profile that stores nothing";
    EXPECT_EQ(Options::GetProfileVariable(0, 42), nullptr) << "a variable that does not exist";
}

TEST_F(OptionsTest, ProfilesAreFoundByPlaceAndByLabel) {
    ASSERT_EQ(Options::CreateProfile("Second"), 1);
    struct Case {
        int index;
        bool includeActive;
        bool exists;
    };
    // Profile 1 is active at this point. With it included there are places 0 and 1, so 2 does not
    // exist. Without it only profile 0 is left, at place 0, and place 1 is empty.
    for (Case c : {Case{0, true, true}, Case{1, true, true}, Case{2, true, false}, Case{1, false, false}}) {
        EXPECT_EQ(Options::DoesProfileExist(c.index, c.includeActive), c.exists)
            << c.index << c.includeActive;
    }
    EXPECT_TRUE(Options::DoesProfileExist("Second"));
    EXPECT_FALSE(Options::DoesProfileExist("Third"));
    EXPECT_FALSE(Options::DoesProfileExist(std::string()));
    settings.useProfiles = false;
    EXPECT_FALSE(Options::DoesProfileExist("Second")) << "without profiles no label names one";
}

TEST_F(OptionsTest, TheGettersReadTheRecordAndTheDefaultProfileIsProfileZero) {
    Options::SetSFXVolume(0.3f);
    Options::SetMusicVolume(0.4f);
    Options::SetSpeechVolume(0.5f);
    Options::SetSubtitles(true);
    EXPECT_FLOAT_EQ(Options::GetSFXVolume(), 0.3f);
    EXPECT_FLOAT_EQ(Options::GetMusicVolume(), 0.4f);
    EXPECT_FLOAT_EQ(Options::GetSpeechVolume(), 0.5f);
    EXPECT_TRUE(Options::AreSubtitlesOn());

    ASSERT_EQ(Options::CreateProfile("Second"), 1);
    // The record has ID 0 while profile 1 is active. Saving it as the default must write to the
    // store and leave the live volume at 0.4, which the new profile took over from the first.
    OptionsData quiet(0);
    quiet.musicVolume = 0.0f;
    Options::SaveDefaultPrefs(quiet);
    std::optional<OptionsData> stored = Options::LoadDefaultPrefs();
    ASSERT_TRUE(stored);
    EXPECT_FLOAT_EQ(stored->musicVolume, 0.0f);
    EXPECT_FLOAT_EQ(Options::GetMusicVolume(), 0.4f) << "the active profile is another";
    Options::DeleteDefaultProfile();
    EXPECT_FALSE(Options::DoesProfileIDExist(0));
    EXPECT_TRUE(Options::DoesProfileIDExist(1));
}

TEST_F(OptionsTest, UntranslatedSpeechIsHeardInTheOriginalLanguage) {
    SpeechManager speech;
    speech.separateVoiceAndTextLanguages = true;
    KickStarter::SetSpeechManager(&speech);
    Options::optionsData()->voiceLanguage = 2;
    EXPECT_EQ(Options::GetVoiceLanguage(), 2);
    speech.translateAudio = false;
    EXPECT_EQ(Options::GetVoiceLanguage(), 0) << "no recording exists in another language";
    // The speech manager is a local variable, so it is taken out again before it goes out of
    // scope; otherwise a pointer to a dead object would remain.
    KickStarter::SetSpeechManager(nullptr);
}

TEST_F(OptionsTest, WithMixerGroupControlTheGroupsFollowTheVolumes) {
    Platform::AudioMixerAsset mixer;
    mixer.groups = {{"Music", ""}, {"Effects", ""}};
    mixer.parameters = {{"musicVolume", "Music"}, {"sfxVolume", "Effects"}};
    settings.musicMixerGroup = {&mixer, "Music"};
    settings.sfxMixerGroup = {&mixer, "Effects"};
    auto decibels = [&](const char* parameter) {
        // A parameter that cannot be read gives 99, which no volume here produces, so a wrong name
        // fails the checks.
        return mixer.Mixer().GetFloat(parameter).value_or(99.0f);
    };

    Options::SetMusicVolume(0.5f);
    EXPECT_EQ(decibels("musicVolume"), 0.0f) << "the sources apply the volumes, not the mixer";
    // From here on a volume is sent to its group as 20 * log10(volume): 0.5 gives about -6.02 dB,
    // 0.1 gives -20 and 1 gives 0. For 0 the logarithm has no finite value, so the mixer's silence
    // level is used.
    settings.volumeControl = VolumeControl::AudioMixerGroups;
    Options::SetMusicVolume(0.5f);
    Options::SetSFXVolume(0.0f);
    Options::SetSpeechVolume(0.25f);
    EXPECT_NEAR(decibels("musicVolume"), -6.0206f, 1e-3f);
    EXPECT_EQ(decibels("sfxVolume"), Platform::AudioMixer::silenceDb);
    EXPECT_EQ(Options::optionsData()->speechVolume, 0.25f) << "a category without a group is only stored";
    Options::SetMusicVolume(-1.0f);
    EXPECT_NEAR(decibels("musicVolume"), -6.0206f, 1e-3f) << "a negative volume changes nothing";

    // Written straight into the record, past the setters, so the mixer still has the old levels.
    // Only the scene event that follows can bring it up to date.
    Options::optionsData()->musicVolume = 0.1f;
    Options::optionsData()->sfxVolume = 1.0f;
    events->Call_OnInitialiseScene();
    EXPECT_NEAR(decibels("musicVolume"), -20.0f, 1e-3f) << "a scene starts at the stored volumes";
    EXPECT_NEAR(decibels("sfxVolume"), 0.0f, 1e-3f);
}

} // namespace

TEST_F(OptionsTest, TheSlotsAreGatheredEvenWhenNoOptionsCanBeHad) {
    // The fixture has already loaded the preferences once with a record in place. Clearing the
    // found slots and deleting profile 0 makes sure that the results below come from the second
    // load.
    KickStarter::SetSettingsManager(nullptr);
    SaveSystem* saves = KickStarter::saveSystem();
    ASSERT_TRUE(game.files.WriteAtomic(SaveSystem::SaveFileHandler()->SlotFileName(0, 0), "Binary"));
    saves->foundSaveFiles.clear();
    Options::OptionsFileHandler()->DeleteOptions(0);
    game.log.Expect(Platform::LogLevel::Warning, "No Options Data found!");
    Options::LoadPrefs();
    EXPECT_EQ(Options::optionsData(), nullptr);
    // The slots are gathered although loading the options failed, so a player without an options
    // record can still reach the save.
    ASSERT_EQ(saves->foundSaveFiles.size(), 1u);
    EXPECT_EQ(saves->foundSaveFiles[0].saveID, 0);

    // Without a record, every setter says so and changes nothing.
    int changes = 0;
    // The three events share one counter, so it stays at 0 only if none of the setters announces a
    // change.
    EventManager::OnChangeLanguage->Subscribe([&changes](int) { changes++; });
    EventManager::OnChangeSubtitles->Subscribe([&changes](bool) { changes++; });
    EventManager::OnChangeVolume->Subscribe([&changes](SoundType, float) { changes++; });
    const std::vector<std::function<void()>> setters = {
        [] { Options::SetLanguage(1); },
        [] { Options::SetSubtitles(true); },
        [] { Options::SetVolume(SoundType::Music, 0.5f); },
    };
    for (const std::function<void()>& set : setters) {
        // One warning is expected for each setter, announced before the setter is called.
        game.log.Expect(Platform::LogLevel::Warning, "Could not find Options data!");
        set();
    }
    EXPECT_EQ(changes, 0);
    // Without a record the getter falls back to language 0.
    EXPECT_EQ(Options::GetLanguage(), 0);
}
