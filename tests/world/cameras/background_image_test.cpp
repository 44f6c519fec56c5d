/*
 * Runs painted and video backgrounds through a whole scene and checks what reaches the canvas and
 * the cameras. The fixture registers a scene with a background camera and one canvas, lets the
 * test add images and game cameras before the start, and then picks up the main camera and the
 * canvas component. Tests act through SetGameCamera, TurnOn, TurnOff or Shake and read the outcome
 * from state the images share: the texture on the canvas, their owners' layers and the main
 * camera's clear flags and culling mask. Changes that run over several frames need a Step before
 * they can be checked.
 */
#include "core/core_fixture.h"
#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "platform/render/camera.h"
#include "platform/render/render_assets.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/video/video_clip.h"
#include "platform/video/video_files.h"
#include "platform/video/video_player.h"
#include "world/background_image.h"
#include "world/cameras/background_camera.h"
#include "world/cameras/game_camera_25d.h"
#include "world/cameras/main_camera.h"

#include <gtest/gtest.h>

using namespace Tovel;
using Platform::SceneObject;
using Platform::Vector3;

namespace {

// A layer number is the position of its name in the list the fixture's constructor passes to
// SetLayerNames: "BackgroundImage" stands at index 3, so its culling mask bit is 1 << 3 = 8.
// Reordering that list means changing both constants.
constexpr int BackgroundLayer = 3;
// Index 2 in the same list is "Ignore Raycast", the layer that pictures not being shown are moved
// to.
constexpr int DeactivatedLayer = 2;

// The pixels are the same for each name, so the tests tell pictures apart by address, not by
// colour. The caller keeps ownership, while images and the canvas are handed raw pointers, so the
// result has to be held for as long as the scene uses it.
std::unique_ptr<Platform::TextureAsset> Picture(const std::string& name) {
    return Platform::TextureAsset::FromImage(Platform::Image(2, 2, Platform::Color::White()), name);
}

/// A 2.5D scene: a background camera, the canvas, and whatever the test adds before the scene starts.
class BackgroundTest : public Tovel::Testing::CoreTest {
protected:
    BackgroundTest() {
        runtime().SetLayerNames({"Default", "TransparentFX", "Ignore Raycast", "BackgroundImage"});
        empty = Picture("empty");
    }

    // Registers the scene builder, starts the scene and then fills in the fixture's pointers. The
    // callback runs inside the builder, so what it adds is present when the scene starts, and
    // pointers it stores in the test's locals are set by the time this returns.
    void StartScene(std::function<void(Platform::Scene&)> extra) {
        AddScene("Painted", [this, extra](Platform::Scene& scene) {
            auto cameraObject = std::make_unique<SceneObject>();
            cameraObject->name = "BackgroundCamera";
            cameraObject->AddComponent<Platform::Camera>();
            cameraObject->AddComponent<BackgroundCamera>();
            scene.AddRoot(std::move(cameraObject));

            auto canvasObject = std::make_unique<SceneObject>();
            canvasObject->name = "BackgroundImageUI";
            auto& canvas = canvasObject->AddComponent<Platform::Canvas>();
            canvas.renderMode = Platform::CanvasRenderMode::ScreenSpaceCamera;
            auto& ui = canvasObject->AddComponent<BackgroundImageUI>();
            // Moving the unique pointer hands over ownership without moving the object itself, so
            // the references to the canvas and its component taken above stay valid for the wiring
            // below.
            SceneObject& canvasRoot = scene.AddRoot(std::move(canvasObject));
            auto imageObject = std::make_unique<SceneObject>();
            imageObject->name = "RawImage";
            imageObject->AddComponent<Platform::RectTransform>();
            auto& raw = imageObject->AddComponent<Platform::RawImage>();
            SceneObject& image = scene.AddRoot(std::move(imageObject));
            // The image enters the scene as a root first, which gives it an owner, and is then
            // hung under the canvas.
            image.SetParent(&canvasRoot);
            ui.canvas = &canvas;
            ui.rawImage = &raw;
            // This is the texture the canvas falls back to when the shown picture is cleared,
            // which lets a test tell a cleared canvas from one that was never given a picture
            // (null).
            ui.emptyTexture = empty.get();
            // A test with nothing to add passes an empty function, and calling an empty
            // std::function throws.
            if (extra) {
                extra(scene);
            }
        });
        Start("Painted");
        // These lookups have to follow Start, because the scene's objects do not exist before it.
        main = KickStarter::mainCamera();
        rendering = main->Camera();
        ui = BackgroundImageUI::Instance();
    }

