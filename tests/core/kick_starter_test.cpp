/*
 * Checks how KickStarter brings the framework up and hands out its parts. Starting a scene builds
 * a persistent engine, which outlives scene changes, and finds the game engine that belongs to the
 * loaded scene; the tests reach both through static accessors. Settings and references that shape
 * the start are changed before Start is called, and expected log messages are declared ahead of
 * the step that causes them.
 */
#include "core/core_fixture.h"
#include "core/kick_starter.h"
#include "core/resource.h"
#include "core/scene_changer.h"
#include "core/state_handler.h"
#include "data/runtime_languages.h"
#include "platform/base/strings.h"
#include "platform/render/camera.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "save/player_data.h"
#include "save/save_system.h"
#include "world/characters/player.h"

using namespace Tovel;
using Platform::LogLevel;
using Tovel::Testing::CoreTest;

namespace {

// Lists the type names in the order the object holds its components. The Transform is included, so
// expected lists begin with it.
std::vector<std::string> ComponentTypes(const Platform::SceneObject& object) {
    std::vector<std::string> names;
    for (const auto& component : object.Components()) {
        names.push_back(component->TypeName());
    }
    return names;
}

// Moving the unique_ptr hands over ownership without moving the object, so `player` still refers
// to the same component once the scene owns it.
Player& AddPlayer(Platform::Scene& scene, int ID) {
    auto object = std::make_unique<Platform::SceneObject>();
    object->name = "Hero";
    Player& player = object->AddComponent<Player>();
    player.ID = ID;
    scene.AddRoot(std::move(object));
    return player;
}

} // namespace

TEST_F(CoreTest, FirstSceneBuildsThePersistentEngineInItsFixedOrderAndStartsTheScene) {
    AddScene("Title");
    Start("Title");

    Platform::SceneObject* engine = KickStarter::persistentEngine();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->name, "PersistentEngine");
    // Living in the persistent scene is what lets the engine outlast the scene that caused it to
    // be built.
    EXPECT_EQ(engine->GetScene(), &runtime().Scenes().PersistentScene());
    // The whole list is compared, so adding, dropping or reordering an engine component means
    // changing this expectation as well.
    EXPECT_EQ(ComponentTypes(*engine),
              (std::vector<std::string>{"Transform", "Options", "RuntimeInventory", "RuntimeVariables",
                                        "StateHandler", "SceneChanger", "SaveSystem", "LevelStorage",
                                        "PlayerMenus", "RuntimeLanguages", "ActionListAssetManager",
                                        "RuntimeDocuments", "RuntimeObjectives"}));
    ASSERT_NE(KickStarter::gameEngine(), nullptr);
    EXPECT_EQ(KickStarter::gameEngine()->name, "GameEngine");
    EXPECT_TRUE(KickStarter::stateHandler()->CanRun());
    EXPECT_EQ(KickStarter::stateHandler()->ActiveKickStarter(), KickStarter::kickStarter());
    // There is no "BeforeChangeScene" here because Start loads the scene directly, and no earlier
    // scene was left through SceneChanger.
    EXPECT_EQ(events, (std::vector<std::string>{"InitialiseScene", "StartScene", "AfterChangeScene(0)"}));
    // The scene holds no player, yet record 0 exists and already carries the scene's name and its
    // build index.
    auto record = KickStarter::saveSystem()->GetPlayerData(0);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->currentSceneName, "Title");
    EXPECT_EQ(record->currentScene, 0);
}

TEST_F(CoreTest, TheEngineSurvivesASceneChangeAndIsFoundAgain) {
    AddScene("Title");
    AddScene("Street");
    Start("Title");
    // Both pointers are taken before the change, so that the persistent engine can be shown to
    // stay the same while the hub is replaced.
    Platform::SceneObject* engine = KickStarter::persistentEngine();
    Platform::SceneObject* firstHub = KickStarter::gameEngine();
    ASSERT_TRUE(KickStarter::sceneChanger()->ChangeScene("Street", false));
    Step(2);
    EXPECT_EQ(ActiveScene(), "Street");
    EXPECT_EQ(KickStarter::persistentEngine(), engine);
    // A single StateHandler means that Street's start found the existing engine and did not build
    // a second one.
    EXPECT_EQ(runtime().FindComponents<StateHandler>().size(), 1u);
    EXPECT_NE(KickStarter::gameEngine(), firstHub);
    EXPECT_EQ(KickStarter::gameEngine()->GetScene()->Name(), "Street");
}

