/*
 * Checks how the main camera follows, blends and overrides game cameras, and the helpers that do
 * the mixing, easing and clamping. The tests attach cameras through SetGameCamera, move time on
 * with Frame, and read the outcome from MainPosition or from the platform camera in `rendering`.
 * Split screens, box overlays and timelines are laid over the attached camera and have to hand
 * control back when they are removed. The snapshot, easing and angle tests call their functions
 * directly, so they need no frames.
 */
#include "camera_fixture.h"
#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/vund_game.h"
#include "platform/render/camera.h"
#include "platform/render/render_service.h"
#include "platform/scene/scene_object.h"
#include "world/cameras/background_camera.h"
#include "world/cameras/game_camera_data.h"

#include <gtest/gtest.h>

using namespace Tovel;
using Platform::Vector3;
namespace Math = Platform::Math;

namespace {

class MainCameraTest : public Testing::CameraFixture {};

// With no duration given, the switch is done within the call: the position is already the new
// camera's before any frame has run.
TEST_F(MainCameraTest, ASnappingSwitchCopiesTheGameCameraAndANullCameraChangesNothing) {
    _Camera& a = AddCamera("A", {3, 4, -10});
    EXPECT_FALSE(a.Camera()->Enabled()) << "a game camera's own view is off while a main camera exists";
    int switches = 0;
    EventManager::OnSwitchCamera->Subscribe([&](_Camera*, _Camera*, float) { ++switches; });

    main->SetGameCamera(&a);
    EXPECT_EQ(main->attachedCamera(), &a);
    EXPECT_TRUE(Math::Equal(MainPosition(), Vector3(3, 4, -10)));
    EXPECT_TRUE(rendering->orthographic);

    // A null target is ignored even with a duration, so no transition starts and the attached
    // camera stays.
    main->SetGameCamera(nullptr, 1.0f);
    EXPECT_EQ(main->attachedCamera(), &a);
    EXPECT_FALSE(main->IsInTransition());
}

// The transition runs on scaled game time. Ten unpaused frames of 0.1 use up its one second, while
// the two frames at a time scale of 0 add nothing.
TEST_F(MainCameraTest, ASmoothTransitionIsHalfwayAtHalfTimeFreezesWhilePausedAndEndsOnTheCamera) {
    _Camera& a = AddCamera("A", {0, 0, -10});
    _Camera& b = AddCamera("B", {10, 0, -10});
    main->SetGameCamera(&a);
    Frame();
    main->SetGameCamera(&b, 1.0f, MoveMethod::Smooth);
    EXPECT_TRUE(main->IsInTransition());
    EXPECT_EQ(main->GetTransitionFromCamera(), &a);

    for (int i = 0; i < 5; ++i) {
        Frame(0.1);
    }
    EXPECT_NEAR(MainPosition().x, 5.0f, 1e-3f) << "Smooth eases to exactly half at half time";

    fixture.runtime().time.timeScale = 0.0f;
    Frame(0.1);
    Frame(0.1);
    EXPECT_NEAR(MainPosition().x, 5.0f, 1e-3f) << "a paused game holds the blend";
    fixture.runtime().time.timeScale = 1.0f;

    for (int i = 0; i < 5; ++i) {
        Frame(0.1);
    }
    EXPECT_FALSE(main->IsInTransition());
    // The frame that ends the transition does not place the camera on its target. That happens one
    // frame later, so code that waits for IsInTransition to turn false can still see a position
    // short of the end.
    EXPECT_LT(MainPosition().x, 10.0f) << "the last frame keeps the previous blend";
    Frame(0.1);
    EXPECT_FLOAT_EQ(MainPosition().x, 10.0f);
}

TEST_F(MainCameraTest, RetainingThePreviousSpeedOnlyCountsWhenNoTransitionRuns) {
    _Camera& a = AddCamera("A", {0, 0, -10});
    _Camera& b = AddCamera("B", {10, 0, -10});
    main->SetGameCamera(&a);
    // The last argument keeps the outgoing camera live: its current position goes into the blend
    // on each frame, in place of a copy taken at the switch.
    main->SetGameCamera(&b, 1.0f, MoveMethod::Linear, nullptr, true);
    Frame(0.5);
    a.GetTransform().SetPosition({-10, 0, -10});
    Frame(0.25);
    // At three quarters of the time the moved camera A weighs a quarter: -10 * 0.25 + 10 * 0.75 =
    // 5. Had A's old position of 0 been kept, the result would be 7.5.
    EXPECT_NEAR(MainPosition().x, -10.0f * 0.25f + 10.0f * 0.75f, 1e-3f) << "the outgoing view keeps moving";

    // The flag is passed again, but a transition is already running, so the blend starts from
    // where the view stands. Moving B to 100 therefore has no effect: halfway from 5 to -10 is
    // -2.5.
    main->SetGameCamera(&a, 1.0f, MoveMethod::Linear, nullptr, true);
    Vector3 start = MainPosition();
    b.GetTransform().SetPosition({100, 0, -10});
    Frame(0.5);
    EXPECT_NEAR(MainPosition().x, Math::Lerp(start.x, -10.0f, 0.5f), 1e-3f)
        << "a switch during a transition blends from the frozen state";
}

TEST_F(MainCameraTest, ShakeDecaysMovesOnlyVerticallyAndNeverPilesUpWithoutACamera) {
    _Camera& a = AddCamera("A", {0, 0, -10});
    main->SetGameCamera(&a);
    std::vector<std::pair<float, float>> raised;
    EventManager::OnShakeCamera->Subscribe([&](float i, float d) { raised.emplace_back(i, d); });
    main->Shake(1.0f, 1.0f, CameraShakeEffect::Translate);
    for (int i = 0; i < 9; ++i) {
        Frame(0.1);
        Vector3 p = MainPosition();
        EXPECT_EQ(p.x, 0.0f);
        EXPECT_EQ(p.z, -10.0f);
        EXPECT_LE(std::abs(p.y), 0.5f);
        EXPECT_TRUE(main->IsShaking());
    }
    // Nine frames of 0.1 leave the shake just short of its one second; this frame takes it to 1.1
    // and ends it. The single event counted below is the one for the start.
    Frame(0.2);
    EXPECT_FALSE(main->IsShaking());
    EXPECT_EQ(raised.size(), 1u) << "a shake that runs out raises nothing";
}

TEST_F(MainCameraTest, WithoutAnAttachedCameraAShakeNeverPilesUpAndOneOfNoLengthEndsAtOnce) {
    // Nothing re-applies a camera state here, so each frame must take the last offset off first.
    main->GetTransform().SetPosition({0, 0, 0});
    // Intensity 2 allows an offset of 1. Fifty frames cover only half a second of the ten, so the
    // shake is near full strength throughout, and offsets added on top of each other would soon
    // leave that range.
    main->Shake(2.0f, 10.0f, CameraShakeEffect::Translate);
    for (int i = 0; i < 50; ++i) {
        Frame(0.01);
        EXPECT_LE(std::abs(MainPosition().y), 1.0f + 1e-4f);
    }
    // A duration of zero must not be divided by when the decay is worked out; the shake is simply
    // over after the next frame.
    main->Shake(1.0f, 0.0f, CameraShakeEffect::TranslateAndRotate);
    Frame(0.01);
    EXPECT_FALSE(main->IsShaking());
}

TEST_F(MainCameraTest, SplitScreenRectsGiveTheMainCameraItsBandAndNeedBothCameras) {
    _Camera& a = AddCamera("A", {0, 0, -10});
    _Camera& b = AddCamera("B", {5, 0, -10});
    // With one camera missing the request is refused as a whole, and the main camera keeps its
    // full view.
    main->SetSplitScreen(&a, nullptr, CameraSplitOrientation::Horizontal, true, 0.5f, 0.5f);
    EXPECT_FALSE(main->IsSplitScreen());

    // The two bands of 0.49 leave a gap of 0.02 between them. The upper band starts at 1 - 0.49 =
    // 0.51 because y counts from the bottom, and the gap is 14.4 of the 720 pixels.
    main->SetSplitScreen(&a, &b, CameraSplitOrientation::Horizontal, true, 0.49f, 0.49f);
    EXPECT_TRUE(main->IsSplitScreen());
    Platform::Rect upper = main->GetSplitScreenRect(true);
    EXPECT_NEAR(upper.y, 0.51f, 1e-5f);
    EXPECT_NEAR(upper.height, 0.49f, 1e-5f);
    EXPECT_EQ(main->GetSplitScreenRect(false).y, 0.0f);
    EXPECT_EQ(rendering->rect, upper);
    // The second camera draws its own band, so its view is switched on for the split and off again
    // by RemoveSplitScreen.
    EXPECT_TRUE(b.Camera()->Enabled());
    EXPECT_NEAR(main->MidBorderRect().height, 0.02f * 720.0f, 1e-3f);

    main->SetSplitScreen(&a, &b, CameraSplitOrientation::Vertical, false, 0.3f, 0.7f);
    EXPECT_NEAR(main->GetSplitScreenRect(true).x, 0.7f, 1e-5f)
        << "not top-left: the main camera takes the right";

    main->RemoveSplitScreen();
    EXPECT_FALSE(b.Camera()->Enabled());
    EXPECT_EQ(rendering->rect, (Platform::Rect{0, 0, 1, 1}));
}

// The overlay becomes the attached camera, while the underlay draws itself beneath. The main
// camera therefore needs a depth one above the underlay's, here 3 + 1 = 4, or the box would be
// hidden.
TEST_F(MainCameraTest, ABoxOverlayRaisesTheMainCameraAndGoesBackToTheUnderlay) {
    _Camera& under = AddCamera("Under", {0, 0, -10});
    _Camera& over = AddCamera("Over", {5, 0, -10});
    under.Camera()->depth = 3.0f;
    main->SetBoxOverlay(&under, &over, {0.5f, 0.5f, 0.5f, 0.5f});
    EXPECT_EQ(main->attachedCamera(), &over);
    EXPECT_EQ(rendering->depth, 4.0f);
    // The rectangle passed in gives the centre and the size, so the corner is 0.5 - 0.5 / 2 =
    // 0.25.
    EXPECT_EQ(main->GetSplitScreenRect(true), (Platform::Rect{0.25f, 0.25f, 0.5f, 0.5f}));
    main->RemoveSplitScreen();
    EXPECT_EQ(rendering->depth, 0.0f);
    EXPECT_EQ(main->attachedCamera(), &under);
}

TEST_F(MainCameraTest, TheLastGameplayCameraIsTheOneBeforeTheCurrent) {
    _Camera& a = AddCamera("A", {0, 0, -10});
    _Camera& b = AddCamera("B", {5, 0, -10});
    // Asking before any gameplay camera is recorded gives null and a warning, which has to be
    // announced to the log before the call.
    fixture.log.Expect(Platform::LogLevel::Warning, "Could not get the last gameplay camera");
    EXPECT_EQ(main->GetLastGameplayCamera(), nullptr);
    main->SetGameCamera(&a);
    main->UpdateLastGameplayCamera();
    main->SetGameCamera(&b);
    main->UpdateLastGameplayCamera();
    EXPECT_EQ(main->GetLastGameplayCamera(), &a);
}

TEST(GameCameraData, MixesReturnTheirEndsAndBlendWhatLiesBetween) {
    Testing::RuntimeFixture fixture;
    auto a = std::make_shared<const GameCameraData>();
    auto b = std::make_shared<const GameCameraData>();
    // At either end the very same snapshot comes back, not an equal copy: the comparison is
    // between shared pointers. A weight beyond 1 counts as 1.
    EXPECT_EQ(GameCameraData::CreateMix(a, b, 0.0f, false), a);
    EXPECT_EQ(GameCameraData::CreateMix(a, b, 1.0f, false), b);
    EXPECT_EQ(GameCameraData::CreateMix(a, b, 2.0f, false), b);
}

TEST_F(MainCameraTest, SnapshotsCarryTheProjectionKindAtOnceAndTheOffsetOnlyFrom2D) {
    _Camera& ortho = AddCamera("Ortho", {0, 0, 0}, true);
    _Camera& persp = AddCamera("Persp", {10, 0, 0}, false);
    ortho.Camera()->orthographicSize = 5.0f;
    persp.Camera()->fieldOfView = 40.0f;
    auto from = std::make_shared<const GameCameraData>(ortho);
    auto to = std::make_shared<const GameCameraData>(persp);
    // A weight of 0.01 keeps the mix almost at the start: x is 0.01 * 10 = 0.1. The projection
    // kind cannot be blended, so it is already the target's.
    auto mix = GameCameraData::CreateMix(from, to, 0.01f, false);
    EXPECT_FALSE(mix->isOrthographic());
    EXPECT_NEAR(mix->position().x, 0.1f, 1e-5f);
    EXPECT_FALSE(mix->is2D());
    EXPECT_EQ(mix->perspectiveOffset(), Platform::Vector2(0.0f));

    // Normalised linear at the middle: the normalised average of the two rotations.
    persp.GetTransform().SetRotation(Math::Euler(0, 90, 0));
    auto turned = std::make_shared<const GameCameraData>(persp);
    auto half = GameCameraData::CreateMix(from, turned, 0.5f, true);
    // Both rotations weigh the same at the middle, so their plain sum will do: normalising removes
    // the factor of a half.
    Platform::Quaternion expected = glm::normalize(from->rotation() + turned->rotation());
    EXPECT_NEAR(Math::Angle(half->rotation(), expected), 0.0f, 0.01f);
}

/// A perspective camera whose cursor offset is fixed, to see how a snapshot turns it.
class OffsetCamera : public _Camera {
    DESCRIBED(OffsetCamera, _Camera)

public:
    Platform::Vector2 offset{0.0f};
    // Returning a stored value takes the cursor out of the calculation, so a test knows the exact
    // offset a snapshot is given.
    Platform::Vector2 CreateRotationOffset() override { return offset; }
};
void OffsetCamera::Describe(Platform::Type<OffsetCamera>&) {}
DEFINE_TYPE(OffsetCamera)

TEST_F(MainCameraTest, ARotationOffsetTurnsAPerspectiveSnapshotFiveDegreesAUnit) {
    auto& camera = AddCamera<OffsetCamera>("Offset", {0, 0, 0}, false);
    camera.offset = {1, 0};
    // One unit to the right is a yaw of 5 degrees. One unit up is a pitch of -5, which reads back
    // as 355 because Euler angles are reported from 0 to 360.
    EXPECT_NEAR(Math::EulerAngles(GameCameraData(camera).rotation()).y, 5.0f, 1e-3f);
    camera.offset = {0, 1};
    EXPECT_NEAR(Math::EulerAngles(GameCameraData(camera).rotation()).x, 355.0f, 1e-3f);
}

// EaseIn and EaseOut follow a quarter of a cosine or sine wave, so at half time they give about
// 0.293 and 0.707. Curved follows half a wave and gives about 0.146 at a quarter. CustomCurve
// without a curve counts as finished, whatever the time.
TEST(VundGameInterpolate, EasesEachMethodAsTheTableSays) {
    struct Case {
        MoveMethod method;
        float t;
        float expected;
    };
    const Case cases[] = {{MoveMethod::Linear, 0.25f, 0.25f},
                          {MoveMethod::Smooth, 0.5f, 0.5f},
                          {MoveMethod::Curved, 0.25f, (1.0f - std::cos(Math::Pi * 0.25f)) / 2.0f},
                          {MoveMethod::EaseIn, 0.5f, 1.0f - std::cos(Math::Pi * 0.25f)},
                          {MoveMethod::EaseOut, 0.5f, std::sin(Math::Pi * 0.25f)},
                          {MoveMethod::CustomCurve, 0.3f, 1.0f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(VundGame::Interpolate(c.t, c.method), c.expected, 1e-5f) << static_cast<int>(c.method);
    }
    Platform::AnimationCurve curve = Platform::AnimationCurve::Linear(0, 0, 2, 4);
    // The fraction is stretched over the curve's own time span: 0.5 of 2 seconds is second 1,
    // where the line from 0 to 4 stands at 2. The result is the curve's value as it is, so it may
    // exceed 1.
    EXPECT_NEAR(VundGame::Interpolate(0.5f, MoveMethod::CustomCurve, &curve), 2.0f, 1e-4f);
}

TEST(CameraConstrainAxis, BringsAnglesWithinAHalfTurnBeforeClamping) {
    // 350 degrees is the same direction as -10, which lies within the range. Without the wrap, 350
    // is just a large number and is cut to 45.
    EXPECT_FLOAT_EQ(_Camera::ConstrainAxis(350, {-45, 45}, true), -10);
    EXPECT_FLOAT_EQ(_Camera::ConstrainAxis(350, {-45, 45}, false), 45);
    EXPECT_FLOAT_EQ(_Camera::ConstrainAxis(-3, {5, -5}, false), -3) << "a range given the wrong way round";
}

} // namespace

namespace {

TEST_F(MainCameraTest, ATimelineBlendsItsCamerasWhileTheAttachedOneIsOnlyComputed) {
    _Camera& a = AddCamera("A", {0, 0, -10});
    _Camera& b = AddCamera("B", {10, 0, -10});
    _Camera& attachedOne = AddCamera("Attached", {-50, 0, -10});
    main->SetGameCamera(&attachedOne);
    // The override places the view within the call: a quarter of the way from 0 to 10 is 2.5,
    // before any frame has run.
    main->SetTimelineOverride(&a, &b, 0.25f);
    EXPECT_TRUE(main->IsTimelineOverride());
    EXPECT_NEAR(MainPosition().x, 2.5f, 1e-4f);
    Frame();
    EXPECT_NEAR(MainPosition().x, 2.5f, 1e-4f) << "the attached camera is not applied under a timeline";
    // The last argument is a shake that belongs to the timeline, so clearing the override further
    // down ends it as well.
    main->SetTimelineOverride(nullptr, &b, 0.5f, 1.0f);
    EXPECT_TRUE(main->IsShaking());
    main->SetTimelineOverride(nullptr, nullptr, 0.0f);
    EXPECT_FALSE(main->IsTimelineOverride());
    EXPECT_FALSE(main->IsShaking());
    // One frame after the timeline lets go, the attached camera is applied again.
    Frame();
    EXPECT_FLOAT_EQ(MainPosition().x, -50.0f);
}

TEST_F(MainCameraTest, ABackgroundCameraRendersTheBackgroundLayerAloneInTheMainViewport) {
    SettingsManager settings;
    KickStarter::SetSettingsManager(&settings);
    fixture.runtime().SetLayerNames({"Default", "Ignore Raycast", "BackgroundImage"});
    rendering->rect = {0.25f, 0.0f, 0.5f, 1.0f};
    Platform::SceneObject& object = Platform::SceneObject::Create("Background");
    Platform::Camera& own = object.AddComponent<Platform::Camera>();
    // The component goes on last, because it reads the layer names, the main viewport and the
    // platform camera next to it when it is added.
    object.AddComponent<BackgroundCamera>();
    // A culling mask has one bit per layer index. The background layer is third in the list, index
    // 2, so the mask is 1 << 2 = 4.
    EXPECT_EQ(own.cullingMask, 1 << 2);
    EXPECT_EQ(own.rect, rendering->rect);

    settings.backgroundImageLayer = "Painted";
    fixture.log.Expect(Platform::LogLevel::Warning, "No 'Painted' layer exists");
    object.GetComponent<BackgroundCamera>()->SetCorrectLayer();
    EXPECT_EQ(own.cullingMask, 1 << 2) << "an unknown layer changes nothing";
    KickStarter::SetSettingsManager(nullptr);
}

TEST_F(MainCameraTest, TheRenderingCameraTakesTheLensSensorShiftAndSortModeOfTheCameraItFollows) {
    _Camera& lens = AddCamera("Lens", {0, 0, -10}, false);
    Platform::Camera& own = *lens.Camera();
    own.usePhysicalProperties = true;
    own.sensorSize = {36, 24};
    own.focalLength = 12.0f;
    own.lensShift = {0.1f, -0.2f};
    main->SetGameCamera(&lens);
    EXPECT_TRUE(rendering->usePhysicalProperties);
    EXPECT_EQ(rendering->lensShift, Platform::Vector2(0.1f, -0.2f));
    // The vertical view angle of a lens is 2 * atan(sensor height / (2 * focal length)): 24 / 24
    // is 1, and twice 45 degrees is 90.
    EXPECT_NEAR(rendering->EffectiveFieldOfView(), 90.0f, 1e-3f)
        << "the lens's field of view, not the plain one";
    EXPECT_NEAR(rendering->focalLength, 12.0f, 1e-3f);
    EXPECT_EQ(rendering->transparencySortMode, Platform::TransparencySortMode::Perspective);

    _Camera& flat = AddCamera("Flat", {0, 0, -10});
    main->SetGameCamera(&flat);
    EXPECT_FALSE(rendering->usePhysicalProperties);
    EXPECT_EQ(rendering->transparencySortMode, Platform::TransparencySortMode::Orthographic);

    // A project that sets a sort mode of its own leaves the rendering camera's alone.
    Platform::RenderService::Get().transparencySortMode = Platform::TransparencySortMode::Perspective;
    main->SetGameCamera(&lens);
    // The mode left by the flat camera remains, although the camera now followed is a perspective
    // one.
    EXPECT_EQ(rendering->transparencySortMode, Platform::TransparencySortMode::Orthographic);
}

} // namespace
