/*
 * Saves and restores draggable and movable objects, and the enabled snap points of drag tracks.
 * For an object, the on/off state is applied first, as a switch on its `DragBase` and as a scene
 * layer, then the placement, then the position on a track, and last the data of its `Moveable`.
 * Objects and tracks are tied together by the constant ID of the track, which is looked up again
 * on load. Snap points are stored as text and matched by their own IDs.
 */
#include "save/remember/remember_moveable.h"

#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "platform/base/strings.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "save/remember/remember_records.h"
#include "world/movables/drag_track.h"
#include "world/movables/moveable_drag.h"

#include <charconv>

namespace Tovel {

void TrackData::Describe(Platform::Type<TrackData>& type) {
    FIELDS(type, objectID, savePrevented, isOn, enabledStates);
}

void RememberMoveable::Describe(Platform::Type<RememberMoveable>& type) {
    FIELDS(type, startState);
}
DEFINE_TYPE(RememberMoveable)

void RememberTrack::Describe(Platform::Type<RememberTrack>&) {}
DEFINE_TYPE(RememberTrack)

namespace {

// Gives -1 when there are no settings, which `PlaceOnLayer` treats as "leave the layer alone".
int LayerOf(bool isOn) {
    SettingsManager* settings = KickStarter::settingsManager();
    if (!settings) {
        return -1;
    }
    return Platform::Runtime::Current().LayerFromName(isOn ? settings->hotspotLayer
                                                           : settings->deactivatedLayer);
}

void PlaceOnLayer(Platform::SceneObject& object, bool isOn) {
    if (int layer = LayerOf(isOn); layer >= 0) {
        object.layer = layer;
    }
}

void Switch(DragBase& dragBase, bool isOn) {
    if (isOn) {
        dragBase.TurnOn();
    } else {
        dragBase.TurnOff();
    }
}

// The whole text has to be a number: "12" gives 12, while "", "12a" and " 3" give nothing, as does
// a value too large for an int.
std::optional<int> ParseInt(const std::string& text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

void RememberMoveable::OnCreate() {
    Remember::OnCreate();
    if (!MayApplyStartState() || !KickStarter::settingsManager() || !IsActiveAndEnabled()) {
        return;
    }
    bool isOn = startState == Tovel_OnOff::On;
    // `DragBase` is optional; an object without one still moves to the layer of its start state.
    if (auto* dragBase = Owner().GetComponent<DragBase>()) {
        Switch(*dragBase, isOn);
    }
    PlaceOnLayer(Owner(), isOn);
}

std::string RememberMoveable::SaveData() {
    auto record = NewRecord<MoveableData>();
    if (auto* draggable = Owner().GetComponent<Moveable_Drag>()) {
        record.isOn = draggable->IsOn(false);
        // A track is recorded only in `LockToTrack` mode; in other modes, or when the track
        // carries no `ConstantID`, the stored ID is 0.
        DragTrack* track = draggable->dragMode == DragMode::LockToTrack ? draggable->GetTrack() : nullptr;
        ConstantID* trackID = track ? track->Owner().GetComponent<ConstantID>() : nullptr;
        record.trackID = trackID ? trackID->constantID : 0;
        record.trackValue = draggable->trackValue;
        record.revolutions = draggable->revolutions;
    } else {
        // With no `Moveable_Drag` to ask, the layer tells the state, matching how `PlaceOnLayer`
        // marks it on load.
        record.isOn = Owner().layer == LayerOf(true);
    }
    RecordPlacement(record, Owner().GetTransform());
    if (auto* moveable = Owner().GetComponent<Moveable>()) {
        moveable->SaveData(record);
    }
    return Serializer::SaveScriptData(record);
}

void RememberMoveable::LoadData(const std::string& stringData) {
    auto record = RecordToApply<MoveableData>(stringData);
    if (!record) {
        return;
    }
    if (auto* dragBase = Owner().GetComponent<DragBase>()) {
        Switch(*dragBase, record->isOn);
    }
    PlaceOnLayer(Owner(), record->isOn);
    ApplyPlacement(*record, Owner().GetTransform());
    if (auto* draggable = Owner().GetComponent<Moveable_Drag>()) {
        // A held object is let go before it is put on its track, so the restore does not work on
        // an object still in the player's grip.
        if (draggable->IsHeld()) {
            draggable->LetGo(false);
        }
        if (draggable->dragMode == DragMode::LockToTrack) {
            if (auto* track = ConstantID::GetComponent<DragTrack>(record->trackID)) {
                draggable->SnapToTrack(track, record->trackValue);
            }
        }
        // The track is asked for again because the snap above may have changed it. If the stored
        // ID found no track, the values go to the track the object already has.
        if (DragTrack* track = draggable->GetTrack()) {
            draggable->trackValue = record->trackValue;
            draggable->revolutions = record->revolutions;
            // Any automatic move is stopped before the position is set, so it cannot carry the
            // object on from there.
            draggable->StopAutoMove(true);
            track->SetPositionAlong(record->trackValue, *draggable);
        }
    }
    if (auto* moveable = Owner().GetComponent<Moveable>()) {
        moveable->LoadData(*record);
    }
    loadedData = true;
}

// Snap point 3 enabled and 7 disabled give "3:1|7:0|", with a bar after the last piece too.
std::string RememberTrack::SnapStates(const DragTrack& track) {
    std::string states;
    for (const TrackSnapData& snap : track.allTrackSnapData) {
        states += std::to_string(snap.id) + ":" + (snap.IsEnabled() ? "1" : "0") + "|";
    }
    return states;
}

// The ID in each piece picks the snap point, so "7:0|3:1|" has the same effect as "3:1|7:0|". No
// more pieces are read than the track has snap points.
void RememberTrack::ApplySnapStates(DragTrack& track, const std::string& states) {
    std::vector<std::string> pieces = Platform::Text::Split(states, '|');
    for (size_t i = 0; i < pieces.size() && i < track.allTrackSnapData.size(); i++) {
        std::vector<std::string> parts = Platform::Text::Split(pieces[i], ':');
        // This also passes over an empty piece, such as one after the closing bar.
        if (parts.size() != 2) {
            continue;
        }
        std::optional<int> id = ParseInt(parts[0]);
        std::optional<int> state = ParseInt(parts[1]);
        TrackSnapData* snap = id ? track.GetSnapData(*id) : nullptr;
        if (snap && state) {
            // Any number other than 1 disables the snap point.
            snap->SetIsEnabled(*state == 1);
        }
    }
}

std::string RememberTrack::SaveData() {
    auto record = NewRecord<TrackData>();
    DragTrack* track = Owner().GetComponent<DragTrack>();
    if (track && !track->allTrackSnapData.empty()) {
        record.enabledStates = SnapStates(*track);
    }
    return Serializer::SaveScriptData(record);
}

void RememberTrack::LoadData(const std::string& stringData) {
    auto record = RecordToApply<TrackData>(stringData);
    if (!record) {
        return;
    }
    DragTrack* track = Owner().GetComponent<DragTrack>();
    // A track without snap points has nothing to restore, so its text is not read.
    if (track && !track->allTrackSnapData.empty()) {
        ApplySnapStates(*track, record->enabledStates);
    }
}

} // namespace Tovel
