/*
 * Drives a player frame by frame over small walkable floors and checks how it finds a route,
 * walks, stops, picks sprite directions, sounds its steps, waits at nodes, places its speech and
 * turns. StartWalkable builds the floor and places the player, a move or look call sets a goal,
 * Step or WalkToEnd lets time pass, and the assertions read the player's state. The turning tests
 * go through StartTurning, Look and Facing, which share one angle measure. Their figures count six
 * steps as 0.1 s, so a step is a sixtieth of a second.
 */
#include "world/world_fixture.h"

#include "actions/action_list.h"
#include "actions/action_list_kinds.h"
#include "actions/action_list_manager.h"
#include "actions/library/flow/wait_actions.h"
#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "interface/sound.h"
#include "platform/audio/audio_assets.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/render/image.h"
#include "platform/render/render_assets.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "world/characters/anim_engine.h"
#include "world/characters/player.h"
#include "world/navigation/paths.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace Tovel;
using Platform::Vector3;
using Tovel::Testing::Box;

namespace {

class CharTest : public Tovel::Testing::WorldTest {
protected:
    Vector3 Position() { return player->GetTransform().Position(); }

    /// A player in the middle of an open floor, with a turn speed of 7 and angles the view does not squash.
    void StartTurning() {
        StartWalkable({Box(0, 0, 10, 6)}, {5, 3, 0});
        settings->rotationsAffectedByVerticalReduction = false;
        player->turnSpeed = 7.0f;
    }

    /// The way the player faces, in degrees clockwise from up the screen.
    float Facing() {
        // The x part goes first in atan2, so forward (0, 0, 1) gives 0 and (1, 0, 0) gives 90.
        // Results lie between -180 and 180, so angles either side of straight down differ in sign
        // and have to be compared through DeltaAngle.
        Vector3 forward = player->TransformForward();
        return std::atan2(forward.x, forward.z) * Platform::Math::Rad2Deg;
    }

    /// Has the player look `degrees` clockwise from up the screen, at once or by turning.
    void Look(float degrees, bool isInstant) {
        // The inverse of Facing: sine goes to x and cosine to z, so 90 degrees becomes (1, 0, 0),
        // and an instant look can be read back as the same angle.
        float radians = degrees * Platform::Math::Deg2Rad;
        player->SetLookDirection({std::sin(radians), 0.0f, std::cos(radians)}, isInstant);
    }
};

} // namespace

TEST_F(CharTest, APlayerWalksRoundAHoleToTheTappedPointAndStops) {
    // The second box is a hole across the middle of the floor. The straight line from x 1 to x 9
    // at y 3 runs into it, so a direct route is impossible.
    StartWalkable({Box(0, 0, 10, 6), Box(4, 1, 6, 5)}, {1, 3, 0});
    player->MoveToPoint({9, 3, 0});
    ASSERT_NE(player->GetPath(), nullptr);
    EXPECT_GE(player->GetPath()->nodes.size(), 4u) << "its own position, two corners and the target";
    Step();
    EXPECT_EQ(player->charState, CharState::Move);
    int frames = WalkToEnd();
    EXPECT_LT(frames, 2000);
    EXPECT_LT(Platform::Math::Distance(Position(), Vector3(9, 3, 0)), 0.25f);
    // Arriving and coming to rest are separate: the path may end while the character still slows
    // down, so a further second passes before the idle state and zero speed are checked.
    Step(60);
    EXPECT_EQ(player->charState, CharState::Idle);
    EXPECT_EQ(player->moveSpeed, 0.0f);
}

