// Content that cannot be read: the program shows the first fault, with its file, line and column, over a
// plain screen in place of the game, and a game whose content is whole shows nothing of it.

#include "app/content_fault_screen.h"

#include "platform/assets/resources.h"
#include "platform/gui/gui_pass.h"
#include "platform/render/render_service.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/text/fonts.h"
#include "support/runtime_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace Platform;

namespace {

// Installs a small set of content with a launch scene, loads it and records what each frame draws.
// The second scene is listed but not written, so a test can supply its text.
class ContentFaultScreenTest : public ::testing::Test {
protected:
    ContentFaultScreenTest() {
        // The fault screen writes its text in glyphs, so a real font is copied into the content,
        // read as binary to keep its bytes unchanged.
        std::ifstream font(Testing::RegularFontPath, std::ios::binary);
        std::stringstream bytes;
        bytes << font.rdbuf();
        fixture.files.WriteAtomic("content/fonts/Mplus1-Regular.otf", bytes.str());
        fixture.files.WriteAtomic("content/build.yaml", "- {index: 0, name: Launch, path: scenes/launch}\n"
                                                        "- {index: 1, name: Room, path: scenes/room}\n");
        fixture.files.WriteAtomic("content/scenes/launch.yaml", "- name: Keeper\n");
        EXPECT_TRUE(InstallContent(fixture.runtime()));
        // The same numbers come back below as the size of the plain background.
        RenderService::Get().SetScreenSize({540, 1170});
        // Each frame's quads replace the last, so drawn shows the latest step only.
        fixture.runtime().AddSystem(FramePhase::AfterGui, [this] { drawn = GuiPass::Get().Ordered(); });
        EXPECT_TRUE(fixture.runtime().Scenes().LoadScene(0));
        fixture.Step();
    }

    /// A frame as the program runs it: the step, then the question whether content has failed.
    bool Frame() {
        fixture.Step();
        return App::ContentFaultScreen::ShowIfContentFailed(fixture.runtime());
    }

    Testing::RuntimeFixture fixture;
    std::vector<GuiQuad> drawn;
};

TEST_F(ContentFaultScreenTest, WholeContentShowsNothing) {
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_FALSE(Frame());
    }
    EXPECT_TRUE(drawn.empty());
    // The launch scene's object is still there, so asking about faults did not disturb the game.
    EXPECT_NE(fixture.runtime().Find("Keeper"), nullptr);
}

TEST_F(ContentFaultScreenTest, ASceneThatCannotBeReadIsShownWithWhereItFailsInPlaceOfTheGame) {
    fixture.files.WriteAtomic("content/scenes/room.yaml", "- name: Door\n  position: [1, 2\n");
    fixture.log.Expect(LogLevel::Error, "scenes/room.yaml:3:1");
    fixture.log.Expect(LogLevel::Error, "The game cannot go on");
    ASSERT_TRUE(fixture.runtime().Scenes().LoadScene("Room"));
    ASSERT_TRUE(Frame());
    // Frame steps first and shows the screen afterwards, so drawn still holds the frame before it.
    // One more step is needed to draw the screen itself.
    fixture.Step();

    EXPECT_EQ(fixture.runtime().Find("Keeper"), nullptr) << "the game's scenes are gone";
    std::vector<App::ContentFaultScreen*> screens =
        fixture.runtime().FindComponents<App::ContentFaultScreen>();
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_NE(screens.front()->Fault().find("scenes/room.yaml:3:1: "), std::string::npos)
        << screens.front()->Fault();

    ASSERT_FALSE(drawn.empty());
    // The background must be the first quad in the order, or it would cover the text.
    const GuiQuad& back = drawn.front();
    EXPECT_EQ(back.rect.width, 540.0f) << "a plain screen covers all of it";
    EXPECT_EQ(back.rect.height, 1170.0f);
    // A low red value stands for a dark background, without tying the test to an exact colour.
    EXPECT_LT(back.color.r, 0.2f);
    int glyphs = 0;
    for (const GuiQuad& quad : drawn) {
        glyphs += quad.glyph ? 1 : 0;
    }
    EXPECT_GT(glyphs, 60) << "the heading, the fault and what to do are written on it";
}

} // namespace
