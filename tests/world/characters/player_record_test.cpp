/*
 * Saves a player into its record and loads it back, checking what returns and what a load must
 * leave alone. The fixture builds a scene with a player, a badge under it, a camera and an
 * entrance, then makes that player the current one. A test sets some state, has the save system
 * write the record, changes the live objects and calls LoadData, so that a matching value can only
 * have come from the record. The last test also raises scene events by hand, because their order
 * relative to the load decides the result.
 */
#include "core/core_fixture.h"
#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/scene_settings.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "save/constant_id.h"
#include "save/player_data.h"
#include "save/remember/remember_object_kinds.h"
#include "save/save_system.h"
#include "world/cameras/camera.h"
#include "world/characters/player.h"
#include "world/characters/player_start.h"
#include "world/follow_sorting_map.h"
#include "world/navigation/paths.h"
#include "world/sorting_map.h"

using namespace Tovel;

namespace {

/// A player carrying a badge whose name is remembered with the player.
class PlayerRecordTest : public Tovel::Testing::CoreTest {
protected:
    PlayerRecordTest() {
        AddScene("Room", [](Platform::Scene& scene) {
            auto hero = std::make_unique<Platform::SceneObject>();
            hero->name = "Hero";
            hero->AddComponent<Player>();
            // The scene takes ownership of the object here, so the returned reference is kept for
            // parenting the badge once the local pointer is empty.
            Platform::SceneObject& heroRoot = scene.AddRoot(std::move(hero));
            auto badge = std::make_unique<Platform::SceneObject>();
            badge->name = "Badge";
            auto& remember = badge->AddComponent<RememberName>();
            // The same number is expected as the object's ID in the player's record, which ties
            // the saved name to this badge.
            remember.constantID = 61;
            remember.retainInTemplate = true;
            scene.AddRoot(std::move(badge)).SetParent(&heroRoot);
            auto camera = std::make_unique<Platform::SceneObject>();
            camera->name = "GameCamera";
            camera->AddComponent<Platform::Camera>();
            _Camera& gameCamera = camera->AddComponent<_Camera>();
            camera->AddComponent<ConstantID>().constantID = 70;
            scene.AddRoot(std::move(camera));
            auto entrance = std::make_unique<Platform::SceneObject>();
            entrance->name = "Entrance";
            PlayerStart& start = entrance->AddComponent<PlayerStart>();
            start.cameraOnStart = &gameCamera;
            scene.AddRoot(std::move(entrance));
            // The scene already holds its settings object when this builder runs, so the settings
            // are looked up among the roots and pointed at the new entrance.
            for (Platform::SceneObject* root : scene.RootObjects()) {
                if (auto* sceneSettings = root->GetComponent<SceneSettings>()) {
                    sceneSettings->defaultPlayerStart = &start;
                }
            }
        });
        Start("Room");
        for (Player* candidate : runtime().FindComponents<Player>()) {
            player = candidate;
        }
        // The save system works on the current player, so the one found in the scene has to be
        // registered before any test saves.
        KickStarter::SetPlayer(player);
    }

    Platform::SceneObject& Badge() { return *player->GetTransform().Child(0)->OwnerPointer(); }

    Player* player = nullptr;
};

} // namespace

TEST_F(PlayerRecordTest, ThePlayersRecordHoldsItsStateAndTheObjectsUnderIt) {
    SaveSystem& saves = *KickStarter::saveSystem();
    player->Teleport({2.0f, 0.0f, 1.0f});
    player->SetRotation(90.0f);
    player->walkSpeedScale = 3.5f;
    player->upMovementLocked = true;
    Badge().name = "Badge (polished)";
    saves.SaveCurrentPlayerData();
    std::shared_ptr<PlayerData> record = saves.GetPlayerData(saves.CurrentPlayerID());
    ASSERT_TRUE(record);
    EXPECT_EQ(record->currentSceneName, "Room");
    EXPECT_FLOAT_EQ(record->playerLocX, 2.0f);
    EXPECT_NEAR(record->playerRotY, 90.0f, 0.01f);
    EXPECT_FLOAT_EQ(record->playerWalkSpeed, 3.5f);
    // One entry means that only the badge was gathered: it is the only object under the player
    // with something to remember.
    ASSERT_EQ(record->playerScriptData.size(), 1u);
    EXPECT_EQ(record->playerScriptData[0].objectID, 61);

    // Every saved value is overwritten first. Without this the checks after the load would pass
    // even if LoadData did nothing.
    player->Teleport({0.0f, 0.0f, 0.0f});
    player->walkSpeedScale = 1.0f;
    player->upMovementLocked = false;
    Badge().name = "Badge";
    player->LoadData(*record);
    EXPECT_TRUE(Platform::Math::Equal(player->GetTransform().Position(), {2.0f, 0.0f, 1.0f}));
    EXPECT_FLOAT_EQ(player->walkSpeedScale, 3.5f);
    EXPECT_TRUE(player->upMovementLocked);
    EXPECT_EQ(Badge().name, "Badge (polished)");
}