TEST_F(CharTest, AWalkAnnouncesEachNewWayItLooksAndNotEveryFrame) {
    StartWalkable({Box(0, 0, 10, 6), Box(4, 1, 6, 5)}, {1, 3, 0});
    std::vector<Vector3> announced;
    int token = EventManager::OnSetLookDirection->Subscribe(
        [&announced](Char*, Vector3 direction, bool) { announced.push_back(direction); });
    player->MoveToPoint({9, 3, 0});
    ASSERT_NE(player->GetPath(), nullptr);
    // The route's first node is the walker's own position, so there is one leg fewer than nodes:
    // four nodes make three legs.
    size_t legs = player->GetPath()->nodes.size() - 1;
    int frames = WalkToEnd();
    // The callback holds a reference to the local vector, so it has to be removed before the test
    // returns, or a later event would write to a dead object.
    EventManager::OnSetLookDirection->Unsubscribe(token);
    // Each leg of the route round the hole turns the walker once, whatever the frames it takes.
    EXPECT_GE(announced.size(), legs);
    EXPECT_LT(announced.size(), static_cast<size_t>(frames) / 4);
}

TEST_F(CharTest, ANodeAtAnotherDepthIsReachedOverIt) {
    StartWalkable({Box(0, 0, 10, 6)}, {1, 3, 0});
    // A route authored with a depth: the character moves only in x and y, so it must still arrive.
    player->MoveAlongPoints({{5, 3, 4.0f}}, false, false);
    EXPECT_LT(WalkToEnd(), 2000);
    EXPECT_EQ(player->GetPath(), nullptr);
}

TEST_F(CharTest, TheSpriteFacesTheWayItWalks) {
    StartWalkable({Box(0, 0, 10, 10)}, {5, 5, 0});
    struct Case {
        Vector3 target;
        const char* direction;
        float angle;
    };
    // Sprite angles count clockwise from facing down the screen: down 0, left 90, up 180, right
    // 270. Facing counts from up instead, so the two must not be mixed.
    const Case cases[] = {
        {{5, 1, 0}, "D", 0.0f}, {{1, 5, 0}, "L", 90.0f}, {{5, 9, 0}, "U", 180.0f}, {{9, 5, 0}, "R", 270.0f}};
    for (const Case& c : cases) {
        player->Teleport({5, 5, 0});
        player->MoveAlongPoints({c.target}, false, false);
        Step(40);
        EXPECT_EQ(player->spriteDirection, c.direction);
        // DeltaAngle measures the short way round, so an angle of 359 is one degree from the
        // expected 0 and not 359.
        EXPECT_LT(std::fabs(Platform::Math::DeltaAngle(player->spriteAngle, c.angle)), 15.0f) << c.direction;
        player->Halt();
    }
}

TEST_F(CharTest, LeftMirrorsRightStoresRightAndFlipsTheSprite) {
    StartWalkable({Box(0, 0, 10, 10)}, {5, 5, 0});
    player->frameFlipping = Tovel_2DFrameFlipping::LeftMirrorsRight;
    player->MoveAlongPoints({{1, 5, 0}}, false, false);
    Step(20);
    // The stored direction names the picture in use, which is the right-facing one although the
    // walk goes left. The suffix and the saved value still say left, and the negative x scale is
    // what turns the picture round.
    EXPECT_EQ(player->spriteDirection, "R");
    EXPECT_EQ(player->GetSpriteDirection(true), "_L");
    EXPECT_EQ(player->GetSpriteDirectionToSave(), "L");
    EXPECT_LT(player->SpriteChild()->GetTransform().LocalScale().x, 0.0f);
}

