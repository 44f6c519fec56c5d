/*
 * Checks how scenes are loaded, replaced, added and unloaded, and where objects live across those
 * changes. Each Witness logs its creation and destruction, and the fixture subscribes to the scene
 * manager's events, so one list shows how hooks and announcements interleave. Plain loads are
 * requests that the next Step carries out; asynchronous ones are stepped until their read is done
 * and can be held there. Tests usually clear the list after their preparation, so that comparisons
 * begin at the action under test.
 */
#include "platform/scene/component.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "support/runtime_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using namespace Platform;

namespace {

std::vector<std::string> events;

/// Announces its creation and destruction, with its object's name.
class Witness : public Component {
    DESCRIBED(Witness, Component)

protected:
    // Reads the name when the hook runs, so the object must be named before then; AddWitness names
    // it before handing it to the scene.
    void OnCreate() override { events.push_back("create " + Owner().name); }
    void OnDestroy() override { events.push_back("destroy " + Owner().name); }
};
void Witness::Describe(Type<Witness>&) {}
DEFINE_TYPE(Witness)

void AddWitness(Scene& scene, std::string name) {
    auto object = std::make_unique<SceneObject>();
    object->name = std::move(name);
    object->AddComponent<Witness>();
    // Hands ownership to the scene. The create entry comes later, when the load runs the hooks,
    // and not when the component is added here.
    scene.AddRoot(std::move(object));
}

class SceneLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The list is at file scope and outlives a test, so entries left by the previous one must
        // go.
        events.clear();
        fixture.AddScene("Hall", [](Scene& scene) { AddWitness(scene, "hall object"); });
        fixture.AddScene("Attic", [](Scene& scene) { AddWitness(scene, "attic object"); });
        SceneManager& scenes = fixture.runtime().Scenes();
        scenes.activeSceneChanged.Subscribe(
            [](Scene*, Scene* now) { events.push_back("active " + now->Name()); });
        scenes.sceneLoaded.Subscribe(
            [](Scene& scene, LoadMode) { events.push_back("loaded " + scene.Name()); });
        scenes.sceneUnloaded.Subscribe([](Scene& scene) { events.push_back("unloaded " + scene.Name()); });
    }

    /// Steps until the asynchronous read is done and the load sits at its hold point, or has finished.
    void StepUntilRead(const AsyncOperation& operation) {
        // Ends when the read is done, when the load has finished or after a million frames, so a
        // read that gets stuck cannot hang the test. Reaching the limit is not reported here; the
        // caller's own checks have to notice it.
        for (int i = 0; i < 1000000 && operation.Progress() < 0.9f && !operation.IsDone(); ++i) {
            fixture.Step();
            // Gives other threads a turn, since the frames themselves may pass much faster than
            // the read.
            std::this_thread::yield();
        }
    }

    SceneManager& scenes() { return fixture.runtime().Scenes(); }
    Testing::RuntimeFixture fixture;
};

TEST_F(SceneLoadTest, APlainLoadReplacesTheOldSceneInOrder) {
    ASSERT_TRUE(scenes().LoadScene("Hall"));
    fixture.Step();
    events.clear();
    ASSERT_TRUE(scenes().LoadScene("Attic"));
    EXPECT_TRUE(events.empty()) << "a plain load is a request";
    fixture.Step();
    // The old scene goes completely before the new one becomes active, and "loaded" follows the
    // creation of the new objects.
    EXPECT_EQ(events, (std::vector<std::string>{"destroy hall object", "unloaded Hall", "active Attic",
                                                "create attic object", "loaded Attic"}));
    events.clear();
    // Loading the active scene by its own name is not skipped: the old instance is destroyed and a
    // new one is made.
    scenes().LoadScene("Attic");
    fixture.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"destroy attic object", "unloaded Attic", "active Attic",
                                                "create attic object", "loaded Attic"}))
        << "the same scene again is announced too";
    EXPECT_EQ(fixture.runtime().Find("attic object")->name, "attic object");
}

TEST_F(SceneLoadTest, AnUnknownSceneFailsAtOnce) {
    // Stated twice because both calls below fail, and each one logs its own error.
    fixture.log.Expect(LogLevel::Error, "'Cellar' cannot be loaded");
    fixture.log.Expect(LogLevel::Error, "'Cellar' cannot be loaded");
    EXPECT_FALSE(scenes().LoadScene("Cellar"));
    EXPECT_EQ(scenes().LoadSceneAsync("Cellar"), nullptr);
}

