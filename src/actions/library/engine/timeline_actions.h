#pragma once
/// The action that plays and stops timelines.

#include "actions/action.h"

#include <vector>

namespace Platform {
class PlayableDirector;
class TimelineAsset;
} // namespace Platform

namespace Tovel {

/// What a track of the timeline is bound to: a player, or an object by parameter, constant ID or itself.
struct BindingData {
    static void Describe(Platform::Type<BindingData>& type);

    bool isPlayer = false;
    int playerID = -1;
    int constantID = 0;
    int parameterID = -1;
    Platform::Ref<Platform::SceneObject> sceneObject;
};

enum class ActionDirectorMethod { Play, Stop };

/// Plays a timeline (from its start, or on from where it paused) or stops it; can wait for its end.
class ActionTimeline : public Action {
    DESCRIBED(ActionTimeline, Action)

public:
    ActionTimeline() : Action(ActionCategory::Engine, "Control Timeline", "Plays or stops a timeline.") {}
    void AssignValues(const Parameters* parameters) override;
    float Run() override;
    void Skip() override;
    void Reset(ActionList* actionList) override;

    ActionDirectorMethod method = ActionDirectorMethod::Play;
    Platform::Ref<Platform::PlayableDirector> director;
    int directorConstantID = 0;
    int directorParameterID = -1;
    Platform::Ref<Platform::TimelineAsset> newTimeline;
    bool restart = true;
    bool pause = false;
    bool disableCamera = false;
    bool updateBindings = false;
    std::vector<BindingData> newBindings;
    double lastFrameDuration = 0.0;

private:
    /// Puts in the new timeline and bindings, and tells the bound characters they are on it.
    void PrepareDirector();
    /// With `restart`, prepares the director and plays it from the start; otherwise resumes it.
    void StartPlaying();
    /// Tells the bound characters they are off the timeline.
    void ReleaseCharacters();
    void SetCameraEnabled(bool enabled);

    Platform::Ref<Platform::PlayableDirector> runtimeDirector;
    std::vector<Platform::Ref<Platform::SceneObject>> runtimeBindings;
};

} // namespace Tovel
