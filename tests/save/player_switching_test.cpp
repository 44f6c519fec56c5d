/*
 * Runs player switching against a small game and compares two views of each player: the live
 * object in the scene and the saved record that stands in while the player is elsewhere. Every
 * test begins with the Dock open, Kiri (0) in control and Ren (1) away with the Street as the
 * starting scene. From there an action, a SaveSystem call or an event changes a record or the
 * scene, and the test checks who is present, who is in control and what the records say. Work that
 * spans frames, such as a scene change, needs Step before its result can be checked.
 */
#include "actions/library/character/character_actions.h"
#include "actions/library/player/player_actions.h"
#include "actions/library/scene/scene_actions.h"
#include "core/core_fixture.h"
#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/scene_changer.h"
#include "core/scene_settings.h"
#include "core/tovel_types.h"
#include "platform/render/camera.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "save/constant_id.h"
#include "save/player_data.h"
#include "save/player_template_entry.h"
#include "save/save_system.h"
#include "world/cameras/camera.h"
#include "world/characters/player.h"
#include "world/characters/player_start.h"
#include "world/navigation/navigation_mesh.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Tovel;

namespace {

/// Two playable characters in a game of two scenes, Dock (0) and Street (1), each with a default start.
class PlayerSwitchingTest : public Tovel::Testing::CoreTest {
protected:
    // The order matters: the switching settings, player entries and scene builders are all in
    // place before Start opens the Dock, because the game starts from them.
    PlayerSwitchingTest() {
        // Navigation engines are made by class name.
        if (!Platform::TypeRegistry::Global().Find("NavigationEngine_PolygonCollider")) {
            // The registry is global and may already be filled by an earlier test in the same
            // process, so the types are registered only when the engine's name is not found.
            RegisterTovelTypes(Platform::TypeRegistry::Global());
        }
        settings->cameraPerspective = CameraPerspective::TwoD;
        settings->movingTurning = MovingTurning::Engine2D;
        settings->playerSwitching = PlayerSwitching::Allow;
        AddEntry(0, "Kiri", 0, true);
        AddEntry(1, "Ren", 1, false);
        // Each x is both the scene's start position and the source of its camera ID, so a player
        // found at 2 came in at the Dock and one found at 7 in the Street.
        for (auto [name, x] : {std::pair{"Dock", 2.0f}, std::pair{"Street", 7.0f}}) {
            // The builder may run well after this loop pass, as the Street is opened only by a
            // switch, so x is captured by value; a reference would dangle by then.
            AddScene(name, [x](Platform::Scene& scene) {
                auto floor = std::make_unique<Platform::SceneObject>();
                floor->name = "Floor";
                floor->AddComponent<NavPolygon>().paths = {{{-10, -5}, {10, -5}, {10, 5}, {-10, 5}}};
                NavigationMesh& navMesh = floor->AddComponent<NavigationMesh>();
                scene.AddRoot(std::move(floor));
                auto camera = std::make_unique<Platform::SceneObject>();
                camera->name = "GameCamera";
                camera->AddComponent<Platform::Camera>();
                _Camera& gameCamera = camera->AddComponent<_Camera>();
                // Gives 102 at the Dock and 107 in the Street, so the two cameras never share an
                // ID.
                camera->AddComponent<ConstantID>().constantID = 100 + static_cast<int>(x);
                scene.AddRoot(std::move(camera));
                auto start = std::make_unique<Platform::SceneObject>();
                start->name = "Start";
                start->GetTransform().SetPosition({x, 0, 0});
                PlayerStart& playerStart = start->AddComponent<PlayerStart>();
                playerStart.cameraOnStart = &gameCamera;
                scene.AddRoot(std::move(start));
                // The SceneSettings component is looked up among the scene's roots, not added
                // here. It is pointed at the start and mesh made above, which live as long as the
                // scene owns their objects.
                for (Platform::SceneObject* root : scene.RootObjects()) {
                    if (SceneSettings* sceneSettings = root->GetComponent<SceneSettings>()) {
                        sceneSettings->defaultPlayerStart = &playerStart;
                        sceneSettings->navMesh = &navMesh;
                    }
                }
            });
        }
        runtime().SetLayerNames({"Default", "Ignore Raycast", "NavMesh"});
        Start("Dock");
    }