TEST_F(CoreTest, AMissingTemplateIsReportedOnlyWhenTheTemplateWasWanted) {
    settings->spawnPersistentEngineTemplate = true;
    fixture.log.Expect(LogLevel::Warning,
                       "Could not locate Resources/PersistentEngine prefab - generating from scratch.");
    AddScene("Title");
    Start("Title");
    // The missing template costs a warning; the engine is then generated and works as usual.
    EXPECT_NE(KickStarter::stateHandler(), nullptr);
}

TEST_F(CoreTest, TheTemplateIsCopiedWhenThereIsOne) {
    settings->spawnPersistentEngineTemplate = true;
    std::unique_ptr<Platform::SceneObject> engineTemplate = Platform::MakeTemplate("Engine template");
    // The template carries just these three components. The copy gets nothing more, which is why
    // options() is null further down.
    engineTemplate->AddComponent<StateHandler>();
    engineTemplate->AddComponent<SceneChanger>();
    engineTemplate->AddComponent<SaveSystem>();
    // Resource is handed a plain pointer while the test's unique_ptr keeps ownership, so the
    // template has to live through the start that copies it.
    Resource::SetPersistentEngineTemplate(engineTemplate.get());
    AddScene("Title");
    Start("Title");
    ASSERT_NE(KickStarter::persistentEngine(), nullptr);
    // The copy takes the engine's usual name, not the template's "Engine template".
    EXPECT_EQ(KickStarter::persistentEngine()->name, "PersistentEngine");
    EXPECT_NE(KickStarter::stateHandler(), nullptr);
    EXPECT_EQ(KickStarter::options(), nullptr) << "the template decides what the engine carries";
}

TEST_F(CoreTest, UnassignedManagersStopTheStartAndAreNamedInOrder) {
    // Two managers are missing so that the message must gather both gaps instead of stopping at
    // the first. The start ends there: no engine is built and no scene notification is raised.
    references->settingsManager.Reset();
    references->menuManager.Reset();
    fixture.log.Expect(LogLevel::Error,
                       "Unassigned Tovel Manager(s): Settings, Menu - all Managers must be assigned");
    AddScene("Title");
    Start("Title");
    EXPECT_EQ(KickStarter::persistentEngine(), nullptr);
    EXPECT_TRUE(events.empty());
}

TEST_F(CoreTest, WithoutReferencesNothingStarts) {
    // With no container there are no managers to list, so a different error is logged and again no
    // engine appears.
    Resource::SetReferences(nullptr);
    fixture.log.Expect(LogLevel::Error, "No References object found.");
    AddScene("Title");
    Start("Title");
    EXPECT_EQ(KickStarter::persistentEngine(), nullptr);
}

TEST_F(CoreTest, AHubWithoutAChecker) {
    fixture.log.Expect(LogLevel::Error,
                       "A 'MultiSceneChecker' component must be attached to the GameEngine prefab");
    AddBareScene("Odd", [](Platform::Scene& scene) {
        auto object = std::make_unique<Platform::SceneObject>();
        // The object gets KickStarter alone through the bare helper, because AddGameEngine would
        // attach the checker too.
        object->AddComponent<KickStarter>();
        scene.AddRoot(std::move(object));
    });
    Start("Odd");
}

TEST_F(CoreTest, MissingCameraAndPlayerAreWarnedAndTheSceneRunsOn) {
    settings->movementMethod = MovementMethod::PointAndClick;
    fixture.log.Expect(LogLevel::Warning, "No MainCamera found");
    fixture.log.Expect(LogLevel::Warning, "No Player found - this can be assigned in the Settings Manager.");
    fixture.log.Expect(LogLevel::Warning, "Could not initialise NavMesh");
    // AddBareScene leaves out the main camera that AddScene would bring, and nothing here adds a
    // player. The start still has to reach its last notification.
    AddBareScene("Plain", [](Platform::Scene& scene) { Tovel::Testing::AddGameEngine(scene); });
    Start("Plain");
    EXPECT_TRUE(KickStarter::stateHandler()->CanRun());
    EXPECT_EQ(events.back(), "AfterChangeScene(0)");
}

// A player placed with ID -1 stays with its scene, and the start gives it an ID worked out from
// that scene. The tests differ in whether the settings refer to scenes by number or by name.
class LocalPlayerTest : public CoreTest {
protected:
    /// Starts build index 4, "Five", whose author placed a player with ID -1.
    Player& StartFive() {
        // Build indices follow the order of adding, so four scenes go in first to put "Five" at
        // index 4.
        for (const char* name : {"Zero", "One", "Two", "Three"}) {
            AddScene(name);
        }
        AddScene("Five", [](Platform::Scene& scene) { AddPlayer(scene, -1); });
        // These scenes have no player start to place the player at.
        fixture.log.Expect(Platform::LogLevel::Warning, "No default PlayerStart was found.");
        Start("Five");
        EXPECT_NE(KickStarter::player(), nullptr);
        return *KickStarter::player();
    }
};

