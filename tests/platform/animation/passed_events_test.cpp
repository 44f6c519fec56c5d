/*
 * Drives PassedEvents through a table of play-head moves over a one-second clip with events at 0
 * and 0.25. Expected times lie on the unwrapped play time, so a second turn reports 1.0 and 1.25
 * rather than 0 and 0.25.
 */
#include "platform/animation/pose_mixer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Platform;

namespace {

struct Case {
    const char* what;
    WrapMode mode;
    float from;
    float to;
    bool includeFrom;
    std::vector<float> times;
};

} // namespace

TEST(PassedEvents, EachPassingCountsOnceInTheOrderPassed) {
    AnimationClip clip;
    clip.length = 1.0f;
    clip.AddEvent({.time = 0.25f, .method = "Quarter"});
    clip.AddEvent({.time = 0.0f, .method = "Start"});
    ASSERT_EQ(clip.events[0].method, "Start") << "events are kept in time order";

    // A move takes in its end but leaves out its start unless includeFrom is set. On the way back
    // in ping-pong, 0.25 is met again at 2 - 0.25 = 1.75 and the start at 2.0.
    const Case cases[] = {
        {"a start is passed only by a clip that has just begun", WrapMode::Once, 0.0f, 0.1f, true, {0.0f}},
        {"the end of one frame is not passed again by the next", WrapMode::Once, 0.25f, 0.5f, false, {}},
        {"an end exactly on an event counts", WrapMode::Once, 0.1f, 0.25f, false, {0.25f}},
        {"a clip played once passes nothing past its end", WrapMode::Once, 0.5f, 3.0f, false, {}},
        {"a loop passes its start at each turn",
         WrapMode::Loop,
         0.5f,
         2.3f,
         false,
         {1.0f, 1.25f, 2.0f, 2.25f}},
        {"ping-pong passes each event on the way back too",
         WrapMode::PingPong,
         0.5f,
         2.0f,
         false,
         {1.75f, 2.0f}},
        {"playing backwards passes events backwards",
         WrapMode::Loop,
         1.3f,
         0.2f,
         false,
         {1.25f, 1.0f, 0.25f}},
        {"standing still passes nothing", WrapMode::Loop, 0.25f, 0.25f, false, {}},
    };
    std::vector<PassedEvent> passed;
    for (const Case& test : cases) {
        // The list is not cleared between rows, so the call has to replace what the last one left.
        PassedEvents(clip, test.mode, test.from, test.to, test.includeFrom, passed);
        std::vector<float> times;
        for (const PassedEvent& event : passed) {
            times.push_back(event.time);
        }
        EXPECT_EQ(times, test.times) << test.what;
    }

    // A stall over a short loop would pass an event without end; only the last turns count.
    clip.length = 1e-3f;
    // A thousand seconds over a clip of a thousandth make a million turns, so the list is held to
    // 200 entries at most but must not come out empty.
    PassedEvents(clip, WrapMode::Loop, 0.0f, 1000.0f, false, passed);
    EXPECT_LE(passed.size(), 200u);
    EXPECT_FALSE(passed.empty());
}
