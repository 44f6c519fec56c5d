/*
 * Runs following cameras in a scene driven by the full frame and checks that both the game camera
 * and the main camera end up where the walker's position demands. StartFollowing builds the scene,
 * lets the test configure the camera before the start and attaches the main camera to it. Each
 * test then moves the walker, steps one frame and compares positions or angles.
 */
#include "core/core_fixture.h"
#include "core/kick_starter.h"
#include "platform/animation/animation_clip.h"
#include "platform/animation/clip_player.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "world/cameras/game_camera.h"
#include "world/cameras/game_camera_2d.h"
#include "world/cameras/game_camera_animated.h"
#include "world/cameras/main_camera.h"
#include "world/navigation/paths.h"

#include <functional>
#include <gtest/gtest.h>

using namespace Tovel;
using Platform::SceneObject;
using Platform::Vector3;
namespace Math = Platform::Math;

namespace {

/// A small 3D scene run by the real frame: a walker at the origin and one following camera, which the
/// main camera is attached to.
class FollowTest : public Tovel::Testing::CoreTest {
protected:
    // T is the camera class under test. The scene builder copies its captures, so it does not
    // depend on this call's arguments, but whatever the configure function itself captures by
    // reference must live through the test.
    template <class T>
    T& StartFollowing(Vector3 cameraAt, const std::function<void(Platform::Scene&, T&)>& configure = {}) {
        AddScene("Yard", [cameraAt, configure](Platform::Scene& scene) {
            auto walkerObject = std::make_unique<SceneObject>();
            walkerObject->name = "Walker";
            SceneObject& walkerRoot = scene.AddRoot(std::move(walkerObject));
            auto cameraObject = std::make_unique<SceneObject>();
            cameraObject->name = "Follower";
            cameraObject->GetTransform().SetPosition(cameraAt);
            cameraObject->AddComponent<Platform::Camera>().orthographic = false;
            T& camera = cameraObject->AddComponent<T>();
            // With the player switched off as target, the camera follows the walker assigned on
            // the next line.
            camera.targetIsPlayer = false;
            camera.target = &walkerRoot.GetTransform();
            scene.AddRoot(std::move(cameraObject));
            // Runs last, when walker and camera are both in the scene but the scene has not
            // started, so settings are in place for the camera's first frame. An empty function
            // means the defaults will do.
            if (configure) {
                configure(scene, camera);
            }
        });
        Start("Yard");
        // Walker and camera are fetched by name after the start, because the builder's references
        // end with the builder.
        walker = &runtime().Find("Walker")->GetTransform();
        T* camera = runtime().Find("Follower")->GetComponent<T>();
        main = KickStarter::mainCamera();
        // Attached without a transition time, so the main camera can be compared with its game
        // camera after a single step.
        main->SetGameCamera(camera);
        return *camera;
    }

    Vector3 MainPosition() const { return main->GetTransform().Position(); }