TEST_F(CharTest, PathsAnswerTheirNextNodeByType) {
    StartWalkable({Box(0, 0, 10, 10)}, {5, 5, 0});
    Paths& path = *player->Owner().GetComponent<Paths>();
    path.nodes = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    struct Case {
        Tovel_PathType type;
        int current;
        int previous;
        int next;
    };
    // Each row gives the type, the current node, the previous node and the expected next one, on
    // nodes 0 to 2. At node 2 a loop wraps to 0, a forward path ends with -1, and a ping-pong path
    // coming from 1 turns back to 1. A reverse path ends at 0.
    const Case cases[] = {
        {Tovel_PathType::Loop, 2, 1, 0},        {Tovel_PathType::ForwardOnly, 2, 1, -1},
        {Tovel_PathType::ForwardOnly, 0, 0, 1}, {Tovel_PathType::PingPong, 0, 1, 1},
        {Tovel_PathType::PingPong, 2, 1, 1},    {Tovel_PathType::ReverseOnly, 0, 1, -1},
        {Tovel_PathType::ReverseOnly, 2, 0, 1},
    };
    for (const Case& c : cases) {
        path.pathType = c.type;
        EXPECT_EQ(path.GetNextNode(c.current, c.previous, false), c.next) << static_cast<int>(c.type);
    }
    path.pathType = Tovel_PathType::IsRandom;
    // A single draw could differ from the current node by luck, so the draw is repeated twenty
    // times.
    for (int i = 0; i < 20; i++) {
        EXPECT_NE(path.GetNextNode(1, 0, false), 1);
    }
    // With one node left there is no other to pick, so even the random type has to answer -1
    // instead of searching on.
    path.nodes.resize(1);
    EXPECT_EQ(path.GetNextNode(0, 0, false), -1);
}

TEST_F(CharTest, ABadPathOrNodeIsRefusedWithoutReadingPastTheEnd) {
    StartWalkable({Box(0, 0, 10, 10)}, {5, 5, 0});
    Paths& path = *player->Owner().GetComponent<Paths>();
    path.nodes = {{5, 5, 0}, {6, 5, 0}};
    fixture.log.Expect(Platform::LogLevel::Warning, "Invalid node target");
    // Two nodes allow only the indices 0 and 1, so 5 lies past the end and -3 before the start.
    // Each refusal logs its own warning and leaves the player without a path.
    player->SetPath(&path, 5, 0);
    EXPECT_EQ(player->GetPath(), nullptr);
    fixture.log.Expect(Platform::LogLevel::Warning, "Invalid node target");
    player->SetPath(&path, -3, 0);
    EXPECT_EQ(player->GetPath(), nullptr);
    // A valid node, but no walking speed: the position must stay a finite number even where a step
    // or a time is worked out from a speed of zero.
    player->walkSpeedScale = 0.0f;
    player->SetPath(&path, 1, 0);
    Step(10);
    EXPECT_TRUE(std::isfinite(player->GetTransform().Position().x));
}

TEST_F(CharTest, TheWalkSoundLoopsWhileTheCharacterMovesAndStopsWithIt) {
    StartWalkable({Box(0, 0, 10, 6)}, {1, 3, 0});
    // 300 samples at 1000 a second last 0.3 s. They are silent, since only the playing and looping
    // states are checked.
    auto step = Platform::AudioClipAsset::FromClip(
        Platform::AudioClip::FromSamples("step", 1, 1000, std::vector<float>(300, 0.0f)));
    auto& feet = Platform::SceneObject::Create("Feet");
    feet.AddComponent<Platform::AudioSource>().playOnAwake = false;
    player->soundChild = &feet.AddComponent<Sound>();
    player->walkSound = step.get();
    player->MoveToPoint({6, 3, 0});
    Step(2);
    ASSERT_EQ(player->charState, CharState::Move);
    EXPECT_TRUE(player->soundChild->IsPlaying(step.get()));
    EXPECT_TRUE(player->soundChild->audioSource()->loop);
    WalkToEnd();
    Step(60);
    EXPECT_FALSE(player->soundChild->IsPlaying());
}

