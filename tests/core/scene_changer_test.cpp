/*
 * Drives SceneChanger along its roads from one scene to another: plain, in the background, through
 * a loading scene and from a preload. It also covers sub-scenes, and how identities are looked up
 * while several scenes are open. The settings pick the road, so they are set before the request. A
 * request merely begins the work; tests then step frames and judge by `events`, the active scene
 * and IsLoading. Plain loads are given a fixed number of steps, whereas loads on another thread
 * are waited for with StepUntil.
 */
#include "core/core_fixture.h"
#include "core/kick_starter.h"
#include "core/scene_changer.h"
#include "core/state_handler.h"
#include "core/sub_scene.h"
#include "platform/render/image.h"
#include "platform/render/render_assets.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "save/constant_id.h"
#include "save/player_data.h"
#include "save/save_system.h"
#include "world/cameras/main_camera.h"
#include "world/characters/player.h"

#include <algorithm>
#include <chrono>
#include <thread>

using namespace Tovel;
using Platform::LogLevel;

namespace {

// Called from the scene builders. Two scenes use it with the same ID, which forces a lookup to
// choose between them.
void AddIdentity(Platform::Scene& scene, const std::string& name, int ID) {
    auto object = std::make_unique<Platform::SceneObject>();
    object->name = name;
    object->AddComponent<ConstantID>().constantID = ID;
    scene.AddRoot(std::move(object));
}

/// Title, Street, Extra and Loading, at build indices 0 to 3; Title and Extra each hold an object of ID 5.
class SceneChangerTest : public Tovel::Testing::CoreTest {
protected:
    SceneChangerTest() {
        AddScene("Title", [](Platform::Scene& scene) { AddIdentity(scene, "TitleThing", 5); });
        AddScene("Street");
        AddScene("Extra", [](Platform::Scene& scene) { AddIdentity(scene, "ExtraThing", 5); });
        AddScene("Loading");
        // Keeps the platform's own activations apart from the framework's notifications in
        // `events`. No new scene is noted as an empty string.
        runtime().Scenes().activeSceneChanged.Subscribe(
            [this](Platform::Scene*, Platform::Scene* now) { activated.push_back(now ? now->Name() : ""); });
    }

    // Usable after Start, since the changer sits on the persistent engine that the first scene's
    // start builds.
    SceneChanger& Changer() { return *KickStarter::sceneChanger(); }

    /// Steps until the condition holds. Background loads read on another thread, so this gives that
    /// thread the processor between frames and gives up only after ten seconds of real time.
    bool StepUntil(const std::function<bool()>& condition) {
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The condition is tested before stepping, so no frame runs when it already holds. It is
        // tested once more on return, so a result that arrives in the very last step still counts.
        while (!condition() && std::chrono::steady_clock::now() < giveUp) {
            Step();
            std::this_thread::yield();
        }
        return condition();
    }

    bool Saw(const std::string& event) const {
        return std::find(events.begin(), events.end(), event) != events.end();
    }

    Platform::Scene* Loaded(const std::string& name) { return runtime().Scenes().GetSceneByName(name); }

