/*
 * Plays small timelines and compares the order of behaviour hooks with what is expected. Note
 * clips and note tracks make behaviours that append to one shared list, which the fixture empties
 * before a test and the tests empty between phases. A director is stepped by hand, evaluated at a
 * set time or driven by the frame loop. Play builds the graph, so bindings and clip edits are made
 * before it.
 */
#include "platform/animation/animation_types.h"
#include "platform/animation/timeline.h"
#include "platform/assets/resources.h"
#include "platform/scene/scene_object.h"
#include "support/runtime_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Platform {
namespace {

/// Every hook a behaviour hears, in order, as "name:hook".
std::vector<std::string> heard;

class NoteBehaviour : public PlayableBehaviour {
public:
    explicit NoteBehaviour(std::string name) : name(std::move(name)) {}
    void OnGraphStart(Playable&) override { heard.push_back(name + ":start"); }
    void OnGraphStop(Playable&) override { heard.push_back(name + ":stop"); }
    void OnBehaviourPlay(Playable&, const FrameData&) override { heard.push_back(name + ":play"); }
    void OnBehaviourPause(Playable&, const FrameData&) override { heard.push_back(name + ":pause"); }
    void ProcessFrame(Playable& playable, const FrameData&, Object* playerData) override {
        std::string line = name + ":frame";
        if (playable.InputCount() > 0) {
            // A mixer lists its inputs' weights in clip order.
            line += " [";
            for (int i = 0; i < playable.InputCount(); ++i) {
                // Records only whether an input has weight, so a half-eased clip also reads as 1.
                // At 0.5 on the test timeline the text is [10]: clip a is under the play head and
                // b isn't.
                line += playable.InputWeight(i) > 0.0f ? "1" : "0";
            }
            line += "]";
        }
        // Without a bound object the pointer is null and the suffix is left out, as in the hold
        // test's mixer:frame [01].
        if (playerData) {
            line += " on " + playerData->name;
        }
        heard.push_back(line);
    }

private:
    std::string name;
};

class NoteClip : public PlayableAsset {
    DESCRIBED(NoteClip, PlayableAsset)

public:
    std::unique_ptr<PlayableBehaviour> CreatePlayable(PlayableDirector&) override {
        return std::make_unique<NoteBehaviour>(note);
    }
    std::string note;
};
void NoteClip::Describe(Type<NoteClip>& type) {
    FIELDS(type, note);
}
DEFINE_TYPE(NoteClip)

class NoteTrack : public TrackAsset {
    DESCRIBED(NoteTrack, TrackAsset)

public:
    std::unique_ptr<PlayableBehaviour> CreateTrackMixer(PlayableDirector&, int) override {
        return std::make_unique<NoteBehaviour>("mixer");
    }
};
void NoteTrack::Describe(Type<NoteTrack>&) {}
DEFINE_TYPE(NoteTrack)

class TimelineTest : public ::testing::Test {
protected:
    TimelineTest() {
        // The list is global and outlives a test, so it has to be emptied here. The types go into
        // a registry that is global as well, before any content naming them is read.
        heard.clear();
        RegisterAnimationTypes(TypeRegistry::Global());
        TypeRegistry::Global().Add<NoteClip>();
        TypeRegistry::Global().Add<NoteTrack>();
    }

    /// One note track with clips "a" over 0..1 and "b" over 2..3, and a plain track.
    std::unique_ptr<TimelineAsset> MakeTimeline() {
        auto timeline = std::make_unique<TimelineAsset>();
        auto track = std::make_unique<NoteTrack>();
        for (auto [note, start] : {std::pair{"a", 0.0}, std::pair{"b", 2.0}}) {
            TimelineClip& clip = track->clips.emplace_back();
            clip.start = start;
            clip.duration = 1.0;
            auto asset = std::make_unique<NoteClip>();
            asset->note = note;
            clip.asset = std::move(asset);
        }
        timeline->tracks.push_back(std::move(track));
        return timeline;
    }

