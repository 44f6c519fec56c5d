/*
 * Saves a video player's progress, play state and, if asked, its clip's name, and restores them. A
 * player that is already prepared resumes at once. Otherwise `loadTime` and `playAfterLoad` hold
 * the restored state until `OnPrepareVideo` runs.
 */
#include "save/remember/remember_video_player.h"

#include "core/asset_loader.h"
#include "platform/scene/scene_object.h"
#include "platform/video/video_clip.h"
#include "platform/video/video_player.h"

namespace Tovel {

void VideoPlayerData::Describe(Platform::Type<VideoPlayerData>& type) {
    FIELDS(type, objectID, savePrevented, isPlaying, currentFrame, currentTime, clipAssetID);
}

void RememberVideoPlayer::Describe(Platform::Type<RememberVideoPlayer>& type) {
    FIELDS(type, saveClipAsset);
}
DEFINE_TYPE(RememberVideoPlayer)

std::string RememberVideoPlayer::SaveData() {
    auto record = NewRecord<VideoPlayerData>();
    if (auto* player = Owner().GetComponent<Platform::VideoPlayer>()) {
        record.isPlaying = player->IsPlaying();
        record.currentFrame = player->Frame();
        record.currentTime = player->Time();
        if (saveClipAsset && player->clip) {
            record.clipAssetID = player->clip->name;
        }
    }
    return Serializer::SaveScriptData(record);
}

void RememberVideoPlayer::LoadData(const std::string& stringData) {
    auto record = RecordToApply<VideoPlayerData>(stringData);
    auto* player = Owner().GetComponent<Platform::VideoPlayer>();
    if (!record || !player) {
        return;
    }
    loadedData = true;
    // A clip that is not found leaves the player's present clip in place.
    if (saveClipAsset && !record->clipAssetID.empty()) {
        if (Platform::VideoClip* clip = AssetLoader::RetrieveVideoClips(record->clipAssetID)) {
            player->clip = clip;
        }
    }
    player->SetTime(record->currentTime);
    // Kept in members because the record is gone by the time preparation completes.
    loadTime = record->currentTime;
    playAfterLoad = record->isPlaying;
    // A video at rest at its start needs no preparing. One paused at 2.5 seconds goes on, so that
    // it can be placed there and paused.
    if (!record->isPlaying && record->currentTime <= 0.0) {
        player->Stop();
        return;
    }
    if (player->IsPrepared()) {
        Resume(*player);
        return;
    }
    // Unsubscribing first leaves a single subscription when a second load arrives before
    // preparation is done.
    player->prepareCompleted.Unsubscribe(this, &RememberVideoPlayer::OnPrepareVideo);
    player->prepareCompleted.Subscribe(this, &RememberVideoPlayer::OnPrepareVideo);
    player->Prepare();
}

void RememberVideoPlayer::OnPrepareVideo(Platform::VideoPlayer& player) {
    player.prepareCompleted.Unsubscribe(this, &RememberVideoPlayer::OnPrepareVideo);
    // Set again now that the player is prepared, before it plays or pauses.
    player.SetTime(loadTime);
    Resume(player);
}

void RememberVideoPlayer::Resume(Platform::VideoPlayer& player) {
    if (playAfterLoad) {
        player.Play();
    } else {
        // Pausing, unlike stopping, holds the restored position.
        player.Pause();
    }
}

} // namespace Tovel