TEST_F(LocalPlayerTest, ByNumberTheIDIsMinusTwoMinusTheBuildIndex) {
    Player& player = StartFive();
    // Index 4 gives -2 - 4 = -6. Index 0 would give -2, so a worked-out ID cannot fall on -1, the
    // value the author placed.
    EXPECT_EQ(player.ID, -6);
    EXPECT_TRUE(player.IsLocalPlayer());
    EXPECT_EQ(KickStarter::saveSystem()->CurrentPlayerID(), -6);
    EXPECT_EQ(player.GetScene()->Name(), "Five") << "a local player stays in its scene";
}

TEST_F(LocalPlayerTest, ByNameTheIDComesFromAFixedHashOfTheName) {
    settings->referenceScenesInSave = ChooseSceneBy::Name;
    Player& player = StartFive();
    // The mask keeps the low 30 bits, at most 1,073,741,823, so the ID lies between -2 and
    // -1,073,741,825. That fits an int and stays negative; an unmasked hash could be too large for
    // the cast and end up with another sign.
    EXPECT_EQ(player.ID, -2 - static_cast<int>(Platform::Text::Hash32("Five") & 0x3FFFFFFFu));
    EXPECT_TRUE(player.IsLocalPlayer());
}

TEST_F(CoreTest, TheDefaultPlayerIsAdoptedAndKeptAcrossLoads) {
    int setPlayer = 0;
    EventManager::OnSetPlayer->Subscribe([&setPlayer](Player*) { ++setPlayer; });
    AddScene("Title", [](Platform::Scene& scene) { AddPlayer(scene, 0); });
    fixture.log.Expect(Platform::LogLevel::Warning, "No default PlayerStart was found.");
    Start("Title");
    Player* player = KickStarter::player();
    ASSERT_NE(player, nullptr);
    // A player with ID 0 is moved to the persistent scene, in contrast to a local player, which
    // stays where it was placed.
    EXPECT_EQ(player->GetScene(), &runtime().Scenes().PersistentScene());
    EXPECT_EQ(setPlayer, 1);
    KickStarter::SetPlayer(player);
    EXPECT_EQ(setPlayer, 1) << "setting the active player again does nothing";
}

TEST_F(CoreTest, SwitchingTheFrameworkOffAndOn) {
    AddScene("Title");
    Start("Title");
    StateHandler* handler = KickStarter::stateHandler();
    std::vector<bool> seen;
    // The listeners read the switch at the moment they are called. Had the framework been turned
    // off before the announcement, the first entry would be false.
    EventManager::OnManuallyTurnTovelOff->Subscribe([&] { seen.push_back(handler->IsTovelEnabled()); });
    EventManager::OnManuallyTurnTovelOn->Subscribe([&] { seen.push_back(handler->IsTovelEnabled()); });
    KickStarter::TurnOffTovel();
    EXPECT_FALSE(handler->CanRun());
    KickStarter::TurnOnTovel();
    EXPECT_EQ(seen, (std::vector<bool>{true, true})) << "off is announced before, on after";
    EXPECT_TRUE(handler->CanRun());
}

TEST_F(CoreTest, SwitchingWithoutAnEngineWarns) {
    fixture.log.Expect(LogLevel::Warning, "Cannot turn Tovel on because the PersistentEngine and GameEngine");
    fixture.log.Expect(LogLevel::Warning, "Cannot turn Tovel off because it is not on!");
    // No scene has been started, so there is neither an engine to turn on nor one to turn off, and
    // both calls have to cope with that.
    KickStarter::TurnOnTovel();
    KickStarter::TurnOffTovel();
}

TEST_F(CoreTest, AManagerMissingFromTheReferencesIsAskedForAgain) {
    references->speechManager.Reset();
    EXPECT_EQ(KickStarter::speechManager(), nullptr);
    // The null answer above must not be remembered: once the reference is filled in, the next call
    // finds the manager.
    references->speechManager = speechManager.get();
    EXPECT_EQ(KickStarter::speechManager(), speechManager.get());
    // Clears the manager KickStarter was using as well as the reference, so nothing is left to
    // find.
    KickStarter::SetSpeechManager(nullptr);
    references->speechManager.Reset();
    EXPECT_EQ(KickStarter::speechManager(), nullptr);
}

TEST_F(CoreTest, RestartAnnouncesItselfAndReloadsIntoTheGivenScene) {
    AddScene("Title");
    AddScene("Street");
    Start("Title");
    int restarts = 0;
    EventManager::OnRestartGame->Subscribe([&restarts] { ++restarts; });
    KickStarter::RestartGame(false, "Street");
    // The restart is announced inside the call, before a frame has run; the scene itself arrives
    // in the steps that follow.
    EXPECT_EQ(restarts, 1);
    Step(2);
    EXPECT_EQ(ActiveScene(), "Street");
    EXPECT_EQ(events.back(), "AfterChangeScene(0)");
}

