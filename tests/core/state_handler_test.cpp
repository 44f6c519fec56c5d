/*
 * Checks how the state handler computes the game state and when it acts on a change. Setters alter
 * the computed state at once, while Step runs the frame in which the handler compares it with the
 * last state seen, raises the exit and enter events and adjusts time and audio. The fixture
 * records those events in order, so a test can compare the whole sequence. Further tests cover the
 * system switches, the hotspot registry and the list run at the start.
 */
#include "actions/action_list_asset.h"
#include "core/core_fixture.h"
#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "interface/hotspot.h"
#include "interface/player_input.h"
#include "platform/audio/audio_listener.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "save/main_data.h"
#include "world/drag_base.h"

#include <fmt/format.h>

using namespace Tovel;
using Tovel::Testing::CoreTest;

namespace {

class StateHandlerTest : public CoreTest {
protected:
    StateHandlerTest() {
        // The start's black-out is a cutscene of its own for a few frames; these tests begin in gameplay.
        settings->blackOutWhenInitialising = false;
        AddScene("Title");
        Start("Title");
        handler = KickStarter::stateHandler();
        // Subscribing after Start keeps whatever the scene start announces out of the record.
        // States are written as numbers: Normal is 0 and Cutscene is 1.
        EventManager::OnExitGameState->Subscribe(
            [this](GameState state) { changes.push_back(fmt::format("exit {}", static_cast<int>(state))); });
        EventManager::OnEnterGameState->Subscribe(
            [this](GameState state) { changes.push_back(fmt::format("enter {}", static_cast<int>(state))); });
    }

    // This is the engine's own scale, which a pause sets to 0. The scale that gameplay asks for is
    // kept in the player input.
    float TimeScale() { return runtime().time.timeScale; }

    StateHandler* handler = nullptr;
    // One change of state adds two entries, the exit before the enter.
    std::vector<std::string> changes;
};

} // namespace

