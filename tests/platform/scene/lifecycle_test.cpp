/*
 * Checks which lifecycle hooks a component receives, in what order and at what moment, by
 * comparing one shared log of hook names with an expected list. Recorder writes the log and can
 * run a test's own action inside Create or Update, while Early, Quiet and Linker vary the
 * execution order, the lack of hooks and the holding of references. The fixture registers scenes
 * and advances frames, so a requested load takes effect in a later Step. The log outlives a single
 * test and is therefore cleared before each one.
 */
#include "platform/scene/instantiate.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "support/runtime_fixture.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

// Shared by the recorders of all objects, so the position of an entry shows order across objects
// as well as within one.
std::vector<std::string> calls;

/// Writes each hook it receives as "name.Hook".
class Recorder : public Component {
    DESCRIBED(Recorder, Component)

public:
    std::string label;
    // Runs inside the Create hook and must be set before that hook fires. That works while an
    // object is still being built for a scene; on a live object, AddComponent has already run
    // Create by the time it returns.
    std::function<void(Recorder&)> onCreate;
    std::function<void(Recorder&)> onUpdate;

protected:
    void OnCreate() override {
        calls.push_back(label + ".Create");
        if (onCreate) {
            onCreate(*this);
        }
    }
    void OnEnable() override { calls.push_back(label + ".Enable"); }
    void OnFirstFrame() override { calls.push_back(label + ".FirstFrame"); }
    void OnUpdate() override {
        // The entry is written before the action runs, so "c.Update" stands ahead of anything the
        // action logs itself.
        calls.push_back(label + ".Update");
        if (onUpdate) {
            onUpdate(*this);
        }
    }
    void OnLateUpdate() override { calls.push_back(label + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(label + ".Disable"); }
    void OnDestroy() override { calls.push_back(label + ".Destroy"); }
};

void Recorder::Describe(Type<Recorder>& type) {
    // The template test relies on this field: the copy's label already reads "door" when its
    // Create hook runs.
    FIELDS(type, label);
}
DEFINE_TYPE(Recorder)

/// Has no per-frame hook, so it must cost the frame nothing.
class Quiet : public Component {
    DESCRIBED(Quiet, Component)
};
void Quiet::Describe(Type<Quiet>&) {}
DEFINE_TYPE(Quiet)

/// Runs before everything else, as the scene checker does.
class Early : public Recorder {
    DESCRIBED(Early, Recorder)
};
void Early::Describe(Type<Early>& type) {
    // Sorts ahead of Recorder, which sets no order, so these hooks come first even when the object
    // was added to the scene second.
    type.ExecutionOrder(-1000);
}
DEFINE_TYPE(Early)

/// Holds references, to show how copies move them.
class Linker : public Component {
    DESCRIBED(Linker, Component)
public:
    Ref<Transform> target;
    Ref<Transform> outside;
};
void Linker::Describe(Type<Linker>& type) {
    FIELDS(type, target, outside);
}
DEFINE_TYPE(Linker)

Recorder& AddRecorder(SceneObject& object, std::string label) {
    auto& recorder = object.AddComponent<Recorder>();
    recorder.label = std::move(label);
    return recorder;
}

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    Testing::RuntimeFixture fixture;
};

TEST_F(LifecycleTest, SceneLoadCreatesEverythingBeforeTheFirstHookAndRunsHooksInOrder) {
    int foundDuringCreate = 0;
    fixture.AddScene("Main", [&](Scene& scene) {
        auto a = std::make_unique<SceneObject>();
        a->name = "A";
        // A is added before B, yet its Create hook looks for B. The search succeeds only if the
        // whole scene exists before the first hook runs; otherwise the result stays 0.
        AddRecorder(*a, "a").onCreate = [&](Recorder&) {
            foundDuringCreate = Runtime::Current().Find("B") != nullptr ? 1 : 0;
        };
        scene.AddRoot(std::move(a));
        auto b = std::make_unique<SceneObject>();
        b->name = "B";
        auto& early = b->AddComponent<Early>();
        early.label = "early";
        scene.AddRoot(std::move(b));
    });
    std::vector<std::string> events;
    fixture.runtime().Scenes().activeSceneChanged.Subscribe([&](Scene*, Scene* now) {
        // A root count of 0 here places the change of active scene before the scene's objects are
        // added.
        events.push_back("active:" + now->Name() + ":" + std::to_string(now->Roots().size()));
    });
    // The last hook logged so far dates this event: "a.Enable" means after creation and before the
    // first frame hooks.
    fixture.runtime().Scenes().sceneLoaded.Subscribe(
        [&](Scene& scene, LoadMode) { events.push_back("loaded:" + scene.Name() + ":" + calls.back()); });
    ASSERT_TRUE(fixture.runtime().Scenes().LoadScene("Main"));
    EXPECT_TRUE(calls.empty()) << "a plain load completes at the next frame";
    // One Step carries out the load and then runs a whole frame on the new objects, which is why
    // update and late-update entries are present already.
    fixture.Step();

    EXPECT_EQ(foundDuringCreate, 1);
    // The early type goes first in creation too; first-frame calls come before any update.
    std::vector<std::string> expected = {"early.Create",     "early.Enable", "a.Create",     "a.Enable",
                                         "early.FirstFrame", "a.FirstFrame", "early.Update", "a.Update",
                                         "early.LateUpdate", "a.LateUpdate"};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(events, (std::vector<std::string>{"active:Main:0", "loaded:Main:a.Enable"}))
        << "the new scene is active and announced before its objects are made";
}

