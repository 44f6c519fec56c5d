// The input service in a running runtime: what it folds reaches the components' application hooks.

#include "platform/input/input_service.h"
#include "platform/scene/scene_object.h"

#include "support/runtime_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Platform;

namespace {

/// Writes each application hook it receives as "Focus true", "Pause false" and so on.
class ApplicationWatcher : public Component {
    DESCRIBED(ApplicationWatcher, Component)

public:
    // Hook calls in the order they arrive. Nothing empties the list between steps, so a test
    // clears it before it checks a later step on its own.
    std::vector<std::string> calls;

protected:
    void OnApplicationFocus(bool focused) override {
        calls.push_back(focused ? "Focus true" : "Focus false");
    }
    void OnApplicationPause(bool paused) override { calls.push_back(paused ? "Pause true" : "Pause false"); }
};

void ApplicationWatcher::Describe(Type<ApplicationWatcher>&) {}
DEFINE_TYPE(ApplicationWatcher)

class InputServiceTest : public ::testing::Test {
protected:
    // The service is installed before the scene is loaded and the watcher is made. The tests
    // compare whole call lists, so they also show that no hook was called during this set-up.
    InputServiceTest() : input(InputService::Install(game.runtime())) {
        game.AddScene("Main", [](Scene&) {});
        game.runtime().Scenes().LoadScene("Main");
        game.Step();
        watcher = &SceneObject::Create("Watcher").AddComponent<ApplicationWatcher>();
    }

    // Feeds all the kinds before a single step, so they count as one frame. Separate calls give
    // separate frames.
    void Feed(std::initializer_list<InputEventKind> kinds) {
        for (InputEventKind kind : kinds) {
            input.state.Feed(InputEvent{.kind = kind});
        }
        game.Step();
    }

    // Must stay ahead of input: members are initialised in the order they are declared, and input
    // is bound using game.runtime().
    Testing::RuntimeFixture game;
    InputService& input;
    // Refers to a component that belongs to its scene object, so the fixture does not delete it.
    ApplicationWatcher* watcher = nullptr;
};

} // namespace

TEST_F(InputServiceTest, FocusAndPauseChangesReachTheApplicationHooksOnceEach) {
    Feed({InputEventKind::FocusLost, InputEventKind::Paused});
    EXPECT_TRUE(input.state.IsPaused());
    EXPECT_EQ(watcher->calls, (std::vector<std::string>{"Focus false", "Pause true"}));

    watcher->calls.clear();
    // The same states again, in the other order: the hooks follow changes of state, not events.
    Feed({InputEventKind::Paused, InputEventKind::FocusLost});
    EXPECT_TRUE(watcher->calls.empty()) << "an unchanged state calls nothing";

    Feed({InputEventKind::FocusGained, InputEventKind::Resumed});
    EXPECT_EQ(watcher->calls, (std::vector<std::string>{"Focus true", "Pause false"}));

    watcher->calls.clear();
    Feed({InputEventKind::Resumed});
    // Focus ends the frame as it began it, so the brief loss is never reported.
    Feed({InputEventKind::FocusLost, InputEventKind::FocusGained});
    EXPECT_TRUE(watcher->calls.empty()) << "a resume while running, and focus lost and won back in one frame";
}
