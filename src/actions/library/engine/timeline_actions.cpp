/*
 * Plays or stops a timeline through its director and, when asked to wait, polls it until it is
 * over. AssignValues resolves the director and the objects to bind; StartPlaying then puts them on
 * the tracks through PrepareDirector, but only for a restart. Characters found in the director's
 * bindings are told when they enter and leave the timeline. The main camera is disabled only for a
 * wait, and the end of the wait, Skip and Reset while waiting turn it back on.
 */
#include "actions/library/engine/timeline_actions.h"

#include "actions/action_parameter.h"
#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "platform/animation/timeline.h"
#include "platform/base/log.h"
#include "platform/scene/scene_object.h"
#include "world/cameras/main_camera.h"
#include "world/characters/char.h"
#include "world/characters/player.h"

#include <algorithm>

namespace Tovel {

namespace {

/// The character a track's binding drives: the bound object's own, or that of a bound object's owner.
Char* BoundCharacter(Platform::Object* binding) {
    if (auto* character = dynamic_cast<Char*>(binding)) {
        return character;
    }
    if (auto* object = dynamic_cast<Platform::SceneObject*>(binding)) {
        return object->GetComponent<Char>();
    }
    // A null binding fails both casts, so a track with nothing bound ends up here as having no
    // character.
    return nullptr;
}

/// Calls `visit` with each character bound to one of the director's output tracks, and the track's index.
template <class Visit>
void ForEachBoundCharacter(Platform::PlayableDirector& director, Visit&& visit) {
    std::vector<Platform::TrackAsset*> tracks = director.GetOutputTracks();
    // The index counts every output track, not just those with characters: with characters on
    // tracks 0 and 2, the calls carry 0 and 2. A character bound to two tracks is visited twice.
    for (size_t i = 0; i < tracks.size(); ++i) {
        if (Char* character = BoundCharacter(director.GetGenericBinding(*tracks[i]))) {
            visit(*character, static_cast<int>(i));
        }
    }
}

} // namespace

void BindingData::Describe(Platform::Type<BindingData>& type) {
    FIELDS(type, isPlayer, playerID, constantID, parameterID, sceneObject);
}

void ActionTimeline::Describe(Platform::Type<ActionTimeline>& type) {
    FIELDS(type, method, director, directorConstantID, directorParameterID, newTimeline, restart, pause,
           disableCamera, updateBindings, newBindings);
}
DEFINE_TYPE(ActionTimeline)

void ActionTimeline::AssignValues(const Parameters* parameters) {
    runtimeDirector = Assign::File<Platform::PlayableDirector>(parameters, directorParameterID,
                                                               directorConstantID, director.Get());
    // Values can be assigned again for a later run, and entries left from before would shift the
    // new ones off their tracks.
    runtimeBindings.clear();
    for (const BindingData& binding : newBindings) {
        Platform::SceneObject* object = nullptr;
        if (binding.isPlayer) {
            Player* player = KickStarter::player();
            object = player ? &player->Owner() : nullptr;
        } else {
            object =
                Assign::File(parameters, binding.parameterID, binding.constantID, binding.sceneObject.Get());
        }
        // An entry is added even for a null object, so that runtimeBindings[i] always belongs to
        // newBindings[i]. PrepareDirector relies on the two lists matching by index.
        runtimeBindings.emplace_back(object);
    }
}

void ActionTimeline::SetCameraEnabled(bool enabled) {
    // The check sits here so that callers can ask for either state without testing disableCamera;
    // a camera this action does not control is never touched.
    if (!disableCamera) {
        return;
    }
    if (MainCamera* camera = KickStarter::mainCamera()) {
        if (enabled) {
            camera->Enable();
        } else {
            camera->Disable();
        }
    }
}

void ActionTimeline::PrepareDirector() {
    Platform::PlayableDirector* playing = runtimeDirector.Get();
    // The asset is swapped only when it differs from the current one, and the director is stopped
    // before the swap.
    if (Platform::TimelineAsset* timeline = newTimeline.Get();
        timeline && playing->playableAsset != timeline) {
        playing->Stop();
        playing->playableAsset = timeline;
    }
    // Read after the swap, because the tracks must be those of the timeline about to play.
    std::vector<Platform::TrackAsset*> tracks = playing->GetOutputTracks();
    if (updateBindings) {
        // A list of bindings and a timeline of different lengths bind as far as both go.
        size_t count = std::min(tracks.size(), runtimeBindings.size());
        for (size_t i = 0; i < count; ++i) {
            Platform::SceneObject* object = runtimeBindings[i].Get();
            // A missing player leaves the track's present binding in place, whereas a missing
            // object of the other kind is still passed on as null.
            if (newBindings[i].isPlayer && !object) {
                LogWarning("Cannot bind timeline track to Player, because no Player was found!");
                continue;
            }
            playing->SetGenericBinding(*tracks[i], object);
        }
    }
    // Comes after the binding loop so that the characters told are the ones now bound. It also
    // runs without updateBindings, for those bound beforehand.
    ForEachBoundCharacter(
        *playing, [playing](Char& character, int track) { character.OnEnterTimeline(playing, track); });
}

void ActionTimeline::StartPlaying() {
    // Used without a null check: Run and Skip both make sure there is a director before they call
    // this.
    Platform::PlayableDirector* playing = runtimeDirector.Get();
    if (restart) {
        PrepareDirector();
        playing->Stop();
        playing->time = 0.0;
        playing->Play();
    } else {
        playing->Resume();
    }
}

void ActionTimeline::ReleaseCharacters() {
    // Characters are looked up in the director's current bindings, not in runtimeBindings, so
    // those that were bound without this action are told as well.
    Platform::PlayableDirector* playing = runtimeDirector.Get();
    if (!playing) {
        return;
    }
    ForEachBoundCharacter(
        *playing, [playing](Char& character, int track) { character.OnExitTimeline(playing, track); });
}

float ActionTimeline::Run() {
    Platform::PlayableDirector* playing = runtimeDirector.Get();
    if (!playing) {
        isRunning = false;
        return 0.0f;
    }
    if (!isRunning) {
        if (method == ActionDirectorMethod::Stop) {
            SetCameraEnabled(true);
            // Pausing keeps the position and leaves the characters on the timeline, so a later
            // Play without restart can carry on from there.
            if (pause) {
                playing->Pause();
            } else {
                ReleaseCharacters();
                playing->time = playing->Duration();
                playing->Stop();
            }
            return 0.0f;
        }
        StartPlaying();
        // Without a wait, isRunning stays false and the camera stays on, as no later call would
        // come to turn it back on.
        if (!willWait) {
            return 0.0f;
        }
        SetCameraEnabled(false);
        isRunning = true;
        lastFrameDuration = playing->time;
        return -1.0f;
    }
    StateHandler* state = KickStarter::stateHandler();
    // Checked before the play state, because a director that is not Playing is taken as finished
    // below.
    if (state && state->ApplicationIsPaused()) {
        return -1.0f;
    }
    if (playing->State() == Platform::PlayState::Playing) {
        // In the other wrap modes the wait lasts until the director leaves the Playing state by
        // itself.
        if (playing->extrapolationMode != Platform::DirectorWrapMode::Hold) {
            return -1.0f;
        }
        // A held timeline never goes back, so its end counts as done too.
        bool wentBack = playing->time < lastFrameDuration;
        bool atEnd = playing->time >= playing->Duration();
        // Stored only after the comparison, which needs the time of the previous call. A time of
        // 4.9 followed by 0.2 counts as gone back; with a duration of 5.0, a time of 5.0 counts as
        // the end.
        lastFrameDuration = playing->time;
        if (!wentBack && !atEnd) {
            return -1.0f;
        }
    }
    SetCameraEnabled(true);
    ReleaseCharacters();
    isRunning = false;
    return 0.0f;
}

void ActionTimeline::Reset(ActionList* actionList) {
    if (isRunning) {
        // Skip does not clear this flag itself. Going through Skip brings back a camera that the
        // interrupted wait had disabled; an action that was not waiting leaves the director alone.
        isRunning = false;
        Skip();
    }
    Action::Reset(actionList);
}

void ActionTimeline::Skip() {
    Platform::PlayableDirector* playing = runtimeDirector.Get();
    if (!playing) {
        return;
    }
    SetCameraEnabled(true);
    if (method == ActionDirectorMethod::Stop) {
        if (pause) {
            playing->Pause();
        } else {
            ReleaseCharacters();
            playing->Stop();
        }
        return;
    }
    if (playing->extrapolationMode == Platform::DirectorWrapMode::Hold) {
        StartPlaying();
        return;
    }
    ReleaseCharacters();
    playing->Stop();
}

} // namespace Tovel