    std::vector<std::string> activated;
};

TEST_F(SceneChangerTest, ThePlainRoadChangesSceneByNameAndByNumber) {
    for (ChooseSceneBy by : {ChooseSceneBy::Name, ChooseSceneBy::Number}) {
        SCOPED_TRACE(static_cast<int>(by));
        settings->referenceScenesInSave = by;
        Start("Title");
        // Start leaves its own notifications behind; dropping them lets the lists below hold just
        // the change.
        events.clear();
        bool started = by == ChooseSceneBy::Name ? Changer().ChangeScene("Street", true)
                                                 : Changer().ChangeScene(1, true);
        ASSERT_TRUE(started);
        EXPECT_TRUE(Changer().IsLoading());
        // Before a frame has run, the old scene has been told and loading has begun, but nothing
        // of the new scene has happened yet.
        EXPECT_EQ(events, (std::vector<std::string>{"BeforeChangeScene(Street)"}));
        Step(2);
        EXPECT_EQ(ActiveScene(), "Street");
        EXPECT_FALSE(Changer().IsLoading());
        EXPECT_EQ(events, (std::vector<std::string>{"BeforeChangeScene(Street)", "InitialiseScene",
                                                    "StartScene", "AfterChangeScene(0)"}));
        // Name and index of the old scene are both kept, whichever of the two the settings use to
        // refer to scenes.
        EXPECT_EQ(Changer().PreviousSceneName(), "Title");
        EXPECT_EQ(Changer().PreviousSceneIndex(), 0);
        auto record = KickStarter::saveSystem()->GetPlayerData(0);
        EXPECT_EQ(record->currentSceneName, "Street");
        EXPECT_EQ(record->previousSceneName, "Title");
        EXPECT_EQ(Changer().GetPreviousSceneIndex(true), 0);
    }
}

TEST_F(SceneChangerTest, TheOldScenesLastPictureIsHandedToTheNewScenesCameraOnce) {
    Start("Title");
    Changer().SetTransitionTexture(Platform::TextureAsset::FromImage(Platform::Image(2, 2), "Last"));
    ASSERT_TRUE(Changer().ChangeScene("Street", true));
    Step(2);
    ASSERT_EQ(ActiveScene(), "Street");
    Platform::TextureAsset* shown = KickStarter::mainCamera()->GetFadeTexture();
    ASSERT_NE(shown, nullptr) << "the new scene opens under the old one's picture";
    EXPECT_EQ(shown->name, "Last");
    // The new scene's camera took the picture during its start, and taking it also clears it, so a
    // later change cannot show it again.
    EXPECT_EQ(Changer().GetAndResetTransitionTexture(), nullptr) << "handed out once";
}

TEST_F(SceneChangerTest, RequestsThatCannotBeServedAreRefusedBeforeTheOldSceneIsLeft) {
    Start("Title");
    events.clear();
    // An empty name, a negative index and the active scene are turned down without a warning,
    // while a name or index outside the build list is logged.
    EXPECT_FALSE(Changer().ChangeScene("", true));
    EXPECT_FALSE(Changer().ChangeScene(-1, true));
    EXPECT_FALSE(Changer().ChangeScene("Title", true)) << "the active scene, without a forced reload";
    EXPECT_FALSE(Changer().ChangeScene(0, true));

    fixture.log.Expect(LogLevel::Warning, "The scene named 'Nowhere' was not found in the Build settings.");
    EXPECT_FALSE(Changer().ChangeScene("Nowhere", true));
    fixture.log.Expect(LogLevel::Warning,
                       "The scene with build index 9 was not found in the Build settings.");
    EXPECT_FALSE(Changer().ChangeScene(9, true));
    // An empty list means that the refusals came before "BeforeChangeScene", so listeners did not
    // prepare for a change that would not happen.
    EXPECT_TRUE(events.empty()) << "no scene was left";
    EXPECT_FALSE(Changer().IsLoading());

    ASSERT_TRUE(Changer().ChangeScene("Street", true));
    fixture.log.Expect(LogLevel::Warning,
                       "Cannot switch scene while another scene-loading operation is underway.");
    // The scene exists, but the change to Street is still pending. The second request is dropped,
    // not queued, and Street arrives as planned.
    EXPECT_FALSE(Changer().ChangeScene("Extra", true));
    Step(2);
    EXPECT_EQ(ActiveScene(), "Street");
}

TEST_F(SceneChangerTest, UnknownNamesAreAllowedWhenScenesComeByAddress) {
    settings->referenceScenesInSave = ChooseSceneBy::Name;
    settings->loadScenesByAddress = true;
    Start("Title");
    // 0 is also Title's index, so the number alone does not tell an unknown name from the first
    // scene.
    EXPECT_EQ(Changer().NameToIndex("Nowhere"), 0) << "and without a warning";
    fixture.log.Expect(LogLevel::Warning, "Error when opening scene -1");
    fixture.log.Expect(LogLevel::Warning, "Nowhere");
    // The request is accepted because the name cannot be checked beforehand; the failure shows up
    // when the scene is opened.
    EXPECT_TRUE(Changer().ChangeScene("Nowhere", true));
    Step(2);
    EXPECT_FALSE(Changer().IsLoading()) << "a failed open ends the loading state";
}

TEST_F(SceneChangerTest, AForcedReloadTakesThePlainRoadEvenWhenLoadingInTheBackground) {
    settings->useAsyncLoading = true;
    settings->manualSceneActivation = true;
    Start("Title");
    Platform::Scene* before = Loaded("Title");
    events.clear();
    // The third argument forces the reload. Without it, a change to the active scene is refused.
    ASSERT_TRUE(Changer().ChangeScene("Title", false, true));
    Step(2);
    // A different Scene object shows that Title really was loaded again. With manual activation
    // on, the background road would have paused at "AwaitSceneActivation" instead.
    EXPECT_NE(Loaded("Title"), before);
    EXPECT_FALSE(Saw("AwaitSceneActivation(Title)"));
    EXPECT_TRUE(Saw("AfterChangeScene(0)"));
}

TEST_F(SceneChangerTest, TheBackgroundRoadHoldsTheSceneUntilItIsActivated) {
    settings->useAsyncLoading = true;
    settings->manualSceneActivation = true;
    Start("Title");
    ASSERT_TRUE(Changer().ChangeScene(1, true));
    ASSERT_TRUE(StepUntil([&] { return Saw("AwaitSceneActivation(Street)"); }));
    // Further frames must not let the scene through by themselves: it is fully loaded, with
    // progress at 1, and still waits for ActivateLoadedScene.
    Step(5);
    EXPECT_EQ(ActiveScene(), "Title");
    EXPECT_EQ(Changer().GetLoadingProgress(), 1.0f);
    Changer().ActivateLoadedScene();
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "Street"; }));
    // Becoming active is not the end of the change. One more frame lets the new scene start and
    // the loading state finish.
    Step();
    EXPECT_FALSE(Changer().IsLoading());
    EXPECT_TRUE(Saw("AfterChangeScene(0)"));
}

