/*
 * Covers small scene components that read or set shared game state: conditions on global
 * variables, switches for speech and movement settings, and the date as text. The fixture puts the
 * variables into the manager before the game starts, and the tests then change globals, language
 * or scene and look at what follows. The date formatting is also tested alone, from plain times.
 */
#include "game/services/date_variables.h"
#include "game/services/scene_status.h"
#include "game/services/scene_switches.h"
#include "game/services/services_fixture.h"

#include "core/managers/settings_manager.h"
#include "core/managers/speech_manager.h"
#include "data/local_variables.h"
#include "data/runtime_variables.h"
#include "data/variables/gvar.h"
#include "platform/device/local_clock.h"
#include "save/options.h"

#include <gtest/gtest.h>

namespace Quorrin::Testing {
namespace {

using Platform::LogLevel;

class SceneStatusTest : public ServicesTest {
protected:
    SceneStatusTest() {
        // The current radio slot is 4 and the current time slot 3; variables 10 and 11 hold the
        // disk statuses that the conditions look up.
        variablesManager->vars = {Integer(SceneStatus::VARIABLE_ID_RADIO, 4),
                                  Integer(SceneStatus::VARIABLE_ID_TIME, 3), Integer(10, 0), Integer(11, 0)};
        AddScene("Room");
        AddScene("Hall");
        Start("Room");
        status = &Object("Status").AddComponent<SceneStatus>();
    }

    SceneStatus* status = nullptr;
};

TEST_F(SceneStatusTest, ConditionsMatchTheCurrentSlotAndTheDiskStatusTheyName) {
    EXPECT_FALSE(status->GetIsTimeConditionMatched()) << "no conditions";
    // Each condition holds a slot, a variable ID and the value wanted. The time slot is 3, so the
    // first entry cannot match, and the second does when variable 11 is 2.
    status->timeConditions = {{2, 10, 1}, {3, 11, 2}};
    status->radioConditions = {{4, 10, 1}};
    struct Case {
        int disk10;
        int disk11;
        bool time;
        bool radio;
    };
    // With 10 at 1 and 11 at 0, the radio matches but the time does not, though its entry for slot
    // 2 would be satisfied. In the last case 11 is 1 where 2 is wanted, so a status that is merely
    // set is not enough.
    for (Case c : {Case{0, 0, false, false}, Case{1, 0, false, true}, Case{0, 2, true, false},
                   Case{1, 2, true, true}, Case{0, 1, false, false}}) {
        Tovel::GlobalVariables::SetIntegerValue(10, c.disk10);
        Tovel::GlobalVariables::SetIntegerValue(11, c.disk11);
        EXPECT_EQ(status->GetIsTimeConditionMatched(), c.time) << c.disk10 << " " << c.disk11;
        EXPECT_EQ(status->GetIsRadioConditionMatched(), c.radio) << c.disk10 << " " << c.disk11;
    }
}

TEST_F(SceneStatusTest, TheSpeechSwitchLastsAsLongAsItsSceneAndTheMovementSwitchStays) {
    Platform::SceneObject& switches = Object("Switches");
    // Inactive until the switches hold their values, since they are applied from there to the
    // shared managers.
    switches.SetActive(false);
    auto& speech = switches.AddComponent<SceneSpeechSetting>();
    speech.autoScroll = true;
    speech.scrollSkipEnable = false;
    switches.AddComponent<SceneMovementSettings>()._navMeshSearchType =
        Tovel::NavMeshSearchDirection::StraightDownFromCursor;
    switches.SetActive(true);
    Step();
    // `autoScroll` on means that speech is not displayed forever, and `scrollSkipEnable` off means
    // that a skip during scrolling does nothing.
    EXPECT_FALSE(speechManager->displayForever);
    EXPECT_EQ(speechManager->ifSkipWhileScrolling, Tovel::IfSkipWhileScrolling::DoNothing);
    EXPECT_EQ(settings->navMeshSearchDirection, Tovel::NavMeshSearchDirection::StraightDownFromCursor);

    // Hall has no switches of its own, so a changed speech setting here comes from the old scene's
    // component going away. The search direction has no such undoing.
    runtime().Scenes().LoadScene("Hall");
    Step();
    EXPECT_TRUE(speechManager->displayForever);
    EXPECT_EQ(speechManager->ifSkipWhileScrolling, Tovel::IfSkipWhileScrolling::DisplayFullText);
    EXPECT_EQ(settings->navMeshSearchDirection, Tovel::NavMeshSearchDirection::StraightDownFromCursor);
}

// The formatters are static and need no running game, hence no fixture. In English 15 becomes pm3,
// while 0 and 12 both show as 12, told apart by am and pm. Minutes are padded to two digits in
// both languages; months, days and hours are not.
TEST(DateVariablesText, FollowsEachLanguagesFormOnATwelveHourClockInEnglish) {
    struct Case {
        int hour;
        int minute;
        const char* japanese;
        const char* english;
    };
    for (Case c : {Case{9, 7, "2025年3月5日 9時07分", "3/5/2025, am9:07"},
                   Case{15, 5, "2025年3月5日 15時05分", "3/5/2025, pm3:05"},
                   Case{0, 30, "2025年3月5日 0時30分", "3/5/2025, am12:30"},
                   Case{12, 0, "2025年3月5日 12時00分", "3/5/2025, pm12:00"}}) {
        Platform::LocalTime time;
        time.year = 2025;
        time.month = 3;
        time.day = 5;
        time.hour = c.hour;
        time.minute = c.minute;
        EXPECT_EQ(DateVariables::JapaneseDate(time), c.japanese);
        EXPECT_EQ(DateVariables::EnglishDate(time), c.english);
    }
}

TEST_F(SceneStatusTest, TheDateIsWrittenIntoComponentVariableZeroInTheCurrentLanguage) {
    device.clock.time = {2025, 3, 5, 9, 7};
    Platform::SceneObject& board = Object("Board");
    auto& variables = board.AddComponent<Tovel::Variables>();
    auto text = std::make_shared<Tovel::GVar>();
    text->id = 0;
    text->type = Tovel::VariableType::String;
    // The list shares the variable with `text`, so the test can read what the component writes
    // without looking it up again.
    variables.vars = {text};
    auto& date = board.AddComponent<DateVariables>();
    Step();
    date.UpdateDateVariables();
    EXPECT_EQ(text->textVal, "2025年3月5日 9時07分");
    // The language is read at each update, so the same clock gives the other form on the next
    // call.
    Tovel::Options::SetLanguage(1);
    date.UpdateDateVariables();
    EXPECT_EQ(text->textVal, "3/5/2025, am9:07");

    // An object without a variable list gets a warning, and the call returns without writing.
    auto& bare = Object("Bare").AddComponent<DateVariables>();
    fixture.log.Expect(LogLevel::Warning, "no variable 0");
    bare.UpdateDateVariables();
}

} // namespace
} // namespace Quorrin::Testing
