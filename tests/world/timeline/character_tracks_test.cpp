/*
 * Drives the player through head-turn, face-shape and 2D animation tracks, and checks that each
 * lets go of what it held. Tests build their timeline in code: a track is added and bound to the
 * player, then filled with shots whose fields are set through the returned reference. The head and
 * shape tests jump to fixed times, while the 2D test runs real frames because it depends on
 * movement between them.
 */
#include "world/world_fixture.h"

#include "core/event_manager.h"
#include "platform/animation/timeline.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "world/characters/player.h"
#include "world/characters/shapeable.h"
#include "world/timeline/character_tracks.h"

#include <gtest/gtest.h>

using namespace Tovel;
using namespace Platform;
using Tovel::Testing::Box;

namespace {

/// The player in a walkable room, driven by a timeline whose tracks are bound to the player's object.
class CharacterTracksTest : public Tovel::Testing::WorldTest {
protected:
    void SetUp() override {
        StartWalkable({Box(0, 0, 10, 10)}, {5, 5, 0});
        director = &SceneObject::Create("Director").AddComponent<PlayableDirector>();
        director->playableAsset = &timeline;
    }

    // Adds a clip and returns its shot, so the caller can fill in the fields. The shot lives on
    // the heap and is owned by its clip, so the reference stays good when later clips make the
    // list grow. The shot type cannot be deduced from the arguments, so callers spell out both
    // types.
    template <class Track, class Shot>
    Shot& AddShot(Track& track, double start, double duration, double easeIn = 0.0, double easeOut = 0.0) {
        TimelineClip& clip = track.clips.emplace_back();
        clip.start = start;
        clip.duration = duration;
        clip.easeInDuration = easeIn;
        clip.easeOutDuration = easeOut;
        auto shot = std::make_unique<Shot>();
        Shot& made = *shot;
        clip.asset = std::move(shot);
        return made;
    }

    template <class Track>
    Track& AddTrack() {
        auto track = std::make_unique<Track>();
        Track& made = *track;
        timeline.tracks.push_back(std::move(track));
        // Bindings match tracks by position, so the list grows together with the tracks and its
        // last entry belongs to the new one.
        director->bindings.resize(timeline.tracks.size());
        director->bindings.back() = &player->Owner();
        return made;
    }

    // Jumps the play head and evaluates at once, without running a frame.
    void At(double time) {
        director->time = time;
        director->Evaluate();
    }

    TimelineAsset timeline;
    PlayableDirector* director = nullptr;
};

TEST_F(CharacterTracksTest, AHeadTurnShotTurnsTheHeadWhileItPlaysAndTheGapReleasesIt) {
    SceneObject& lamp = SceneObject::Create("Lamp");
    director->SetReferenceValue("lamp", &lamp);
    auto& track = AddTrack<HeadTurnTrack>();
    AddShot<HeadTurnTrack, HeadTurnShot>(track, 0.0, 1.0).headTurnTarget = "lamp";
    std::vector<std::string> seen;
    EventManager::OnSetHeadTurnTarget->Subscribe(
        [&seen](Char*, Transform* target, Vector3, bool) { seen.push_back("look " + target->Owner().name); });
    EventManager::OnClearHeadTurnTarget->Subscribe([&seen](Char*, bool) { seen.push_back("clear"); });
    fixture.log.Expect(LogLevel::Warning, "will not be able to respond to the head-turning Timeline track");
    director->Play();
    // 0.5 lies inside the clip and 2.0 lies past its end at 1.0. The exact list compared below
    // also rules out repeated look or clear events.
    At(0.5);
    At(2.0);
    EXPECT_EQ(seen, (std::vector<std::string>{"look Lamp", "clear"}));
}

TEST_F(CharacterTracksTest, ShapeShotsCutTheirIntensityBlendOneGroupAndReleaseEveryGroupTheyHeld) {
    fixture.log.Expect(LogLevel::Warning, "has no skinned mesh renderer");
    Shapeable& face = player->Owner().AddComponent<Shapeable>();
    for (int id : {0, 1}) {
        ShapeGroup& group = face.shapeGroups.emplace_back();
        // The ID is what shots refer to. Here it equals the group's place in the list, and key 1
        // is set up the same way in both groups.
        group.ID = id;
        group.shapeKeys.resize(2);
        group.shapeKeys[1].ID = 1;
        group.shapeKeys[1].index = 1;
    }
    auto& track = AddTrack<ShapeableTrack>();
    // The ease-out lasts as long as the clip, so the weight falls from 1 at time 0 to 0 at time 1.
    // No intensity is set, so the shot uses its default.
    ShapeableShot& smile = AddShot<ShapeableTrack, ShapeableShot>(track, 0.0, 1.0, 0.0, 1.0);
    smile.groupID = 1;
    smile.keyID = 1;
    ShapeableShot& other = AddShot<ShapeableTrack, ShapeableShot>(track, 0.5, 1.0);
    other.groupID = 0;
    other.keyID = 1;
    other.intensity = 75;
    director->Play();

    At(0.001);
    // 0.999 * 100 = 99.9, which rounding would turn into 100; the expected 99 shows that the
    // fraction is dropped.
    EXPECT_EQ(face.GetGroup(1)->shapeKeys[1].value, 99.0f) << "weight 0.999 of 100 cuts to 99";
    fixture.log.Expect(LogLevel::Warning,
                       "Mismatching shape group IDs - cannot blend between them in Timeline");
    // Both clips cover 0.75: the first has faded to weight 0.25 on group 1, and the second has
    // full weight on group 0. Shapes in different groups cannot be mixed, so the later shot wins
    // with 1 * 75 = 75. Group 1 stays overridden until the stop.
    At(0.75);
    EXPECT_EQ(face.GetGroup(0)->shapeKeys[1].value, 75.0f) << "only the later shot's group is driven";
    EXPECT_TRUE(face.GetGroup(1)->IsTimelineOverride());
    director->Stop();
    EXPECT_FALSE(face.GetGroup(0)->IsTimelineOverride());
    EXPECT_FALSE(face.GetGroup(1)->IsTimelineOverride()) << "every group it held is given back";
}

TEST_F(CharacterTracksTest, A2DShotWalksTheMovedCharacterAndLetsItsOwnAnimationGoWhenStill) {
    player->turn2DCharactersIn3DSpace = false;
    auto& track = AddTrack<CharacterAnimation2DTrack>();
    AddShot<CharacterAnimation2DTrack, CharacterAnimation2DShot>(track, 0.0, 10.0);
    director->Play();
    // One frame runs before the move, so the next one finds the player one unit higher than
    // before.
    Step();
    player->GetTransform().SetPosition({5, 6, 0});
    Step();
    EXPECT_NE(player->activeCharacterAnimation2DShot.Get(), nullptr) << "moving under the clip";
    // The player is not moved in these frames. The shot lets go of the character, but the
    // direction it faced while moving remains.
    Step(30);
    EXPECT_EQ(player->spriteDirection, "U") << "travel up the screen faces up in a 2D scene";
    EXPECT_EQ(player->activeCharacterAnimation2DShot.Get(), nullptr) << "standing still gives it back";
}

} // namespace