TEST_F(SceneChangerTest, TheLoadingSceneRoadPassesThroughTheLoadingScene) {
    settings->useLoadingScreen = true;
    settings->loadingSceneIs = ChooseSceneBy::Name;
    settings->loadingSceneName = "Loading";
    for (bool async : {false, true}) {
        SCOPED_TRACE(async);
        settings->useAsyncLoading = async;
        Start("Title");
        // Start activates Title, and the pass before has left its own entries, so the list is
        // cleared just before the change.
        activated.clear();
        ASSERT_TRUE(Changer().ChangeScene("Street", true));
        ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "Street"; }));
        Step();
        EXPECT_EQ(activated, (std::vector<std::string>{"Loading", "Street"}));
        EXPECT_FALSE(Changer().IsLoading());
        // The loading scene is built by AddScene and so has a full hub of its own. This message
        // shows that its startup was skipped, leaving the change under way to carry on.
        EXPECT_TRUE(fixture.log.Contains("Bypassing regular Tovel startup"));
    }
}

TEST_F(SceneChangerTest, AReloadThroughAnUnknownLoadingSceneDoesNotStayLoading) {
    settings->useLoadingScreen = true;
    // Index 9 lies outside the build list of 0 to 3, so the road to the reload is broken at its
    // first leg.
    settings->loadingScene = 9;
    Start("Title");
    fixture.log.Expect(LogLevel::Warning,
                       "The scene with build index 9 was not found in the Build settings.");
    Changer().ResetCurrentScene();
    Step(2);
    EXPECT_FALSE(Changer().IsLoading());
    settings->useLoadingScreen = false;
    // A loading state left standing would make the changer refuse this request, as it does while
    // another load is under way.
    EXPECT_TRUE(Changer().ChangeScene("Street", true));
}