    // Makes an inactive template object with a Player on it and lists it in the settings. The
    // entry only points at that Player, while the templates vector owns the object. Call it before
    // Start, and use a new ID for each entry, since Live finds players by ID.
    void AddEntry(int ID, const std::string& name, int sceneIndex, bool isDefault) {
        std::unique_ptr<Platform::SceneObject>& object = templates.emplace_back(Platform::MakeTemplate(name));
        PlayerTemplateEntry entry;
        entry.ID = ID;
        entry.playerOb = &object->AddComponent<Player>();
        entry.isDefault = isDefault;
        entry.startingSceneIndex = sceneIndex;
        settings->players.push_back(entry);
    }

    /// The live player with that ID, or null.
    Player* Live(int ID) { return settings->GetPlayerTemplate(ID)->GetSceneInstance(false); }
    SaveSystem& saves() { return *KickStarter::saveSystem(); }

    // Owns the template objects that settings->players points into. Holding them by unique_ptr
    // keeps their addresses fixed when the vector grows with a later entry.
    std::vector<std::unique_ptr<Platform::SceneObject>> templates;
};

} // namespace

// Follows Ren through three moves: into the Dock, back out to the Street, and then into control,
// which takes the game to the Street and leaves Kiri behind.
TEST_F(PlayerSwitchingTest, AnInactivePlayerIsTeleportedInAndOutAndControlSwitchesToTheirScene) {
    ASSERT_NE(KickStarter::player(), nullptr);
    EXPECT_EQ(KickStarter::player()->ID, 0);
    EXPECT_EQ(Live(1), nullptr) << "Ren starts in the Street";

    ActionPlayerTeleportInactive here;
    here.playerID = 1;
    // AssignValues comes after the fields are set and before Run; the other actions here keep the
    // same order.
    here.AssignValues(nullptr);
    here.Run();
    ASSERT_NE(Live(1), nullptr) << "moved into the active scene: present at once, at its default start";
    EXPECT_FLOAT_EQ(Live(1)->GetTransform().Position().x, 2.0f);

    ActionPlayerTeleportInactive away;
    away.playerID = 1;
    away.moveToCurrentScene = false;
    away.chooseSceneBy = ChooseSceneBy::Name;
    away.newSceneName = "Street";
    away.AssignValues(nullptr);
    away.Run();
    // Ren's arrival was checked with no frame in between, but the departure is checked after one.
    Step();
    EXPECT_EQ(Live(1), nullptr);
    // The scene was chosen by name, yet the record holds its build index: the Street is 1.
    EXPECT_EQ(saves().GetPlayerData(1)->currentScene, 1);

    ActionPlayerSwitch toRen;
    toRen.playerID = 1;
    toRen.AssignValues(nullptr);
    toRen.Run();
    // Read before any frame passes: the switch marks itself as under way at once, and the state is
    // back to No when the three steps below are done.
    EXPECT_EQ(saves().loadingGame(), LoadingGame::JustSwitchingPlayer);
    Step(3);
    EXPECT_EQ(ActiveScene(), "Street");
    ASSERT_NE(KickStarter::player(), nullptr);
    EXPECT_EQ(KickStarter::player()->ID, 1);
    EXPECT_FLOAT_EQ(KickStarter::player()->GetTransform().Position().x, 7.0f);
    EXPECT_EQ(Live(0), nullptr) << "Kiri stayed behind at the Dock";
    EXPECT_EQ(saves().GetPlayerData(0)->currentScene, 0);
    EXPECT_EQ(saves().loadingGame(), LoadingGame::No);
}

