// The scene's drawing side where nothing is drawn: no display, no GL context.

#include "platform/render/camera.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_assets.h"
#include "platform/render/render_service.h"
#include "platform/render/screen_capture.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/volume.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

#include "support/runtime_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Platform;

namespace {

// Every test starts in a loaded scene with nothing in it, so the cameras, lights and particles it
// finds are its own. Time passes only when the test calls fixture.Step.
class Headless : public ::testing::Test {
protected:
    void SetUp() override {
        fixture.AddScene("Main", [](Scene&) {});
        fixture.runtime().Scenes().LoadScene("Main");
        fixture.Step();
    }

    Testing::RuntimeFixture fixture;
};

} // namespace

TEST_F(Headless, WithoutADisplayCamerasStillNotifyInDepthOrderAndOverlaysRunOnce) {
    std::vector<std::string> calls;
    RenderService& service = RenderService::Get();
    // Late is created first, so the expected order can come only from the depths.
    for (auto [name, depth] : {std::pair{"Late", 5.0f}, std::pair{"Early", -1.0f}}) {
        auto& camera = SceneObject::Create(name).AddComponent<Camera>();
        camera.depth = depth;
        camera.beforeDraw.Subscribe(
            [&calls](Camera& self) { calls.push_back(self.Owner().name + " before"); });
        camera.afterDraw.Subscribe([&calls](Camera& self) { calls.push_back(self.Owner().name + " after"); });
    }
    auto& off = SceneObject::Create("Off").AddComponent<Camera>();
    // This camera has no callbacks, so it is the count of 2 in the last frame, not the list of
    // calls, that shows it was left out.
    off.SetEnabled(false);
    service.overlays.Subscribe([&calls] { calls.push_back("overlays"); });
    fixture.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"Early before", "Early after", "Late before", "Late after",
                                               "overlays"}));
    EXPECT_FALSE(service.Drawing());
    EXPECT_TRUE(ScreenCapture::Capture().Empty());
    EXPECT_EQ(service.LastFrame().cameras, 2);
}

TEST_F(Headless, ConversionsFollowTheScreenSizeViewportAndCustomProjection) {
    // There is no window to take a size from, so the test sets one.
    RenderService::Get().SetScreenSize({200, 100});
    SceneObject& object = SceneObject::Create("Camera");
    object.GetTransform().SetPosition({0, 0, -10});
    auto& camera = object.AddComponent<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 5.0f;
    // The right half is 100 by 100 pixels from x = 100. At half height 5 that is 10 pixels to the
    // unit, so (5, 5, 0) lands 50 pixels right of and above the centre (150, 50).
    camera.rect = {0.5f, 0, 0.5f, 1};
    // The conversions must work on a disabled camera too, since they depend on its settings and
    // not on its drawing.
    camera.SetEnabled(false);
    EXPECT_EQ(camera.PixelRect(), (Rect{100, 0, 100, 100}));
    Vector3 screen = camera.WorldToScreenPoint({5, 5, 0});
    EXPECT_TRUE(Math::Equal(screen, {200, 100, 10})) << "the top right corner of its half";
    EXPECT_TRUE(Math::Equal(camera.ScreenToWorldPoint({150, 50, 10}), {0, 0, 0}));
    camera.SetProjectionMatrix(Matrix4x4(0.1f));
    EXPECT_EQ(camera.ProjectionMatrix(), Matrix4x4(0.1f)) << "held until reset";
    // The new size has no effect while the custom matrix is held, but it is not lost: after the
    // reset, half height 1 puts (1, 1, 0) in the top right corner.
    camera.orthographicSize = 1.0f;
    EXPECT_EQ(camera.ProjectionMatrix(), Matrix4x4(0.1f));
    camera.ResetProjectionMatrix();
    EXPECT_TRUE(Math::Equal(camera.WorldToScreenPoint({1, 1, 0}), {200, 100, 10}));
    Ray ray = camera.ScreenPointToRay({150, 50});
    EXPECT_TRUE(Math::Equal(ray.direction, {0, 0, 1}));
}

