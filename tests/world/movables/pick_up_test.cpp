/*
 * Carries crates about with a simulated finger and checks the physics body, the throw and the
 * sounds that go with it. The fixture swaps in a perspective view and answers the game's button
 * questions from plain flags, so a test presses a button by setting a flag and stepping. Each test
 * first lets its object settle on the floor, then holds the touch for some frames until the object
 * is held, and only then moves the finger.
 */
#include "drag_fixture.h"
#include "interface/sound.h"
#include "platform/audio/audio_assets.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/rigidbody.h"
#include "world/characters/player.h"
#include "world/movables/moveable_pick_up.h"

#include <vector>

using namespace Tovel;
using Platform::Vector2;
using Platform::Vector3;
namespace Math = Platform::Math;

namespace {

/// A crate resting on a floor in front of a camera that looks through its lens, with buttons to turn and
/// throw what the finger carries.
class PickUpTest : public Testing::DragFixture {
protected:
    PickUpTest() {
        camera = Tovel::KickStarter::CameraMain();
        camera->orthographic = false;
        // The floor is one unit high and centred at -1.5, so its top is at -1. A unit crate
        // centred at -0.5 therefore starts resting on it.
        Make("Floor", {0, -1.5f, 0}, [](Platform::SceneObject& object) {
            object.AddComponent<Platform::BoxCollider>().size = {40, 1, 40};
        });
        Make("Crate", {0, -0.5f, 0}, [this](Platform::SceneObject& object) {
            object.layer = game.runtime().LayerFromName(settings.hotspotLayer);
            object.AddComponent<Platform::BoxCollider>();
            body = &object.AddComponent<Platform::Rigidbody>();
            crate = &object.AddComponent<Moveable_PickUp>();
            crate->maxDistance = 12.0f;
            crate->allowRotation = true;
            crate->allowThrow = true;
        });
        // Any button name other than these two reads as not pressed.
        input->InputGetButtonDelegate = [this](const std::string& name) {
            return (name == "RotateMoveable" && turning) || (name == "ThrowMoveable" && charging);
        };
        // The turn button's release is seen once, in the frame after it goes up.
        input->InputGetButtonUpDelegate = [this](const std::string& name) {
            bool released = name == "RotateMoveable" && turnReleased;
            // Only a question about the turn button uses up the release. Questions about other
            // buttons leave it waiting.
            turnReleased = turnReleased && !released;
            return released;
        };
        Tovel::EventManager::OnPickUpThrow->Subscribe([this](Moveable_PickUp*) { throws++; });
    }

    // Projects through the perspective camera set up above and drops the depth, so points follow
    // where the crate really appears.
    Vector2 OnScreen(Vector3 world) const {
        Vector3 screen = camera->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }

