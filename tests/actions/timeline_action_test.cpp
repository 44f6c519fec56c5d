/*
 * Plays a one-second timeline through an ActionTimeline that waits, and checks how long the wait
 * lasts, what gets bound and which events go out. The fixture wires its own timeline, director and
 * action together, so a test only adjusts them and calls RunToEnd. That helper calls Run until it
 * returns 0, stepping a frame in between so the director's time moves on.
 */
#include "action_fixture.h"

#include "actions/library/engine/timeline_actions.h"
#include "core/event_manager.h"
#include "platform/animation/timeline.h"
#include "platform/scene/scene_object.h"
#include "world/characters/npc.h"

#include <gtest/gtest.h>

using namespace Tovel;
using namespace Testing;

namespace {

/// A timeline of one second on one track, played by a director in the scene.
class TimelineActionTest : public ActionsTest {
protected:
    TimelineActionTest() {
        auto track = std::make_unique<Platform::TrackAsset>();
        track->clips.emplace_back().duration = 1.0;
        timeline.tracks.push_back(std::move(track));
        director = &Platform::SceneObject::Create("Director").AddComponent<Platform::PlayableDirector>();
        director->playableAsset = &timeline;
        action.director = director;
        action.willWait = true;
    }

    /// Runs the action as the list does until it ends, stepping a frame between calls; the calls it took.
    int RunToEnd(int limit = 200) {
        // Values are assigned once, before the first Run, as the orphan action below does too.
        action.AssignValues(nullptr);
        for (int calls = 1; calls <= limit; ++calls) {
            if (action.Run() == 0.0f) {
                return calls;
            }
            // Ten steps of 0.1 cover the clip's 1.0 second. The first call comes before any step,
            // so ten steps lie before the eleventh call.
            Step(1, 0.1);
        }
        // -1 lies below the lower bounds the tests set, so a wait that never ends fails the test
        // instead of hanging it.
        return -1;
    }

    Platform::TimelineAsset timeline;
    Platform::PlayableDirector* director = nullptr;
    ActionTimeline action;
};

TEST_F(TimelineActionTest, PlayingWaitsForTheEndOfTheTimelineInEveryWrapMode) {
    for (auto mode : {Platform::DirectorWrapMode::None, Platform::DirectorWrapMode::Hold}) {
        SCOPED_TRACE(static_cast<int>(mode));
        director->extrapolationMode = mode;
        int calls = RunToEnd();
        EXPECT_GE(calls, 10);
        EXPECT_LE(calls, 13) << "a held timeline ends the wait at its end, too";
        // Both modes share one director, so it is stopped before the next pass starts it again.
        director->Stop();
    }
}

TEST_F(TimelineActionTest, BoundCharactersEnterAndLeaveAndAMissingDirectorEndsAtOnce) {
    NPC& koma = Platform::SceneObject::Create("Koma").AddComponent<NPC>();
    action.updateBindings = true;
    // The timeline has one track but gets two bindings, and the second has no scene object. Koma
    // must stay bound to track 0, and the spare entry must raise no event.
    action.newBindings.resize(2);
    action.newBindings[0].sceneObject = &koma.Owner();
    std::vector<std::string> seen;
    EventManager::OnCharacterEnterTimeline->Subscribe(
        [&seen](Char* character, Platform::PlayableDirector*, int track) {
            seen.push_back("enter " + character->Owner().name + " " + std::to_string(track));
        });
    EventManager::OnCharacterExitTimeline->Subscribe(
        [&seen](Char* character, Platform::PlayableDirector*, int) {
            seen.push_back("exit " + character->Owner().name);
        });
    EXPECT_GT(RunToEnd(), 1);
    EXPECT_EQ(director->GetGenericBinding(*director->GetOutputTracks()[0]), &koma.Owner())
        << "two bindings for one track bind the one";
    EXPECT_EQ(seen, (std::vector<std::string>{"enter Koma 0", "exit Koma"}));

    // With no director there is nothing to wait for: Run returns 0 on the first call although
    // willWait is set, and Skip must cope with the same lack.
    ActionTimeline orphan;
    orphan.willWait = true;
    orphan.AssignValues(nullptr);
    EXPECT_EQ(orphan.Run(), 0.0f);
    orphan.Skip();
}

} // namespace