TEST_F(Headless, ParticlesPlayPauseStopEmitAndSimulateUnderGravity) {
    SceneObject& object = SceneObject::Create("Sparks");
    object.GetTransform().SetPosition({0, 1, 0});
    auto& sparks = object.AddComponent<ParticleSystem>();
    EXPECT_TRUE(sparks.IsPlaying()) << "plays on awake";
    // The system has been playing since it was added, so it is stopped and emptied before the
    // settings are changed. Rate 0 and spread 0 then leave only emitted particles that fly
    // straight up.
    sparks.Stop(ParticleStop::StopEmittingAndClear);
    sparks.rateOverTime = 0.0f;
    sparks.spreadAngle = 0.0f;
    sparks.startSpeed = 2.0f;
    sparks.startLifetime = 1.0f;
    sparks.gravityModifier = 1.0f;

    sparks.Emit(3);
    EXPECT_EQ(sparks.ParticleCount(), 3) << "emitting needs no play";
    EXPECT_TRUE(sparks.IsStopped());
    EXPECT_TRUE(sparks.IsAlive());
    // Passing false carries on with the three particles already emitted. Left out, as in the calls
    // further down, the simulation starts afresh.
    sparks.Simulate(0.5f, false);
    EXPECT_TRUE(sparks.IsPaused()) << "a simulated system is left paused";
    const ParticleSystem::Particle& first = sparks.Particles().front();
    // That is 1 + 1 - 1.226, about 0.774. The tolerance of 0.1 leaves room for an integration in
    // steps, which differs slightly from the exact formula.
    float expected = 1.0f + 2.0f * 0.5f - 0.5f * 9.81f * 0.25f;
    EXPECT_NEAR(first.position.y, expected, 0.1f) << "launched upwards and pulled down";
    // A copy, because a reference would follow the particle and the comparison would always hold.
    Vector3 held = first.position;
    fixture.Step(10);
    EXPECT_EQ(sparks.Particles().front().position, held) << "paused particles stay put";
    sparks.Play();
    fixture.Step(40);
    EXPECT_EQ(sparks.ParticleCount(), 0) << "they die at the end of their lifetime";

    sparks.rateOverTime = 10.0f;
    sparks.looping = false;
    sparks.duration = 1.0f;
    // Five seconds outlast the two simulated ones, so the count shows how many were emitted, with
    // none lost to age.
    sparks.startLifetime = 5.0f;
    sparks.Simulate(2.0f);
    EXPECT_EQ(sparks.ParticleCount(), 10) << "one second of emission at 10 a second";
    EXPECT_TRUE(sparks.IsPaused());
    sparks.Play();
    EXPECT_FALSE(sparks.IsPaused());
    sparks.Stop();
    EXPECT_EQ(sparks.ParticleCount(), 10) << "stopping lets the particles live out their time";
    // Emission stops at maxParticles, however many are asked for.
    sparks.Emit(100000);
    EXPECT_EQ(sparks.ParticleCount(), sparks.maxParticles);
}

TEST_F(Headless, BurstsEmitAtTheirTimesInEveryCycle) {
    auto& bursts = SceneObject::Create("Bursts").AddComponent<ParticleSystem>();
    bursts.rateOverTime = 0.0f;
    bursts.startLifetime = 100.0f;
    bursts.duration = 1.0f;
    // A burst is its time, count, cycles and interval, so the second emits 2 particles at 0.5, 0.6
    // and 0.7 seconds. The lifetime of 100 keeps every particle in the count.
    bursts.bursts = {{0.0f, 5, 1, 0.0f}, {0.5f, 2, 3, 0.1f}};
    bursts.Simulate(0.25f);
    EXPECT_EQ(bursts.ParticleCount(), 5) << "the burst at the start";
    // Each Simulate starts again from zero. Had this one continued from 0.25 it would have reached
    // 1.1, entered the next cycle and counted 16.
    bursts.Simulate(0.85f);
    EXPECT_EQ(bursts.ParticleCount(), 5 + 2 * 3) << "three cycles of the later burst";
    // 1.1 seconds hold one full cycle of 11 and the opening burst of the next, at 1.0.
    bursts.Simulate(1.1f);
    EXPECT_EQ(bursts.ParticleCount(), 5 + 6 + 5) << "looping starts the cycle again";
    bursts.looping = false;
    bursts.Simulate(3.0f);
    EXPECT_EQ(bursts.ParticleCount(), 11) << "once only";
}