TEST_F(CoreTest, APlayerWithoutARecordIsAdoptedWhenSwitchingIsAllowed) {
    settings->playerSwitching = PlayerSwitching::Allow;
    AddScene("Title");
    Start("Title");
    // Made while the game runs, so it was not there when the start looked for a player.
    Platform::SceneObject& object = Platform::SceneObject::Create("Second hero");
    Player& second = object.AddComponent<Player>();
    second.ID = 3;
    // Makes sure the case is the intended one: with a record already present, the adoption below
    // would show nothing about a player without one.
    ASSERT_EQ(KickStarter::saveSystem()->GetPlayerData(3), nullptr);
    KickStarter::SetPlayer(&second);
    EXPECT_EQ(KickStarter::player(), &second);
    EXPECT_EQ(KickStarter::saveSystem()->CurrentPlayerID(), 3);
    EXPECT_EQ(second.GetScene(), &runtime().Scenes().PersistentScene());
}

TEST_F(CoreTest, RestartingWithoutAMainCameraSkipsTheBlackOut) {
    settings->blackOutWhenInitialising = true;
    fixture.log.Expect(LogLevel::Warning, "No MainCamera found");
    AddBareScene("Plain", [](Platform::Scene& scene) { Tovel::Testing::AddGameEngine(scene); });
    Start("Plain");
    // Expected a second time because the restart loads the same scene, which still has no camera
    // to find.
    fixture.log.Expect(LogLevel::Warning, "No MainCamera found");
    // The black-out belongs to the main camera, which is null here, so the restart must get past
    // that step and still finish loading scene 0.
    KickStarter::RestartGame(true, 0);
    Step(2);
    EXPECT_EQ(ActiveScene(), "Plain");
    EXPECT_EQ(events.back(), "AfterChangeScene(0)");
}

TEST_F(CoreTest, TheRenderingCameraFollowsTheEngineUnlessCached) {
    AddScene("Title");
    Start("Title");
    // An enabled camera tagged "MainCamera" is a candidate for the engine's camera. The one
    // AddScene made is switched off, so it does not compete.
    auto addCamera = [](const char* name) -> Platform::Camera& {
        Platform::SceneObject& object = Platform::SceneObject::Create(name);
        object.tag = "MainCamera";
        return object.AddComponent<Platform::Camera>();
    };
    Platform::Camera& first = addCamera("First");
    EXPECT_EQ(KickStarter::CameraMain(), &first);
    EXPECT_EQ(KickStarter::CameraMainTransform(), &first.GetTransform());
    // Switched off before the second camera appears, which leaves the engine one candidate at a
    // time.
    first.SetEnabled(false);
    Platform::Camera& second = addCamera("Second");
    EXPECT_EQ(KickStarter::CameraMain(), &second) << "not cached: the engine's camera on every call";
    // The transform is held apart from the camera: asking for the camera found the second one, but
    // the transform stays with the first until SetCameraMain.
    EXPECT_EQ(KickStarter::CameraMainTransform(), &first.GetTransform()) << "until the camera is set";
    KickStarter::SetCameraMain(&second);
    EXPECT_EQ(KickStarter::CameraMainTransform(), &second.GetTransform());

    // The enabled states are now swapped, so the engine itself would pick the first camera. With
    // caching on, the one passed to SetCameraMain is returned even though it is disabled.
    settings->cacheCameraMain = true;
    second.SetEnabled(false);
    first.SetEnabled(true);
    EXPECT_EQ(KickStarter::CameraMain(), &second) << "cached: the camera it was given";
}

TEST_F(CoreTest, TheEngineStartBuildsTheLineTableSoTextsReadInTheChosenLanguage) {
    speechManager->languages = {"Japanese", "English"};
    SpeechLine line(402, "", "", "はじめる", 2, Tovel_TextType::Speech, false);
    // Language 0 is the line's own text, so translations are counted from language 1:
    // translationText[0] is the English one.
    line.translationText = {"Begin"};
    // Has to be in the manager before Start, because the table of lines is built when the engine
    // starts.
    speechManager->lines.push_back(line);
    AddScene("Title");
    Start("Title");

    auto* languages = KickStarter::runtimeLanguages();
    ASSERT_NE(languages, nullptr);
    EXPECT_EQ(languages->GetCurrentLanguageText(402, 0), "はじめる");
    EXPECT_EQ(languages->GetCurrentLanguageText(402, 1), "Begin");
}