TEST_F(PlayerRecordTest, ALoadKeepsTheRecordsLastPathOverTheWalkItEnds) {
    auto makePath = [](const char* name, int id) -> Paths& {
        auto& object = Platform::SceneObject::Create(name);
        // The constant ID gives the record a stable number by which to find each path again when
        // it loads.
        object.AddComponent<ConstantID>().constantID = id;
        Paths& path = object.AddComponent<Paths>();
        path.nodes = {{0, 0, 0}, {4, 0, 0}, {8, 0, 0}};
        return path;
    };
    Paths& jetty = makePath("Jetty", 81);
    Paths& shore = makePath("Shore", 82);
    player->SetPath(&jetty, 2, 1);
    // Ending the walk is what turns the jetty into the last path, with target node 2 and previous
    // node 1. The shore is then the path in progress, and both are saved.
    player->EndPath();
    player->SetPath(&shore);
    ASSERT_EQ(player->GetLastPath(), &jetty);
    SaveSystem& saves = *KickStarter::saveSystem();
    saves.SaveCurrentPlayerData();

    // Still on the shore when the record loads: ending that walk must not replace the saved last path.
    player->LoadData(*saves.GetPlayerData(saves.CurrentPlayerID()));
    EXPECT_EQ(player->GetPath(), &shore);
    EXPECT_EQ(player->GetLastPath(), &jetty);
    EXPECT_EQ(player->GetLastTargetNode(), 2);
    EXPECT_EQ(player->GetLastPrevNode(), 1);
}

TEST_F(PlayerRecordTest, ARecordWithoutAMapOfItsOwnLeavesTheSpriteFollowingTheScenesMap) {
    SortingMap& floor = Platform::SceneObject::Create("Floor").AddComponent<SortingMap>();
    KickStarter::sceneSettings()->SetSortingMap(&floor);
    Platform::SceneObject& sprite = Platform::SceneObject::Create("Sprite");
    sprite.SetParent(&player->Owner());
    player->spriteChild = &sprite;
    FollowSortingMap& follower = sprite.AddComponent<FollowSortingMap>();
    follower.UpdateSortingMap();
    ASSERT_EQ(follower.GetSortingMap(), &floor);
    SaveSystem& saves = *KickStarter::saveSystem();
    saves.SaveCurrentPlayerData();
    std::shared_ptr<PlayerData> record = saves.GetPlayerData(saves.CurrentPlayerID());

    // Written when the sprite followed no map, or naming a map that is gone: it keeps the scene's.
    for (int missing : {0, 99}) {
        record->followSortingMap = false;
        record->customSortingMapID = missing;
        player->LoadData(*record);
        EXPECT_TRUE(follower.followSortingMap) << missing;
        EXPECT_EQ(follower.GetSortingMap(), &floor) << missing;
    }
}

TEST_F(PlayerRecordTest, WithoutAPlayerTheRecordKeepsItsPlaceAndOnlyLosesThePortrait) {
    SaveSystem& saves = *KickStarter::saveSystem();
    std::shared_ptr<PlayerData> record = saves.GetOrCreatePlayerData(saves.CurrentPlayerID());
    record->playerPortraitGraphic = "hero";
    record->playerLocX = 4.0f;
    KickStarter::SetPlayer(nullptr);
    saves.SaveCurrentPlayerData();
    // This compares pointers: the existing record has to be updated in place, not replaced by a
    // new one, which would lose the position of 4.
    EXPECT_EQ(saves.GetPlayerData(saves.CurrentPlayerID()), record);
    EXPECT_EQ(record->playerPortraitGraphic, "");
    EXPECT_FLOAT_EQ(record->playerLocX, 4.0f);
    EXPECT_EQ(record->currentSceneName, "Room");
}

TEST_F(PlayerRecordTest, ASceneStartClearsTheRenderLocksUnlessARecordJustSetThem) {
    EventManager& events = *KickStarter::eventManager();
    player->lockDirection = true;
    player->lockScale = true;
    // No record was loaded before this scene start, so both locks have to be cleared.
    events.Call_OnInitialiseScene();
    EXPECT_FALSE(player->lockDirection);
    EXPECT_FALSE(player->lockScale);

    // A player spawned into the new scene takes its record before the scene initialises.
    SaveSystem& saves = *KickStarter::saveSystem();
    player->lockDirection = true;
    player->lockScale = true;
    saves.SaveCurrentPlayerData();
    // The live locks are cleared after saving, so finding them set again proves that they came
    // from the record and then survived the scene start.
    player->lockDirection = false;
    player->lockScale = false;
    player->LoadData(*saves.GetPlayerData(saves.CurrentPlayerID()));
    events.Call_OnInitialiseScene();
    EXPECT_TRUE(player->lockDirection);
    EXPECT_TRUE(player->lockScale);

    // Once that scene has started, the next one clears them again.
    events.Call_OnAfterChangeScene(LoadingGame::No);
    events.Call_OnInitialiseScene();
    EXPECT_FALSE(player->lockDirection);
    EXPECT_FALSE(player->lockScale);
}
