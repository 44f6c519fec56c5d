/*
 * Plays a timeline asset by building a graph of behaviours and running it at the director's time.
 * Play and Evaluate make the graph on demand, with an entry for each track that is neither null
 * nor muted. Step, which moves time on, and Evaluate then run each track's clips and after them
 * its mixer, which can read the clips' weights through Playable. Pause keeps the graph for a later
 * Play, while Stop tears it down. Tracks are matched to their bound objects by position in the
 * asset's list, and null and muted tracks count in that position.
 */
#include "platform/animation/timeline.h"

#include "platform/animation/animation_system.h"
#include "platform/object/value_types.h"

#include <algorithm>
#include <cmath>

namespace Platform {

/// One track's part of the graph: its clips' behaviours, in clip order, and its mixer.
struct GraphTrack {
    /// The graph keeps its own copy of where each clip lies: the timeline may be unloaded while it plays.
    struct Input {
        double start = 0.0;
        double duration = 0.0;
        double easeIn = 0.0;
        double easeOut = 0.0;
        std::unique_ptr<PlayableBehaviour> behaviour;
        // Set by Evaluate for the mixer to read through Playable::InputWeight.
        float weight = 0.0f;
        /// Under the play head since the last play or pause hook.
        bool playing = false;
    };
    // The position in the asset's track list, not in the graph. If track 0 is muted, track 1
    // becomes the graph's first entry but keeps index 1, where its binding lies.
    int index = 0;
    std::vector<Input> inputs;
    std::unique_ptr<PlayableBehaviour> mixer;
};

/// The behaviours made for one play of a timeline.
class PlayableGraph {
public:
    PlayableGraph(PlayableDirector& director, const TimelineAsset& timeline)
        : director(director), duration(timeline.Duration()) {
        int index = 0;
        for (const auto& track : timeline.tracks) {
            int trackIndex = index++;
            if (!track || track->muted) {
                continue;
            }
            GraphTrack& made = tracks.emplace_back();
            made.index = trackIndex;
            // The track makes its mixer first, since it may hand its clips what their behaviours need.
            made.mixer = track->CreateTrackMixer(director, static_cast<int>(track->clips.size()));
            for (const TimelineClip& clip : track->clips) {
                GraphTrack::Input& input = made.inputs.emplace_back();
                input.start = clip.start;
                input.duration = clip.duration;
                input.easeIn = clip.easeInDuration;
                input.easeOut = clip.easeOutDuration;
                // A clip without an asset or behaviour still keeps its input, so that input
                // numbers match the track's clips and the mixer sees its weight.
                input.behaviour = clip.asset ? clip.asset->CreatePlayable(director) : nullptr;
            }
        }
    }

    void Start() {
        ForEachBehaviour(
            [](PlayableBehaviour& behaviour, Playable& playable) { behaviour.OnGraphStart(playable); });
    }

    /// Clips under the play head pause first, then every behaviour hears the stop, clips before mixers.
    void Stop() {
        PauseAll();
        ForEachBehaviour(
            [](PlayableBehaviour& behaviour, Playable& playable) { behaviour.OnGraphStop(playable); });
    }

    // Clips get no play hook here; Evaluate calls it once it finds them under the play head.
    void PlayMixers() {
        FrameData frame;
        for (GraphTrack& track : tracks) {
            if (track.mixer) {
                Playable playable = MixerPlayable(track);
                track.mixer->OnBehaviourPlay(playable, frame);
            }
        }
    }

    void PauseAll() {
        FrameData frame;
        for (GraphTrack& track : tracks) {
            for (GraphTrack::Input& input : track.inputs) {
                if (input.playing) {
                    // Lowering the flag makes the next Evaluate call OnBehaviourPlay again for a
                    // clip still under the head, which is how clips restart after a pause. It also
                    // keeps a clip from being paused twice. A mixer has no such flag, so Pause
                    // followed by Stop reaches it both times.
                    input.playing = false;
                    input.weight = 0.0f;
                    if (input.behaviour) {
                        Playable playable = ClipPlayable(track, input);
                        input.behaviour->OnBehaviourPause(playable, frame);
                    }
                }
            }
            if (track.mixer) {
                Playable playable = MixerPlayable(track);
                track.mixer->OnBehaviourPause(playable, frame);
            }
        }
    }