// Covers two refusals: moving the player in control, and switching to a player whose scene cannot
// be opened. Both must leave the state as it was, and each expected warning is announced to the
// log before the call that raises it.
TEST_F(PlayerSwitchingTest, TheActivePlayerCannotBeTeleportedAndARefusedSwitchChangesNothing) {
    std::shared_ptr<PlayerData> kiri = saves().GetPlayerData(0);
    ASSERT_NE(kiri, nullptr);
    int scene = kiri->currentScene;
    fixture.log.Expect(Platform::LogLevel::Warning, "Cannot update position of player 0");
    saves().MoveInactivePlayer(0, 1, "", TeleportPlayerStartMethod::SceneDefault, 0);
    EXPECT_EQ(kiri->currentScene, scene);

    // Ren's record names a scene the build does not have: the change is refused.
    saves().GetOrCreatePlayerData(1)->currentScene = 9;
    fixture.log.Expect(Platform::LogLevel::Warning, "build index 9 was not found");
    fixture.log.Expect(Platform::LogLevel::Warning, "the scene they are in cannot be opened");
    saves().SwitchToPlayerInDifferentScene(1, 9, "", false);
    EXPECT_EQ(saves().CurrentPlayerID(), 0);
    EXPECT_EQ(saves().loadingGame(), LoadingGame::No) << "else every later save would wait for ever";
    EXPECT_EQ(ActiveScene(), "Dock");
}

// Ren is not in the Dock, so there is no live object to ask or rename. The scene check and the new
// name must both go through the record, and the name must then appear on the live player once Ren
// is brought in.
TEST_F(PlayerSwitchingTest, ActionsOnAnInactivePlayerReadAndWriteTheirRecord) {
    ActionSceneCheck inStreet;
    inStreet.playerID = 1;
    inStreet.sceneNumber = 1;
    inStreet.AssignValues(nullptr);
    EXPECT_TRUE(inStreet.CheckCondition()) << "Ren's record, not the scene being played";
    inStreet.chooseSceneByPlayerSwitching = 2;
    // The field changed after the first check, so the values are assigned again before the second.
    inStreet.AssignValues(nullptr);
    EXPECT_FALSE(inStreet.CheckCondition()) << "Ren is not in the scene being played";

    ActionCharRename rename;
    rename.isPlayer = true;
    rename.playerID = 1;
    rename.newName = "Ren the Bold";
    rename.lineID = 31;
    rename.AssignValues(nullptr);
    rename.Run();
    EXPECT_EQ(saves().GetPlayerData(1)->playerSpeechLabel, "Ren the Bold");
    saves().MoveInactivePlayerToCurrentScene(1, TeleportPlayerStartMethod::SceneDefault, nullptr);
    ASSERT_NE(Live(1), nullptr);
    EXPECT_EQ(Live(1)->GetName(), "Ren the Bold") << "the record is loaded as the player enters";
    EXPECT_EQ(KickStarter::player()->GetName(), "Kiri");
}

TEST_F(PlayerSwitchingTest, OpeningASubSceneBringsInAnInactivePlayerWhoseRecordNamesAnOpenScene) {
    ASSERT_EQ(Live(1), nullptr);
    // Ren's record is moved without a presence update, as a record read from elsewhere would be.
    saves().GetOrCreatePlayerData(1)->currentScene = 0;
    saves().GetOrCreatePlayerData(1)->currentSceneName = "Dock";
    // The event is raised directly with no sub-scene, so nothing new is opened. Ren comes in only
    // because the record now names the Dock, which is already open.
    KickStarter::eventManager()->Call_OnAddSubScene(nullptr);
    ASSERT_NE(Live(1), nullptr);
    ASSERT_NE(KickStarter::player(), nullptr);
    EXPECT_EQ(KickStarter::player()->ID, 0) << "the active player stays the active one";
}
