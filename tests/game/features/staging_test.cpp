/*
 * Checks visual staging: snapping sprites to pixels, scene props, mood volumes and the ending
 * sequence. A case builds its scene inside `StartMain`, sets component fields directly, triggers
 * an effect and then steps frames or seconds before comparing colours, weights, positions or
 * variables. Waiting times lie a little before or after the moment of interest, so that the length
 * of a frame does not tip a result. The snapping cases raise the camera events by hand instead,
 * because what counts there is renders and not frames.
 */
#include "game/features/feature_fixture.h"
#include "game/features/pixel_snapping.h"
#include "game/features/scene_props.h"
#include "game/features/staging.h"

#include "actions/action_list_asset.h"
#include "actions/library/variables/variable_actions.h"
#include "interface/menus/menu.h"
#include "interface/player_menus.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_assets.h"
#include "platform/render/render_service.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/volume.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "world/visuals/parallax_2d.h"

#include <cmath>
#include <numbers>

namespace Quorrin::Testing {
namespace {

using namespace Platform;

// One sprite slightly off the pixel grid and the camera that draws it. `Build` fills both
// pointers, and `Render` relies on them.
class PixelSnappingTest : public FeatureTest {
protected:
    // `stillRenders` is the number of unmoved renders that Dynamic mode lets pass before it snaps;
    // with 2, the third one is snapped.
    PixelSnapping& Build(PixelSnapping::Mode mode, int stillRenders = 0) {
        StartMain([&](Scene&) {
            camera = &SceneObject::Create("Camera").AddComponent<Camera>();
            SceneObject& sprite = SceneObject::Create("CharacterSprite");
            // The small negative y tells rounding down from rounding to the nearest pixel: the
            // first gives a whole pixel below zero, the second gives 0.
            sprite.GetTransform().SetPosition({1.01f, -0.01f, 0.0f});
            snapping = &sprite.AddComponent<PixelSnapping>();
            snapping->mode = mode;
            snapping->dynamicStopFrameCount = stillRenders;
        });
        return *snapping;
    }
    /// The position the camera draws the object at; it stands back where it was afterwards.
    Vector3 Render() {
        Vector3 drawn;
        // Subscribed after the component, so this listener reads the position once the component
        // has already moved the object for the render.
        int token = RenderService::Get().beforeCamera.Subscribe(
            [&](Camera&) { drawn = snapping->GetTransform().Position(); });
        RenderService::Get().beforeCamera.Raise(*camera);
        // This event makes the component put the object back. Without it the object would stay on
        // the grid and the next render would start from the wrong position.
        RenderService::Get().afterCamera.Raise(*camera);
        // The listener refers to the local `drawn`, so it has to be gone before this method
        // returns.
        RenderService::Get().beforeCamera.Unsubscribe(token);
        return drawn;
    }

