/*
 * Drives the main camera from timeline tracks and checks blending, handing the view over, switch
 * events and fades. The fixture builds a director with one camera track; a test adds clips to it,
 * starts the director and then jumps to chosen times instead of waiting for frames. Stopping the
 * director is part of what is tested, since that is when overrides must end.
 */
#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "platform/animation/timeline.h"
#include "platform/render/render_assets.h"
#include "platform/scene/scene_object.h"
#include "world/cameras/camera_fixture.h"
#include "world/timeline/camera_tracks.h"

using namespace Tovel;
using namespace Platform;

namespace {

/// Game cameras A at x 0 and B at x 10, the main camera attached to A, and a camera track whose shots name
/// them by key.
class CameraTracksTest : public Testing::CameraFixture {
protected:
    void SetUp() override {
        CameraFixture::SetUp();
        a = &AddCamera("A", {0, 0, -10});
        b = &AddCamera("B", {10, 0, -10});
        main->SetGameCamera(a);
        director = &SceneObject::Create("Director").AddComponent<PlayableDirector>();
        // One key holds the camera's object and the other the camera component itself, so the
        // tests cover both ways of naming a camera.
        director->SetReferenceValue("a", &a->Owner());
        director->SetReferenceValue("b", b);
        director->playableAsset = &timeline;
        auto made = std::make_unique<MainCameraTrack>();
        // The timeline takes ownership just below, so this plain pointer is kept for adding clips
        // later.
        track = made.get();
        timeline.tracks.push_back(std::move(made));
    }

    // Appends one clip to the camera track; times are in seconds. The camera is a key into the
    // director's reference values, and a key without a value gives a shot with no camera.
    void Shot(const std::string& camera, double start, double duration, double easeIn, double easeOut,
              float shake = 0.0f) {
        TimelineClip& clip = track->clips.emplace_back();
        clip.start = start;
        clip.duration = duration;
        clip.easeInDuration = easeIn;
        clip.easeOutDuration = easeOut;
        auto shot = std::make_unique<MainCameraShot>();
        shot->gameCamera = camera;
        shot->shakeIntensity = shake;
        clip.asset = std::move(shot);
    }

    /// Evaluates the graph at `time` and lets the main camera apply it.
    void At(double time) {
        // The time must be set first, as Evaluate works on the time it finds. Jumping backwards is
        // allowed, and the fade test does so.
        director->time = time;
        director->Evaluate();
    }

    TimelineAsset timeline;
    MainCameraTrack* track = nullptr;
    PlayableDirector* director = nullptr;
    _Camera* a = nullptr;
    _Camera* b = nullptr;
};

TEST_F(CameraTracksTest, ALoneShotBlendsFromTheCurrentViewAndTwoOverlappingShotsCrossBlend) {
    ASSERT_EQ(KickStarter::mainCamera(), main);
    Shot("b", 0.0, 2.0, 1.0, 0.0, 1.0f);
    Shot("a", 1.5, 2.0, 1.0, 0.0);
    director->Play();
    // 0.3 s into a one-second ease gives weight 0.3. The views are 10 units apart, so x is 0.3 *
    // 10 = 3.
    At(0.3);
    EXPECT_TRUE(main->IsTimelineOverride());
    EXPECT_NEAR(MainPosition().x, 3.0f, 1e-3f) << "30% of the way from A's view to B";
    EXPECT_TRUE(main->IsShaking()) << "the shot's shake at its weight";

    // P, B from 0 at full weight; L, A fading in from 1.5: L is met later, so A is cam1 and B cam2 at 1 -
    // 0.4.
    Shot("a", 1.5, 2.0, 1.0, 0.0);
    At(1.9);
    // B still has full weight and A is 0.4 s into its one-second ease, so x is 10 * (1 - 0.4) = 6.
    EXPECT_NEAR(MainPosition().x, 6.0f, 1e-3f);
    director->Stop();
    EXPECT_FALSE(main->IsTimelineOverride()) << "the override ends with the graph";
}

TEST_F(CameraTracksTest, AShotPlayingAloneAtFullWeightBecomesTheGameCameraWhenAsked) {
    track->setsCameraAfterRunning = true;
    Shot("b", 0.0, 1.0, 0.0, 0.0);
    // No reference value has this name, so the clip resolves to no camera. B therefore counts as
    // playing alone, although two clips cover the same second.
    Shot("nothing", 0.0, 1.0, 0.0, 0.0);
    director->Play();
    At(0.5);
    EXPECT_EQ(main->attachedCamera(), b) << "a shot without a camera counts as absent";
    director->Stop();
    // Set-up attached the main camera to A, so finding B here shows that the shot changed it for
    // good.
    EXPECT_EQ(main->attachedCamera(), b) << "and it stays after the timeline";
}

TEST_F(CameraTracksTest, SwitchEventsFollowTheActiveShotAndStopQuietlyWithoutAMainCamera) {
    track->callCustomEvents = true;
    Shot("b", 0.0, 1.0, 0.0, 0.0);
    SceneObject& engine = SceneObject::Create("GameEngine");
    engine.AddComponent<EventManager>();
    KickStarter::SetGameEngine(&engine);
    std::vector<std::pair<_Camera*, _Camera*>> switches;
    EventManager::OnSwitchCamera->Subscribe(
        [&](_Camera* from, _Camera* to, float) { switches.emplace_back(from, to); });
    director->Play();
    At(0.25);
    ASSERT_EQ(switches.size(), 1u);
    EXPECT_EQ(switches[0].second, b);

    // From here on main points to a destroyed component and must not be used, so the last check
    // looks at the recorded events instead.
    DestroyNow(&main->Owner());
    ASSERT_EQ(KickStarter::mainCamera(), nullptr);
    director->Stop();
    EXPECT_EQ(switches.size(), 1u) << "no attached camera to switch back to";
}

TEST_F(CameraTracksTest, AFadeShotLaysItsTextureUntilTheGraphStops) {
    auto fadeTrack = std::make_unique<CameraFadeTrack>();
    // The shot stores a plain pointer, so this local must keep the texture alive until the
    // director has stopped.
    auto texture = TextureAsset::FromImage(Image(2, 2), "black");
    TimelineClip& clip = fadeTrack->clips.emplace_back();
    clip.duration = 1.0;
    clip.easeInDuration = 0.5;
    auto shot = std::make_unique<CameraFadeShot>();
    shot->overlayTexture = texture.get();
    clip.asset = std::move(shot);
    timeline.tracks.push_back(std::move(fadeTrack));
    director->Play();
    // Halfway through the half-second ease the fade is still partial, yet the override already
    // counts as on.
    At(0.25);
    EXPECT_TRUE(main->IsTimelineFadeOverride());
    At(1.5);
    EXPECT_FALSE(main->IsTimelineFadeOverride()) << "no shot under the play head switches it off";
    // Switches the fade on again, so that the following Stop has something to release.
    At(0.25);
    director->Stop();
    EXPECT_FALSE(main->IsTimelineFadeOverride());
}

} // namespace
