/*
 * Plays camera shots and fades from a timeline by overriding the main camera while the graph runs.
 * Each shot copies its settings into a behaviour; every frame the track's mixer finds the shots in
 * play, works out the cameras, weight and shake, or the fade texture and weight, and passes them
 * to the main camera. When the graph stops, the mixer releases its override. The camera track's
 * two flags travel through the shots: the track writes them to its shot assets, the behaviours
 * copy them, and the mixer reads them back.
 */
#include "world/timeline/camera_tracks.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/vund_game.h"
#include "platform/render/render_assets.h"
#include "platform/scene/scene_object.h"
#include "world/cameras/camera.h"
#include "world/cameras/main_camera.h"
#include "world/timeline/found_shots.h"

namespace Tovel {

namespace {

/// The camera a key of the director's references names: a game camera, or the one on a named object.
_Camera* ResolveCamera(Platform::PlayableDirector& director, const std::string& key) {
    // Casting a null reference yields null, so an unset key falls through both casts and gives no
    // camera.
    Platform::Object* value = director.GetReferenceValue(key);
    if (auto* camera = dynamic_cast<_Camera*>(value)) {
        return camera;
    }
    auto* object = dynamic_cast<Platform::SceneObject*>(value);
    return object ? object->GetComponent<_Camera>() : nullptr;
}

} // namespace

void MainCameraShot::Describe(Platform::Type<MainCameraShot>& type) {
    FIELDS(type, gameCamera, shakeIntensity, callCustomEvents, setsCameraAfterRunning);
}
DEFINE_TYPE(MainCameraShot)

std::unique_ptr<Platform::PlayableBehaviour>
MainCameraShot::CreatePlayable(Platform::PlayableDirector& director) {
    // The flags are copied as they stand on the shot at this moment; a later change to the shot
    // does not reach this behaviour.
    auto behaviour = std::make_unique<MainCameraPlayableBehaviour>();
    behaviour->gameCamera = ResolveCamera(director, gameCamera);
    behaviour->shakeIntensity = shakeIntensity;
    behaviour->callCustomEvents = callCustomEvents;
    behaviour->setsCameraAfterRunning = setsCameraAfterRunning;
    return behaviour;
}

void MainCameraTrack::Describe(Platform::Type<MainCameraTrack>& type) {
    FIELDS(type, callCustomEvents, setsCameraAfterRunning);
}
DEFINE_TYPE(MainCameraTrack)

std::unique_ptr<Platform::PlayableBehaviour> MainCameraTrack::CreateTrackMixer(Platform::PlayableDirector&,
                                                                               int) {
    // The mixer is built without the flags, so the shots carry them. This overwrites whatever
    // values the shot assets held, and clips with another kind of asset are passed over.
    for (Platform::TimelineClip& clip : clips) {
        if (auto* shot = dynamic_cast<MainCameraShot*>(clip.asset.get())) {
            shot->callCustomEvents = callCustomEvents;
            shot->setsCameraAfterRunning = setsCameraAfterRunning;
        }
    }
    return std::make_unique<MainCameraMixer>();
}

void MainCameraMixer::ProcessFrame(Platform::Playable& playable, const Platform::FrameData&,
                                   Platform::Object*) {
    MainCamera* mainCamera = KickStarter::mainCamera();
    if (!mainCamera) {
        return;
    }
    struct Found {
        _Camera* camera = nullptr;
        float weight = 0.0f;
        double time = 0.0;
        double duration = 0.0;
        float shake = 0.0f;
    };
    // Every shot hands on the track's flags, found or not, as far as the scan for shots goes.
    auto shotsFound = FindShots<MainCameraPlayableBehaviour>(playable);
    // With two shots found the scan ends at the second one's input; otherwise it covers every
    // input. The last behaviour scanned decides both flags, and with none they keep their earlier
    // values.
    int scanned = shotsFound.size() == 2 ? shotsFound.back().input + 1 : playable.InputCount();
    for (int i = 0; i < scanned; ++i) {
        if (auto* behaviour = dynamic_cast<MainCameraPlayableBehaviour*>(playable.InputBehaviour(i))) {
            callCustomEvents = behaviour->callCustomEvents;
            setsCameraAfterRunning = behaviour->setsCameraAfterRunning;
        }
    }
    // There is room for two shots, so FindShots must not return more.
    Found shots[2];
    int found = 0;
    for (const auto& shot : shotsFound) {
        shots[found++] = {shot.behaviour->gameCamera.Get(), shot.weight, playable.InputTime(shot.input),
                          playable.InputDuration(shot.input), shot.behaviour->shakeIntensity};
    }
    // L is the last shot found, P the one before it.
    Found last = found > 0 ? shots[found - 1] : Found{};
    Found previous = found > 1 ? shots[0] : Found{};

    Found first;
    Found second;
    float weight = 0.0f;
    bool swapped = false;
    if (found == 2) {
        // The shot with the smaller local time goes first, and on equal times the shorter one. The
        // weight is always the second slot's share, so it is inverted when the last shot lands in
        // the first slot: times 3.0 and 0.5 with a last weight of 0.25 give the earlier-found shot
        // 0.75.
        swapped =
            last.time < previous.time || (last.time == previous.time && last.duration < previous.duration);
        first = swapped ? last : previous;
        second = swapped ? previous : last;
        weight = swapped ? 1.0f - last.weight : last.weight;
    } else {
        // A lone shot short of full weight counts as fading in during the first half of its
        // duration and as fading out after that. With no shot at all, both slots end up empty.
        bool fadingIn = last.weight >= 1.0f || last.time < last.duration / 2.0;
        swapped = !fadingIn;
        first = fadingIn ? Found{} : last;
        second = fadingIn ? last : Found{};
        weight = fadingIn ? last.weight : 1.0f - last.weight;
    }
    // A camera on its own always ends in the second slot. A lone shot fading out at weight 0.3
    // arrives here as first with weight 0.7, and leaves as second with 0.3. `swapped` is not
    // changed, so the code below can still tell a fade-out from a fade-in.
    if (!second.camera) {
        second = first;
        first = Found{};
        weight = 1.0f - weight;
    }
    // With no camera in either slot the weight must not stay at a leftover value, or it would
    // count as a full blend to nothing.
    if (!second.camera) {
        weight = 0.0f;
    }
    // Shake is blended by the same shares as the cameras: 0.8 and 0.2 at weight 0.25 give 0.6 +
    // 0.05 = 0.65. An empty slot adds none, so a lone shot's shake rises and falls with its
    // weight.
    float shake = (first.camera ? first.shake * (1.0f - weight) : 0.0f) +
                  (second.camera ? second.shake * weight : 0.0f);
    mainCamera->SetTimelineOverride(first.camera, second.camera, weight, shake);

    if (callCustomEvents) {
        // The later-found shot while two overlap; a lone shot while it fades in or plays at full weight.
        _Camera* active = swapped ? first.camera : second.camera;
        // When no shot supplies the camera, as in a gap or a lone shot's fade-out, the attached
        // camera counts as the active one.
        if (!active) {
            active = mainCamera->attachedCamera();
        }
        // The event is raised only on a change. The new camera is remembered even without an event
        // manager, so a manager that appears later is not told of an old switch.
        if (active != lastFrameCamera.Get()) {
            if (EventManager* events = KickStarter::eventManager()) {
                events->Call_OnSwitchCamera(lastFrameCamera.Get(), active, 0.0f);
            }
            lastFrameCamera = active;
        }
    }
    // Once a shot holds the view fully, its camera becomes the game's own, so releasing the
    // override does not bring back the former one. The comparison with the attached camera keeps
    // the switch from being repeated every frame.
    if (setsCameraAfterRunning && weight >= 1.0f && !swapped && second.camera &&
        mainCamera->attachedCamera() != second.camera) {
        mainCamera->SetGameCamera(second.camera, 0.0f, MoveMethod::Linear, nullptr, false, true);
    }
}

void MainCameraMixer::OnGraphStop(Platform::Playable&) {
    MainCamera* mainCamera = KickStarter::mainCamera();
    if (!mainCamera) {
        // Without a main camera there is no override to end and no camera to switch back to.
        lastFrameCamera = nullptr;
        return;
    }
    mainCamera->ReleaseTimelineOverride();
    _Camera* attached = mainCamera->attachedCamera();
    // If the last camera reported is already the attached one, for instance because the shot's
    // camera was made the game's own, there is no switch to report.
    if (callCustomEvents && lastFrameCamera.Get() != attached) {
        if (EventManager* events = KickStarter::eventManager()) {
            events->Call_OnSwitchCamera(lastFrameCamera.Get(), attached, 0.0f);
        }
    }
    // A later run of the same mixer starts with no remembered camera.
    lastFrameCamera = nullptr;
}

void CameraFadeShot::Describe(Platform::Type<CameraFadeShot>& type) {
    FIELDS(type, overlayTexture);
}
DEFINE_TYPE(CameraFadeShot)

std::unique_ptr<Platform::PlayableBehaviour> CameraFadeShot::CreatePlayable(Platform::PlayableDirector&) {
    // The behaviour holds only the texture; the strength of the fade comes from the clip's weight,
    // read each frame by the mixer.
    auto behaviour = std::make_unique<CameraFadePlayableBehaviour>();
    behaviour->overlayTexture = overlayTexture;
    return behaviour;
}

void CameraFadeMixer::ProcessFrame(Platform::Playable& playable, const Platform::FrameData&,
                                   Platform::Object*) {
    MainCamera* mainCamera = KickStarter::mainCamera();
    if (!mainCamera) {
        return;
    }
    // Overlapping fade shots are not blended: only the later one counts.
    auto found = FindShots<CameraFadePlayableBehaviour>(playable);
    Platform::TextureAsset* texture = found.empty() ? nullptr : found.back().behaviour->overlayTexture.Get();
    // With no shot in play this still passes no texture and weight zero, so a gap between two
    // fades clears the overlay instead of leaving the last one up.
    mainCamera->SetTimelineFadeOverride(texture, found.empty() ? 0.0f : found.back().weight);
}

void CameraFadeMixer::OnGraphStop(Platform::Playable&) {
    // The main camera may already be gone when the graph stops, and then there is no override to
    // release.
    if (MainCamera* mainCamera = KickStarter::mainCamera()) {
        mainCamera->ReleaseTimelineFadeOverride();
    }
}

void CameraFadeTrack::Describe(Platform::Type<CameraFadeTrack>&) {}
DEFINE_TYPE(CameraFadeTrack)

std::unique_ptr<Platform::PlayableBehaviour> CameraFadeTrack::CreateTrackMixer(Platform::PlayableDirector&,
                                                                               int) {
    return std::make_unique<CameraFadeMixer>();
}

} // namespace Tovel