TEST_F(SceneChangerTest, APreloadedSceneIsHeldThenUsedByTheChange) {
    settings->useAsyncLoading = true;
    Start("Title");
    Changer().PreloadScene("Street");
    ASSERT_TRUE(StepUntil([&] { return Saw("CompleteScenePreload(Street)"); }));
    // The preload has finished, and extra frames give it the chance to activate wrongly.
    Step(3);
    EXPECT_EQ(ActiveScene(), "Title") << "held, not activated";
    Changer().PreloadScene("Street");
    EXPECT_TRUE(fixture.log.Contains("Skipping preload of scene 'Street' - already preloaded."));

    ASSERT_TRUE(Changer().ChangeScene("Street", true));
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "Street"; }));
    Step();
    // An empty name means that no preload is held.
    EXPECT_EQ(Changer().PreloadSceneName(), "") << "forgotten once the change completed";
    EXPECT_FALSE(Changer().IsLoading());
}

TEST_F(SceneChangerTest, APreloadOfAnotherSceneIsScrapped) {
    settings->useAsyncLoading = true;
    Start("Title");
    // Index 2 is Extra while the change below asks for index 1, Street, so the preload does not
    // match.
    Changer().PreloadScene(2);
    ASSERT_TRUE(StepUntil([&] { return Saw("CompleteScenePreload(Extra)"); }));
    fixture.log.Expect(LogLevel::Warning,
                       "Opening scene 1, but have preloaded scene 2.  Preloaded data will be scrapped.");
    ASSERT_TRUE(Changer().ChangeScene(1, true));
    // Waits for both conditions, because Street can be active before the changer has finished.
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "Street" && !Changer().IsLoading(); }));
    // Extra frames check that the scrapped scene does not turn up later and take over. An index of
    // -1 then stands for no preload.
    Step(3);
    EXPECT_EQ(ActiveScene(), "Street");
    EXPECT_EQ(Changer().PreloadSceneIndex(), -1);
}

TEST_F(SceneChangerTest, APreloadWaitsForAChangeUnderWay) {
    settings->useAsyncLoading = true;
    Start("Title");
    ASSERT_TRUE(Changer().ChangeScene("Street", true));
    // Asked for once, in the middle of a change. The request is kept and carried out after Street
    // has loaded, without being repeated.
    Changer().PreloadScene("Extra");
    EXPECT_EQ(Changer().PreloadSceneName(), "") << "not begun while the change loads";
    ASSERT_TRUE(StepUntil([&] { return Saw("CompleteScenePreload(Extra)"); }));
    EXPECT_EQ(ActiveScene(), "Street");
}

TEST_F(SceneChangerTest, AnAddedSceneBecomesASubSceneWithItsEngineSwitchedOff) {
    Start("Title");
    EXPECT_TRUE(Changer().AddSubScene("Extra"));
    EXPECT_FALSE(Changer().SubScenesAreOpen()) << "the list grows only when the scene registers itself";
    Step(2);
    ASSERT_TRUE(Changer().SubScenesAreOpen());
    EXPECT_EQ(std::count(events.begin(), events.end(), "AddSubScene"), 1);
    Platform::Scene* extra = Loaded("Extra");
    ASSERT_NE(extra, nullptr);
    std::vector<std::string> roots;
    for (Platform::SceneObject* root : extra->RootObjects()) {
        roots.push_back(root->name + (root->ActiveSelf() ? "" : " (off)"));
    }
    // The roots keep the builder's order, followed by the SubScene object, which is named after
    // build index 2. The added hub and camera are off so that Title's stay in charge, while
    // ordinary objects such as ExtraThing remain active.
    EXPECT_EQ(roots,
              (std::vector<std::string>{"GameEngine (off)", "MainCamera (off)", "ExtraThing", "SubScene 2"}));
    EXPECT_EQ(ActiveScene(), "Title");
    EXPECT_EQ(KickStarter::gameEngine()->GetScene()->Name(), "Title");

    EXPECT_FALSE(Changer().AddSubScene("Extra")) << "already open";
    EXPECT_FALSE(Changer().AddSubScene(0)) << "the main scene";
    PlayerData record;
    Changer().SavePlayerData(record);
    // The record holds the list in two forms, by index and by name.
    EXPECT_EQ(record.openSubScenes, "2");
    EXPECT_EQ(record.openSubSceneNames, "Extra");
}

