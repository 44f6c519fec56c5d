/*
 * Runs the actions that save, load, check, rename and delete games and set options, against a real
 * save system in a one-room scene. Helpers build the actions and RunToEnd drives them frame by
 * frame, returning how many runs were needed, so a result of 1 means that nothing was waited for.
 * Outcomes are read back through SaveSystem, its list of found files and the options data. The
 * first autosave takes save ID 0 and the next new save ID 1, and many checks rely on that order.
 */
#include "actions/library/save/save_actions.h"
#include "core/core_fixture.h"
#include "core/kick_starter.h"
#include "data/runtime_variables.h"
#include "data/variables/gvar.h"
#include "interface/player_menus.h"
#include "save/options.h"
#include "save/save_system.h"

#include <thread>

using namespace Tovel;
using Tovel::Testing::CoreTest;

namespace {

class SaveActionsTest : public CoreTest {
protected:
    SaveActionsTest() {
        AddScene("Room");
        Start("Room");
    }

    // The fixture owns the action and hands out a reference. It stays valid when the vector grows,
    // because only the owning pointers move and not the actions.
    template <class T>
    T& Make() {
        actions.push_back(std::make_unique<T>());
        return static_cast<T&>(*actions.back());
    }

    // The meaning of index depends on select: a place in the gathered list for SetSlotIndex, a
    // save's own ID for SetSaveID. It plays no part in an autosave.
    ActionSaveHandle& SaveOrLoad(SaveHandling handling, SelectSaveType select, int index = 0) {
        auto& action = Make<ActionSaveHandle>();
        action.saveHandling = handling;
        action.selectSaveType = select;
        action.saveIndex = index;
        return action;
    }

    /// Runs the action to its end, stepping frames while it waits; the number of runs it took.
    int RunToEnd(Action& action) {
        action.AssignValues(nullptr);
        // Counting starts at 1 because the loop's condition has already called Run once before its
        // body is entered.
        int runs = 1;
        while (action.Run() != 0.0f && runs < 600) {
            Step();
            // Gives a saving thread the chance to work, since the frames here pass without any
            // real time being spent. At 600 runs the loop gives up.
            std::this_thread::yield();
            ++runs;
        }
        return runs;
    }

    std::vector<std::unique_ptr<Action>> actions;
};

} // namespace

TEST_F(SaveActionsTest, SaveOrLoadEndsOnTheOutcomeOrAtOnceWhenNothingStarts) {
    // A threaded save finishes frames later, and the action waits for it.
    settings->saveWithThreading = true;
    ActionSaveHandle& save = SaveOrLoad(SaveHandling::OverwriteExistingSave, SelectSaveType::Autosave);
    save.AssignValues(nullptr);
    // The first run starts the save and asks to be called again; RunToEnd then takes over the
    // polling until the thread's result is in.
    EXPECT_EQ(save.Run(), Action::defaultPauseTime);
    RunToEnd(save);
    EXPECT_TRUE(SaveSystem::DoesSaveExist(0));
    settings->saveWithThreading = false;

    // Locked saving, a missing label variable and a missing saves list each end the action at once.
    KickStarter::playerMenus()->SetManualSaveLock(true);
    fixture.log.Expect(Platform::LogLevel::Warning, "saving has been manually locked");
    EXPECT_EQ(RunToEnd(SaveOrLoad(SaveHandling::SaveNewGame, SelectSaveType::Autosave)), 1);
    // Released again, so that the next case fails for its label variable and not for the lock.
    KickStarter::playerMenus()->SetManualSaveLock(false);

    ActionSaveHandle& labelled = SaveOrLoad(SaveHandling::SaveNewGame, SelectSaveType::Autosave);
    labelled.customLabel = true;
    labelled.varID = 77;
    fixture.log.Expect(Platform::LogLevel::Warning, "Could not SaveNewGame - no variable found.");
    EXPECT_EQ(RunToEnd(labelled), 1);

    ActionSaveHandle& listed = SaveOrLoad(SaveHandling::LoadGame, SelectSaveType::SetSlotIndex);
    listed.menuName = "Saves";
    listed.elementName = "List";
    // Two warnings are due, one from the menu lookup and one from the action that needed the
    // element.
    fixture.log.Expect(Platform::LogLevel::Warning,
                       "Couldn't find menu element 'List' in a menu named 'Saves'");
    fixture.log.Expect(Platform::LogLevel::Warning, "Cannot find SavesList element 'List' in Menu 'Saves'.");
    EXPECT_EQ(RunToEnd(listed), 1);

    // With no last save to continue from nothing loads, and nothing is waited for.
    EXPECT_EQ(RunToEnd(SaveOrLoad(SaveHandling::ContinueFromLastSave, SelectSaveType::Autosave)), 1);
}

