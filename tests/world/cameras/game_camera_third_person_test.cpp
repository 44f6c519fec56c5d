/*
 * Checks an orbit camera steered by input, its target's movement, look-at overrides and automatic
 * turns, and held in by angle limits and walls. StartOrbit builds the scene, starts the game,
 * feeds two input axes from fields, snaps the camera behind the walker and runs five frames. Each
 * test calls it first, because orbit, walker and main are null until then. The tests then set
 * inputs or move objects, step frames of 1/60 second and read back angles, distance or position.
 */
#include "core/core_fixture.h"
#include "core/kick_starter.h"
#include "interface/input/player_input.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "world/cameras/game_camera_third_person.h"
#include "world/cameras/main_camera.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <tuple>

using namespace Tovel;
using Platform::SceneObject;
using Platform::Vector3;
namespace Math = Platform::Math;

namespace {

/// An orbit camera, its lens on a child, around a walker at the origin facing +z, with the swings, the
/// smoothing and the wall test off unless a test turns them on.
class ThirdPersonTest : public Tovel::Testing::CoreTest {
protected:
    void StartOrbit(const std::function<void(GameCameraThirdPerson&)>& configure = {}) {
        AddScene("Orbit", [configure](Platform::Scene& scene) {
            auto walkerObject = std::make_unique<SceneObject>();
            walkerObject->name = "Walker";
            SceneObject& walkerRoot = scene.AddRoot(std::move(walkerObject));
            auto cameraObject = std::make_unique<SceneObject>();
            cameraObject->name = "Orbit";
            // The references to the camera and the objects stay valid when their owners are moved
            // into the scene: moving a unique_ptr hands over ownership and leaves the object where
            // it is.
            auto& camera = cameraObject->AddComponent<GameCameraThirdPerson>();
            SceneObject& cameraRoot = scene.AddRoot(std::move(cameraObject));
            auto lensObject = std::make_unique<SceneObject>();
            lensObject->name = "Lens";
            lensObject->AddComponent<Platform::Camera>().orthographic = false;
            scene.AddRoot(std::move(lensObject)).SetParent(&cameraRoot);
            camera.targetIsPlayer = false;
            camera.target = &walkerRoot.GetTransform();
            camera.detectCollisions = false;
            camera.targetMovementInfluencesSpin = false;
            camera.targetMovementInfluencesPitch = false;
            camera.fastDistanceFactor = 0.0f;
            // Without smoothing or acceleration a frame's input acts in full in that frame, as the
            // expected 3 degrees a step require.
            camera.inputSmoothing = {0.0f, 0.0f};
            camera.spinAcceleration = 0.0f;
            camera.pitchAcceleration = 0.0f;
            // This comes last so that a test's settings override the defaults above. An empty
            // function is skipped, since calling it would throw.
            if (configure) {
                configure(camera);
            }
        });
        Start("Orbit");
        orbit = runtime().Find("Orbit")->GetComponent<GameCameraThirdPerson>();
        walker = &runtime().Find("Walker")->GetTransform();
        main = KickStarter::mainCamera();
        main->SetGameCamera(orbit);
        // The fields are read at each call, so a test changes the input between steps by assigning
        // to them.
        KickStarter::playerInput()->InputGetAxisDelegate = [this](const std::string& name) {
            return name == "CursorHorizontal" ? spinInput : name == "CursorVertical" ? pitchInput : 0.0f;
        };
        orbit->SnapBehindTarget(0.0f);
        // Past the frames the scene opens under its cover, when the game counts as in a cutscene.
        Step(5);
    }

    Vector3 OrbitPosition() const { return orbit->GetTransform().Position(); }
    static bool Finite(float value) { return std::isfinite(value); }