TEST_F(LifecycleTest, AddingAComponentRunsCreateAndEnableBeforeReturningAndFirstFrameLater) {
    fixture.AddScene("Main", [](Scene&) {});
    fixture.runtime().Scenes().LoadScene("Main");
    fixture.Step();
    SceneObject& object = SceneObject::Create("Thing");
    AddRecorder(object, "r");
    // Both hooks ran inside AddComponent, before the label was set.
    EXPECT_EQ(calls, (std::vector<std::string>{".Create", ".Enable"}));
    object.SetActive(true);
    EXPECT_EQ(calls.size(), 2u) << "an unchanged state calls nothing";
    fixture.Step();
    // Entries 0 and 1 are the unlabelled Create and Enable; the label is set by now, so the later
    // ones carry "r".
    EXPECT_EQ(calls[2], "r.FirstFrame");
    EXPECT_EQ(calls[3], "r.Update");
}

TEST_F(LifecycleTest, DeactivatingInCreateHoldsBackTheRemainingHooksUntilActiveAgain) {
    fixture.AddScene("Main", [](Scene& scene) {
        auto parent = std::make_unique<SceneObject>();
        parent->name = "Parent";
        auto& first = AddRecorder(*parent, "first");
        // Switches the owner off while its hooks are still being run: the Enable of this component
        // and both hooks of "second" are outstanding at this point.
        first.onCreate = [](Recorder& self) {
            self.Owner().SetActive(false);
        };
        AddRecorder(*parent, "second");
        scene.AddRoot(std::move(parent));
    });
    fixture.runtime().Scenes().LoadScene("Main");
    // The first frame loads the scene; the second shows that the hooks held back do not slip
    // through later.
    fixture.Step(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first.Create"}));
    SceneObject* parent = nullptr;
    for (SceneObject* root : fixture.runtime().Scenes().ActiveScene()->RootObjects()) {
        parent = root;
    }
    ASSERT_NE(parent, nullptr);
    calls.clear();
    // The outstanding hooks run inside this call, without a Step. Create is not repeated for
    // "first", and "second" starts only after "first" is enabled.
    parent->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"first.Enable", "second.Create", "second.Enable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredHarmlessTwiceAndRunsDisableThenDestroyOnDescendants) {
    fixture.AddScene("Main", [](Scene&) {});
    fixture.runtime().Scenes().LoadScene("Main");
    fixture.Step();
    SceneObject& parent = SceneObject::Create("Parent");
    SceneObject& child = SceneObject::Create("Child");
    child.SetParent(&parent);
    AddRecorder(parent, "p");
    auto& childRecorder = AddRecorder(child, "c");
    // The child destroys its whole family from inside its own update.
    childRecorder.onUpdate = [&](Recorder& self) {
        Destroy(&parent);
        Destroy(&parent);
        // Read after both requests: a parent that is still set shows that destruction waits until
        // later in the frame.
        calls.push_back(self.Owner().Parent() ? "still-there" : "gone");
    };
    Ref<Recorder> handle(childRecorder);
    // Drops the Create and Enable entries written while the two recorders were added.
    calls.clear();
    fixture.Step();
    EXPECT_FALSE(handle) << "a destroyed object's references read as empty";
    // The pair still gets its late update. The ending then goes hook by hook, not object by
    // object: both Disable calls, then both Destroy calls, parent before child, and once each
    // despite two requests.
    std::vector<std::string> expected = {"p.FirstFrame", "c.FirstFrame", "p.Update",     "c.Update",
                                         "still-there",  "p.LateUpdate", "c.LateUpdate", "p.Disable",
                                         "c.Disable",    "p.Destroy",    "c.Destroy"};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(fixture.runtime().Find("Parent"), nullptr);
}

TEST_F(LifecycleTest, TemplateCopiesPointIntoTheCopyAndKeepTheTemplateInert) {
    fixture.AddScene("Main", [](Scene&) {});
    fixture.runtime().Scenes().LoadScene("Main");
    fixture.Step();
    std::unique_ptr<SceneObject> original = MakeTemplate("Door");
    AddRecorder(*original, "door");
    auto& link = original->AddComponent<Linker>();
    // One reference leads to the template's own transform and the other to an object outside it,
    // so the copy has to treat the two differently.
    link.target = &original->GetTransform();
    link.outside = &SceneObject::Create("Outside").GetTransform();
    EXPECT_FALSE(original->ActiveInHierarchy());
    EXPECT_TRUE(calls.empty()) << "a template runs no hooks";

    SceneObject& copy = Instantiate(*original);
    EXPECT_EQ(calls, (std::vector<std::string>{"door.Create", "door.Enable"}));
    auto* copied = copy.GetComponent<Linker>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->target.Get(), &copy.GetTransform()) << "inner references point into the copy";
    EXPECT_EQ(copied->outside.Get(), link.outside.Get()) << "outer references are kept";
    EXPECT_EQ(copy.GetComponent<Recorder>()->label, "door");
}

TEST_F(LifecycleTest, ComponentsWithoutAnUpdateHookAreNotVisited) {
    fixture.AddScene("Main", [](Scene&) {});
    fixture.runtime().Scenes().LoadScene("Main");
    fixture.Step();
    SceneObject& object = SceneObject::Create("Quiet");
    object.AddComponent<Quiet>();
    // The flags are zero for a type that overrides no hook and nonzero for one that does; the test
    // reads this mark rather than counting visits.
    EXPECT_EQ(TypeOf<Quiet>().flags, 0u);
    EXPECT_NE(TypeOf<Recorder>().flags, 0u);
}

} // namespace