    Platform::Camera* camera = nullptr;
    Platform::Rigidbody* body = nullptr;
    Moveable_PickUp* crate = nullptr;
    bool turning = false;
    bool turnReleased = false;
    bool charging = false;
    int throws = 0;
};

TEST_F(PickUpTest, ACrateIsPickedUpCarriedTurnedAndThrown) {
    game.Step(30);
    Vector3 rest = crate->GetTransform().Position();
    ASSERT_NEAR(rest.y, -0.5f, 0.01f) << "the crate rests on the floor";
    Vector2 at = OnScreen(rest);
    TouchDown(at);
    game.Step(12);
    ASSERT_TRUE(crate->IsHeld());
    EXPECT_FALSE(body->useGravity);
    EXPECT_NEAR(crate->OriginalDistanceToCamera(), Math::Distance(camera->GetTransform().Position(), rest),
                0.01f);

    // Screen y grows upwards, so adding 150 raises the finger.
    Vector2 top = at + Vector2(0, 150);
    for (Vector2 point : Line(at, top, 30)) {
        TouchMove(point);
        game.Step();
    }
    // The finger is still here. These frames give the body time to catch up before its height is
    // measured.
    game.Step(30);
    Vector3 lifted = crate->GetTransform().Position();
    EXPECT_GT(lifted.y, 1.5f) << "the crate follows the finger up";
    EXPECT_NEAR(lifted.z, rest.z, 0.05f) << "at the distance it was picked up from";

    turning = true;
    // Rotation mode is entered before the finger moves, so that the drag turns the crate and does
    // not carry it.
    game.Step(2);
    for (Vector2 point : Line(top, top + Vector2(200, 0), 30)) {
        TouchMove(point);
        game.Step();
    }
    EXPECT_TRUE(crate->InRotationMode());
    EXPECT_GT(Math::Angle(Math::Identity(), crate->GetTransform().Rotation()), 30.0f)
        << "a drag in rotation mode turns the crate";
    EXPECT_LT(Math::Distance(crate->GetTransform().Position(), lifted), 0.01f) << "where it is";
    turning = false;
    // Letting go takes both flags: one says the button is no longer down, the other gives the
    // single release that is asked for separately.
    turnReleased = true;
    game.Step(2);
    EXPECT_FALSE(crate->InRotationMode());

    charging = true;
    game.Step(40);
    EXPECT_FLOAT_EQ(crate->ThrowCharge(), 1.0f) << "held longer than its charge time";
    // The camera is on the lower side in z, so being drawn back makes z smaller by the pullback
    // distance.
    EXPECT_NEAR(crate->GetTransform().Position().z, lifted.z - crate->pullbackDistance, 0.05f)
        << "a full charge draws it back towards the camera";
    charging = false;
    // The throw comes from the charge button going up. The finger is still down, yet the crate is
    // no longer held.
    game.Step();
    EXPECT_FALSE(crate->IsHeld());
    EXPECT_EQ(throws, 1);
    EXPECT_TRUE(body->useGravity);
    game.Step(20);
    // Measured from the place before the pullback, so the crate has to regain that distance as
    // well.
    EXPECT_GT(crate->GetTransform().Position().z, lifted.z + 1.5f) << "thrown away from the camera";
}

// With a player about, the crate sounds as it lands, slides while it is dragged along the floor, and falls
// quiet when it is lifted clear.
TEST_F(PickUpTest, ACrateBumpsAsItLandsSlidesAlongTheFloorAndIsQuietInTheAir) {
    Make("Keeper", {30, -0.5f, 0},
         [](Platform::SceneObject& object) { KickStarter::SetPlayer(&object.AddComponent<Player>()); });
    auto clip = [](const char* name) {
        // One channel of 8000 samples at 8000 a second is one second of sound. The name is what
        // the test later looks for among the sounds played.
        return Platform::AudioClipAsset::FromClip(
            Platform::AudioClip::FromSamples(name, 1, 8000, std::vector<float>(8000, 0.25f)));
    };
    // These two own the clips for the length of the test, while the box is given plain pointers.
    std::unique_ptr<Platform::AudioClipAsset> scrape = clip("scrape");
    std::unique_ptr<Platform::AudioClipAsset> thud = clip("thud");
    Moveable_PickUp* box = nullptr;
    // The box's underside starts at 0.5 and the floor's top is at -1, so it falls 1.5 units. At x
    // = 3 it comes down clear of the crate.
    Make("Box", {3, 1.0f, 0}, [&](Platform::SceneObject& object) {
        object.layer = game.runtime().LayerFromName(settings.hotspotLayer);
        object.AddComponent<Platform::BoxCollider>();
        object.AddComponent<Platform::Rigidbody>();
        object.AddComponent<Platform::AudioSource>().playOnAwake = false;
        object.AddComponent<Sound>();
        box = &object.AddComponent<Moveable_PickUp>();
        box->maxDistance = 12.0f;
        box->moveSoundClip = scrape.get();
        box->collideSoundClip = thud.get();
    });
    std::vector<std::string> played;
    // Subscribed before the first step so that the landing is recorded too.
    EventManager::OnPlaySound->Subscribe([&](Sound*, Platform::AudioSource*, Platform::AudioClip* clip,
                                             float) { played.push_back(clip->Name()); });
    game.Step(120);
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.front(), "thud") << "dropped onto the floor, the box lands";
    EXPECT_EQ(std::count(played.begin(), played.end(), "thud"), 1) << "once";
    EXPECT_GE(box->NumCollisions(), 1);
    Sound* sound = box->Owner().GetComponent<Sound>();
    EXPECT_FALSE(sound->IsPlaying()) << "the landing is over";

    Vector2 at = OnScreen(box->GetTransform().Position());
    TouchDown(at);
    game.Step(12);
    ASSERT_TRUE(box->IsHeld());
    bool slid = false;
    // The path drops 4 pixels while it goes 150 to the left, which keeps the box against the floor
    // and not lifted from it.
    for (Vector2 point : Line(at, at + Vector2(-150, -4), 30)) {
        TouchMove(point);
        game.Step();
        // Looked at in every frame and remembered, because the scrape may have ended by the time
        // the finger stops.
        slid = slid || (sound->IsPlaying() && std::count(played.begin(), played.end(), "scrape") > 0);
    }
    EXPECT_TRUE(slid) << "pushed along the floor, it scrapes";
    Vector2 pushed = OnScreen(box->GetTransform().Position());
    // Starts from where the box is now on screen, which need not be where the finger ended.
    for (Vector2 point : Line(pushed, pushed + Vector2(0, 200), 20)) {
        TouchMove(point);
        game.Step();
    }
    game.Step(10);
    EXPECT_EQ(box->NumCollisions(), 0) << "lifted clear";
    EXPECT_FALSE(sound->IsPlaying()) << "in the air it is quiet";
}

} // namespace
