/*
 * Checks where the player is put on arriving in a scene. Each test starts a walkable 10 by 6 box
 * with the player at (1, 1) and adds start markers to the active scene. The previous scene is then
 * faked through the scene changer's record, and the scene settings are asked to choose a start or
 * place the player at one. The choice depends on state shared through KickStarter (the record, the
 * settings and the default start), so the order of the steps within a test matters.
 */
#include "world/world_fixture.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/scene_changer.h"
#include "core/scene_settings.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "save/main_data.h"
#include "world/characters/marker.h"
#include "world/characters/player.h"
#include "world/characters/player_start.h"

#include <gtest/gtest.h>

using namespace Tovel;
using Platform::Vector3;
using Tovel::Testing::Box;

namespace {

class PlayerStartTest : public Tovel::Testing::WorldTest {
protected:
    // Builds a start in the running scene. The name, position and turn are set before PlayerStart
    // is added, and the renderer is already there for it to hide.
    PlayerStart& AddStart(const std::string& name, Vector3 position, float zTurn = 0.0f) {
        Platform::SceneObject& object =
            runtime().Scenes().ActiveScene()->AddRoot(std::make_unique<Platform::SceneObject>());
        object.name = name;
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetEulerAngles({0.0f, 0.0f, zTurn});
        object.AddComponent<Platform::SpriteRenderer>();
        return object.AddComponent<PlayerStart>();
    }

    // Fakes an arrival by loading a record with just these two fields filled in. The index and the
    // name are independent, so a test can pass -1 with a real name to show which of the two is
    // read.
    void ArriveFrom(int sceneIndex, const std::string& sceneName) {
        MainData record;
        record.previousSceneIndex = sceneIndex;
        record.previousSceneName = sceneName;
        KickStarter::sceneChanger()->LoadMainData(record);
    }
};

} // namespace

TEST_F(PlayerStartTest, AMarkerIsHiddenAndA2DTurnAboutZFacesAboutTheUpAxis) {
    StartWalkable({Box(0, 0, 10, 6)}, {1, 1, 0});
    PlayerStart& start = AddStart("Door", {2, 3, 0}, 90.0f);
    EXPECT_FALSE(start.Owner().GetComponent<Platform::SpriteRenderer>()->Enabled());
    // The turn changes sign between the axes. Turning 90 degrees about z swings a marker that
    // faces +y round to -x, which is -90 about the up axis.
    EXPECT_NEAR(start.ForwardAngle(), -90.0f, 1e-3f);
    EXPECT_TRUE(Platform::Math::Equal(start.ForwardDirection(), Vector3(-1, 0, 0)));
}

TEST_F(PlayerStartTest, TheStartMatchingThePreviousSceneWinsElseTheDefault) {
    AddScene("Dock");
    AddScene("Pier");
    StartWalkable({Box(0, 0, 10, 6)}, {1, 1, 0});
    // Build indices are looked up, not written as numbers, so the test does not depend on how many
    // scenes the fixture adds itself.
    int dock = KickStarter::sceneChanger()->NameToIndex("Dock");
    int pier = KickStarter::sceneChanger()->NameToIndex("Pier");
    PlayerStart& fallback = AddStart("Default", {1, 1, 0});
    PlayerStart& byNumber = AddStart("FromThree", {2, 1, 0});
    byNumber.previousScene = pier;
    PlayerStart& byName = AddStart("FromDock", {3, 1, 0});
    byName.chooseSceneBy = ChooseSceneBy::Name;
    byName.previousSceneName = "Dock";
    PlayerStart& never = AddStart("Never", {4, 1, 0});
    // This start's number equals the -1 passed further down as the previous index, so it would win
    // there if the two were simply compared.
    never.previousScene = -1;
    SceneSettings& scene = *KickStarter::sceneSettings();
    scene.defaultPlayerStart = &fallback;

    // The fixture's own entrance is switched off so that it cannot be chosen in place of the
    // starts added here.
    runtime().Find("Entrance")->SetActive(false);

    ArriveFrom(pier, "Pier");
    // Two starts name a scene, one by number and one by name. Pier's index equals
    // byNumber.previousScene, while byName resolves to Dock's index and does not match.
    EXPECT_EQ(scene.GetPlayerStart(player->ID), &byNumber);
    ArriveFrom(dock, "Dock");
    EXPECT_EQ(scene.GetPlayerStart(player->ID), &byName) << "a name is compared through its build index";
    ArriveFrom(-1, "");
    EXPECT_EQ(scene.GetPlayerStart(player->ID), &fallback) << "a start of -1 matches no scene";

    // Scenes stored by name compare names, a number through the build's name for it.
    KickStarter::settingsManager()->referenceScenesInSave = ChooseSceneBy::Name;
    // With an index of -1 the match has to come from the name: byNumber holds Pier's index, which
    // the build turns back into "Pier".
    ArriveFrom(-1, "Pier");
    EXPECT_EQ(scene.GetPlayerStart(player->ID), &byNumber);
    ArriveFrom(-1, "Dock");
    EXPECT_EQ(scene.GetPlayerStart(player->ID), &byName);

    // Without player switching the player limits are ignored.
    byName.limitByPlayer = true;
    EXPECT_EQ(scene.GetPlayerStart(player->ID), &byName);
    // With switching, the previous scene is the one in the player's record, and this player has none.
    byName.limitByPlayer = false;
    // The record loaded last still says "Dock", yet it no longer counts once switching is allowed,
    // and the choice falls back to the default.
    KickStarter::settingsManager()->playerSwitching = PlayerSwitching::Allow;
    EXPECT_EQ(byName.GetPlayerPreviousSceneName(player->ID), "");
    EXPECT_EQ(scene.GetPlayerStart(player->ID), &fallback);
}