TEST_F(SceneLoadTest, AnAdditiveLoadLeavesTheActiveSceneAlone) {
    scenes().LoadScene("Hall");
    fixture.Step();
    events.clear();
    scenes().LoadScene("Attic", LoadMode::Additive);
    fixture.Step();
    // There is no "active" entry and nothing is destroyed: the added scene leaves the current one
    // in place.
    EXPECT_EQ(events, (std::vector<std::string>{"create attic object", "loaded Attic"}));
    EXPECT_EQ(scenes().ActiveScene()->Name(), "Hall");
    EXPECT_EQ(scenes().SceneCount(), 2);
}

TEST_F(SceneLoadTest, AHeldAsynchronousLoadStopsAtExactlyNineTenthsAndBlocksNothing) {
    scenes().LoadScene("Hall");
    fixture.Step();
    std::shared_ptr<AsyncOperation> held = scenes().LoadSceneAsync("Attic");
    ASSERT_NE(held, nullptr);
    // Set before any Step, so the load cannot pass the hold point before the hold is in force.
    held->allowSceneActivation = false;
    StepUntilRead(*held);
    // Further frames show that the progress stays put and that no scene named "Attic" appears
    // while the load is held.
    fixture.Step(3);
    EXPECT_EQ(held->Progress(), 0.9f);
    EXPECT_FALSE(held->IsDone());
    EXPECT_EQ(scenes().GetSceneByName("Attic"), nullptr);

    events.clear();
    scenes().LoadScene("Hall");
    fixture.Step();
    EXPECT_EQ(events.back(), "loaded Hall") << "a held load does not block a later one";

    int completions = 0;
    held->completed.Subscribe([&](AsyncOperation&) { ++completions; });
    // Releasing only lifts the hold; the activation happens in the next Step. Attic then replaces
    // Hall, since the load was not additive.
    held->allowSceneActivation = true;
    fixture.Step();
    EXPECT_TRUE(held->IsDone());
    EXPECT_EQ(held->Progress(), 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(scenes().ActiveScene()->Name(), "Attic");
    EXPECT_EQ(held->GetScene(), scenes().ActiveScene());
}

TEST_F(SceneLoadTest, AReleasedLoadMeetingAnotherReplacingLoadIsDroppedWithoutActivating) {
    scenes().LoadScene("Hall");
    fixture.Step();
    std::shared_ptr<AsyncOperation> held = scenes().LoadSceneAsync("Attic");
    held->allowSceneActivation = false;
    StepUntilRead(*held);
    // The release and the plain load fall between the same two frames, so one Step has to settle
    // both.
    held->allowSceneActivation = true;
    scenes().LoadScene("Hall");
    fixture.Step();
    // A dropped load still counts as done, so IsDone alone does not prove that the scene was
    // activated.
    EXPECT_TRUE(held->IsDone());
    EXPECT_EQ(scenes().ActiveScene()->Name(), "Hall");
    EXPECT_EQ(scenes().GetSceneByName("Attic"), nullptr);
}

TEST_F(SceneLoadTest, ObjectsKeptAcrossLoadsLiveInThePersistentScene) {
    scenes().LoadScene("Hall");
    fixture.Step();
    SceneObject* kept = fixture.runtime().Find("hall object");
    ASSERT_NE(kept, nullptr);
    scenes().KeepAcrossLoads(*kept);
    scenes().LoadScene("Attic");
    fixture.Step();
    // Compares pointers, not just names: it must be the same object and not a new one with an
    // equal name.
    EXPECT_EQ(fixture.runtime().Find("hall object"), kept);
    EXPECT_TRUE(kept->GetScene()->IsPersistent());
    EXPECT_EQ(kept->GetScene()->BuildIndex(), -1);
    // Leaves the persistent scene for Attic, so the object is again subject to the next replacing
    // load.
    scenes().MoveToScene(*kept, *scenes().ActiveScene());
    scenes().LoadScene("Hall");
    // Clearing after the request loses nothing, because the load does its work only in the Step
    // that follows.
    events.clear();
    fixture.Step();
    // The moved object joined Attic after that scene's own root, and the destruction follows the
    // same order.
    EXPECT_EQ(events.front(), "destroy attic object");
    EXPECT_EQ(events[1], "destroy hall object") << "moved back, it goes with its scene";
}

TEST_F(SceneLoadTest, AnAsynchronousLoadNamesTheInstanceItMade) {
    scenes().LoadScene("Hall");
    fixture.Step();
    std::shared_ptr<AsyncOperation> first = scenes().LoadSceneAsync("Attic", LoadMode::Additive);
    StepUntilRead(*first);
    // StepUntilRead may return as soon as the read is done, before activation; one more frame
    // completes the load.
    fixture.Step();
    std::shared_ptr<AsyncOperation> second = scenes().LoadSceneAsync("Attic", LoadMode::Additive);
    StepUntilRead(*second);
    fixture.Step();
    ASSERT_TRUE(first->IsDone() && second->IsDone());
    ASSERT_NE(first->GetScene(), nullptr);
    ASSERT_NE(second->GetScene(), nullptr);
    EXPECT_NE(first->GetScene(), second->GetScene()) << "a scene loaded twice has two instances";
    // Positions count from zero in loading order: Hall is 0, the first Attic is 1 and the second
    // is 2.
    EXPECT_EQ(second->GetScene(), scenes().GetSceneAt(2));
    EXPECT_EQ(scenes().ActiveScene()->Name(), "Hall");
}

TEST_F(SceneLoadTest, UnloadingTheActiveSceneActivatesAnotherAndNotifies) {
    scenes().LoadScene("Hall");
    // Both requests are made before a single Step and carried out in the order given, so Hall
    // becomes active and Attic is added to it.
    scenes().LoadScene("Attic", LoadMode::Additive);
    fixture.Step();
    Scene* hall = scenes().ActiveScene();
    ASSERT_EQ(hall->Name(), "Hall");
    events.clear();
    // Unlike a plain load, this takes effect within the call. The hall pointer is not used
    // afterwards, since its scene is gone.
    scenes().UnloadScene(*hall);
    EXPECT_EQ(events, (std::vector<std::string>{"destroy hall object", "unloaded Hall", "active Attic"}));
    EXPECT_EQ(scenes().ActiveScene()->Name(), "Attic");
    EXPECT_EQ(fixture.runtime().Find("hall object"), nullptr);
}

TEST_F(SceneLoadTest, OnlyRootsMoveBetweenScenes) {
    scenes().LoadScene("Hall");
    fixture.Step();
    SceneObject& root = SceneObject::Create("Root");
    SceneObject& child = SceneObject::Create("Child");
    child.SetParent(&root);
    fixture.log.Expect(LogLevel::Warning, "Only root objects move");
    // The refused move logs the warning and changes nothing: the child keeps its parent and its
    // scene.
    scenes().KeepAcrossLoads(child);
    EXPECT_EQ(child.Parent(), &root);
    EXPECT_FALSE(child.GetScene()->IsPersistent());
}

TEST_F(SceneLoadTest, SearchesSeeActiveObjectsInEveryLoadedSceneAndThePersistentOneInOrder) {
    scenes().LoadScene("Hall");
    scenes().LoadScene("Attic", LoadMode::Additive);
    fixture.Step();
    SceneObject& kept = SceneObject::Create("kept");
    kept.AddComponent<Witness>();
    // Moves the object out of the scene it was created in, so the search lists it after both
    // loaded scenes.
    scenes().KeepAcrossLoads(kept);
    SceneObject& hidden = SceneObject::Create("hidden", scenes().GetSceneByName("Hall"));
    hidden.AddComponent<Witness>();
    // Still belongs to Hall, but being inactive it is passed over by name searches and by
    // component searches that do not ask for it.
    hidden.SetActive(false);
    std::vector<std::string> names;
    for (Witness* witness : fixture.runtime().FindComponents<Witness>()) {
        names.push_back(witness->Owner().name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"hall object", "attic object", "kept"}));
    EXPECT_EQ(fixture.runtime().Find("hidden"), nullptr);
    // The three names above plus the hidden object make four.
    EXPECT_EQ(fixture.runtime().FindComponents<Witness>(true).size(), 4u) << "inactive ones when asked";
    EXPECT_EQ(fixture.runtime().LayerFromName("UI"), 5);
    EXPECT_EQ(fixture.runtime().LayerFromName("Nowhere"), -1);
}

} // namespace
