/*
 * Places parallax layers against a camera or a followed object and compares positions with
 * hand-computed ones. UpdateOffset is called directly, so a check does not wait for a frame. The
 * expected position is the layer's start plus the reference times the depth plus the offset, on
 * the axes that scroll.
 */
#include "../cameras/camera_fixture.h"
#include "platform/render/render_assets.h"
#include "platform/render/sprite_renderer.h"
#include "world/visuals/parallax_2d.h"

#include <gtest/gtest.h>

using namespace Tovel;
using Platform::Vector3;

namespace {

class ParallaxTest : public Testing::CameraFixture {
protected:
    // The start position is set before the component is added, since offsets are counted from it.
    Parallax2D& Layer(Vector3 start) {
        Platform::SceneObject& object = Platform::SceneObject::Create("Layer");
        object.GetTransform().SetPosition(start);
        return object.AddComponent<Parallax2D>();
    }
};

TEST_F(ParallaxTest, ALayerFollowsTheCameraByItsDepthPlusItsOffset) {
    _Camera& camera = AddCamera("Cam", {8, 2, -10});
    main->SetGameCamera(&camera);
    Parallax2D& layer = Layer({1, 1, 5});
    layer.depth = 0.5f;
    layer.xScroll = true;
    layer.xOffset = 0.25f;
    layer.UpdateOffset();
    // The camera's x of 8 times depth 0.5 gives 4; with start 1 and offset 0.25 the layer lands at
    // 5.25. The camera's y of 2 has no effect because yScroll is off.
    EXPECT_TRUE(Platform::Math::Equal(layer.GetTransform().Position(), Vector3(1 + 4 + 0.25f, 1, 5)));

    Parallax2D& still = Layer({3, 3, 3});
    still.depth = 1.0f;
    // Even at full depth a layer with no scrolling axis stays where it was placed.
    still.UpdateOffset();
    EXPECT_TRUE(Platform::Math::Equal(still.GetTransform().Position(), Vector3(3, 3, 3)));

    Parallax2D& flat = Layer({0, 0, 0});
    flat.yScroll = true;
    flat.yOffset = 2.0f;
    flat.UpdateOffset();
    EXPECT_TRUE(Platform::Math::Equal(flat.GetTransform().Position(), Vector3(0, 2, 0))) << "depth 0 stays";
}

TEST_F(ParallaxTest, TheReferenceIsClampedBeforeTheDepthAndAMissingObjectKeepsTheLastValue) {
    Platform::SceneObject& followed = Platform::SceneObject::Create("Followed");
    followed.GetTransform().SetPosition({10, 0, 0});
    Parallax2D& layer = Layer({0, 0, 0});
    layer.reactsTo = ParallaxReactsTo::Transform;
    layer.transformToReactTo = &followed.GetTransform();
    layer.xScroll = true;
    layer.depth = 0.5f;
    layer.limitX = true;
    layer.minX = -4;
    layer.maxX = 4;
    layer.UpdateOffset();
    // 10 is clamped to 4 and then halved to 2. Applying the depth first would give 5, clamped to
    // 4, so the result shows the order.
    EXPECT_FLOAT_EQ(layer.GetTransform().Position().x, 2.0f);
    followed.Destroy();
    // A frame runs so that the destruction has taken effect before the layer looks for its target
    // again.
    fixture.Step();
    layer.UpdateOffset();
    // The value kept is the clamped reference, neither the raw 10 nor the 2 that the depth made of
    // it.
    EXPECT_FLOAT_EQ(layer.ReferenceValue().x, 4.0f);
}

} // namespace

namespace {

TEST_F(ParallaxTest, ABackgroundConstraintKeepsTheLayerOnTheBackgroundsEdgeAndNeedsAnOrthographicView) {
    _Camera& camera = AddCamera("Cam", {3, 0, -10});
    camera.Camera()->orthographicSize = 1.0f;
    main->SetGameCamera(&camera);
    auto picture = Platform::TextureAsset::FromImage(Platform::Image(400, 200));
    Platform::Sprite sprite;
    sprite.texture = picture.get();
    Platform::SceneObject& backdrop = Platform::SceneObject::Create("Backdrop");
    auto& background = backdrop.AddComponent<Platform::SpriteRenderer>();
    background.sprite = &sprite;

    Parallax2D& layer = Layer({0, 0, 0});
    layer.xScroll = true;
    layer.limitX = true;
    layer.depth = 0.5f;
    layer.backgroundConstraint = &background;
    layer.UpdateOffset();
    // An orthographic size of 1 is half the view's height, so half its width is 1280 / 720 = 1.778
    // and the left edge lies at 1.222.
    float viewLeft = 3.0f - 1280.0f / 720.0f;
    // The picture's left edge is at -2. The view's edge is 3.222 to the right of it, and half of
    // that puts the layer at about -0.389.
    EXPECT_NEAR(layer.GetTransform().Position().x, -2.0f + (viewLeft + 2.0f) * 0.5f, 1e-3f);

    rendering->orthographic = false;
    fixture.log.Expect(Platform::LogLevel::Warning, "cannot use background for parallax constraint");
    layer.UpdateOffset();
    // Without an orthographic view the layer returns to x 0 instead of keeping the constrained
    // position.
    EXPECT_EQ(layer.GetTransform().Position().x, 0.0f);
}

} // namespace
