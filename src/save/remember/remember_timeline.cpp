/*
 * Records a director's play state and time, plus its timeline and track bindings when those
 * options are on, and puts them back. Loading goes from the timeline to the bindings, because the
 * timeline decides which output tracks there are, and then on to the time and the play state.
 * Bindings are kept as constant IDs matched to tracks by position.
 */
#include "save/remember/remember_timeline.h"

#include "core/asset_loader.h"
#include "core/tovel_debug.h"
#include "platform/animation/timeline.h"
#include "platform/base/strings.h"
#include "platform/scene/scene_object.h"

#include <fmt/format.h>

namespace Tovel {

void TimelineData::Describe(Platform::Type<TimelineData>& type) {
    FIELDS(type, objectID, savePrevented, isPlaying, currentTime, trackObjectData, timelineAssetID);
}

void RememberTimeline::Describe(Platform::Type<RememberTimeline>& type) {
    FIELDS(type, saveBindings, saveTimelineAsset, evaluateWhenStopped);
}
DEFINE_TYPE(RememberTimeline)

std::string RememberTimeline::SaveData() {
    auto record = NewRecord<TimelineData>();
    auto* director = Owner().GetComponent<Platform::PlayableDirector>();
    if (director) {
        record.isPlaying = director->State() == Platform::PlayState::Playing;
        record.currentTime = director->time;
        if (Platform::TimelineAsset* timeline = director->playableAsset.Get()) {
            if (saveTimelineAsset) {
                record.timelineAssetID = timeline->name;
            }
            if (saveBindings) {
                std::vector<std::string> ids;
                for (Platform::TrackAsset* track : director->GetOutputTracks()) {
                    auto* bound = dynamic_cast<Platform::SceneObject*>(director->GetGenericBinding(*track));
                    ConstantID* id = bound ? bound->GetComponent<ConstantID>() : nullptr;
                    // A track without an identified scene object still adds a 0, so that piece and
                    // track positions stay aligned: objects 12 and 40 around an unbound track give
                    // "12,0,40".
                    ids.push_back(std::to_string(id ? id->constantID : 0));
                }
                record.trackObjectData = Platform::Text::Join(ids, ",");
            }
        }
    }
    return Serializer::SaveScriptData(record);
}

void RememberTimeline::LoadData(const std::string& stringData) {
    auto record = RecordToApply<TimelineData>(stringData);
    auto* director = Owner().GetComponent<Platform::PlayableDirector>();
    if (!record || !director) {
        return;
    }
    // The present timeline is passed to the lookup, so a director that has none is not given one
    // here.
    if (Platform::TimelineAsset* timeline = director->playableAsset.Get(); timeline && saveTimelineAsset) {
        Platform::TimelineAsset* found = AssetLoader::RetrieveAsset(timeline, record->timelineAssetID);
        TovelDebug::Log(fmt::format("Get {} from {}", found ? found->name : std::string("nothing"),
                                    record->timelineAssetID));
        // A timeline that is not found, or is already in place, leaves the director undisturbed.
        // Otherwise it is stopped before its asset is exchanged.
        if (found && found != timeline) {
            director->Stop();
            director->playableAsset = found;
        }
    }
    if (director->playableAsset && saveBindings && !record->trackObjectData.empty()) {
        // Fetched after the possible exchange above, so the tracks belong to the timeline now in
        // place.
        std::vector<Platform::TrackAsset*> tracks = director->GetOutputTracks();
        std::vector<std::string> pieces = Platform::Text::Split(record->trackObjectData, ',');
        // Stops at the shorter of the two lists, since the timeline may have fewer or more tracks
        // than when it was saved.
        for (size_t i = 0; i < pieces.size() && i < tracks.size(); ++i) {
            std::optional<int> id = Platform::Text::ParseInt(pieces[i]);
            // An unreadable piece or a 0 keeps the track's present binding; it does not clear it.
            if (!id || *id == 0) {
                continue;
            }
            if (ConstantID* bound = ConstantID::GetComponent(*id, Owner().GetScene(), true)) {
                director->SetGenericBinding(*tracks[i], &bound->Owner());
            }
        }
    }
    // Set ahead of `Play`, so that playback goes on from the restored time.
    director->time = record->currentTime;
    if (record->isPlaying) {
        director->Play();
    } else {
        director->Stop();
        if (evaluateWhenStopped) {
            director->Evaluate();
        }
    }
    loadedData = true;
}

} // namespace Tovel