    PlayableDirector& MakeDirector(TimelineAsset& timeline) {
        PlayableDirector& director = SceneObject::Create("Director").AddComponent<PlayableDirector>();
        director.playableAsset = &timeline;
        return director;
    }

    Testing::RuntimeFixture fixture;
};

TEST_F(TimelineTest, ClipsUnderThePlayHeadRunBeforeTheirMixerWhichRunsInGapsToo) {
    std::unique_ptr<TimelineAsset> timeline = MakeTimeline();
    PlayableDirector& director = MakeDirector(*timeline);
    SceneObject& hero = SceneObject::Create("Hero");
    // Bound before Play; the object reaches both the clip and the mixer as playerData.
    director.SetGenericBinding(*director.GetOutputTracks()[0], &hero);
    EXPECT_DOUBLE_EQ(director.Duration(), 3.0);

    director.Play();
    // Play starts the whole graph, clips before mixer, but a clip gets its play hook only when the
    // play head comes to lie over it.
    EXPECT_EQ(heard, (std::vector<std::string>{"a:start", "b:start", "mixer:start", "mixer:play"}));
    heard.clear();
    // The play head goes to 0.5 in a, 1.5 in the gap and 2.5 in b. In the gap the mixer still
    // runs, with both weights at 0.
    director.Step(0.5);
    director.Step(1.0);
    director.Step(1.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:play", "a:frame on Hero", "mixer:frame [10] on Hero",
                                               "a:pause", "mixer:frame [00] on Hero", "b:play",
                                               "b:frame on Hero", "mixer:frame [01] on Hero"}));
    heard.clear();
    director.Pause();
    director.Step(1.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"b:pause", "mixer:pause"})) << "a paused director stays put";
    EXPECT_DOUBLE_EQ(director.time, 2.5);
}

TEST_F(TimelineTest, AtTheEndItHoldsLoopsOrStopsAndGoesBack) {
    std::unique_ptr<TimelineAsset> timeline = MakeTimeline();
    PlayableDirector& director = MakeDirector(*timeline);
    int stops = 0;
    director.stopped.Subscribe([&stops](PlayableDirector&) { ++stops; });

    director.extrapolationMode = DirectorWrapMode::Hold;
    director.Play();
    // One step takes the head far past the end and it is held at 3.0. Clip b covers 2 to 3, so its
    // weight there shows that the end of the last clip counts as inside it.
    director.Step(5.0);
    EXPECT_DOUBLE_EQ(director.time, 3.0);
    EXPECT_EQ(director.State(), PlayState::Playing);
    EXPECT_EQ(heard.back(), "mixer:frame [01]") << "the last clip stays under a held play head";

    director.Stop();
    director.time = 0.0;
    director.extrapolationMode = DirectorWrapMode::Loop;
    director.Play();
    // The head lands at 3.5 - 3.0 = 0.5 on the next turn, and looping raises no stop.
    director.Step(3.5);
    EXPECT_DOUBLE_EQ(director.time, 0.5);
    EXPECT_EQ(director.State(), PlayState::Playing);

    director.extrapolationMode = DirectorWrapMode::None;
    director.Step(2.9);
    EXPECT_DOUBLE_EQ(director.time, 0.0);
    EXPECT_EQ(director.State(), PlayState::Paused);
    EXPECT_FALSE(director.HasGraph());
    // One comes from the explicit Stop, the other from running off the end at 0.5 + 2.9 = 3.4 in
    // mode None.
    EXPECT_EQ(stops, 2);
}

