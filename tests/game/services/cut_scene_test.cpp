/*
 * Runs a loader and a manager of cut-scene stills in a real scene, with the stills packed as small
 * YAML files in the in-memory content. Stage builds both components, and the frames then stepped
 * let the packs arrive and the passage, an action list, begin. From there the tests drive the
 * manager's fades and read the result back as the alphas of the loaded copies. The passage
 * starting is the signal that loading is over, whether it succeeded, failed or had nothing to do.
 */
#include "game/services/cut_scene_loader.h"
#include "game/services/cut_scene_manager.h"
#include "game/services/services_fixture.h"

#include "actions/action_list_asset.h"
#include "actions/action_list_asset_manager.h"
#include "actions/library/flow/wait_actions.h"
#include "core/kick_starter.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_types.h"

#include <gtest/gtest.h>

namespace Quorrin::Testing {
namespace {

using Platform::LogLevel;

// Written fully opaque, so any still found at 0 was hidden by the code under test and not by its
// file.
std::string Still(const std::string& name) {
    return "name: " + name + "\nCanvasGroup: {alpha: 1}\n";
}

/// A still whose words stand on it, as the opening's do.
std::string StillWithWords(const std::string& name) {
    // Still ends in a newline and has no indent, so `children` joins it as another top-level key.
    // For "Dawn" the component gets `still: Dawn` and `words: Dawn/Words`, the path to the child
    // declared just before.
    return Still(name) + "children:\n  - name: Words\n    CanvasGroup: {}\n    StillWords: {still: " + name +
           ", words: " + name + "/Words}\n";
}

class CutSceneTest : public ServicesTest {
protected:
    CutSceneTest() {
        // The stills name their components in YAML, so these types have to be registered before a
        // pack is turned into objects.
        Platform::RegisterUiTypes(Platform::TypeRegistry::Global());
        Platform::TypeRegistry::Global().Add<StillWords>();
        // Two stills share one pack and the third has its own, so the tests cover both a repeated
        // bundle and a change of bundle.
        WritePack("stills_harbour", {{"harbour.yaml", Still("Harbour")}, {"ship.yaml", Still("Ship")}});
        WritePack("stills_sea", {{"sea.yaml", Still("Sea")}});
        auto pause = std::make_unique<Tovel::ActionPause>();
        // Long enough that the list is still running when PassageRuns looks; a list without a
        // lasting action could be over before the check.
        pause->timeToPause = 30.0f;
        passage.actions.push_back(std::move(pause));
        AddScene("CutScene_Tutorial");
        AddScene("Terminal");
        Start("CutScene_Tutorial");
    }

    /// The scene's loader and manager, set up before their first frame.
    void Stage(std::vector<SceneBundleLoader::BundleData> stills) {
        Platform::SceneObject& stage = Object("Stage");
        // Inactive while the fields are filled in, so the components first wake with their stills,
        // loader and passage in place.
        stage.SetActive(false);
        loader = &stage.AddComponent<CutSceneLoader>();
        loader->bundleDatas = std::move(stills);
        manager = &stage.AddComponent<CutSceneManager>();
        manager->cutSceneLoader = loader;
        manager->cutSceneActionList = &passage;
        stage.SetActive(true);
    }

    bool PassageRuns() { return Tovel::KickStarter::actionListAssetManager()->IsListRunning(&passage); }

    // Needs Stage first, as `loader` is null until then. A missing still reads as -1, which no
    // real alpha can be mistaken for.
    std::vector<float> Alphas() {
        std::vector<float> alphas;
        for (const auto& still : loader->StillCanvases()) {
            alphas.push_back(still ? still->alpha : -1.0f);
        }
        return alphas;
    }

