/*
 * These tests put visibility and alignment components on scene objects and read back the sprite
 * renderer's enabled flag or the object's transform. LimitVisibility is judged against the game
 * camera held by the fixture's main, so each camera change is followed by an update before the
 * next check. Most tests call the component directly; the legacy camera test goes through a
 * fixture step instead, because the frame itself is what it checks.
 */
#include "../cameras/camera_fixture.h"
#include "platform/render/sprite_renderer.h"
#include "world/visuals/limit_visibility.h"
#include "world/visuals/visual_switches.h"

#include <gtest/gtest.h>

using namespace Tovel;
using Platform::Vector3;

namespace {

class VisibilityTest : public Testing::CameraFixture {};

TEST_F(VisibilityTest, ALimitShowsTheObjectOnlyOnItsCamerasOrEverywhereElseWhenNegated) {
    _Camera& listed = AddCamera("Listed", {0, 0, -10});
    _Camera& other = AddCamera("Other", {5, 0, -10});
    Platform::SceneObject& object = Platform::SceneObject::Create("Sign");
    auto& sprite = object.AddComponent<Platform::SpriteRenderer>();
    auto& limit = object.AddComponent<LimitVisibility>();
    limit.limitToCameras.emplace_back(&listed);

    main->SetGameCamera(&other);
    limit._Update();
    EXPECT_FALSE(sprite.Enabled());
    main->SetGameCamera(&listed);
    limit._Update();
    EXPECT_TRUE(sprite.Enabled());

    limit.negateEffect = true;
    // The second argument makes this a transition, not a cut, so the listed camera being left
    // still counts. SnapToAttached below ends it, and the same negated limit then shows the
    // sprite.
    main->SetGameCamera(&other, 1.0f);
    limit._Update();
    EXPECT_FALSE(sprite.Enabled()) << "during a transition from a listed camera a negated limit hides";
    main->SnapToAttached();
    limit._Update();
    EXPECT_TRUE(sprite.Enabled());

    // The sprite was shown just before with the same camera and negation, so the lock alone
    // accounts for the hiding.
    limit.isLockedOff = true;
    limit._Update();
    EXPECT_FALSE(sprite.Enabled());
}

TEST_F(VisibilityTest, AlignToCameraWithNoDistanceKeepsItsPlaceAndRecordsTheDistance) {
    _Camera& camera = AddCamera("Cam", {0, 0, -10});
    camera.GetTransform().SetEulerAngles({0, 30, 0});
    Platform::SceneObject& object = Platform::SceneObject::Create("Board");
    object.GetTransform().SetPosition({0, 0, 5});
    object.GetTransform().SetEulerAngles({10, 0, 0});
    auto& align = object.AddComponent<AlignToCamera>();
    align.cameraToAlignTo = &camera;
    align.Align();
    EXPECT_TRUE(Platform::Math::Equal(object.GetTransform().Position(), Vector3(0, 0, 5)));
    // From z = -10 to z = 5 is 15 units in a straight line. Measured along the view of the camera,
    // turned by 30 degrees, it would be about 12.99, which the tolerance rules out.
    EXPECT_NEAR(align.distanceToCamera, 15.0f, 1e-4f);
    Vector3 euler = object.GetTransform().EulerAngles();
    EXPECT_NEAR(euler.y, 30.0f, 1e-3f);
    EXPECT_NEAR(euler.x, 10.0f, 1e-3f) << "YAxisOnly keeps the object's own tilt";
}

TEST_F(VisibilityTest, InvisibleHidesWhatItSelects) {
    struct Case {
        bool affectOwnObject;
        ChildrenToAffect children;
        bool ownShown;
        bool activeChildShown;
        bool inactiveChildShown;
    };
    for (const Case& c : {Case{true, ChildrenToAffect::None, false, true, true},
                          Case{false, ChildrenToAffect::None, true, true, true},
                          Case{true, ChildrenToAffect::OnlyActive, false, false, true},
                          Case{false, ChildrenToAffect::OnlyActive, true, false, true},
                          Case{true, ChildrenToAffect::All, false, false, false}}) {
        Platform::SceneObject& parent = Platform::SceneObject::Create("Parent");
        auto& own = parent.AddComponent<Platform::SpriteRenderer>();
        Platform::SceneObject& active = Platform::SceneObject::Create("Active");
        active.SetParent(&parent);
        auto& activeSprite = active.AddComponent<Platform::SpriteRenderer>();
        Platform::SceneObject& inactive = Platform::SceneObject::Create("Inactive");
        inactive.SetParent(&parent);
        auto& inactiveSprite = inactive.AddComponent<Platform::SpriteRenderer>();
        // Deactivated before Invisible is attached, so that OnlyActive has an inactive child to
        // pass over.
        inactive.SetActive(false);
        // Both fields are filled in before the component is attached: the checks follow
        // AddComponent with no step between, so the hiding has to use these values at once.
        auto invisible = std::make_unique<Invisible>();
        invisible->affectOwnObject = c.affectOwnObject;
        invisible->childrenToAffect = c.children;
        parent.AddComponent(std::move(invisible));
        SCOPED_TRACE(testing::Message()
                     << "own object " << c.affectOwnObject << ", children " << static_cast<int>(c.children));
        EXPECT_EQ(own.Enabled(), c.ownShown);
        EXPECT_EQ(activeSprite.Enabled(), c.activeChildShown);
        // Enabled is the renderer's own flag, not whether it is drawn: under OnlyActive this child
        // stays enabled although its object is inactive.
        EXPECT_EQ(inactiveSprite.Enabled(), c.inactiveChildShown);
    }
}

} // namespace

namespace {

TEST_F(VisibilityTest, TheLegacySingleCameraJoinsTheListOnTheFirstFrame) {
    _Camera& listed = AddCamera("Listed", {0, 0, -10});
    _Camera& other = AddCamera("Other", {5, 0, -10});
    // Attached before the limit exists, so the first frame already has a camera that should hide
    // the sprite.
    main->SetGameCamera(&other);
    Platform::SceneObject& object = Platform::SceneObject::Create("Sign");
    auto& sprite = object.AddComponent<Platform::SpriteRenderer>();
    auto& limit = object.AddComponent<LimitVisibility>();
    limit.limitToCamera = &listed;
    fixture.Step();
    EXPECT_EQ(limit.limitToCameras.size(), 1u);
    EXPECT_FALSE(sprite.Enabled()) << "hidden at once: its camera is not the attached one";
}

} // namespace