TEST_F(Headless, SimulationSpeedScalesParticleTimeAndTimeScaleZeroStopsIt) {
    auto& fast = SceneObject::Create("Fast").AddComponent<ParticleSystem>();
    auto& slow = SceneObject::Create("Slow").AddComponent<ParticleSystem>();
    for (ParticleSystem* system : {&fast, &slow}) {
        system->Stop(ParticleStop::StopEmittingAndClear);
        system->rateOverTime = 0.0f;
        system->startSpeed = 1.0f;
        system->spreadAngle = 0.0f;
        system->Emit(1);
    }
    // Set after the particle was emitted, so the speed has to act on particles already in flight.
    // Thirty steps of 1/30 make one second, in which the fast one rises 2 units and the slow one
    // 1.
    fast.simulationSpeed = 2.0f;
    fixture.Step(30, 1.0 / 30.0);
    EXPECT_NEAR(fast.Particles().front().position.y, 2.0f, 1e-3f);
    EXPECT_NEAR(slow.Particles().front().position.y, 1.0f, 1e-3f);
    // With the time scale at zero another second of steps must add no height.
    fixture.runtime().time.timeScale = 0.0f;
    fixture.Step(30, 1.0 / 30.0);
    EXPECT_NEAR(slow.Particles().front().position.y, 1.0f, 1e-3f);
}

TEST_F(Headless, MeshRenderersKeepTheirOwnBlendShapeWeights) {
    auto& renderer = SceneObject::Create("Face").AddComponent<MeshRenderer>();
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    mesh->SetTriangles({0, 1, 2});
    mesh->AddBlendShape({"Smile", {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}}});
    renderer.SetMesh(mesh);
    // Weights are clamped to 100 here as well. Reading an index that has no shape gives 0, and
    // writing to a negative one changes nothing, so the list stays at one entry.
    renderer.SetBlendShapeWeight(mesh->BlendShapeIndex("Smile"), 150.0f);
    EXPECT_FLOAT_EQ(renderer.BlendShapeWeight(0), 100.0f);
    EXPECT_FLOAT_EQ(renderer.BlendShapeWeight(7), 0.0f);
    renderer.SetBlendShapeWeight(-1, 50.0f);
    EXPECT_EQ(renderer.blendShapeWeights.size(), 1u);
    fixture.Step();
    EXPECT_FLOAT_EQ(mesh->BlendShapeWeight(0), 0.0f) << "no camera, no drawing";
    // The renderer keeps its weight to itself until a camera draws it. Even without a display a
    // camera is enough to pass the weight on to the mesh.
    SceneObject::Create("Camera").AddComponent<Camera>();
    fixture.Step();
    EXPECT_FLOAT_EQ(mesh->BlendShapeWeight(0), 100.0f) << "handed to the mesh as it is drawn";
}

TEST_F(Headless, LightsAreListedWhileEnabled) {
    SceneObject& lamp = SceneObject::Create("Lamp");
    auto& light = lamp.AddComponent<Light>();
    light.kind = LightKind::Spot;
    RenderService& service = RenderService::Get();
    EXPECT_EQ(service.lights.Members(), std::vector<Light*>{&light});
    light.SetEnabled(false);
    EXPECT_EQ(service.lights.Count(), 0);
    // Enabled again so that the final zero comes from the inactive object and not from the light's
    // own switch.
    light.SetEnabled(true);
    lamp.SetActive(false);
    EXPECT_EQ(service.lights.Count(), 0);
}

