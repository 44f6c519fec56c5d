/*
 * Loads input maps from YAML content and checks that their entries drive the running input
 * service. The fixture installs input, writes a map file and installs content; LoadMap then puts
 * the entries into the service's map. Feed passes one event and steps the runtime, so the readings
 * after it already include that event. A load that fails returns false, logs an error and leaves
 * the earlier entries in force.
 */
#include "platform/input/input_settings.h"

#include "platform/assets/resources.h"
#include "platform/input/input_service.h"
#include "support/runtime_fixture.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

/// A runtime with input and content, and an authored map at "managers/input".
class InputSettingsTest : public ::testing::Test {
protected:
    InputSettingsTest() : input(InputService::Install(game.runtime())) {
        // LoadMap names a map without the content folder and the extension: "managers/input" is
        // this file. Two entries share the name InteractionA, and EndConversation has neither key
        // nor button.
        game.files.WriteAtomic("content/managers/input.yaml", R"(type: InputSettings
axes:
  - {name: InteractionA, mouseButton: 0}
  - {name: InteractionA, positiveKey: return}
  - {name: Horizontal, positiveKey: right, negativeKey: left, sensitivity: 1000}
  - {name: CursorHorizontal, mouseAxis: X, sensitivity: 0.5}
  - {name: EndConversation}
)");
        EXPECT_TRUE(InstallContent(game.runtime()));
    }

    void Feed(InputEvent event) {
        input.state.Feed(std::move(event));
        game.Step();
    }
    const InputMap& map() const { return input.state.Map(); }

    Testing::RuntimeFixture game;
    InputService& input;
};

TEST_F(InputSettingsTest, AuthoredEntriesDriveTheRunningMap) {
    ASSERT_TRUE(input.LoadMap("managers/input"));
    EXPECT_TRUE(map().IsDefined("EndConversation")) << "a name with no key is defined and never fires";
    EXPECT_FALSE(map().IsDefined("SkipSpeech"));

    Feed(InputEvent::Key(InputEventKind::KeyDown, "return"));
    EXPECT_TRUE(map().GetButtonDown("InteractionA"));
    Feed(InputEvent::Key(InputEventKind::KeyUp, "return"));
    Feed(InputEvent::Mouse(InputEventKind::MouseDown, MouseButton::Left, {10.0f, 10.0f}));
    EXPECT_TRUE(map().GetButton("InteractionA")) << "either entry holds the shared name";
    // The movement of 20 px times the sensitivity of 0.5 gives 10.
    Feed(InputEvent::MouseMoved({30.0f, 10.0f}, {20.0f, 0.0f}));
    EXPECT_FLOAT_EQ(map().GetAxis("CursorHorizontal"), 10.0f);

    Feed(InputEvent::Key(InputEventKind::KeyDown, "left"));
    // The raw value is a whole -1, untouched by the authored sensitivity of 1000.
    EXPECT_FLOAT_EQ(map().GetAxisRaw("Horizontal"), -1.0f);
    EXPECT_FALSE(map().GetButton("EndConversation"));
}

TEST_F(InputSettingsTest, AMissingOrDamagedMapIsAnErrorAndKeepsTheEntries) {
    // A good load comes first, so there are entries for the failed loads to keep.
    ASSERT_TRUE(input.LoadMap("managers/input"));
    game.files.WriteAtomic("content/managers/broken.yaml",
                           "type: InputSettings\naxes: [{name: A, mouseAxis: Z}]\n");
    // Expected errors are announced before the call that logs them. A damaged file gives two, one
    // naming the file and one naming the map; for a missing map only the second kind is expected.
    game.log.Expect(LogLevel::Error, "managers/broken.yaml");
    game.log.Expect(LogLevel::Error, "The input map managers/broken cannot be read");
    EXPECT_FALSE(input.LoadMap("managers/broken"));
    game.log.Expect(LogLevel::Error, "The input map managers/none cannot be read");
    EXPECT_FALSE(input.LoadMap("managers/none"));
    EXPECT_TRUE(map().IsDefined("InteractionA"));
}

} // namespace
