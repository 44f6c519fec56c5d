/*
 * Checks how EventManager passes calls on to its listeners, without loading a scene. Tests
 * subscribe to the static slots, raise them through the Call_ methods of `hub`, and compare the
 * complete `calls` list, so a wrong order or an unwanted call fails as surely as a missing one.
 * The last test has no listeners and looks at the returned values instead.
 */
#include "core/event_manager.h"
#include "core/state_handler.h"
#include "core/tovel_debug.h"
#include "support/runtime_fixture.h"

#include <gtest/gtest.h>

using namespace Tovel;

namespace {

class EventManagerTest : public ::testing::Test {
protected:
    ::Testing::RuntimeFixture fixture;
    // Declared after `fixture`, so it is built once the runtime exists and destroyed before the
    // runtime goes.
    EventManager hub;
    std::vector<std::string> calls;
};

} // namespace

TEST_F(EventManagerTest, ExitListenersAllRunBeforeEnterListenersAndMayJoinThem) {
    EventManager::OnExitGameState->Subscribe([this](GameState state) {
        calls.push_back("exit " + std::to_string(static_cast<int>(state)));
        // Subscribes to the enter slot while the exit slot is being raised. The newcomer is still
        // called for this same change, after the enter listener that was there first, so the enter
        // listeners must be gathered after the exit ones have run.
        EventManager::OnEnterGameState->Subscribe([this](GameState) { calls.push_back("joined"); });
    });
    EventManager::OnEnterGameState->Subscribe(
        [this](GameState state) { calls.push_back("enter " + std::to_string(static_cast<int>(state))); });
    // The first state is the one being left and the second the one being entered: Paused prints as
    // 3, Normal as 0.
    hub.Call_OnChangeGameState(GameState::Paused, GameState::Normal);
    EXPECT_EQ(calls, (std::vector<std::string>{"exit 3", "enter 0", "joined"}));
}

TEST_F(EventManagerTest, FlagsChooseTheSlotAndNullSubjectsRaiseNothing) {
    EventManager::OnPlayMusic->Subscribe([this](int track, bool, float fade, int) {
        calls.push_back("music " + std::to_string(track) + " " + std::to_string(fade));
    });
    EventManager::OnPlayAmbience->Subscribe([this](int, bool, float, int) { calls.push_back("ambience"); });
    EventManager::OnSetPlayer->Subscribe([this](Player*) { calls.push_back("player"); });
    EventManager::OnHotspotTurnOn->Subscribe([this](Hotspot*) { calls.push_back("on"); });
    // The first flag picks the slot: true raises music, false ambience. The fade of -2 reaches the
    // listener as 0, which std::to_string prints as 0.000000.
    hub.Call_OnPlaySoundtrack(4, true, false, -2.0f, 0);
    hub.Call_OnPlaySoundtrack(4, false, false, 0.5f, 0);
    EventManager::OnSpeechToken->Subscribe(
        [this](Char*, int, const std::string&, const std::string&) { calls.push_back("token"); });
    EventManager::OnMenuElementShow->Subscribe([this](MenuElement*) { calls.push_back("show"); });
    EventManager::OnMenuElementHide->Subscribe([this](MenuElement*) { calls.push_back("hide"); });
    EventManager::OnObjectiveUpdate->Subscribe(
        [this](Objective*, ObjectiveState*) { calls.push_back("update"); });
    EventManager::OnObjectiveSelect->Subscribe(
        [this](Objective*, ObjectiveState*) { calls.push_back("select"); });
    EventManager::OnEnableInteractionMenus->Subscribe(
        [this](Hotspot*, InvItem* item) { calls.push_back(item ? "menus with item" : "menus"); });
    hub.Call_OnSetPlayer(nullptr);
    hub.Call_OnTurnHotspot(nullptr, true);
    hub.Call_OnSpeechToken(nullptr, "key", "value");
    hub.Call_OnMenuElementChangeVisibility(nullptr);
    hub.Call_OnObjectiveUpdate(nullptr);
    hub.Call_OnObjectiveSelect(nullptr);
    // This slot is raised even with neither hotspot nor item, unlike the null calls above it,
    // which leave no entry.
    hub.Call_OnEnableInteractionMenus(nullptr, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"music 4 0.000000", "ambience", "menus"}));
}

TEST_F(EventManagerTest, AnsweringSlotsFallBackWithoutListeners) {
    // With nobody listening, a token replacement is an empty string, while a debug message comes
    // back unchanged and the hotspot list comes back as empty as it went in.
    EXPECT_EQ(hub.Call_OnRequestTextTokenReplacement("key", "value"), "");
    EXPECT_EQ(hub.Call_OnDebugLog("message", DebugLogType::Info, nullptr, true), "message");
    std::vector<Hotspot*> none;
    EXPECT_TRUE(hub.Call_OnModifyHotspotDetectorCollection(nullptr, none).empty());
}