    // The returned reference stays good after the move into the scene, which owns the object from
    // then on. The texture is not owned by the image.
    static BackgroundImage& AddImage(Platform::Scene& scene, const std::string& name,
                                     Platform::TextureAsset* texture) {
        auto object = std::make_unique<SceneObject>();
        object->name = name;
        auto& image = object->AddComponent<BackgroundImage>();
        image.backgroundTexture = texture;
        scene.AddRoot(std::move(object));
        return image;
    }

    // The image may be null, which gives a fixed camera with no picture. The position is set
    // before the object joins the scene, so the camera starts out in its place.
    static GameCamera25D& AddFixedCamera(Platform::Scene& scene, const std::string& name,
                                         BackgroundImage* image, Vector3 position) {
        auto object = std::make_unique<SceneObject>();
        object->name = name;
        object->GetTransform().SetPosition(position);
        object->AddComponent<Platform::Camera>();
        auto& camera = object->AddComponent<GameCamera25D>();
        camera.backgroundImage = image;
        scene.AddRoot(std::move(object));
        return camera;
    }

    static _Camera& AddPlainCamera(Platform::Scene& scene, Vector3 position) {
        auto object = std::make_unique<SceneObject>();
        object->name = "Plain";
        object->GetTransform().SetPosition(position);
        object->AddComponent<Platform::Camera>();
        auto& camera = object->AddComponent<_Camera>();
        camera.targetIsPlayer = false;
        scene.AddRoot(std::move(object));
        return camera;
    }