    Camera* camera = nullptr;
    PixelSnapping* snapping = nullptr;
};

TEST_F(PixelSnappingTest, StaticSnapsEveryRenderAndPutsTheObjectBack) {
    Build(PixelSnapping::Mode::Static);
    Vector3 drawn = Render();
    // The results fit a grid of 32 pixels per unit: 1.01 is 32.32 pixels, floored to 32 or 1.0,
    // and -0.01 is -0.32 pixels, floored to -1 or -0.03125.
    EXPECT_FLOAT_EQ(drawn.x, 1.0f);
    EXPECT_FLOAT_EQ(drawn.y, -0.03125f) << "floor rounds towards negative infinity";
    EXPECT_EQ(snapping->GetTransform().Position(), Vector3(1.01f, -0.01f, 0.0f));

    snapping->SetEnabled(false);
    EXPECT_FLOAT_EQ(Render().x, 1.01f) << "disabled, it no longer listens";
    snapping->pixelPerUnit = 0;
    snapping->SetEnabled(true);
    EXPECT_FLOAT_EQ(Render().x, 1.01f) << "no grid at 0 pixels per unit";
}

TEST_F(PixelSnappingTest, DynamicSnapsOnlyAfterStandingStill) {
    Build(PixelSnapping::Mode::Dynamic, 2);
    // Two moved renders, whatever the first frame drew.
    snapping->GetTransform().SetPosition({2.0f, 0.0f, 0.0f});
    Render();
    snapping->GetTransform().SetPosition({1.01f, -0.01f, 0.0f});
    Render();
    EXPECT_FLOAT_EQ(Render().x, 1.01f) << "first still render";
    EXPECT_FLOAT_EQ(Render().x, 1.01f) << "second still render";
    EXPECT_FLOAT_EQ(Render().x, 1.0f) << "third: snapped";
    // A shift of 0.0001 is far less than a pixel and would snap to the same 1.0, yet it counts as
    // movement, so the object is drawn unsnapped.
    snapping->GetTransform().SetPosition({1.0101f, -0.01f, 0.0f});
    EXPECT_FLOAT_EQ(Render().x, 1.0101f) << "any movement starts the count again";
}

TEST_F(PixelSnappingTest, ALateEnabledComponentSnapsAtOnceAndTheSetterSwitchesIt) {
    Build(PixelSnapping::Mode::Static);
    // Switched off first, so that finding it enabled after the step can only be the setter's work.
    snapping->SetEnabled(false);
    SceneObject& setter = SceneObject::Create("Setter");
    setter.AddComponent<NorivePixelSnapSetter>();
    Step();
    EXPECT_TRUE(snapping->Enabled());
    EXPECT_FLOAT_EQ(Render().x, 1.0f);
    setter.SetActive(false);
    EXPECT_FALSE(snapping->Enabled());

    snapping->snapPerFrame = false;
    snapping->SetEnabled(true);
    EXPECT_FLOAT_EQ(Render().x, 1.01f) << "without per-frame snapping it does nothing";
}

// Has no shared members: each case keeps its objects in locals that the scene lambda fills through
// references.
class ScenePropsTest : public FeatureTest {};

TEST_F(ScenePropsTest, TheHiddenButtonRunsItsListAfterAFullHoldOnly) {
    DefineGlobal(70, Tovel::VariableType::Integer, 0);
    Tovel::ActionListAsset asset;
    auto increase = std::make_unique<Tovel::ActionVarSet>();
    increase->variableID = 70;
    // Adding 1 instead of assigning a value turns the variable into a counter of runs, so a second
    // run would show as 2.
    increase->setVarMethod = Tovel::ActionVarSet::SetVarMethod::IncreaseByValue;
    increase->intValue = 1;
    // The asset takes ownership and `increase` is null from here on, so its fields have to be set
    // before.
    asset.actions.push_back(std::move(increase));
    HiddenRoomButton* button = nullptr;
    StartMain([&](Scene&) {
        button = &SceneObject::Create("Hidden").AddComponent<HiddenRoomButton>();
        button->actionList = &asset;
    });
    button->StartPress();
    StepSeconds(9.9);
    button->EndPress();
    // A timer that the release had not stopped would reach 10.9 s here, longer than the 10.5 s
    // hold that runs the list below.
    StepSeconds(1.0);
    EXPECT_EQ(Global(70).val, 0);
    button->StartPress();
    StepSeconds(10.5);
    EXPECT_EQ(Global(70).val, 1);
    // The button is still held, now for 21.5 s in all, long enough for a second run if the timer
    // started over.
    StepSeconds(11.0);
    EXPECT_EQ(Global(70).val, 1) << "a long hold runs it once";
}

TEST_F(ScenePropsTest, GateBeatsEveryQuarterTurnAndClimbsWhileStopped) {
    GateSyncSound* gate = nullptr;
    MaterialAsset material;
    StartMain([&](Scene&) {
        gate = &SceneObject::Create("Gate").AddComponent<GateSyncSound>();
        gate->beatLists = {&material};
    });
    int beats = 0;
    gate->onBeat.AddListener([&beats] { beats++; });
    // A quarter turn at 0.4 radians a second is about 3.93 s.
    StepSeconds(3.8);
    EXPECT_EQ(beats, 0);
    // The values fit a climb from 0 to 2 over each quarter turn: 3.8 of 3.93 s gives about 1.93.
    // At 4.05 s the next climb has begun and stands at about 0.06.
    EXPECT_GT(material.Shared()->GetFloat("_beat"), 1.9f);
    StepSeconds(0.25);
    EXPECT_EQ(beats, 1);
    EXPECT_LT(material.Shared()->GetFloat("_beat"), 0.2f);
    // About 0.05 radians of the new quarter are already gone. Two seconds at 0.8 radians a second
    // add 1.6, which passes the 1.57 of a quarter turn once and not twice.
    gate->ChangeTime(8);
    StepSeconds(2.0);
    EXPECT_EQ(beats, 2) << "twice the speed";

    gate->Stop();
    // Kept to show that the turn itself stands still after `Stop`: the beat goes on climbing to
    // its cap, but no quarter ends and so no beat is counted.
    float phase = gate->stockTime;
    float start = gate->beat;
    Step();
    EXPECT_NEAR(gate->beat, std::min(start + 0.1f, 2.0f), 1e-5f);
    // Thirty frames at 0.1 each would add 3, more than the whole range, so the value has to rest
    // at its cap of 2.
    Step(30);
    EXPECT_FLOAT_EQ(material.Shared()->GetFloat("_beat"), 2.0f);
    EXPECT_FLOAT_EQ(gate->stockTime, phase);
    EXPECT_EQ(beats, 2);
}

TEST_F(ScenePropsTest, TheParallaxOffsetWrapsBetweenItsLimits) {
    Tovel::Parallax2D* layer = nullptr;
    StartMain([&](Scene&) {
        SceneObject& object = SceneObject::Create("Layer");
        layer = &object.AddComponent<Tovel::Parallax2D>();
        auto& scroll = object.AddComponent<PrallaxOffsetScroll>();
        scroll.scrollPerSecond = 5.0f;
        scroll.minOffSet = -10.0f;
        scroll.maxOffSet = 10.0f;
    });
    // At 5 a second, 1.95 s gives 9.75, just short of the limit. The next 0.1 s crosses it with
    // about 0.05 s to spare, which puts the offset near -9.75; the bound of -9.6 leaves room for a
    // frame.
    StepSeconds(1.95);
    EXPECT_NEAR(layer->xOffset, 9.75f, 0.01f);
    StepSeconds(0.1);
    EXPECT_GE(layer->xOffset, -10.0f) << "it passed 10 at 2 s and jumped to -10";
    EXPECT_LT(layer->xOffset, -9.6f);
    EXPECT_FLOAT_EQ(layer->yOffset, 0.0f);
}

TEST_F(ScenePropsTest, TorchesDarkenTogetherAndTheParticleTriggerSlowsOnlyWithItsTarget) {
    Torches* torches = nullptr;
    std::vector<SpriteRenderer*> flames;
    CheckParticleTimescaleTrigger* trigger = nullptr;
    SceneObject* target = nullptr;
    StartMain([&](Scene&) {
        torches = &SceneObject::Create("Torches").AddComponent<Torches>();
        for (int i = 0; i < 2; i++) {
            flames.push_back(&SceneObject::Create("Flame").AddComponent<SpriteRenderer>());
            torches->torchRenderers.push_back(flames.back());
        }
        SceneObject& zone = SceneObject::Create("Zone");
        trigger = &zone.AddComponent<CheckParticleTimescaleTrigger>();
        trigger->ps = &zone.AddComponent<ParticleSystem>();
        target = &SceneObject::Create("Target");
        // Starts inactive, so that the first wait can show that entering the trigger is not enough
        // by itself.
        target->SetActive(false);
        trigger->activeCheckTarget = target;
    });
    torches->TorchBurnOut();
    StepSeconds(0.6);
    for (SpriteRenderer* flame : flames) {
        EXPECT_NEAR(flame->color.r, 0.3f, 1e-4f);
    }

    trigger->OnTriggerEnter2D();
    // The same eighty frames bring the speed all the way down to 0.1 once the target is active, so
    // an unchanged 1 is not just a slow start.
    Step(80);
    EXPECT_FLOAT_EQ(trigger->ps->simulationSpeed, 1.0f) << "an inactive target never slows";
    // The trigger is not entered again: the earlier entry still holds, and the target's state is
    // looked at while it does.
    target->SetActive(true);
    Step(80);
    EXPECT_FLOAT_EQ(trigger->ps->simulationSpeed, 0.1f);
    trigger->OnTriggerExit2D();
    // Only the direction is checked, as the way back to full speed may take longer than these
    // frames.
    Step(30);
    EXPECT_GT(trigger->ps->simulationSpeed, 0.1f);
}

/// Six mood volumes on their own objects.
class MoodTest : public FeatureTest {
protected:
    void Build() {
        StartMain([this](Scene&) {
            controller = &SceneObject::Create("Moods").AddComponent<ProductionEffectController>();
            // Holds the addresses of the controller's own fields, so the loop below writes into
            // the controller and not into copies.
            Ref<Volume>* slots[] = {&controller->volume_normal,   &controller->volume_fireFly,
                                    &controller->volume_fuon,     &controller->volume_dark,
                                    &controller->volume_whiteOut, &controller->volume_black};
            for (Ref<Volume>* slot : slots) {
                *slot = &SceneObject::Create("Volume").AddComponent<Volume>();
            }
        });
        // One frame lets the controller set its opening state, with normal on at half weight and
        // dark off.
        Step();
    }
    // Reads the object's active flag and not the weight, because a volume that has faded out is
    // switched off as an object.
    static bool On(const Ref<Volume>& volume) { return volume->Owner().ActiveSelf(); }

