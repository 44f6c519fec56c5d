/*
 * Checks a camera whose clip is either posed by how far a target has come along a path, or played
 * as an ordinary clip. The fixture wires one camera to a path 8 units long, a walker, a clip and a
 * player, then steps a frame with all of it in place. From there the tests move the walker or
 * change settings and call the camera directly, with no further frames.
 */
#include "camera_fixture.h"
#include "platform/animation/animation_clip.h"
#include "platform/animation/clip_player.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "world/cameras/game_camera_animated.h"
#include "world/navigation/paths.h"

#include <gtest/gtest.h>

using namespace Tovel;
using Platform::Vector3;

namespace {

class AnimatedCameraTest : public Testing::CameraFixture {
protected:
    void SetUp() override {
        CameraFixture::SetUp();
        Platform::SceneObject& route = Platform::SceneObject::Create("Route");
        path = &route.AddComponent<Paths>();
        path->nodes = {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}};
        walker = &Platform::SceneObject::Create("Walker").GetTransform();
        camera = &AddCamera<GameCameraAnimated>("Rail", {0, 0, -10});
        camera->target = walker;
        camera->pathToFollow = path;
        camera->animatedCameraType = AnimatedCameraType::SyncWithTargetMovement;
        clip.name = "Rail";
        clip.length = 2.0f;
        camera->clip = &clip;
        player = &camera->Owner().AddComponent<Platform::ClipPlayer>();
        fixture.Step();
    }

    Paths* path = nullptr;
    Platform::Transform* walker = nullptr;
    GameCameraAnimated* camera = nullptr;
    Platform::ClipPlayer* player = nullptr;
    Platform::AnimationClip clip;
};

TEST_F(AnimatedCameraTest, TheClipIsHeldAtHowFarTheTargetHasComeAlongThePath) {
    struct Case {
        Vector3 at;
        float progress;
    };
    // A path from the origin: a target at or before its start is at its start, not at its second node.
    for (Case c : {Case{{2, 5, -1}, 0.25f}, Case{{4, 0, 2}, 0.75f}, Case{{9, 0, 9}, 1.0f},
                   Case{{0, 0, 0}, 0.0f}, Case{{-1, 0, 0}, 0.0f}}) {
        // Height is ignored, and progress is the length covered over the total: {2, 5, -1} is
        // nearest to {2, 0, 0}, so 2 / 8 = 0.25, and {4, 0, 2} gives (4 + 2) / 8 = 0.75.
        walker->SetPosition(c.at);
        EXPECT_NEAR(camera->GetProgress(), c.progress, 1e-5f) << c.at.x << ", " << c.at.z;
    }
    walker->SetPosition({2, 0, 0});
    // GetProgress answers on demand, but posing the clip takes an update, called here without a
    // frame.
    camera->_Update();
    Platform::ClipState* state = player->GetState("Rail");
    ASSERT_NE(state, nullptr);
    EXPECT_NEAR(state->NormalizedTime(), 0.25f, 1e-5f);
    EXPECT_EQ(state->speed, 0.0f) << "posed, not run on";

    // A path as long as before, whose second segment rises straight up from a raised start: with no ground
    // length, its nearest point is its first node, never a point at height 0 below it.
    path->nodes = {{0, 2, 0}, {4, 2, 0}, {4, 6, 0}};
    // Seen from above, the target is nearest to x = 4, with 4 of 8 units covered: the climb adds
    // nothing to the progress but still counts in the total.
    walker->SetPosition({5, -1, 0});
    EXPECT_NEAR(camera->GetProgress(), 0.5f, 1e-5f);

    path->nodes.resize(1);
    EXPECT_EQ(camera->GetProgress(), 0.0f) << "a path of one node";
}

TEST_F(AnimatedCameraTest, AClipPlaysOnceOrLoopsAndACameraWithoutAnimationWarnsAtEachUse) {
    camera->animatedCameraType = AnimatedCameraType::PlayWhenActive;
    camera->PlayClip();
    EXPECT_TRUE(camera->IsPlaying());
    EXPECT_EQ(player->GetState("Rail")->wrapMode, Platform::WrapMode::Once);
    camera->loopClip = true;
    // The wrap mode follows loopClip when PlayClip is called, so the change needs a second call.
    camera->PlayClip();
    EXPECT_EQ(player->GetState("Rail")->wrapMode, Platform::WrapMode::Loop);

    GameCameraAnimated& bare = AddCamera<GameCameraAnimated>("Bare", {0, 0, -10});
    bare.clip = &clip;
    fixture.log.Expect(Platform::LogLevel::Warning, "Cannot play animation on Bare - no Animation component");
    bare.PlayClip();
    // IsPlaying warns as well as returning false, so it needs an expectation of its own.
    fixture.log.Expect(Platform::LogLevel::Warning, "Cannot play animation on Bare - no Animation component");
    EXPECT_FALSE(bare.IsPlaying());
}

} // namespace
