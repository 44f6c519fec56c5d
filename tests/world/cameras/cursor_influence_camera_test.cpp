#include "camera_fixture.h"
#include "world/cameras/cursor_influence_camera.h"

#include <gtest/gtest.h>

using namespace Tovel;

namespace {

class CursorInfluenceTest : public Testing::CameraFixture {};

TEST_F(CursorInfluenceTest, WithoutFollowingTheCursorThereIsNoOffsetAndOutsideGameplayItStaysPut) {
    auto& camera = AddCamera<CursorInfluenceCamera>("Cam", {0, 0, -10});
    EXPECT_EQ(camera.CreateRotationOffset(), Platform::Vector2(0.0f));
    camera.followCursor = true;
    // No state handler runs here, so this is not gameplay: the offset holds where it was.
    Frame();
    EXPECT_EQ(camera.CreateRotationOffset(), Platform::Vector2(0.0f));
}

} // namespace