    Tovel::ActionListAsset passage;
    // Both belong to the Stage object and go with its scene, so they must not be used once another
    // scene has been loaded.
    CutSceneLoader* loader = nullptr;
    CutSceneManager* manager = nullptr;
};

TEST_F(CutSceneTest, ThePassageStartsOnceTheStillsAreLoadedWithTheFirstShown) {
    Stage({{"stills_harbour", "harbour", nullptr},
           {"stills_harbour", "ship", nullptr},
           {"stills_sea", "sea", nullptr}});
    Step();
    // One frame is too soon, because the packs are still being read on another thread.
    EXPECT_FALSE(PassageRuns());
    ASSERT_TRUE(StepUntil([&] { return PassageRuns(); }));
    EXPECT_EQ(Alphas(), (std::vector<float>{1.0f, 0.0f, 0.0f}));
    EXPECT_NE(runtime().Find("Ship"), nullptr) << "the copies stand at the scene's root";

    manager->CrossFade(1);
    // Half a second of frames catches the cross-fade under way, and the three after it bring the
    // total to 1.25 seconds, by which it is done. The third still must stay at 0 throughout.
    fixture.Step(2, 0.25);
    std::vector<float> midway = Alphas();
    EXPECT_LT(midway[0], 1.0f);
    EXPECT_GT(midway[1], 0.0f);
    EXPECT_FLOAT_EQ(midway[2], 0.0f);
    fixture.Step(3, 0.25);
    EXPECT_EQ(Alphas(), (std::vector<float>{0.0f, 1.0f, 0.0f}));

    manager->FadeOut(0.5f);
    // Half a second is two quarter frames, and one more is needed because a tween's clock starts
    // at its first update.
    fixture.Step(3, 0.25);
    EXPECT_EQ(Alphas(), (std::vector<float>{0.0f, 0.0f, 0.0f}));
}

// Halfway through a cross-fade both stills are nearly opaque: the words of only one of them show at any
// moment, those of the still going out until it has gone, and then those of the one come in.
TEST_F(CutSceneTest, TheWordsOfTwoStillsNeverShowTogetherAsTheyCrossFade) {
    WritePack("stills_told", {{"dawn.yaml", StillWithWords("Dawn")}, {"dusk.yaml", StillWithWords("Dusk")}});
    Stage({{"stills_told", "dawn", nullptr}, {"stills_told", "dusk", nullptr}});
    ASSERT_TRUE(StepUntil([&] { return PassageRuns(); }));
    Step();
    // What the player sees of the words is the still's alpha times the words' own: at 0.5 and 0.5
    // they show at 0.25. Either one at 0 hides them.
    auto shown = [&](const char* still) {
        Platform::SceneObject* object = runtime().Find(still);
        auto* words = object->FindChild("Words")->GetComponent<Platform::CanvasGroup>();
        return object->GetComponent<Platform::CanvasGroup>()->alpha * words->alpha;
    };
    EXPECT_FLOAT_EQ(shown("Dawn"), 1.0f) << "the first still shows its words from the start";
    EXPECT_FLOAT_EQ(shown("Dusk"), 0.0f);
    manager->CrossFade(1);
    bool duskSeen = false;
    // Forty frames of 0.05 make two seconds, fine enough steps to catch a moment of overlap that
    // quarter-second frames could jump across.
    for (int step = 0; step < 40; ++step) {
        fixture.Step(1, 0.05);
        SCOPED_TRACE(step);
        // Up to 0.02 is let through as too faint to read, so only a visible overlap fails.
        EXPECT_FALSE(shown("Dawn") > 0.02f && shown("Dusk") > 0.02f) << "both stills' words show";
        duskSeen = duskSeen || shown("Dusk") > 0.0f;
    }
    EXPECT_TRUE(duskSeen);
    EXPECT_FLOAT_EQ(shown("Dusk"), 1.0f) << "the words of the still come in show once it is in";
    EXPECT_FLOAT_EQ(shown("Dawn"), 0.0f);
}

// With nothing to wait for, the very first frame starts the passage, where a list of stills leaves
// it waiting.
TEST_F(CutSceneTest, WithoutStillsThePassageStartsOnTheFirstFrame) {
    Stage({});
    Step();
    EXPECT_TRUE(PassageRuns());
}

// No pack is written under the name "stills_gone", so the second entry fails. The comparison
// covers length too: a single 0 means the harbour stayed and the sea, listed after the failure,
// was not added.
TEST_F(CutSceneTest, AFailedStillEndsTheLoadingButThePassageStillRuns) {
    fixture.log.Expect(LogLevel::Error, "stills_gone");
    fixture.log.Expect(LogLevel::Error, "Loading the still asset bundles failed");
    Stage({{"stills_harbour", "harbour", nullptr},
           {"stills_gone", "lost", nullptr},
           {"stills_sea", "sea", nullptr}});
    ASSERT_TRUE(StepUntil([&] { return PassageRuns(); }));
    EXPECT_EQ(Alphas(), std::vector<float>{0.0f}) << "what loaded before the failure stays, hidden";
}

// The scene is left after one frame, with the packs still on their way. Thirty more frames give
// late arrivals time to turn up, and neither a still nor the passage may appear in the new scene.
TEST_F(CutSceneTest, LeavingTheSceneWhileTheStillsAreOnTheirWayEndsQuietly) {
    Stage({{"stills_harbour", "harbour", nullptr}, {"stills_sea", "sea", nullptr}});
    Step();
    runtime().Scenes().LoadScene("Terminal");
    Step(30);
    EXPECT_EQ(runtime().Find("Harbour"), nullptr);
    EXPECT_EQ(runtime().Find("Sea"), nullptr);
    EXPECT_FALSE(PassageRuns());
}

} // namespace
} // namespace Quorrin::Testing