    /// Runs every track at `time`: its clips under the play head, then its mixer.
    void Evaluate(double time, double deltaTime) {
        // The time passed in must equal director.time, because the playables made below take their
        // times from the director.
        FrameData frame;
        frame.deltaTime = deltaTime;
        for (GraphTrack& track : tracks) {
            Object* binding = BindingOf(track);
            for (GraphTrack::Input& input : track.inputs) {
                // A clip that ends the timeline stays under a held play head.
                double end = input.start + input.duration;
                // The end is left out so that clips which meet do not overlap: with clips from 0
                // to 5 and 5 to 10, time 5 belongs to the second alone. At 10, the timeline's end,
                // the second is still under the head.
                bool under = time >= input.start && (time < end || (time == end && time >= duration));
                if (under != input.playing) {
                    input.playing = under;
                    if (input.behaviour) {
                        Playable playable = ClipPlayable(track, input);
                        if (under) {
                            input.behaviour->OnBehaviourPlay(playable, frame);
                        } else {
                            input.behaviour->OnBehaviourPause(playable, frame);
                        }
                    }
                }
                // Set before the track's mixer runs, so that the mixer blends with this frame's
                // weights. The play and pause hooks above still see the earlier weight.
                input.weight = under ? WeightAt(input, time) : 0.0f;
                if (under && input.behaviour) {
                    Playable playable = ClipPlayable(track, input);
                    input.behaviour->ProcessFrame(playable, frame, binding);
                }
            }
            if (track.mixer) {
                Playable playable = MixerPlayable(track);
                track.mixer->ProcessFrame(playable, frame, binding);
            }
        }
    }

    static float WeightAt(const GraphTrack::Input& input, double time) {
        // The lower of the two ramps wins, so eases that overlap never reach full weight. For a
        // clip at 2 lasting 4, with an ease in of 1 and an ease out of 2, time 2.5 gives 0.5, time
        // 3.5 gives 1 and time 5 gives 0.5.
        double weight = 1.0;
        if (input.easeIn > 0.0) {
            weight = std::min(weight, (time - input.start) / input.easeIn);
        }
        if (input.easeOut > 0.0) {
            weight = std::min(weight, (input.start + input.duration - time) / input.easeOut);
        }
        return static_cast<float>(std::clamp(weight, 0.0, 1.0));
    }

    Playable ClipPlayable(const GraphTrack&, const GraphTrack::Input& input) const {
        Playable playable;
        playable.director = &director;
        // The head may lie before the clip, as when the graph starts or time is set back, and the
        // clip's own time then reads 0.
        playable.time = std::max(0.0, director.time - input.start);
        playable.duration = input.duration;
        return playable;
    }

    Playable MixerPlayable(const GraphTrack& track) const {
        Playable playable;
        playable.director = &director;
        // Points into tracks, which does not grow after the constructor, so the pointer holds as
        // long as the graph does.
        playable.track = &track;
        playable.time = director.time;
        playable.duration = duration;
        return playable;
    }

private:
    Object* BindingOf(const GraphTrack& track) const {
        // Looked up at each evaluation, so a binding changed during play takes effect without a
        // new graph. The list may be shorter than the tracks.
        return track.index < static_cast<int>(director.bindings.size()) ? director.bindings[track.index].Get()
                                                                        : nullptr;
    }

    template <class Function>
    void ForEachBehaviour(Function&& function) {
        for (GraphTrack& track : tracks) {
            for (GraphTrack::Input& input : track.inputs) {
                if (input.behaviour) {
                    Playable playable = ClipPlayable(track, input);
                    function(*input.behaviour, playable);
                }
            }
        }
        // A separate pass, so that no mixer is called until the clips of all tracks have been.
        for (GraphTrack& track : tracks) {
            if (track.mixer) {
                Playable playable = MixerPlayable(track);
                function(*track.mixer, playable);
            }
        }
    }