    ProductionEffectController* controller = nullptr;
};

TEST_F(MoodTest, MoodsFadeAlongTheChainTouchingOnlyTheirNeighbours) {
    Build();
    EXPECT_TRUE(On(controller->volume_normal));
    EXPECT_FLOAT_EQ(controller->volume_normal->weight, 0.5f);
    EXPECT_FALSE(On(controller->volume_dark));

    controller->ChangeToFireFly();
    StepSeconds(0.5);
    EXPECT_TRUE(On(controller->volume_normal)) << "still fading out";
    // Called in the middle of the previous change. No frame passes before the two checks below, so
    // the old fades have to be brought to their end within the call.
    controller->ChangeToFuon();
    EXPECT_FALSE(On(controller->volume_normal)) << "a new change ends the running fades first";
    EXPECT_FLOAT_EQ(controller->volume_fireFly->weight, 0.5f);
    // A fade is over after 1.1 s, here and in the changes below.
    StepSeconds(1.1);
    EXPECT_FLOAT_EQ(controller->volume_fuon->weight, 1.0f);
    EXPECT_FALSE(On(controller->volume_fireFly));

    controller->ChangeToDark();
    StepSeconds(1.1);
    // Normal and dark are not neighbours in the chain, so dark stays on beside normal until the
    // white-out, which is its neighbour, switches it off.
    controller->ChangeToNormal();
    StepSeconds(1.1);
    EXPECT_TRUE(On(controller->volume_dark)) << "normal does not touch dark";
    // Half is the full weight for normal, as at the start, whereas fuon and white-out rise to 1.
    EXPECT_FLOAT_EQ(controller->volume_normal->weight, 0.5f);

    controller->ChangeToBlack();
    StepSeconds(1.1);
    controller->ChangeToWhiteOut();
    StepSeconds(1.1);
    EXPECT_FALSE(On(controller->volume_black)) << "white-out steps back from the black-out";
    EXPECT_FALSE(On(controller->volume_dark));
    EXPECT_FLOAT_EQ(controller->volume_whiteOut->weight, 1.0f);
}

/// The ending room: figures, disks under their own parents, and the in-game menu.
class EndingTest : public FeatureTest {
protected:
    // Figures and disks are counted separately, so that a test can have more of either. The menu
    // is added before the scene starts, because the room changes its appear type when it comes on.
    void Build(int figures, int diskCount) {
        auto menu = std::make_unique<Tovel::Menu>();
        menu->title = "InGame";
        menu->appearType = Tovel::AppearType::DuringGameplay;
        menuManager->menus.push_back(std::move(menu));
        StartMain([this, figures, diskCount](Scene&) {
            SceneObject& room = SceneObject::Create("Room");
            room.AddComponent<EndRoomController>();
            vorls = &room.AddComponent<EndVorls>();
            vorls->flowerMaterial = &flowers;
            // Each colour has its own alpha, 0.5, 1 and 0.25, so the material's extra alpha also
            // tells which of them was applied.
            vorls->startMateralColor = Color(1.0f, 0.0f, 0.0f, 0.5f);
            vorls->stopMateralColor = Color(0.0f, 1.0f, 0.0f, 1.0f);
            vorls->endMaterialColor = Color(0.0f, 0.0f, 1.0f, 0.25f);
            for (int i = 0; i < figures; i++) {
                vorls->vorls.push_back(&SceneObject::Create("Figure").AddComponent<SpriteRenderer>());
            }
            for (int i = 0; i < diskCount; i++) {
                // The fall is read from a disk's local position, which starts at zero under a
                // parent of its own.
                SceneObject& parent = SceneObject::Create("DiskParent");
                SceneObject& disk = SceneObject::Create("Disk");
                disk.SetParent(&parent, false);
                auto& sprite = disk.AddComponent<SpriteRenderer>();
                // Starts transparent, so any alpha seen later comes from the effect or from a test
                // that set it.
                sprite.color.a = 0.0f;
                vorls->disks.push_back(&sprite);
            }
            vorls->breakAParticle = &SceneObject::Create("BurstA").AddComponent<ParticleSystem>();
            vorls->breakCParticle = &SceneObject::Create("BurstC").AddComponent<ParticleSystem>();
        });
        Step();
    }
    float DiskAlpha(int index) const { return vorls->disks[index]->color.a; }