TEST_F(SaveActionsTest, OverwritingASlotPastTheGatheredOnesMakesANewSave) {
    RunToEnd(SaveOrLoad(SaveHandling::OverwriteExistingSave, SelectSaveType::Autosave));
    // One save has been gathered, so index 5 is out of range. The action falls back to a new save
    // with the next free ID, 1, instead of failing.
    RunToEnd(SaveOrLoad(SaveHandling::OverwriteExistingSave, SelectSaveType::SetSlotIndex, 5));
    ASSERT_EQ(KickStarter::saveSystem()->foundSaveFiles.size(), 2u);
    EXPECT_EQ(KickStarter::saveSystem()->foundSaveFiles[1].saveID, 1);

    // A load ends its list, and runs in the loaded game.
    ActionSaveHandle& load = SaveOrLoad(SaveHandling::LoadGame, SelectSaveType::SetSaveID, 1);
    // A load offers no way onward, because the game it brings in replaces the state its list was
    // running in; the output index of -1 below says the same.
    EXPECT_EQ(load.NumSockets(), 0);
    EXPECT_EQ(RunToEnd(load), 1) << "a load in the same scene is over before the call returns";
    EXPECT_EQ(load.GetNextOutputIndex(), -1);
}

TEST_F(SaveActionsTest, ChecksCountSavesAndTellIDsFromIndices) {
    RunToEnd(SaveOrLoad(SaveHandling::OverwriteExistingSave, SelectSaveType::Autosave));
    struct Case {
        SaveCheck check;
        int value;
        IntCondition condition;
        bool byIndex;
        bool holds;
    };
    // The cases rest on the single autosave made above, which has ID 0 and index 0. It counts as a
    // save game, so "equal to 1" holds and "more than 1" does not.
    for (const Case& c : std::vector<Case>{
             {SaveCheck::NumberOfSaveGames, 1, IntCondition::EqualTo, false, true},
             {SaveCheck::NumberOfSaveGames, 1, IntCondition::MoreThan, false, false},
             {SaveCheck::NumberOfProfiles, 1, IntCondition::EqualTo, false, true},
             {SaveCheck::IsSavingPossible, 0, IntCondition::EqualTo, false, true},
             {SaveCheck::IsSlotEmpty, 0, IntCondition::EqualTo, false, false},
             // Slot 1 as a save ID is empty; as an index it is past the one gathered slot.
             {SaveCheck::IsSlotEmpty, 1, IntCondition::EqualTo, false, true},
             {SaveCheck::IsSlotEmpty, 0, IntCondition::EqualTo, true, false},
         }) {
        auto& check = Make<ActionSaveCheck>();
        check.saveCheck = c.check;
        check.intValue = c.value;
        check.intCondition = c.condition;
        check.checkByElementIndex = c.byIndex;
        check.AssignValues(nullptr);
        EXPECT_EQ(check.CheckCondition(), c.holds) << static_cast<int>(c.check) << " " << c.value;
    }
}

TEST_F(SaveActionsTest, RenamingAndDeletingStopWhenTheirVariableIsMissing) {
    RunToEnd(SaveOrLoad(SaveHandling::OverwriteExistingSave, SelectSaveType::Autosave));
    RunToEnd(SaveOrLoad(SaveHandling::SaveNewGame, SelectSaveType::Autosave));
    auto& rename = Make<ActionManageSaves>();
    rename.manageSaveType = ManageSaveType::RenameSave;
    rename.saveIndex = 1;
    rename.varID = 5;
    fixture.log.Expect(Platform::LogLevel::Warning, "Could not rename save - no variable found.");
    RunToEnd(rename);

    // The variable lives on the heap behind a shared pointer, so this reference holds even if the
    // list of variables grows.
    GVar& name =
        KickStarter::runtimeVariables()->globalVars.emplace_back(std::make_shared<GVar>()).operator*();
    name.id = 5;
    name.type = VariableType::String;
    name.SetTextValue("By the sea");
    fixture.log.Expect(Platform::LogLevel::Warning, "No SavesList element referenced");
    RunToEnd(rename);
    // The label is written in spite of the warning about the SavesList, so that warning does not
    // stop the rename.
    EXPECT_EQ(SaveSystem::GetSaveSlotLabel(0, 1, true), "By the sea");

    // The method is left at its default, which deletes. Choosing by save ID removes save 1 and
    // leaves the autosave with ID 0 alone.
    auto& remove = Make<ActionManageSaves>();
    remove.selectSaveType = SelectSaveType::SetSaveID;
    remove.saveIndex = 1;
    RunToEnd(remove);
    EXPECT_FALSE(SaveSystem::DoesSaveExist(1));
    EXPECT_TRUE(SaveSystem::DoesSaveExist(0));
}

TEST_F(SaveActionsTest, SetOptionTakesOnlyOneForSubtitlesAndClampsVolumes) {
    // The checks read the options data directly, so it is loaded before any action changes it.
    Options::LoadPrefs();
    auto& subtitles = Make<ActionOptionSet>();
    subtitles.method = OptionSetMethod::Subtitles;
    subtitles.index = 1;
    RunToEnd(subtitles);
    EXPECT_TRUE(Options::optionsData()->showSubtitles);
    // The index serves as an on/off switch here. Subtitles are on from the step before, so 2 is
    // seen to turn them off rather than count as "not zero".
    subtitles.index = 2;
    RunToEnd(subtitles);
    EXPECT_FALSE(Options::optionsData()->showSubtitles);

    auto& music = Make<ActionOptionSet>();
    music.method = OptionSetMethod::MusicVolume;
    music.volume = 1.5f;
    RunToEnd(music);
    // A volume of 1.5 is brought down to the upper limit of 1.
    EXPECT_EQ(Options::optionsData()->musicVolume, 1.0f);

    auto& language = Make<ActionOptionSet>();
    language.index = 3;
    fixture.log.Expect(Platform::LogLevel::Warning, "Could not set language to index: 3");
    RunToEnd(language);
}