TEST_F(CharTest, ANodesListHoldsTheWalkUntilItEndsOrRunsBesideIt) {
    StartWalkable({Box(0, 0, 10, 6)}, {1, 3, 0});
    Platform::SceneObject& route = Platform::SceneObject::Create("Route");
    route.GetTransform().SetPosition({1, 3, 0});
    auto& waitList = Platform::SceneObject::Create("Wait").AddComponent<Cutscene>();
    // The list is a single one-second pause, long enough to cover the 40 frames, about 0.67 s,
    // over which the test watches the walker stand still.
    auto pause = std::make_unique<ActionPause>();
    pause->timeToPause = 1.0f;
    waitList.actions.push_back(std::move(pause));
    waitList.Initialise();
    Paths& path = route.AddComponent<Paths>();
    path.nodes = {{1, 3, 0}, {4, 3, 0}, {8, 3, 0}};
    path.commandSource = ActionListSource::InScene;
    // Commands are matched to nodes by index, so the array gets one entry per node and only the
    // middle node, at x 4, has a list to run.
    path.nodeCommands.resize(3);
    path.nodeCommands[1].cutscene = &waitList;
    player->SetPath(&path, 1, 0);
    int frames = 0;
    // The frame limit keeps the test from hanging if the node is never reached; the assertion
    // after the loop then reports it.
    while (!ActionListManager::IsListRunning(&waitList) && frames++ < 600) {
        Step();
    }
    ASSERT_TRUE(ActionListManager::IsListRunning(&waitList)) << "reaching the node starts its list";
    // The walker gets 20 frames to come to rest before its position is taken, so that slowing down
    // is not mistaken for walking on.
    Step(20);
    float held = Position().x;
    Step(20);
    EXPECT_NEAR(Position().x, held, 0.01f) << "the walk holds while the list runs";
    EXPECT_TRUE(ActionListManager::IsListRunning(&waitList));
    EXPECT_LT(WalkToEnd(), 2000);
    // The last node counts as reached within the destination threshold, 0.3 by default.
    EXPECT_LT(Platform::Math::Distance(Position(), Vector3(8, 3, 0)), 0.3f) << "and goes on after it";
}

TEST_F(CharTest, SpeechShowsAtThePlacementTheCapsulesTopOrTheSpritesTop) {
    StartWalkable({Box(0, 0, 10, 6)}, {2, 1, 0});
    // The sources of the speech position are added from the weakest to the strongest: feet,
    // sprite, capsule, placement. Each new one has to win over those already present, so the order
    // of these blocks matters.
    EXPECT_TRUE(Platform::Math::Equal(player->GetSpeechWorldPosition(), Vector3(2, 1, 0)))
        << "a sprite character without a picture speaks from its feet";

    // A 400 x 200 picture at 100 pixels a unit, centred on the sprite child: its top is 1 above the feet.
    auto picture = Platform::TextureAsset::FromImage(Platform::Image(400, 200));
    Platform::Sprite sprite;
    sprite.texture = picture.get();
    player->spriteChild->AddComponent<Platform::SpriteRenderer>().sprite = &sprite;
    EXPECT_TRUE(Platform::Math::Equal(player->GetSpeechWorldPosition(), Vector3(2, 2, 0)));

    auto& capsule = player->Owner().AddComponent<Platform::CapsuleCollider>();
    capsule.height = 1.5f;
    player->GetTransform().SetLocalScale({1, 2, 1});
    // The capsule's 1.5 height times the y scale of 2 is 3, added to feet at y 1, which gives 4.
    EXPECT_NEAR(player->GetSpeechWorldPosition().y, 1.0f + 3.0f, 1e-4f) << "the body's height, scaled";

    auto& mouth = Platform::SceneObject::Create("Mouth");
    mouth.GetTransform().SetPosition({5, 5, 0});
    player->speechMenuPlacement = &mouth;
    EXPECT_TRUE(Platform::Math::Equal(player->GetSpeechWorldPosition(), Vector3(5, 5, 0)));
}