    PlayableDirector& director;
    double duration;
    std::vector<GraphTrack> tracks;
};

std::unique_ptr<PlayableBehaviour> PlayableAsset::CreatePlayable(PlayableDirector&) {
    return nullptr;
}

void PlayableAsset::Describe(Type<PlayableAsset>&) {}
DEFINE_TYPE(PlayableAsset)

void TimelineClip::Describe(Type<TimelineClip>& type) {
    FIELDS(type, start, duration, easeInDuration, easeOutDuration, displayName, asset);
}

void ExposedReference::Describe(Type<ExposedReference>& type) {
    FIELDS(type, name, value);
}

std::unique_ptr<PlayableBehaviour> TrackAsset::CreateTrackMixer(PlayableDirector&, int) {
    return nullptr;
}

void TrackAsset::Describe(Type<TrackAsset>& type) {
    FIELDS(type, clips, muted);
}
DEFINE_TYPE(TrackAsset)

double TimelineAsset::Duration() const {
    // Muted tracks count as well, so muting the longest one does not shorten the timeline. Without
    // clips the result is 0.
    double end = 0.0;
    for (const auto& track : tracks) {
        if (!track) {
            continue;
        }
        for (const TimelineClip& clip : track->clips) {
            end = std::max(end, clip.End());
        }
    }
    return end;
}

void TimelineAsset::Describe(Type<TimelineAsset>& type) {
    FIELDS(type, tracks);
}
DEFINE_TYPE(TimelineAsset)

int Playable::InputCount() const {
    // A playable without a track has no inputs, and the queries below then answer zero or null.
    return track ? static_cast<int>(track->inputs.size()) : 0;
}

float Playable::InputWeight(int index) const {
    return index >= 0 && index < InputCount() ? track->inputs[index].weight : 0.0f;
}

PlayableBehaviour* Playable::InputBehaviour(int index) const {
    // Null for a valid index too, when that clip has no behaviour.
    return index >= 0 && index < InputCount() ? track->inputs[index].behaviour.get() : nullptr;
}

double Playable::InputTime(int index) const {
    if (index < 0 || index >= InputCount()) {
        return 0.0;
    }
    // Not capped at the clip's end: a clip at 2 lasting 1 reports 3 when the director is at 5.
    return std::max(0.0, director->time - track->inputs[index].start);
}

double Playable::InputDuration(int index) const {
    return index >= 0 && index < InputCount() ? track->inputs[index].duration : 0.0;
}

PlayableDirector::PlayableDirector() = default;
PlayableDirector::~PlayableDirector() = default;

void PlayableDirector::Describe(Type<PlayableDirector>& type) {
    FIELDS(type, playableAsset, extrapolationMode, playOnAwake, bindings, exposedReferences, time);
    METHODS(type, Play, Pause, Resume, Stop, Evaluate);
}
DEFINE_TYPE(PlayableDirector)

void PlayableDirector::OnCreate() {
    AnimationSystem::Get().directors.Add(this);
}

void PlayableDirector::OnFirstFrame() {
    if (playOnAwake) {
        Play();
    }
}

void PlayableDirector::OnDestroy() {
    // Behaviours that took something over get it back, even when the director goes while it plays.
    Stop();
    AnimationSystem::Get().directors.Remove(this);
}

double PlayableDirector::Duration() const {
    return playableAsset ? playableAsset->Duration() : 0.0;
}

void PlayableDirector::MakeGraph() {
    if (!graph && playableAsset) {
        // Stored before Start runs, so that a behaviour which calls back into the director finds
        // this graph and no second one is made.
        graph = std::make_unique<PlayableGraph>(*this, *playableAsset);
        graph->Start();
    }
}

void PlayableDirector::Play() {
    if (!playableAsset || state == PlayState::Playing) {
        return;
    }
    // With an asset present this leaves a graph to use. One kept by Pause or made by Evaluate is
    // taken up again without another OnGraphStart.
    MakeGraph();
    // Set before hooks and listeners run, so that a Play called from one of them returns at once.
    // The time is left alone, and playback goes on from there.
    state = PlayState::Playing;
    graph->PlayMixers();
    played.Raise(*this);
}

void PlayableDirector::Pause() {
    if (!graph || state == PlayState::Paused) {
        return;
    }
    state = PlayState::Paused;
    graph->PauseAll();
    paused.Raise(*this);
}

void PlayableDirector::Resume() {
    Play();
}

void PlayableDirector::Stop() {
    // Changes no time: a stopped director keeps its place, and it is Step that goes back to 0 when
    // the timeline runs out in None mode.
    state = PlayState::Paused;
    if (!graph) {
        return;
    }
    // The graph goes first, so that a listener that plays again makes a new one.
    std::unique_ptr<PlayableGraph> ending = std::move(graph);
    // The local pointer keeps the behaviours alive until this method returns, so they still exist
    // while the listeners run.
    ending->Stop();
    stopped.Raise(*this);
}

void PlayableDirector::Evaluate() {
    // Shows the current time even when paused or stopped. The state is left alone, so Step does
    // not begin to advance, and the delta of 0 tells behaviours that no time has passed.
    MakeGraph();
    if (graph) {
        graph->Evaluate(time, 0.0);
    }
}

void PlayableDirector::Step(double seconds) {
    if (state != PlayState::Playing || !graph) {
        return;
    }
    double duration = Duration();
    double moved = seconds;
    time += seconds;
    if (time >= duration) {
        switch (extrapolationMode) {
        case DirectorWrapMode::Hold:
            // Takes off the part of the step beyond the end. In a timeline of 10, a step of 0.3
            // from 9.9 moves 0.1; the next one moves 0, and the director goes on playing at 10.
            moved -= time - duration;
            time = duration;
            break;
        case DirectorWrapMode::Loop:
            // In a timeline of 10, time 10.5 becomes 0.5. A duration of 0 is kept away from fmod,
            // which would return NaN.
            time = duration > 0.0 ? std::fmod(time, duration) : 0.0;
            break;
        case DirectorWrapMode::None:
            // The last frame is shown, then the director stops and goes back to its start.
            time = duration;
            graph->Evaluate(time, moved);
            Stop();
            // Reset after Stop, so that the pause and stop hooks still see the end time.
            time = 0.0;
            return;
        }
    }
    graph->Evaluate(time, moved);
}

Object* PlayableDirector::GetReferenceValue(std::string_view name) const {
    for (const ExposedReference& reference : exposedReferences) {
        // The first match wins here and in SetReferenceValue, so a later entry with the same name
        // is never reached.
        if (reference.name == name) {
            return reference.value.Get();
        }
    }
    return nullptr;
}

void PlayableDirector::SetReferenceValue(std::string_view name, Object* value) {
    for (ExposedReference& reference : exposedReferences) {
        if (reference.name == name) {
            reference.value = value;
            return;
        }
    }
    exposedReferences.push_back({std::string(name), value});
}

std::vector<TrackAsset*> PlayableDirector::GetOutputTracks() const {
    std::vector<TrackAsset*> tracks;
    if (playableAsset) {
        for (const auto& track : playableAsset->tracks) {
            // Null and muted tracks are kept so that positions agree with the bindings; callers
            // must expect null entries.
            tracks.push_back(track.get());
        }
    }
    return tracks;
}

Object* PlayableDirector::GetGenericBinding(const TrackAsset& track) const {
    std::vector<TrackAsset*> tracks = GetOutputTracks();
    auto found = std::find(tracks.begin(), tracks.end(), &track);
    size_t index = static_cast<size_t>(found - tracks.begin());
    // An unknown track, a track beyond the list and an empty binding all give null alike.
    return found != tracks.end() && index < bindings.size() ? bindings[index].Get() : nullptr;
}

void PlayableDirector::SetGenericBinding(const TrackAsset& track, Object* value) {
    std::vector<TrackAsset*> tracks = GetOutputTracks();
    auto found = std::find(tracks.begin(), tracks.end(), &track);
    if (found == tracks.end()) {
        return;
    }
    size_t index = static_cast<size_t>(found - tracks.begin());
    if (bindings.size() <= index) {
        // Grows the list just far enough: with one binding, setting track 3 makes it four long and
        // leaves entries 1 and 2 empty.
        bindings.resize(index + 1);
    }
    bindings[index] = value;
}

} // namespace Platform