TEST_F(StateHandlerTest, AChangeOfStateIsAnnouncedOnceAfterTheFramesUpdates) {
    EXPECT_EQ(handler->gameState(), GameState::Normal);
    handler->SetEnforceCutsceneMode(true);
    EXPECT_EQ(handler->gameState(), GameState::Cutscene) << "computed on every read";
    EXPECT_TRUE(changes.empty()) << "announced only after the frame's updates";
    Step();
    EXPECT_EQ(changes, (std::vector<std::string>{"exit 0", "enter 1"}));
    // Later frames find the same state as the last one seen, so the two entries stay the only
    // ones.
    Step(3);
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(StateHandlerTest, AChangeUndoneWithinTheFrameRaisesNothing) {
    handler->SetEnforceCutsceneMode(true);
    // By the time the frame compares states, the computed one is Normal again and equals the last
    // one seen.
    handler->SetEnforceCutsceneMode(false);
    Step();
    EXPECT_TRUE(changes.empty());
}

TEST_F(StateHandlerTest, AScriptedPauseWinsOverACutscene) {
    handler->SetEnforceCutsceneMode(true);
    // Both flags are now on together. The state is still a single value, and IsPaused and
    // IsInGameplay agree with it.
    handler->SetEnforcePauseMode(true);
    EXPECT_EQ(handler->gameState(), GameState::Paused);
    EXPECT_TRUE(handler->IsPaused());
    EXPECT_FALSE(handler->IsInGameplay());
}

TEST_F(StateHandlerTest, PausingStopsTimeAndLeavingRestoresTheGameplayScale) {
    // A value other than 1 is needed here, since with 1 a restore could not be told from a reset
    // to the default.
    KickStarter::playerInput()->timeScale = 0.5f;
    Step();
    handler->SetEnforcePauseMode(true);
    Step();
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_TRUE(Platform::AudioListener::Pause());
    handler->SetEnforcePauseMode(false);
    Step();
    EXPECT_EQ(TimeScale(), 0.5f) << "the gameplay time scale, not 1";
    EXPECT_FALSE(Platform::AudioListener::Pause());
}

TEST_F(StateHandlerTest, LeavingACutsceneWhileTimeRunsLeavesTheScaleAlone) {
    runtime().time.timeScale = 2.0f;
    // Calling the handler directly leaves out the frame's comparison. Since the clock is not
    // stopped, the scale of 2 must survive instead of being replaced by the one in the player
    // input.
    handler->OnEnterGameState(GameState::Normal);
    EXPECT_EQ(TimeScale(), 2.0f);
}

TEST_F(StateHandlerTest, PausingInTheFirstFrameWaitsOneFrameAndCanBeCancelled) {
    // Game time is still 0 here, as in the very first frame.
    runtime().time.time = 0.0;
    // At game time 0 the pause is only noted: the scale stays 1 until the next frame and then
    // drops to 0.
    handler->OnEnterGameState(GameState::Paused);
    EXPECT_EQ(TimeScale(), 1.0f);
    Step();
    EXPECT_EQ(TimeScale(), 0.0f);

    // The clock is set running and back to time 0 by hand, so the second half starts under the
    // same conditions as the first.
    runtime().time.timeScale = 1.0f;
    runtime().time.time = 0.0;
    handler->OnEnterGameState(GameState::Paused);
    handler->OnEnterGameState(GameState::Normal);
    // A pending pause needs one frame to take hold, so two frames are enough to show that it was
    // dropped.
    Step(2);
    EXPECT_EQ(TimeScale(), 1.0f) << "entering another state cancels the pending pause";
}

TEST_F(StateHandlerTest, ASceneStartsInItsStateWithoutAnnouncingIt) {
    handler->SetEnforcePauseMode(true);
    handler->SetEnforceCutsceneMode(true);
    // The scene start clears the cutscene flag but keeps the pause, and takes Paused as the last
    // state seen. The next frame therefore compares Paused with Paused.
    EventManager::OnInitialiseScene->Raise();
    EXPECT_FALSE(handler->EnforceCutsceneMode()) << "a scene start ends a scripted cutscene";
    Step();
    EXPECT_TRUE(changes.empty()) << "the scene began paused, so nothing changed";
}

TEST_F(StateHandlerTest, WithoutABoundHubNothingIsDriven) {
    KickStarter::gameEngine()->SetActive(false);
    EXPECT_FALSE(handler->CanRun());
    // The flag is stored even though no frame acts on it. The last state seen remains Normal,
    // which is why the change is announced on the first frame after the engine is active again.
    handler->SetEnforceCutsceneMode(true);
    Step();
    EXPECT_TRUE(changes.empty());
    KickStarter::gameEngine()->SetActive(true);
    EXPECT_TRUE(handler->CanRun());
    Step();
    EXPECT_EQ(changes, (std::vector<std::string>{"exit 0", "enter 1"}));
}

TEST_F(StateHandlerTest, AMissingEventHubSkipsOnlyTheAnnouncement) {
    Platform::DestroyNow(KickStarter::eventManager());
    handler->SetEnforceCutsceneMode(true);
    Step();
    EXPECT_TRUE(changes.empty());
    // The new state was still taken as seen: bringing the hub back announces nothing old.
    KickStarter::gameEngine()->AddComponent<EventManager>();
    // Setting the same engine again lets KickStarter pick up the event manager just added to it.
    KickStarter::SetGameEngine(KickStarter::gameEngine());
    Step();
    EXPECT_TRUE(changes.empty());
}

TEST_F(StateHandlerTest, TheSystemSwitchesReachTheGlobalRecordExceptDraggables) {
    handler->SetMenuSystem(false);
    handler->SetPlayerSystem(false);
    handler->SetDraggableSystem(false);
    MainData record;
    // The record stores the opposite sense: a system switched off is saved as true in its "is off"
    // field.
    handler->SaveMainData(record);
    EXPECT_TRUE(record.menuIsOff);
    EXPECT_TRUE(record.playerIsOff);
    EXPECT_FALSE(record.cursorIsOff);

    handler->SetMenuSystem(true);
    // The record now disagrees with the handler on both counts, with the menu off and the cursor
    // off. Saving again afterwards shows that the load replaced the handler's values.
    record.cursorIsOff = true;
    handler->LoadMainData(record);
    EXPECT_FALSE(handler->CanInteractWithDraggables()) << "not in the record, so a load leaves it";
    MainData again;
    handler->SaveMainData(again);
    EXPECT_TRUE(again.menuIsOff);
    EXPECT_TRUE(again.cursorIsOff);
}

TEST_F(StateHandlerTest, AHotspotIsAnnouncedOnceWhenItRegistersAndWhenItLeaves) {
    std::vector<std::string> seen;
    EventManager::OnRegisterHotspot->Subscribe([&seen](Hotspot*) { seen.push_back("register"); });
    EventManager::OnUnregisterHotspot->Subscribe([&seen](Hotspot*) { seen.push_back("unregister"); });
    Platform::SceneObject& object = Platform::SceneObject::Create("Radio");
    Hotspot& hotspot = object.AddComponent<Hotspot>();
    handler->Register(&hotspot);
    // The event is raised only when the registry really changes, so the repeated calls to Register
    // and Unregister add nothing to the record.
    handler->Register(&hotspot);
    handler->Unregister(&hotspot);
    handler->Unregister(&hotspot);
    EXPECT_EQ(seen, (std::vector<std::string>{"register", "unregister"}));
    EXPECT_EQ(handler->Hotspots().Count(), 0);
}

TEST_F(StateHandlerTest, SwitchingDraggablesOffLetsGoOfEveryHeldObject) {
    PlayerInput& input = *KickStarter::playerInput();
    // Three objects are needed to expose a skipped one. If letting go removed entry 0 and the loop
    // moved on to index 1, Crate would have slid into slot 0 and stayed held.
    for (const char* name : {"Box", "Crate", "Barrel"}) {
        Platform::SceneObject& object = Platform::SceneObject::Create(name);
        input.heldObjectDatas.push_back({&object.AddComponent<DragBase>()});
    }
    handler->SetDraggableSystem(false);
    EXPECT_TRUE(input.heldObjectDatas.empty()) << "letting go of one does not skip the next";
    EXPECT_FALSE(handler->CanInteractWithDraggables());
}

TEST_F(StateHandlerTest, TheOnStartListRunsOncePerEngineAndAgainAfterARestart) {
    EXPECT_FALSE(handler->PlayGlobalOnStart()) << "the scene start has had its turn";
    ActionListAsset onStart;
    settings->actionListOnStart = &onStart;
    // This grants one new turn, as a restart would. The first PlayGlobalOnStart uses it up, so the
    // second answers false although the list is still set.
    handler->CanGlobalOnStart();
    EXPECT_TRUE(handler->PlayGlobalOnStart()) << "a list to run";
    EXPECT_FALSE(handler->PlayGlobalOnStart());
    settings->actionListOnStart.Reset();
    // The turn is granted again, so this time only the absence of a list can make the answer
    // false.
    handler->CanGlobalOnStart();
    EXPECT_FALSE(handler->PlayGlobalOnStart()) << "nothing to run";
}