TEST_F(CharTest, OnlyMovingWhenTheSpriteChangesStepsTheWalkOneSpriteFrameAtATime) {
    StartWalkable({Box(0, 0, 10, 6)}, {1, 3, 0});
    Platform::Sprite first;
    first.name = "walk_R_0";
    Platform::Sprite second;
    second.name = "walk_R_1";
    auto& renderer = player->spriteChild->AddComponent<Platform::SpriteRenderer>();
    renderer.sprite = &first;
    player->antiGlideMode = true;
    player->MoveAlongPoints({{9, 3, 0}}, false, false);
    // Two frames let the walk begin and the first picture be noted, so the position taken next is
    // one the walker should keep until the picture changes.
    Step(2);
    Vector3 held = Position();
    Step(10);
    EXPECT_TRUE(Platform::Math::Equal(Position(), held)) << "the same picture: the feet stay put";

    renderer.sprite = &second;
    Step();
    // The speed is read while the walk is still going, because it falls to zero once the character
    // is idle.
    float step = player->moveSpeed * player->walkSpeedScale * runtime().time.fixedDeltaTime;
    EXPECT_GT(step, 0.0f);
    EXPECT_NEAR(Position().x - held.x, step, 1e-4f) << "a new picture: one fixed step";
    Vector3 stepped = Position();
    Step();
    EXPECT_TRUE(Platform::Math::Equal(Position(), stepped));
}

TEST_F(CharTest, SeenFromAboveAWalkUpTheScreenIsSlowedByTheVerticalReduction) {
    StartWalkable({Box(0, 0, 10, 6)}, {1, 3, 0});
    settings->movingTurning = MovingTurning::TopDown;
    settings->verticalReductionFactor = 0.5f;
    float covered[2] = {};
    // Seen from above, up the screen is z, not y. Both goals are 40 units off, far more than 30
    // frames of walking cover, so neither walk ends early and the distances can be compared.
    const Vector3 goals[2] = {{40, 0, 0}, {0, 0, 40}};
    for (int i = 0; i < 2; i++) {
        player->Halt();
        player->Teleport({0, 0, 0});
        // Facing the goal already: the walk goes straight, without bending round as it turns.
        player->SetLookDirection(goals[i], true);
        player->MoveAlongPoints({goals[i]}, false, false);
        Step(30);
        covered[i] = Platform::Math::Magnitude(Position());
    }
    // Without this check two walks that never moved would pass the ratio test below, as 0 is half
    // of 0.
    EXPECT_GT(covered[0], 0.5f);
    EXPECT_NEAR(covered[1], covered[0] * 0.5f, covered[0] * 0.05f) << "across, then up the screen";
}

TEST_F(CharTest, ASpriteCharacterTurnsAtAnEvenPaceAndAnyOtherEasesOut) {
    StartTurning();
    // A turn takes 2 / turnSpeed seconds whatever its size; after 0.1 s a sprite character has turned
    // 0.35 of the way, a character whose engine turns by script 1 - 0.65 * 0.65 of it.
    struct Case {
        TurningStyle style;
        float from;
        float to;
        float afterATenth;
    };
    // The linear turn covers 90 x 0.35 = 31.5 degrees and the scripted one 90 x 0.5775 = 51.975.
    // From 170 to -170 the short way is 20 degrees across straight down, so 0.35 of it gives 170 +
    // 7 = 177.
    const Case cases[] = {{TurningStyle::Linear, 0.0f, 90.0f, 31.5f},
                          {TurningStyle::Script, 0.0f, 90.0f, 51.975f},
                          {TurningStyle::Linear, 170.0f, -170.0f, 177.0f}};
    for (const Case& c : cases) {
        player->GetAnimEngine()->turningStyle = c.style;
        Look(c.from, true);
        Step();
        Look(c.to, false);
        Step(6);
        EXPECT_NEAR(Platform::Math::DeltaAngle(c.afterATenth, Facing()), 0.0f, 1.0f) << c.to;
        EXPECT_TRUE(player->IsTurning());
        // At a turn speed of 7 the whole turn takes 2 / 7 s, a little over 17 frames. With these
        // 12 the count is 18, so it has just finished.
        Step(12);
        EXPECT_NEAR(Platform::Math::DeltaAngle(c.to, Facing()), 0.0f, 0.01f) << "the short way, and done";
        EXPECT_FALSE(player->IsTurning(0.01f));
        EXPECT_LE(std::fabs(Facing()), 180.0f);
    }

    // Stopping holds the angle reached; the next look starts a turn afresh from there.
    player->GetAnimEngine()->turningStyle = TurningStyle::Linear;
    Look(0.0f, true);
    Step();
    Look(90.0f, false);
    Step(6);
    player->StopTurning();
    float held = Facing();
    Step(6);
    EXPECT_EQ(Facing(), held);
    Look(-90.0f, false);
    Step(6);
    // The held angle is about 31.5, so the new turn spans -121.5 degrees. After 0.35 of it the
    // player faces about -11, which shows that the turn began at the held angle and with a fresh
    // clock.
    EXPECT_NEAR(Facing(), held + (-90.0f - held) * 0.35f, 1.0f);
}