TEST_F(Headless, SpriteBoundsFollowThePivotAndThePose) {
    auto picture = TextureAsset::FromImage(Image(20, 10));
    Sprite sprite;
    // The sprite holds a plain pointer, so picture has to live as long as the sprite is used.
    sprite.texture = picture.get();
    sprite.pixelsPerUnit = 10.0f;
    // 20 by 10 pixels at 10 to the unit are 2 by 1 units. The pivot in the bottom middle puts x
    // from -1 to 1 and y from 0 to 1.
    sprite.pivot = {0.5f, 0.0f};
    SceneObject& object = SceneObject::Create("Figure");
    auto& renderer = object.AddComponent<SpriteRenderer>();
    EXPECT_EQ(renderer.WorldBounds(), (Rect{0, 0, 0, 0})) << "no sprite, no size";
    renderer.sprite = &sprite;
    EXPECT_EQ(renderer.LocalBounds(), (Rect{-1, 0, 2, 1})) << "standing on its bottom middle";
    object.GetTransform().SetPosition({5, 3, 0});
    // Doubled, the sprite is 4 by 2 around the pivot at (5, 3), so its corner is at (3, 3). Turned
    // by 90 degrees, its height reaches from x = 5 down to 3 and its width from y = 1 to 5.
    object.GetTransform().SetLocalScale({2, 2, 1});
    EXPECT_EQ(renderer.WorldBounds(), (Rect{3, 3, 4, 2}));
    object.GetTransform().SetEulerAngles({0, 0, 90});
    Rect turned = renderer.WorldBounds();
    EXPECT_NEAR(turned.xMin(), 3.0f, 1e-5f) << "turned a quarter left, the top points to -x";
    EXPECT_NEAR(turned.yMax(), 5.0f, 1e-5f);
}

TEST(PostProcessBlend, EveryValueOfAnEffectThatIsOnMovesByTheWeightAndEffectsThatAreOffStay) {
    PostProcessSettings blended;
    PostProcessSettings toward;
    toward.vignette.active = true;
    toward.vignette.center = {1.0f, 0.0f};
    toward.vignette.intensity = 1.0f;
    toward.vignette.color = {1, 1, 1, 1};
    toward.depthOfField.active = true;
    toward.depthOfField.focusDistance = 20.0f;
    // Bloom is given a value but not switched on, so this 0 must not reach the result.
    toward.bloom.threshold = 0.0f;
    // A quarter of the way moves the centre from 0.5 to 0.625 and 0.375, and the focus distance
    // from 10 to 12.5.
    blended.BlendToward(toward, 0.25f);
    EXPECT_TRUE(blended.vignette.active);
    EXPECT_FLOAT_EQ(blended.vignette.center.x, 0.625f) << "a point moves by parts";
    EXPECT_FLOAT_EQ(blended.vignette.center.y, 0.375f);
    EXPECT_FLOAT_EQ(blended.vignette.intensity, 0.25f);
    EXPECT_FLOAT_EQ(blended.vignette.color.g, 0.25f) << "and a colour by channels";
    EXPECT_FLOAT_EQ(blended.vignette.smoothness, 0.2f) << "equal values stay";
    EXPECT_FLOAT_EQ(blended.depthOfField.focusDistance, 12.5f);
    EXPECT_FALSE(blended.bloom.active);
    EXPECT_FLOAT_EQ(blended.bloom.threshold, 0.9f) << "an effect that is off leaves its values alone";

    // Unclamped, a weight of 2 would carry the intensity from 0.25 past its goal to 1.75.
    blended.BlendToward(toward, 2.0f);
    EXPECT_FLOAT_EQ(blended.vignette.intensity, 1.0f) << "weights above 1 count as 1";
    blended.BlendToward(PostProcessSettings{}, 1.0f);
    EXPECT_FLOAT_EQ(blended.vignette.intensity, 1.0f) << "a profile with nothing on changes nothing";
}