TEST_F(TimelineTest, EasedClipsRiseAndFallAndMixersSeeTheirInputsTimes) {
    std::unique_ptr<TimelineAsset> timeline = MakeTimeline();
    TimelineClip& eased = timeline->tracks[0]->clips[0];
    eased.easeInDuration = 0.5;
    eased.easeOutDuration = 0.25;
    struct Probe : PlayableBehaviour {
        void ProcessFrame(Playable& playable, const FrameData&, Object*) override {
            weight = playable.InputWeight(0);
            time = playable.InputTime(0);
            duration = playable.InputDuration(0);
        }
        // The starting values of -1 can't come from a real frame, so a mixer that never ran fails
        // the checks.
        float weight = -1.0f;
        double time = -1.0;
        double duration = -1.0;
    };
    struct ProbeTrack : TrackAsset {
        std::unique_ptr<PlayableBehaviour> CreateTrackMixer(PlayableDirector&, int) override {
            auto made = std::make_unique<Probe>();
            probe = made.get();
            return made;
        }
        // Points at a behaviour that the graph takes over, so it may be read only between Play and
        // the end of that graph.
        Probe* probe = nullptr;
    };
    auto track = std::make_unique<ProbeTrack>();
    // The clips must be taken out before the old track is replaced, because the assignment below
    // destroys that track.
    track->clips = std::move(timeline->tracks[0]->clips);
    ProbeTrack* probed = track.get();
    timeline->tracks[0] = std::move(track);
    PlayableDirector& director = MakeDirector(*timeline);
    director.Play();
    // Clip a lasts from 0 to 1 with 0.5 of ease in and 0.25 of ease out: 0.25 / 0.5 = 0.5, full
    // weight at 0.6, and (1 - 0.875) / 0.25 = 0.5.
    for (auto [at, weight] : {std::pair{0.25, 0.5f}, std::pair{0.6, 1.0f}, std::pair{0.875, 0.5f}}) {
        director.time = at;
        director.Evaluate();
        EXPECT_NEAR(probed->probe->weight, weight, 1e-5f) << at;
        EXPECT_NEAR(probed->probe->time, at, 1e-9) << at;
        EXPECT_DOUBLE_EQ(probed->probe->duration, 1.0);
    }
    SceneObject& camera = SceneObject::Create("Camera");
    director.SetReferenceValue("shot", &camera);
    EXPECT_EQ(director.GetReferenceValue("shot"), &camera);
    EXPECT_EQ(director.GetReferenceValue("other"), nullptr);
}

TEST_F(TimelineTest, DestroyingAPlayingDirectorStopsItsGraph) {
    std::unique_ptr<TimelineAsset> timeline = MakeTimeline();
    PlayableDirector& director = MakeDirector(*timeline);
    director.Play();
    director.Step(0.5);
    heard.clear();
    director.Owner().Destroy();
    fixture.Step();
    ASSERT_GE(heard.size(), 5u);
    // Only the tail is compared, since the step may record another frame before the object goes.
    // Pauses come first, and the stops follow in the order of the starts.
    EXPECT_EQ(std::vector<std::string>(heard.end() - 5, heard.end()),
              (std::vector<std::string>{"a:pause", "mixer:pause", "a:stop", "b:stop", "mixer:stop"}));
}

TEST_F(TimelineTest, ATimelineIsAuthoredAsContentAndTheFramePlaysIt) {
    fixture.files.WriteAtomic("content/timelines/intro.yaml", R"(type: TimelineAsset
tracks:
  - NoteTrack:
      clips:
        - {start: 0, duration: 0.5, asset: {NoteClip: {note: hello}}}
  - TrackAsset: {muted: true}
)");
    fixture.files.WriteAtomic("content/build.yaml", "- {index: 0, name: Empty, path: scenes/empty}\n");
    fixture.files.WriteAtomic("content/scenes/empty.yaml", "- name: Nothing\n");
    ASSERT_TRUE(InstallContent(fixture.runtime()));
    auto* timeline = Resources::Load<TimelineAsset>("timelines/intro");
    ASSERT_NE(timeline, nullptr);
    ASSERT_EQ(timeline->tracks.size(), 2u);
    PlayableDirector& director = MakeDirector(*timeline);
    director.Play();
    // The frame loop moves the director here: 0.25 lies in the half-second clip, and another 0.5
    // brings it to 0.75, past the end.
    fixture.Step(1, 0.25);
    EXPECT_NE(std::find(heard.begin(), heard.end(), "hello:frame"), heard.end());
    fixture.Step(1, 0.5);
    EXPECT_FALSE(director.HasGraph()) << "it stopped at its end";
}

} // namespace
} // namespace Platform