TEST_F(CharTest, ASpriteTurnTowardsTheTopOfTheScreenKeepsItsEvenPace) {
    // Near an angle of 0 a target worked out afresh each frame from the angle reached rounds differently
    // each time; the turn must not take that for a new target and start again.
    StartTurning();
    player->GetAnimEngine()->turningStyle = TurningStyle::Linear;
    for (float to = 0.25f; to <= 6.0f; to += 0.25f) {
        Look(90.0f, true);
        Step();
        Look(to, false);
        Step(6);
        // For a target of 6 the expected angle is 90 - 84 x 0.35 = 60.6. A turn that started again
        // along the way would lag behind this.
        EXPECT_NEAR(Platform::Math::DeltaAngle(90.0f + (to - 90.0f) * 0.35f, Facing()), 0.0f, 0.5f) << to;
    }
}

TEST_F(CharTest, AGridWalkerTurningBeforeItWalksSwingsRoundThroughTheFront) {
    // Facing up and to the left, sent up and to the right: the turn goes by facing down the screen, while
    // a turn that does not cross the top, or crosses it by less than a quarter turn, goes the short way.
    StartTurning();
    player->retroPathfinding = true;
    player->turnBeforeWalking = true;
    player->GetAnimEngine()->turningStyle = TurningStyle::Linear;
    struct Case {
        float from;
        float to;
        bool throughTheFront;
    };
    // From -60 to 60 the short way crosses the top by 120 degrees, so the turn goes round by the
    // front. From -30 to 30 it is only 60 and stays short. From -150 to 150 the short way already
    // passes the front.
    for (Case c : {Case{-60.0f, 60.0f, true}, Case{-30.0f, 30.0f, false}, Case{-150.0f, 150.0f, true},
                   Case{30.0f, 150.0f, false}}) {
        player->GetTransform().SetPosition({5, 3, 0});
        player->SetRotation(c.from);
        float radians = c.to * Platform::Math::Deg2Rad;
        // The goal lies two units away at the wanted angle, with the cosine in y because the floor
        // spans x and y, while facing is measured in x and z.
        player->MoveToPoint({5 + 2 * std::sin(radians), 3 + 2 * std::cos(radians), 0});
        float widest = 0.0f;
        for (int frame = 0; frame < 30 && player->IsTurningBeforeWalking(); frame++) {
            Step();
            widest = std::max(widest, std::fabs(Facing()));
        }
        // Passing the front brings the widest angle close to 180, while a direct turn never goes
        // beyond its larger end: from 30 to 150 it stays at 150. The extra degree absorbs
        // rounding.
        EXPECT_EQ(widest > std::max(std::fabs(c.from), std::fabs(c.to)) + 1.0f, c.throughTheFront)
            << c.from << " to " << c.to;
        EXPECT_LT(WalkToEnd(), 2000);
    }
}