    Platform::Transform* walker = nullptr;
    MainCamera* main = nullptr;
};

TEST_F(FollowTest, AFollowCameraKeepsItsOffsetFromAWalkerAcrossTheGround) {
    GameCamera& camera = StartFollowing<GameCamera>({0, 4, -8}, [](Platform::Scene&, GameCamera& follower) {
        follower.lockXLocAxis = false;
        follower.lockZLocAxis = false;
        follower.zLocConstrainType = CameraLocConstrainType::TargetZ;
        // Without damping the camera reaches its goal in one frame, so one Step per position is
        // enough.
        follower.dampSpeed = 0.0f;
    });
    for (Vector3 at : {Vector3(2, 0, 1), Vector3(5, 0, -3), Vector3(-4, 0, 6)}) {
        walker->SetPosition(at);
        Step();
        // The offset is the camera's start relative to the walker at the origin. For the walker at
        // (2, 0, 1) the camera belongs at (2, 4, -7). Its height is not unlocked, which goes
        // unnoticed here because the walker stays on the ground.
        EXPECT_TRUE(Math::Equal(camera.GetTransform().Position(), at + Vector3(0, 4, -8))) << at.x;
        EXPECT_TRUE(Math::Equal(MainPosition(), at + Vector3(0, 4, -8))) << at.x;
    }
}

TEST_F(FollowTest, AFollowCameraThatLooksAtTheWalkerTurnsToFaceIt) {
    GameCamera& camera = StartFollowing<GameCamera>({0, 0, -10}, [](Platform::Scene&, GameCamera& follower) {
        follower.lockYRotAxis = false;
        follower.yRotConstrainType = CameraRotConstrainType::LookAtTarget;
        follower.dampSpeed = 0.0f;
    });
    walker->SetPosition({10, 0, 0});
    Step();
    // The walker is 10 to the side and 10 ahead of the camera at (0, 0, -10), so facing it takes a
    // turn of 45 degrees, which is the direction (1, 0, 1).
    EXPECT_NEAR(camera.GetTransform().EulerAngles().y, 45.0f, 1e-3f);
    EXPECT_TRUE(Math::Equal(main->GetTransform().Forward(), Math::Normalize(Vector3(1, 0, 1))));
}

TEST_F(FollowTest, A2DCameraSlidesAlongWithTheWalker) {
    GameCamera2D& camera =
        StartFollowing<GameCamera2D>({0, 1, -10}, [](Platform::Scene&, GameCamera2D& follower) {
            follower.GetComponent<Platform::Camera>()->orthographic = true;
            follower.lockHorizontal = false;
            follower.lockVertical = false;
            follower.dampSpeed = 0.0f;
        });
    walker->SetPosition({6, 2, 0});
    Step();
    // The starting offset (0, 1) is added to the walker at (6, 2), giving (6, 3). Depth is no part
    // of the slide and stays at -10.
    EXPECT_TRUE(Math::Equal(camera.GetTransform().Position(), Vector3(6, 3, -10)));
    EXPECT_TRUE(Math::Equal(MainPosition(), Vector3(6, 3, -10)));
}

TEST_F(FollowTest, AnAnimatedCameraRidesItsClipAsFarAsTheWalkerHasComeAlongThePath) {
    Platform::AnimationClip clip;
    clip.name = "Rail";
    clip.length = 1.0f;
    // The clip carries the camera from x = 0 to x = 20, while the path below is 10 long, so the
    // camera should move twice as far as the walker. At x = 2.5 the walker has come a quarter of
    // the way and the camera stands at 5.
    clip.SetCurve("", "Transform", "localPosition.x", Platform::AnimationCurve::Linear(0, 0, 1, 20));
    GameCameraAnimated& camera = StartFollowing<GameCameraAnimated>(
        {0, 3, -10}, [&clip](Platform::Scene& scene, GameCameraAnimated& rail) {
            auto route = std::make_unique<SceneObject>();
            route->name = "Route";
            Paths& path = route->AddComponent<Paths>();
            // The path reference stays valid after the move below, as only ownership changes
            // hands.
            path.nodes = {{0, 0, 0}, {10, 0, 0}};
            scene.AddRoot(std::move(route));
            rail.pathToFollow = &path;
            rail.animatedCameraType = AnimatedCameraType::SyncWithTargetMovement;
            rail.clip = &clip;
            rail.Owner().AddComponent<Platform::ClipPlayer>();
        });
    for (float x : {0.0f, 2.5f, 7.5f}) {
        // The walker keeps one unit beside the path, so his progress has to be taken from the
        // nearest place on it rather than from standing exactly on the line.
        walker->SetPosition({x, 0, 1});
        Step();
        EXPECT_NEAR(camera.GetTransform().Position().x, 2.0f * x, 1e-3f) << x;
        EXPECT_NEAR(MainPosition().x, 2.0f * x, 1e-3f) << x;
    }
}

} // namespace