    // Owned here because the canvas component holds just a raw pointer to it.
    std::unique_ptr<Platform::TextureAsset> empty;
    // The three pointers below are borrowed from the scene and stay null until StartScene has run.
    MainCamera* main = nullptr;
    Platform::Camera* rendering = nullptr;
    BackgroundImageUI* ui = nullptr;
};

// Three images but two cameras with pictures: "Loose" belongs to no camera and shows that a switch
// sorts the scene's images, not just those that cameras refer to.
TEST_F(BackgroundTest, AFixedCameraShowsItsPictureAloneAndLeavingItAlwaysCuts) {
    auto hall = Picture("hall");
    auto stairs = Picture("stairs");
    auto loose = Picture("loose");
    GameCamera25D* hallCamera = nullptr;
    GameCamera25D* bare = nullptr;
    BackgroundImage* images[3] = {};
    _Camera* plain = nullptr;
    StartScene([&](Platform::Scene& scene) {
        images[0] = &AddImage(scene, "Hall", hall.get());
        images[1] = &AddImage(scene, "Stairs", stairs.get());
        images[2] = &AddImage(scene, "Loose", loose.get());
        hallCamera = &AddFixedCamera(scene, "HallCamera", images[0], {1, 2, -10});
        AddFixedCamera(scene, "StairsCamera", images[1], {0, 0, -10});
        bare = &AddFixedCamera(scene, "Bare", nullptr, {5, 0, -10});
        plain = &AddPlainCamera(scene, {20, 0, -10});
    });
    // The camera without a picture comes first to give a baseline: the main camera has not been
    // set up for a background and the image still lies on layer 0, in neither the shown nor the
    // hidden group.
    main->SetGameCamera(bare);
    EXPECT_EQ(rendering->clearFlags, Platform::CameraClear::SolidColor)
        << "a fixed camera without a picture does not prepare the main camera";
    EXPECT_EQ(images[0]->Owner().layer, 0);

    main->SetGameCamera(hallCamera);
    EXPECT_EQ(images[0]->Owner().layer, BackgroundLayer);
    EXPECT_EQ(images[1]->Owner().layer, DeactivatedLayer);
    EXPECT_EQ(images[2]->Owner().layer, DeactivatedLayer) << "also an image that belongs to no camera";
    EXPECT_EQ(ui->ShownTexture(), hall.get());
    // Clearing depth alone keeps the colours already drawn, so the picture stays visible behind
    // the scene. The main camera must also leave out the picture's layer (bit 8), which the
    // background camera draws by itself; otherwise the picture would be drawn twice.
    EXPECT_EQ(rendering->clearFlags, Platform::CameraClear::DepthOnly);
    EXPECT_EQ(rendering->cullingMask & (1 << BackgroundLayer), 0);
    EXPECT_EQ(BackgroundCamera::Instance()->Camera()->cullingMask, 1 << BackgroundLayer);
    EXPECT_FLOAT_EQ(BackgroundCamera::Instance()->Camera()->farClipPlane, 0.02f);
    EXPECT_EQ(ui->canvas->worldCamera.Get(), BackgroundCamera::Instance()->Camera());

    // Both values change after the camera became active, so the checks below can pass only if they
    // are copied again in the following frame rather than once at the switch.
    hallCamera->GetTransform().SetPosition({3, 2, -10});
    hallCamera->perspectiveOffset = {0.1f, 0.2f};
    Step();
    EXPECT_TRUE(Platform::Math::Equal(main->GetTransform().Position(), Vector3(3, 2, -10)))
        << "the main camera copies the fixed camera every frame";
    EXPECT_EQ(main->GetPerspectiveOffset(), Platform::Vector2(0.1f, 0.2f));

    // A two second transition is asked for, yet with no Step in between the main camera already
    // stands at x = 20. A gradual move would still be near x = 3 here.
    main->SetGameCamera(plain, 2.0f);
    EXPECT_FALSE(main->IsInTransition()) << "leaving a painted background cuts";
    EXPECT_TRUE(Platform::Math::Equal(main->GetTransform().Position(), Vector3(20, 0, -10)));
    EXPECT_EQ(rendering->clearFlags, Platform::CameraClear::Skybox);
}

// ClearTexture works only when given the picture that is on the canvas. An image that clears late
// therefore cannot wipe a picture another one has put up since, and the fallback texture appears
// only after the matching clear.
TEST_F(BackgroundTest, ClearingAPictureThatIsNotShownLeavesTheCanvasAlone) {
    auto hall = Picture("hall");
    auto other = Picture("other");
    StartScene({});
    ui->SetTexture(hall.get());
    ui->SetTexture(nullptr);
    EXPECT_EQ(ui->ShownTexture(), hall.get()) << "a null picture is ignored";
    ui->ClearTexture(other.get());
    EXPECT_EQ(ui->ShownTexture(), hall.get());
    ui->ClearTexture(hall.get());
    EXPECT_EQ(ui->ShownTexture(), empty.get());
}

TEST_F(BackgroundTest, ABackgroundShakeStaysWithinItsBoundsDecaysAndPutsThePictureBack) {
    BackgroundImage* image = nullptr;
    auto hall = Picture("hall");
    // The image is not turned on here. The shake acts on the canvas's raw image, which is why
    // scale and position are read from there.
    StartScene([&](Platform::Scene& scene) { image = &AddImage(scene, "Hall", hall.get()); });
    Platform::Transform& picture = ui->rawImage->GetTransform();
    auto* rect = ui->rawImage->Owner().GetComponent<Platform::RectTransform>();
    image->Shake(1.0f, 1.0f);
    float lowest = 1.0f;
    // Nine steps of 0.1 make 0.9 seconds, just short of the one second asked for, so the shake
    // must still be running after the loop. The small 1e-6 margins allow for float rounding at the
    // bounds.
    for (int frame = 0; frame < 9; ++frame) {
        fixture.Step(1, 0.1);
        float scale = picture.LocalScale().x;
        EXPECT_GE(scale, 1.0f);
        EXPECT_LE(scale, 1.004f + 1e-6f);
        EXPECT_LE(std::abs(rect->anchoredPosition.x), 0.4f + 1e-6f);
        EXPECT_LE(std::abs(rect->anchoredPosition.y), 0.4f + 1e-6f);
        lowest = std::min(lowest, image->ShakeIntensity());
    }
    EXPECT_TRUE(image->IsShaking());
    EXPECT_GE(lowest, 0.001f) << "it never falls below the floor before its time is up";
    // Three more steps bring the total to 1.2 seconds, well past the end, so rounding in the
    // summed time cannot leave the shake unfinished. Scale and position must then be back exactly
    // at rest.
    fixture.Step(3, 0.1);
    EXPECT_FALSE(image->IsShaking());
    EXPECT_FLOAT_EQ(picture.LocalScale().x, 1.0f);
    EXPECT_EQ(rect->anchoredPosition, Platform::Vector2(0.0f));

    image->Shake(1.0f, 0.0f);
    fixture.Step(2, 0.1);
    EXPECT_FALSE(image->IsShaking()) << "a shake of no length is over at once";
    EXPECT_FLOAT_EQ(picture.LocalScale().x, 1.0f);
}

/// Two looping video backgrounds made by the test itself.
class VideoBackgroundTest : public BackgroundTest {
protected:
    // The clip is encoded and decoded in memory, so no video file is needed. A decoding failure is
    // reported with its error text through EXPECT, since gtest's ASSERT macros cannot be used in a
    // constructor.
    VideoBackgroundTest() {
        std::string error;
        std::vector<::Testing::ClipFrame> frames(4, {Platform::Color(1, 0, 0), Platform::Color(1, 0, 0)});
        clip = Platform::VideoClip::Decode(::Testing::EncodeClip(frames, 16, 16, 10), "sea", error);
        EXPECT_TRUE(clip) << error;
    }