TEST_F(SceneChangerTest, RemovingScenes) {
    Start("Title");
    fixture.log.Expect(LogLevel::Warning, "Cannot remove scene 0, as it is the only one open!");
    // Refusing the last open scene is logged, while a scene that is not open is refused without a
    // word.
    EXPECT_FALSE(Changer().RemoveScene(0));
    EXPECT_FALSE(Changer().RemoveScene("Street")) << "not open";

    Changer().AddSubScene(2);
    Step(2);
    EXPECT_TRUE(Changer().RemoveScene(2));
    // The list shrinks within the call, but the unloading takes further frames, hence the wait
    // that follows.
    EXPECT_FALSE(Changer().SubScenesAreOpen()) << "off the list at once";
    ASSERT_TRUE(StepUntil([&] { return Loaded("Extra") == nullptr; }));
    EXPECT_EQ(ActiveScene(), "Title");
}

TEST_F(SceneChangerTest, RemovingTheMainScenePromotesTheSubScene) {
    settings->blackOutWhenInitialising = true;
    Start("Title");
    Changer().AddSubScene("Extra");
    Step(2);
    // Looked up among the roots because KickStarter::gameEngine() still means Title's hub, while
    // Extra's is switched off.
    Platform::SceneObject* extraEngine = nullptr;
    for (Platform::SceneObject* root : Loaded("Extra")->RootObjects()) {
        if (root->name == "GameEngine") {
            extraEngine = root;
        }
    }
    ASSERT_NE(extraEngine, nullptr);
    EXPECT_TRUE(Changer().RemoveScene("Title"));
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "Extra"; }));
    // Promotion switches the existing hub back on instead of making a new one, and KickStarter
    // then points to it and to Extra's camera.
    EXPECT_TRUE(extraEngine->ActiveSelf());
    EXPECT_EQ(KickStarter::gameEngine(), extraEngine);
    ASSERT_NE(KickStarter::mainCamera(), nullptr);
    EXPECT_EQ(KickStarter::mainCamera()->GetScene()->Name(), "Extra");
    // With blackOutWhenInitialising set, the promoted camera starts its overlay count at 4. It is
    // read before another frame runs.
    EXPECT_EQ(KickStarter::mainCamera()->overlayFrames, 4);
    Step();
    // Extra is the main scene now, so it must no longer be counted as a sub-scene.
    EXPECT_FALSE(Changer().SubScenesAreOpen());
}

TEST_F(SceneChangerTest, ARecordReopensItsSubScenesFromTheLastFieldOfEachEntry) {
    Start("Title");
    PlayerData record;
    // Entries are split at the bar, and the part after the last colon is the build index: "x:2"
    // opens scene 2. "bad" holds no number, and the load still has to get through it.
    record.openSubScenes = "x:2|bad";
    Changer().LoadPlayerData(record, true);
    Step(2);
    ASSERT_NE(Changer().GetSubScene(2), nullptr);

    // The list is emptied at once, whereas Extra itself goes away over the following frames.
    Changer().LoadPlayerData(nullptr, true);
    EXPECT_FALSE(Changer().SubScenesAreOpen()) << "without a record the sub-scenes only close";
    ASSERT_TRUE(StepUntil([&] { return Loaded("Extra") == nullptr; }));
}

