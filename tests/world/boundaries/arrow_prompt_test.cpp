/*
 * Tests arrow prompts, boundaries, collisions and navigation meshes in a small walkable world. The
 * fixture gives the prompt a single arrow, the left one, linked to a cutscene that counts its
 * runs. The prompt tests turn it on, step frames to let it lay out and fade, and then choose an
 * arrow. The remaining tests call the components directly and step no frames.
 */
#include "world/world_fixture.h"

#include "actions/action_list.h"
#include "core/kick_starter.h"
#include "interface/input/player_input.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "world/boundaries/arrow_prompt.h"
#include "world/boundaries/interactive_boundary.h"
#include "world/characters/player.h"
#include "world/navigation/navigation_mesh.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tovel::Testing {

/// An arrow's list that only notes that it ran.
class NotingCutscene : public Cutscene {
    DESCRIBED(NotingCutscene, Cutscene)

public:
    void Interact() override { ++runs; }
    int runs = 0;
};

void NotingCutscene::Describe(Platform::Type<NotingCutscene>&) {}
DEFINE_TYPE(NotingCutscene)

namespace {

class ArrowPromptTest : public WorldTest {
protected:
    ArrowPromptTest() {
        StartWalkable({Box(-10, -5, 10, 5)}, {0.0f, 0.0f, 0.0f});
        auto& object = Platform::SceneObject::Create("Arrows");
        prompt = &object.AddComponent<ArrowPrompt>();
        left = &object.AddComponent<NotingCutscene>();
        // The other arrows are left as they are, which is what lets a test choose a right arrow
        // that is not there.
        prompt->leftArrow.isPresent = true;
        prompt->leftArrow.linkedCutscene = left;
    }

    ArrowPrompt* prompt = nullptr;
    NotingCutscene* left = nullptr;
};

TEST_F(ArrowPromptTest, AShownPromptIsLaidOutAndDrawnEachFrame) {
    prompt->TurnOn();
    Step(2);
    Platform::Rect expected = prompt->GetLeftRect(0.05f);
    // A width above zero is checked first, as two empty rectangles would also compare equal.
    EXPECT_GT(expected.width, 0.0f);
    EXPECT_EQ(prompt->leftArrow.rect.x, expected.x) << "the state handler draws every prompt in the scene";
    EXPECT_EQ(prompt->leftArrow.rect.width, expected.width);
}

TEST_F(ArrowPromptTest, FadesInBeforeAChoiceAndRunsTheChosenArrow) {
    prompt->TurnOn();
    PlayerInput* input = KickStarter::playerInput();
    EXPECT_EQ(input->activeArrows, prompt);
    // A choice made during the fade is dropped, not queued: the count is still 0 here and only 1
    // after the second `DoLeft`.
    prompt->DoLeft();
    EXPECT_EQ(left->runs, 0) << "still fading in";
    // Enough frames for the fade to end, with alpha at its full value of 1.
    Step(40);
    EXPECT_TRUE(prompt->IsOn());
    EXPECT_FLOAT_EQ(prompt->Alpha(), 1.0f);
    prompt->DoRight();
    EXPECT_TRUE(prompt->IsOn()) << "no right arrow";
    prompt->DoLeft();
    EXPECT_EQ(left->runs, 1);
    EXPECT_FALSE(prompt->IsOn());
    // The input lets go of the prompt as soon as the choice is made, while the picture still needs
    // the frames below to fade out.
    EXPECT_EQ(input->activeArrows, nullptr);
    Step(40);
    EXPECT_FLOAT_EQ(prompt->Alpha(), 0.0f);
    // The tolerance accepts sizes from 0.139 to 0.151.
    EXPECT_NEAR(prompt->ArrowSize(), 0.145f, 0.006f);
}

TEST_F(ArrowPromptTest, WithoutArrowsItNeverTurnsOn) {
    prompt->leftArrow.isPresent = false;
    prompt->TurnOn();
    // A prompt with nothing to choose must not register itself as the active arrows.
    EXPECT_EQ(KickStarter::playerInput()->activeArrows, nullptr);
}

TEST_F(ArrowPromptTest, ArrowsSitByThePositionFactor) {
    prompt->positionFactor = 2.0f;
    Platform::Rect up = prompt->GetUpRect(0.05f);
    float screenHeight = PlayerInput::ScreenSize().y;
    // With a factor of 2 the centre lies at a fifth of the screen height, for example at y = 120
    // on a screen 600 high.
    EXPECT_NEAR(up.center().y, 0.2f * screenHeight, 0.01f);
}

TEST_F(ArrowPromptTest, OnlyTheActivePlayerCountsInABoundary) {
    auto& area = Platform::SceneObject::Create("Doorway").AddComponent<InteractiveBoundary>();
    auto& stranger = Platform::SceneObject::Create("Stranger");
    // The same call is made for a stranger and for the player's object, so only the identity of
    // the object can explain the different results.
    area.OnTriggerEnter(stranger);
    EXPECT_FALSE(area.PlayerIsPresent());
    area.OnTriggerEnter(player->Owner());
    EXPECT_TRUE(area.PlayerIsPresent());
    area.OnTriggerExit(player->Owner());
    EXPECT_FALSE(area.PlayerIsPresent());
    // With no player set, the forced flag alone must be enough for presence.
    KickStarter::SetPlayer(nullptr);
    area.forcePresence = true;
    EXPECT_TRUE(area.PlayerIsPresent());
}

TEST_F(ArrowPromptTest, ACollisionSwitchesItsColliderAndANavMeshHidesItsPicture) {
    auto& wall = Platform::SceneObject::Create("Wall");
    auto& flat = wall.AddComponent<Platform::BoxCollider2D>();
    auto& collision = wall.AddComponent<_Collision>();
    collision.TurnOff();
    EXPECT_FALSE(flat.Enabled());
    collision.TurnOn();
    EXPECT_TRUE(flat.Enabled());
    // Up to here the wall has only a 2D collider and the switch acts on that. Once a 3D one is
    // added, `TurnOff` disables the 3D collider and leaves the 2D one enabled, as the earlier
    // `TurnOn` left it.
    auto& solid = wall.AddComponent<Platform::BoxCollider>();
    collision.TurnOff();
    EXPECT_FALSE(solid.Enabled()) << "a 3D collider comes first";
    EXPECT_TRUE(flat.Enabled());

    auto& floor = Platform::SceneObject::Create("Floor");
    auto& picture = floor.AddComponent<Platform::SpriteRenderer>();
    auto& mesh = floor.AddComponent<NavigationMesh>();
    // Hiding works on the sprite renderer of the same object, and showing enables it again.
    mesh.Hide();
    EXPECT_FALSE(picture.Enabled());
    mesh.Show();
    EXPECT_TRUE(picture.Enabled());
}

} // namespace
} // namespace Tovel::Testing