    // The source has to be switched to VideoClip along with setting the video. The clip is
    // borrowed, so several images can share one.
    BackgroundImage& AddVideo(Platform::Scene& scene, const std::string& name, Platform::VideoClip* video) {
        auto object = std::make_unique<SceneObject>();
        object->name = name;
        auto& image = object->AddComponent<BackgroundImage>();
        image.backgroundImageSource = BackgroundImageSource::VideoClip;
        image.backgroundVideo = video;
        scene.AddRoot(std::move(object));
        return image;
    }

    std::unique_ptr<Platform::VideoClip> clip;
};

TEST_F(VideoBackgroundTest, StartingOneVideoStopsTheOthersAndPutsItsPictureOnTheCanvas) {
    BackgroundImage* sea = nullptr;
    BackgroundImage* shore = nullptr;
    StartScene([&](Platform::Scene& scene) {
        sea = &AddVideo(scene, "Sea", clip.get());
        shore = &AddVideo(scene, "Shore", clip.get());
    });
    // An ASSERT, because the lines below dereference the player. The test adds no player itself:
    // it is there once the scene has started, set to loop and not to play until the image is
    // turned on.
    ASSERT_TRUE(sea->VideoPlayer());
    EXPECT_TRUE(sea->VideoPlayer()->isLooping);
    EXPECT_FALSE(sea->VideoPlayer()->playOnAwake);

    sea->TurnOn();
    // Turning on starts a routine that spreads its work over frames, so several steps pass before
    // the result is read.
    Step(4);
    EXPECT_TRUE(sea->VideoPlayer()->IsPlaying()) << "its own routine is spared while it stops the others";
    EXPECT_EQ(ui->ShownTexture(), sea->VideoPlayer()->Picture());

    // The first image is not turned off by the test, so its player can have been stopped only by
    // the second one starting. Both play the same red clip, which is why the canvas is compared
    // with each player's own texture and not by colour.
    shore->TurnOn();
    Step(4);
    EXPECT_FALSE(sea->VideoPlayer()->IsPlaying());
    EXPECT_TRUE(shore->VideoPlayer()->IsPlaying());
    EXPECT_EQ(ui->ShownTexture(), shore->VideoPlayer()->Picture());

    shore->TurnOff();
    // No Step comes before these checks: turning off stops the player and restores the fallback
    // texture within the call.
    EXPECT_FALSE(shore->VideoPlayer()->IsPlaying());
    EXPECT_EQ(ui->ShownTexture(), empty.get());
}

TEST_F(VideoBackgroundTest, ADamagedClipLogsAnErrorAndTheRoutineEnds) {
    // A default-made clip that was never decoded stands in for a damaged one.
    auto damaged = std::make_unique<Platform::VideoClip>();
    BackgroundImage* sea = nullptr;
    StartScene([&](Platform::Scene& scene) { sea = &AddVideo(scene, "Sea", damaged.get()); });
    // The expected error has to be announced before TurnOn, which sets off the routine that logs
    // it.
    fixture.log.Expect(Platform::LogLevel::Error, "");
    sea->TurnOn();
    Step(4);
    EXPECT_FALSE(sea->VideoPlayer()->IsPlaying());
    // Null and not the fallback texture: the routine ended before giving the canvas any picture,
    // so there was nothing to clear either.
    EXPECT_EQ(ui->ShownTexture(), nullptr);
}

} // namespace