    GameCameraThirdPerson* orbit = nullptr;
    Platform::Transform* walker = nullptr;
    MainCamera* main = nullptr;
    float spinInput = 0.0f;
    float pitchInput = 0.0f;
};

TEST_F(ThirdPersonTest, ItFollowsItsTargetFromBehindAndTheMainCameraShowsThatInTheSameFrame) {
    StartOrbit();
    Step();
    EXPECT_TRUE(Math::Equal(OrbitPosition(), Vector3(0, 1.5f, -2)))
        << "the middle region's height and distance";
    EXPECT_TRUE(Math::Equal(orbit->GetTransform().Forward(), Vector3(0, 0, 1)));
    walker->SetPosition({3, 0, 4});
    Step();
    EXPECT_TRUE(Math::Equal(OrbitPosition(), Vector3(3, 1.5f, 2)));
    EXPECT_TRUE(Math::Equal(main->GetTransform().Position(), Vector3(3, 1.5f, 2)))
        << "its late step runs before the state handler's, which has the main camera copy it";
}

TEST_F(ThirdPersonTest, InputTurnsTheOrbitAndEasesOffTowardsThePitchLimit) {
    StartOrbit();
    spinInput = 1.0f;
    Step();
    // One unit of input at 60 frames a second, times the influence of 3.
    EXPECT_NEAR(orbit->SpinAngle(), 3.0f, 1e-4f);
    EXPECT_NEAR(OrbitPosition().x, -2.0f * std::sin(3.0f * Math::Deg2Rad), 1e-4f)
        << "it swings round the target";
    spinInput = 0.0f;
    // Negative input raises the pitch. At 3 degrees a unit, -100 would overshoot the limit of 80
    // in one frame if it were neither faded nor clamped.
    pitchInput = -100.0f;
    Step(60);
    EXPECT_LE(orbit->PitchAngle(), 80.0f);
    EXPECT_GT(orbit->PitchAngle(), 79.0f) << "the input fades within a tenth of the limit";
    EXPECT_GT(OrbitPosition().y, 1.5f) << "looking down, the camera stands above the focal point";
}

TEST_F(ThirdPersonTest, WithoutATargetTheCameraNeitherMovesNorTurnsAndTheSnapsKeepTheirOwnAngles) {
    StartOrbit();
    Step();
    orbit->SwitchTarget(nullptr);
    // A pose the orbit would not produce by itself, so a frame that still wrote to the transform
    // would show.
    orbit->GetTransform().SetPositionAndRotation({9, 9, 9}, Math::Euler(0, 45, 0));
    Step(3);
    EXPECT_TRUE(Math::Equal(OrbitPosition(), Vector3(9, 9, 9)));
    EXPECT_NEAR(orbit->GetTransform().EulerAngles().y, 45.0f, 1e-3f);

    orbit->SnapToRotation(30.0f, 10.0f, true);
    EXPECT_NEAR(orbit->SpinAngle(), 30.0f, 1e-4f) << "no target to be relative to";
    // The spin is kept for want of a target, yet the pitch still returns from 10 to 0.
    orbit->SnapBehindTarget(0.0f);
    EXPECT_NEAR(orbit->SpinAngle(), 30.0f, 1e-4f) << "no target to go behind";
    EXPECT_NEAR(orbit->PitchAngle(), 0.0f, 1e-4f);
    orbit->BeginAutoMove(0.0f, {50.0f, 5.0f}, true);
    EXPECT_NEAR(orbit->SpinAngle(), 50.0f, 1e-4f);
}

TEST_F(ThirdPersonTest, ASpinLimitAtZeroFadesNoPitchInputAndDividesNothing) {
    StartOrbit();
    orbit->doLimitSpin = true;
    // One pass has its upper limit at 0, the other its lower. An angle divided by such a limit
    // would not be finite, and the result would spoil the angles.
    for (auto [low, high, spin] : {std::tuple{-80.0f, 0.0f, -1.0f}, std::tuple{0.0f, 80.0f, 1.0f}}) {
        orbit->minSpin = low;
        orbit->maxSpin = high;
        // Starting 10 degrees from the zero limit and moving away from it, the spin gets its full
        // step: 10 + 3 = 13, or -13 on the other side. The snap also clears the pitch left by the
        // pass before.
        orbit->SnapToRotation(10.0f * spin, 0.0f, false);
        spinInput = spin;
        pitchInput = -1.0f;
        Step();
        EXPECT_TRUE(Finite(orbit->SpinAngle()) && Finite(orbit->PitchAngle())) << low << ".." << high;
        EXPECT_NEAR(orbit->SpinAngle(), 13.0f * spin, 1e-4f);
        EXPECT_NEAR(orbit->PitchAngle(), 3.0f, 1e-4f) << "the pitch input is whole";
    }
}

TEST_F(ThirdPersonTest, TurningBackFromTheUpperSpinLimitFadesThePitchInputButPushingIntoItDoesNot) {
    StartOrbit();
    orbit->doLimitSpin = true;
    struct Case {
        float spin;
        float pitch;
    };
    // From 76 of 80, a tenth of the way past nine tenths: half the pitch input of 3 goes turning back.
    for (Case c : {Case{-1.0f, 1.5f}, Case{1.0f, 3.0f}}) {
        // 76 / 80 = 0.95 is halfway through the last tenth of the range, which leaves 3 * 0.5 =
        // 1.5 of the pitch input when turning back. Pushing on ends at 79, still inside the limit.
        orbit->SnapToRotation(76.0f, 0.0f, false);
        spinInput = c.spin;
        pitchInput = -1.0f;
        Step();
        EXPECT_NEAR(orbit->SpinAngle(), 76.0f + 3.0f * c.spin, 1e-4f);
        EXPECT_NEAR(orbit->PitchAngle(), c.pitch, 1e-4f) << "spin input " << c.spin;
    }
}

TEST_F(ThirdPersonTest, APitchLimitAtZeroGivesNoNearnessToEaseBy) {
    // The limits are set while the scene is built, so the frames run by StartOrbit already meet a
    // pitch of 0 on a limit of 0. Dividing the two would give NaN, which a stored angle would
    // carry into later frames.
    StartOrbit([](GameCameraThirdPerson& camera) {
        camera.minPitch = 0.0f;
        camera.maxPitch = 80.0f;
    });
    pitchInput = -1.0f;
    Step();
    EXPECT_NEAR(orbit->PitchAngle(), 3.0f, 1e-4f) << "a pitch of 0 over a lower limit of 0";
    ASSERT_TRUE(Finite(orbit->TargetPitchAngle()));
}

TEST_F(ThirdPersonTest, AnUpperPitchLimitAtZeroIsNotDividedByWhenTheRestAnglePullsAbove) {
    StartOrbit([](GameCameraThirdPerson& camera) {
        camera.minPitch = -80.0f;
        camera.maxPitch = 0.0f;
        camera.targetMovementInfluencesPitch = true;
        camera.targetPitchRestAngle = 30.0f;
    });
    // Positive input lowers the pitch while the rest angle of 30 pulls it above the limit of 0, so
    // the test asks for a finite value within the limits and not for an exact one.
    pitchInput = 1.0f;
    Step(5);
    EXPECT_TRUE(Finite(orbit->PitchAngle()));
    EXPECT_LE(orbit->PitchAngle(), 0.0f);
    EXPECT_GE(orbit->PitchAngle(), -80.0f);
}

TEST_F(ThirdPersonTest, SpinLimitsThatMeetLeaveNoCornerToRound) {
    StartOrbit([](GameCameraThirdPerson& camera) {
        camera.doLimitSpin = true;
        camera.minSpin = 0.0f;
        camera.maxSpin = 0.0f;
        camera.edgeCurvature = 0.5f;
    });
    // With both spin limits at 0 the range has no width from which a rounded corner could be
    // worked out, so the spin stays put and the pitch takes its full 3 degrees.
    spinInput = 1.0f;
    pitchInput = -1.0f;
    Step();
    EXPECT_EQ(orbit->SpinAngle(), 0.0f);
    EXPECT_NEAR(orbit->PitchAngle(), 3.0f, 1e-4f) << "the pitch is only clamped";
}

TEST_F(ThirdPersonTest, ALookAtOfNoBlendTimeTurnsAtOnceAndClearingItAtOnceKeepsTheAngles) {
    StartOrbit();
    SceneObject& lamp = SceneObject::Create("Lamp");
    // This is level with the camera's resting place at {0, 1.5, -2} and straight to its right.
    lamp.GetTransform().SetPosition({10, 1.5f, -2});
    orbit->SetLookAtOverride(&lamp.GetTransform(), 0.0f);
    Step();
    EXPECT_TRUE(orbit->IsLookAtInfluenceComplete());
    // The direction is taken from where the camera stands after the step, since turning to the
    // lamp also swings it round the walker.
    Vector3 towards = Math::Normalize(lamp.GetTransform().Position() - OrbitPosition());
    EXPECT_TRUE(Math::Equal(orbit->GetTransform().Forward(), towards)) << "it faces the lamp wholly";
    float spin = orbit->SpinAngle();
    EXPECT_GT(spin, 80.0f) << "and has swung round towards it";
    orbit->ClearLookAtOverride(0.0f);
    EXPECT_EQ(orbit->LookAtOverride(), nullptr);
    Step();
    EXPECT_NEAR(orbit->SpinAngle(), spin, 1e-3f) << "control comes back at the angles it had";

    fixture.log.Expect(Platform::LogLevel::Warning, "No LookAt transform set!");
    orbit->SetLookAtOverride(nullptr, 1.0f);
}

TEST_F(ThirdPersonTest, ALookAtBlendsInOverItsTimeAndOutAgain) {
    StartOrbit();
    SceneObject& lamp = SceneObject::Create("Lamp");
    lamp.GetTransform().SetPosition({10, 1.5f, -2});
    orbit->SetLookAtOverride(&lamp.GetTransform(), 1.0f);
    // Thirty steps are half of the one-second blend, and 61 in all go one past its end, leaving
    // room for rounding. Blending out over 0.5 seconds takes 30 steps, so the override is still
    // held after 20 and gone after 31.
    Step(30);
    EXPECT_FALSE(orbit->IsLookAtInfluenceComplete());
    Step(31);
    EXPECT_TRUE(orbit->IsLookAtInfluenceComplete());
    orbit->ClearLookAtOverride(0.5f);
    Step(20);
    EXPECT_NE(orbit->LookAtOverride(), nullptr);
    Step(11);
    EXPECT_EQ(orbit->LookAtOverride(), nullptr) << "dropped once blended out";
}

TEST_F(ThirdPersonTest, AWallPullsTheCameraInToTheHitLessTheGapButNeverCloserThanTheMinimum) {
    StartOrbit([](GameCameraThirdPerson& camera) { camera.detectCollisions = true; });
    SceneObject& wall = SceneObject::Create("Wall");
    wall.GetTransform().SetPosition({0, 1.5f, -1.5f});
    wall.AddComponent<Platform::BoxCollider>().size = {10, 10, 1};
    Step(2);
    // The sphere of 0.2 meets the wall's face at z = -1 after 0.8.
    EXPECT_NEAR(OrbitPosition().z, -0.7f, 1e-3f);
    // The wall's face is now at z = -0.25, which the sphere meets after 0.05. Less the gap of 0.1
    // that would put the camera in front of the focal point, so the minimum distance of 0.2
    // applies.
    wall.GetTransform().SetPosition({0, 1.5f, -0.75f});
    Step(2);
    EXPECT_NEAR(OrbitPosition().z, -0.2f, 1e-3f);
}

TEST_F(ThirdPersonTest, SnappingBehindPullsInButNeverPushesOutAndAnAutoMoveTurnsThenStops) {
    StartOrbit();
    orbit->SnapBehindTarget(1.0f);
    EXPECT_FLOAT_EQ(orbit->ActualDistance(), 1.0f);
    // The argument only caps the distance: 1 is below the orbit's own 2 and takes effect, 5 is
    // above it and leaves 2.
    orbit->SnapBehindTarget(5.0f);
    EXPECT_FLOAT_EQ(orbit->ActualDistance(), 2.0f);

    // The 4 is not a time in seconds, as the turn is over within 60 steps, or one second. It ends
    // on the requested angles.
    orbit->BeginAutoMove(4.0f, {90.0f, 20.0f}, false);
    EXPECT_TRUE(orbit->IsAutoMoving());
    Step(60);
    EXPECT_FALSE(orbit->IsAutoMoving());
    EXPECT_NEAR(orbit->SpinAngle(), 90.0f, 1e-3f);
    EXPECT_NEAR(orbit->PitchAngle(), 20.0f, 1e-3f);
}

TEST_F(ThirdPersonTest, ATargetFallingFastTiltsTheViewDownByTenDegreesAtMost) {
    StartOrbit();
    for (int frame = 1; frame <= 60; ++frame) {
        // This is a fall of 120 units a second. The tilt it causes does not depend on
        // targetMovementInfluencesPitch, which StartOrbit turns off.
        walker->SetPosition({0, -2.0f * static_cast<float>(frame), 0});
        Step();
    }
    EXPECT_NEAR(orbit->PitchAngle(), 10.0f, 1e-3f);
}

} // namespace
