#pragma once
/// Timelines: a sequence of tracks, each an ordered list of clips over time, played by a director component.
/// A track binds to one object of the scene, its "player data". While a director plays, every clip under the
/// play head runs its behaviour, and then its track's mixer runs, in gaps too; the mixer sees its clips as
/// inputs in clip order, each with the weight it has this frame. Tracks, clips and mixers are extended by
/// deriving from `TrackAsset`, `PlayableAsset` and `PlayableBehaviour`.
///
///     type: TimelineAsset
///     tracks:
///       - SpeechTrack:
///           playbackMode: ClipDuration
///           clips: [{start: 1, duration: 2, asset: {SpeechPlayableClip: {...}}}]

#include "platform/base/event.h"
#include "platform/object/object.h"
#include "platform/scene/component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class PlayableBehaviour;
class PlayableDirector;
class PlayableGraph;
struct GraphTrack;

/// The part of a timeline a clip stands for: it makes the behaviour that runs while the play head is in it.
class PlayableAsset : public Object {
    DESCRIBED(PlayableAsset, Object)

public:
    /// The behaviour this clip runs in `director`'s graph, or null for one that does nothing.
    virtual std::unique_ptr<PlayableBehaviour> CreatePlayable(PlayableDirector& director);
};

/// One clip on a track: where it lies on the timeline and what it plays.
struct TimelineClip {
    static void Describe(Type<TimelineClip>& type);

    double start = 0.0;
    double duration = 1.0;
    /// The weight rises from 0 to 1 over the first `easeInDuration` seconds and falls back over the last
    /// `easeOutDuration`, so that overlapping clips can blend.
    double easeInDuration = 0.0;
    double easeOutDuration = 0.0;
    std::string displayName;
    std::unique_ptr<PlayableAsset> asset;

    double End() const { return start + duration; }
};

/// A row of clips. Derived tracks make the mixer that combines their clips for the bound object.
class TrackAsset : public Object {
    DESCRIBED(TrackAsset, Object)

public:
    /// The mixer for this track's clips, one input each in clip order; null for a track without one. It is
    /// made before the clips' behaviours, so it may hand the clips what they need.
    virtual std::unique_ptr<PlayableBehaviour> CreateTrackMixer(PlayableDirector& director, int inputCount);

    std::vector<TimelineClip> clips;
    /// A muted track is left out of the graph.
    bool muted = false;
};

/// The sequence a director plays.
class TimelineAsset : public Object {
    DESCRIBED(TimelineAsset, Object)

public:
    /// Where the last clip ends.
    double Duration() const;

    std::vector<std::unique_ptr<TrackAsset>> tracks;
};

/// How a behaviour sees its place in the graph while it runs.
class Playable {
public:
    /// A mixer's inputs are its track's clips; a clip has none.
    int InputCount() const;
    float InputWeight(int index) const;
    PlayableBehaviour* InputBehaviour(int index) const;
    /// An input's time since its clip's start, and its clip's length.
    double InputTime(int index) const;
    double InputDuration(int index) const;
    /// For a clip, the time since its start; for a mixer, the director's time.
    double Time() const { return time; }
    double Duration() const { return duration; }
    PlayableDirector& Director() const { return *director; }

private:
    friend class PlayableGraph;
    PlayableDirector* director = nullptr;
    const GraphTrack* track = nullptr;
    double time = 0.0;
    double duration = 0.0;
};

/// What changed since the last frame the graph was evaluated.
struct FrameData {
    /// The time the director moved this frame; 0 for a jump or an evaluation in place.
    double deltaTime = 0.0;
    /// The behaviour's own weight: 1 under the play head, and always 1 for a mixer.
    float weight = 1.0f;
};

/// What a clip or a mixer does while its director plays. Every hook is optional.
class PlayableBehaviour {
public:
    virtual ~PlayableBehaviour() = default;
    /// When the director starts playing with a new graph.
    virtual void OnGraphStart(Playable&) {}
    /// When the director stops, or is destroyed while it plays.
    virtual void OnGraphStop(Playable&) {}
    /// A clip: the play head entered it, or the director resumed over it. A mixer: the director plays.
    virtual void OnBehaviourPlay(Playable&, const FrameData&) {}
    /// A clip: the play head left it, or the director paused or stopped over it. A mixer: likewise.
    virtual void OnBehaviourPause(Playable&, const FrameData&) {}
    /// Each evaluated frame; `playerData` is the object the track is bound to, or null.
    virtual void ProcessFrame(Playable&, const FrameData&, Object* playerData) {}
};

enum class DirectorWrapMode {
    /// Stays on the last frame, still playing, until stopped.
    Hold,
    /// Starts again from the beginning.
    Loop,
    /// Stops at the end and goes back to the start.
    None,
};

enum class PlayState { Paused, Playing };

/// A scene object that clips of a timeline asset name by key, since an asset cannot point into a scene.
struct ExposedReference {
    static void Describe(Type<ExposedReference>& type);

    std::string name;
    Ref<Object> value;
};

/// Plays a timeline in the scene. The graph of behaviours is made when it starts playing and goes when it
/// stops; pausing keeps it.
class PlayableDirector final : public Component {
    DESCRIBED(PlayableDirector, Component)

public:
    PlayableDirector();
    ~PlayableDirector() override;

    Ref<TimelineAsset> playableAsset;
    DirectorWrapMode extrapolationMode = DirectorWrapMode::None;
    bool playOnAwake = false;
    /// The object each output track is bound to, by track index.
    std::vector<Ref<Object>> bindings;
    /// What the keys that clips name stand for in this scene.
    std::vector<ExposedReference> exposedReferences;

    /// The object a clip's key names here, or null.
    Object* GetReferenceValue(std::string_view name) const;
    void SetReferenceValue(std::string_view name, Object* value);

    void Play();
    void Pause();
    void Resume();
    /// Ends the graph: the clips under the play head pause, then every behaviour hears the stop.
    void Stop();
    /// Runs the graph at the current time without moving it, making the graph when there is none.
    void Evaluate();

    double time = 0.0;
    double Duration() const;
    PlayState State() const { return state; }
    /// Whether a graph is made: the director plays or is paused.
    bool HasGraph() const { return graph != nullptr; }

    /// The tracks that make output, in order; binding i belongs to track i.
    std::vector<TrackAsset*> GetOutputTracks() const;
    Object* GetGenericBinding(const TrackAsset& track) const;
    void SetGenericBinding(const TrackAsset& track, Object* value);

    Event<PlayableDirector&> played;
    Event<PlayableDirector&> paused;
    Event<PlayableDirector&> stopped;

    /// Moves the time by `seconds` and evaluates, as the frame does for a playing director.
    void Step(double seconds);

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    void MakeGraph();
    PlayState state = PlayState::Paused;
    std::unique_ptr<PlayableGraph> graph;
};

} // namespace Platform