TEST_F(PlayerStartTest, PlacingTeleportsAndTurnsThePlayerAddingTheKeptOffsetOnce) {
    StartWalkable({Box(0, 0, 10, 6)}, {1, 1, 0});
    PlayerStart& start = AddStart("Door", {4, 3, 0}, 90.0f);
    KickStarter::sceneSettings()->defaultPlayerStart = &start;
    runtime().Find("Entrance")->SetActive(false);
    PlayerStart* occupied = nullptr;
    // The handler writes to a local variable, so it has to be unsubscribed before the test
    // returns.
    int token = EventManager::OnOccupyPlayerStart->Subscribe(
        [&occupied](Player*, PlayerStart* playerStart) { occupied = playerStart; });
    Platform::SceneObject& markerObject = Platform::SceneObject::Create("Mat");
    markerObject.GetTransform().SetPosition({3, 2, 0});
    Marker& mat = markerObject.AddComponent<Marker>();
    KickStarter::sceneChanger()->SetRelativePosition(&mat);
    // The relative position is kept from the marker's own: taken from (3, 2) and given back beside (4, 3).
    Vector3 offset = KickStarter::sceneChanger()->GetStartPosition({0, 0, 0});
    KickStarter::sceneChanger()->SetRelativePosition(&mat);

    // Each placing logs this warning, as the start has no camera, so the expectation is registered
    // anew before each of the two.
    fixture.log.Expect(Platform::LogLevel::Warning, "PlayerStart 'Door' has no Camera On Start");
    KickStarter::sceneSettings()->AssignPlayerStart();
    EXPECT_TRUE(Platform::Math::Equal(player->GetTransform().Position(), Vector3(4, 3, 0) + offset));
    EXPECT_TRUE(Platform::Math::Equal(player->lookDirection, Vector3(-1, 0, 0)));
    EXPECT_EQ(occupied, &start);

    fixture.log.Expect(Platform::LogLevel::Warning, "PlayerStart 'Door' has no Camera On Start");
    // The offset was spent on the first placing, so this one lands exactly on the start at (4, 3).
    start.PlacePlayerAt();
    EXPECT_TRUE(Platform::Math::Equal(player->GetTransform().Position(), Vector3(4, 3, 0)));
    EventManager::OnOccupyPlayerStart->Unsubscribe(token);
}

TEST_F(PlayerStartTest, WithoutAnyStartThePlacingIsAnError) {
    StartWalkable({Box(0, 0, 10, 6)}, {1, 1, 0});
    // With the default cleared and the fixture's entrance inactive there is nothing to fall back
    // on. The placing then warns and leaves the player at (1, 1).
    KickStarter::sceneSettings()->defaultPlayerStart = nullptr;
    runtime().Find("Entrance")->SetActive(false);
    fixture.log.Expect(Platform::LogLevel::Warning, "No default PlayerStart was found.");
    KickStarter::sceneSettings()->AssignPlayerStart();
    EXPECT_TRUE(Platform::Math::Equal(player->GetTransform().Position(), Vector3(1, 1, 0)));
}
