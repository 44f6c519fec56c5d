/*
 * Checks the arithmetic of CameraView's conversions between world, screen and viewport points,
 * with no window or GL context. Two builders supply cameras with round numbers, so that each test
 * can change a field or two and state its expected pixels by hand. The last test instead converts
 * screen points to the world and back under skewed projections and turned poses.
 */
#include "platform/render/camera_view.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

using namespace Platform;

namespace {

// Half a height of 5 units over 50 pixels makes 10 pixels to the unit, and the plane z = 0 lies at
// depth 10.
CameraView Orthographic() {
    CameraView camera;
    camera.orthographic = true;
    camera.orthographicSize = 5.0f;
    camera.position = {0, 0, -10};
    camera.targetSize = {200, 100};
    return camera;
}

// At 90 degrees and aspect 1 the view reaches as far sideways as it is deep. Position and rotation
// keep their defaults, which the tests take as the origin looking along +z.
CameraView Perspective() {
    CameraView camera;
    camera.fieldOfView = 90.0f;
    camera.targetSize = {100, 100};
    return camera;
}

::testing::AssertionResult Close(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    Vector3 error = glm::abs(actual - expected);
    // A NaN component fails these comparisons, so it is reported as a mismatch.
    if (error.x <= tolerance && error.y <= tolerance && error.z <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x << ", "
           << expected.y << ", " << expected.z << ")";
}

} // namespace

TEST(CameraView, OrthographicMapsHalfHeightToTheScreenEdges) {
    CameraView camera = Orthographic();
    EXPECT_TRUE(Close(camera.WorldToScreenPoint({0, 0, 0}), {100, 50, 10}));
    EXPECT_TRUE(Close(camera.WorldToScreenPoint({10, 5, 0}), {200, 100, 10}))
        << "aspect 2 shows 10 units across";
    EXPECT_TRUE(Close(camera.WorldToScreenPoint({-10, -5, -12}), {0, 0, -2}))
        << "z is negative behind the camera";
    // Pixel 150 is 50 right of the centre, so 5 units; depth 4 from z = -10 gives -6.
    EXPECT_TRUE(Close(camera.ScreenToWorldPoint({150, 75, 4}), {5, 2.5f, -6}));
    Ray ray = camera.ScreenPointToRay({0, 100});
    EXPECT_TRUE(Close(ray.origin, {-10, 5, -10 + camera.nearClip}));
    EXPECT_TRUE(Close(ray.direction, {0, 0, 1}));
}

TEST(CameraView, PerspectiveHonoursFieldOfViewAndPose) {
    CameraView camera = Perspective();
    EXPECT_TRUE(Close(camera.WorldToScreenPoint({1, 1, 1}), {100, 100, 1}))
        << "a 90 degree view spans z on each side";
    EXPECT_TRUE(Close(camera.WorldToScreenPoint({0, 0, -3}), {50, 50, -3}));
    camera.rotation = Math::Euler(0, 90, 0);
    camera.position = {5, 0, 0};
    EXPECT_TRUE(Close(camera.WorldToScreenPoint({7, 0, 0}), {50, 50, 2})) << "a yawed camera looks along +x";
    Ray ray = camera.ScreenPointToRay({50, 50});
    EXPECT_TRUE(Close(ray.direction, {1, 0, 0}));
    EXPECT_TRUE(Close(ray.origin, {5 + camera.nearClip, 0, 0}));
}

TEST(CameraView, ViewportRectangleOffsetsScreenPoints) {
    CameraView camera = Perspective();
    // The right half of a 100 by 100 target: 50 pixels wide from x = 50, centred on 75.
    camera.viewport = {0.5f, 0.0f, 0.5f, 1.0f};
    EXPECT_EQ(camera.PixelRect(), (Rect{50, 0, 50, 100}));
    EXPECT_FLOAT_EQ(camera.Aspect(), 0.5f);
    EXPECT_TRUE(Close(camera.WorldToScreenPoint({0, 0, 2}), {75, 50, 2}));
    EXPECT_TRUE(Close(camera.WorldToViewportPoint({0, 0, 2}), {0.5f, 0.5f, 2}));
    EXPECT_TRUE(Close(camera.ScreenToViewportPoint({75, 25, 1}), {0.5f, 0.25f, 1}));
    EXPECT_TRUE(Close(camera.ViewportToScreenPoint({1, 1, 1}), {100, 100, 1}));
}

TEST(CameraView, ConversionsRoundTripForEveryProjection) {
    CameraView custom = Perspective();
    // An off-centre frustum, as a custom projection may give.
    custom.customProjection = glm::frustumLH_NO(-0.2f, 0.6f, -0.3f, 0.3f, 0.5f, 100.0f);
    CameraView tilted = Orthographic();
    tilted.rotation = Math::Euler(30, -20, 10);
    CameraView turned = Perspective();
    turned.rotation = Math::Euler(-15, 140, 0);
    turned.position = {1, 2, 3};
    turned.targetSize = {320, 180};
    // The braces copy the cameras, so changing custom afterwards does not touch these.
    for (const CameraView& camera : {custom, tilted, turned}) {
        for (Vector3 screen : {Vector3{10, 20, 1}, Vector3{60, 40, 7.5f}, Vector3{95, 5, 30}}) {
            Vector3 world = camera.ScreenToWorldPoint(screen);
            EXPECT_TRUE(Close(camera.WorldToScreenPoint(world), screen, 2e-2f));
            Ray ray = camera.ScreenPointToRay(Vector2(screen));
            // Depth along the ray varies with the projection, so just x and y are compared.
            Vector3 hit = camera.WorldToScreenPoint(ray.GetPoint(5));
            EXPECT_NEAR(hit.x, screen.x, 2e-2f);
            EXPECT_NEAR(hit.y, screen.y, 2e-2f);
        }
    }
    custom.customProjection.reset();
    EXPECT_TRUE(Close(custom.WorldToScreenPoint({1, 1, 1}), {100, 100, 1}))
        << "resetting restores the settings";
}