TEST_F(SceneChangerTest, IdentitiesPreferTheMainSceneWhileSubScenesAreOpen) {
    Start("Title");
    ConstantID* main = ConstantID::GetComponent(5);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->Owner().name, "TitleThing");
    EXPECT_EQ(ConstantID::GetComponent(0), nullptr);
    EXPECT_EQ(ConstantID::GetComponent(5, Loaded("Street"), false), main)
        << "no sub-scene: the scene is ignored";

    Changer().AddSubScene("Extra");
    Step(2);
    Changer().AddSubScene("Street");
    Step(2);
    Platform::Scene* extra = Loaded("Extra");
    EXPECT_EQ(ConstantID::GetComponent(5), main);
    // Extra has its own object of ID 5, so the flag makes no difference when that scene is asked
    // for.
    for (bool sceneOnlyPrioritises : {false, true}) {
        ConstantID* inExtra = ConstantID::GetComponent(5, extra, sceneOnlyPrioritises);
        ASSERT_NE(inExtra, nullptr);
        EXPECT_EQ(inExtra->Owner().name, "ExtraThing");
    }
    // Street has no object of ID 5. With false the search stays inside the given scene and finds
    // nothing; with true the scene merely comes first, and another open scene can answer.
    EXPECT_EQ(ConstantID::GetComponent(5, Loaded("Street"), false), nullptr);
    EXPECT_NE(ConstantID::GetComponent(5, Loaded("Street"), true), nullptr);

    // An inactive object is passed over, so the lookup moves on from Title to Extra. Once that one
    // is destroyed the answer is null, although Title's object still exists.
    main->Owner().SetActive(false);
    EXPECT_EQ(ConstantID::GetComponent(5)->Owner().name, "ExtraThing");
    Platform::DestroyNow(&ConstantID::GetComponent(5)->Owner());
    EXPECT_EQ(ConstantID::GetComponent(5), nullptr);
}

} // namespace

namespace {

TEST_F(SceneChangerTest, PersistentIdentitiesLeaveOutThePlayersOwn) {
    Start("Title");
    ConstantIDManager& registry = KickStarter::stateHandler()->GetConstantIDManager();
    Platform::SceneObject& kept = Platform::SceneObject::Create("Kept");
    kept.AddComponent<ConstantID>().constantID = 7;
    // A second component with the same ID on one object. The registry counts components and not
    // objects, so both have to be returned.
    kept.AddComponent<ConstantID>().constantID = 7;
    runtime().Scenes().KeepAcrossLoads(kept);
    Platform::SceneObject& hero = Platform::SceneObject::Create("Hero");
    hero.AddComponent<Player>();
    Platform::SceneObject& pocket = Platform::SceneObject::Create("Pocket");
    // Pocket has no Player component itself. It is left out because its parent has one, and it is
    // kept across loads along with that parent.
    pocket.SetParent(&hero);
    pocket.AddComponent<ConstantID>().constantID = 8;
    runtime().Scenes().KeepAcrossLoads(hero);

    std::vector<Platform::Component*> persistent =
        registry.GetPersistentButNotPlayerComponents(Platform::TypeOf<ConstantID>());
    ASSERT_EQ(persistent.size(), 2u) << "both of Kept's, none of the player's";
    EXPECT_EQ(&persistent[0]->Owner(), &kept);
    EXPECT_EQ(registry.GetComponents(7, Platform::TypeOf<ConstantID>()).size(), 2u);
    // Giving a scene narrows the search to it: Title holds one object of ID 5.
    EXPECT_EQ(registry.GetComponents(5, Loaded("Title"), Platform::TypeOf<ConstantID>()).size(), 1u);
}

} // namespace