    MaterialAsset flowers;
    EndVorls* vorls = nullptr;
};

TEST_F(EndingTest, TheSpectacleFadesFallsAndBreaksInGroupsEvenWhilePaused) {
    Build(3, 9);
    EXPECT_EQ(Tovel::PlayerMenus::GetMenuWithName("InGame")->appearType, Tovel::AppearType::Manual);
    EXPECT_EQ(flowers.Shared()->GetColor("_Emmision"), Color(1.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_FLOAT_EQ(flowers.Shared()->GetFloat("_ExtraAlpha"), 0.5f);

    // With time scaled to 0 only unscaled time moves on, so the fades and the fall would stand
    // still if they used scaled time.
    runtime().time.timeScale = 0.0f;
    // With three figures and nine disks, only disks 0 to 2 appear as the figures fade. The fall
    // takes all nine, which is why the last disk is measured although it is hidden.
    vorls->Burst();
    vorls->Fall();
    StepSeconds(0.8);
    EXPECT_FLOAT_EQ(vorls->vorls[2]->color.a, 0.0f);
    EXPECT_FLOAT_EQ(DiskAlpha(2), 1.0f);
    EXPECT_FLOAT_EQ(DiskAlpha(3), 0.0f) << "a disk without a figure stays hidden";
    EXPECT_NEAR(vorls->disks[8]->GetTransform().LocalPosition().y, -0.3125f, 1e-5f);

    // Made visible by hand, including those the burst left hidden, so that each group can be seen
    // to vanish.
    for (int i = 0; i < 9; i++) {
        vorls->disks[i]->color.a = 1.0f;
    }
    vorls->BreakDiskA();
    StepSeconds(0.7);
    // Disks 1 and 2 lie on either side of the border between the first group and the second.
    EXPECT_FLOAT_EQ(DiskAlpha(1), 0.0f);
    EXPECT_FLOAT_EQ(DiskAlpha(2), 1.0f);
    // The two groups are started in the same frame, so neither fade may cancel the other.
    vorls->BreakDiskB();
    vorls->BreakDiskC();
    StepSeconds(0.8);
    EXPECT_FLOAT_EQ(DiskAlpha(6), 0.0f);
    EXPECT_FLOAT_EQ(DiskAlpha(8), 0.0f);
    runtime().time.timeScale = 1.0f;

    vorls->BreakDiskG();
    StepSeconds(0.6);
    EXPECT_EQ(flowers.Shared()->GetColor("_Emmision"), Color(0.0f, 0.0f, 1.0f, 0.25f))
        << "straight from the start";
    EXPECT_FLOAT_EQ(flowers.Shared()->GetFloat("_ExtraAlpha"), 0.25f);
    // The fade changes this field itself, so the start colour set in `Build` is gone after one
    // run.
    EXPECT_EQ(vorls->startMateralColor, Color(0.0f, 0.0f, 1.0f, 0.25f));

    // Deactivating the room has to give the menu its earlier type back, or it would stay manual
    // after the ending.
    vorls->Owner().SetActive(false);
    EXPECT_EQ(Tovel::PlayerMenus::GetMenuWithName("InGame")->appearType, Tovel::AppearType::DuringGameplay);
}

TEST_F(EndingTest, GroupsBeyondTheDisksAreClampedAndFiguresNeedNoDisk) {
    Build(4, 3);
    // Both borders lie beyond the three disks; used unclamped, they would index past the end of
    // the list.
    vorls->breakA = 5;
    vorls->breakB = 9;
    for (int i = 0; i < 3; i++) {
        vorls->disks[i]->color.a = 1.0f;
    }
    // The fourth figure has no disk to bring in, yet it has to fade like the others.
    vorls->Burst();
    vorls->BreakDiskA();
    vorls->BreakDiskB();
    vorls->BreakDiskC();
    StepSeconds(0.8);
    EXPECT_FLOAT_EQ(DiskAlpha(2), 0.0f);
    EXPECT_FLOAT_EQ(vorls->vorls[3]->color.a, 0.0f);
}

} // namespace
} // namespace Quorrin::Testing
