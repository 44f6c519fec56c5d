/*
 * Runs video playback as an action that is polled. Run hands the two device modes to
 * RunDeviceMovie, and for a scene video player calls Begin first and Wait on later calls while
 * isRunning is set. A return of -1 keeps the action waiting and 0 ends it. The skip key is shared
 * through PlayerInput: Begin puts it there, Wait reads an emptied key as a skip, and
 * ReleaseSkipKey takes it back on the way out.
 */
#include "actions/library/engine/movie_actions.h"

#include "actions/action_parameter.h"
#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "interface/input/player_input.h"
#include "platform/scene/scene_object.h"
#include "platform/video/full_screen_movie.h"
#include "platform/video/video_clip.h"
#include "platform/video/video_player.h"

namespace Tovel {

void ActionMovie::Describe(Platform::Type<ActionMovie>& type) {
    FIELDS(type, movieClipType, movieMaterialMethod, filePath, canSkip, skipKey, videoPlayer,
           videoPlayerConstantID, videoPlayerParameterID, newClip, prepareOnly, pauseWithGame);
}
DEFINE_TYPE(ActionMovie)

void ActionMovie::AssignValues(const Parameters* parameters) {
    runtimeVideoPlayer = Assign::File<Platform::VideoPlayer>(parameters, videoPlayerParameterID,
                                                             videoPlayerConstantID, videoPlayer.Get());
}

float ActionMovie::Run() {
    // OnMaterial takes this path as well as FullScreen, so only VideoPlayer needs a player in the
    // scene.
    if (movieClipType != MovieClipType::VideoPlayer) {
        return RunDeviceMovie();
    }
    Platform::VideoPlayer* player = runtimeVideoPlayer.Get();
    if (!player) {
        if (!isRunning) {
            LogWarning("Cannot play video - no Video Player found!");
        }
        // A player removed while the movie runs ends the wait too.
        ReleaseSkipKey();
        isRunning = false;
        return 0.0f;
    }
    return isRunning ? Wait(*player) : Begin(*player);
}

float ActionMovie::RunDeviceMovie() {
    // The device's movie player takes the whole screen; the action waits until it is done with.
    if (isRunning) {
        if (Platform::FullScreenMovie::Get().IsPlaying()) {
            return -1.0f;
        }
        isRunning = false;
        return 0.0f;
    }
    if (filePath.empty()) {
        return 0.0f;
    }
    // A missing or damaged file has been logged, and there is nothing to wait for.
    isRunning = Platform::FullScreenMovie::Get().Play(filePath, canSkip);
    return isRunning ? -1.0f : 0.0f;
}

float ActionMovie::Begin(Platform::VideoPlayer& player) {
    isRunning = true;
    // Skip and the exit for a lost player leave this flag as it was, so each start has to reset
    // it; otherwise Wait could resume a clip this run never paused.
    isPaused = false;
    skipKeyInUse = false;
    if (movieMaterialMethod == MovieMaterialMethod::StopMovie) {
        player.Stop();
        return End();
    }
    if (movieMaterialMethod == MovieMaterialMethod::PauseMovie) {
        player.Pause();
        isRunning = false;
        return 0.0f;
    }
    // The clip goes in ahead of both Prepare and Play, so either works on the new one. With none
    // set, the player keeps its own clip.
    if (newClip) {
        player.clip = newClip.Get();
    }
    if (prepareOnly) {
        player.Prepare();
        if (!willWait || player.HasError()) {
            isRunning = false;
            return 0.0f;
        }
        return -1.0f;
    }
    PlayerInput* input = KickStarter::playerInput();
    if (input) {
        // Wait takes an empty key to mean a skip, so a key is set again only further down, once it
        // is certain that this action will wait.
        input->skipMovieKey.clear();
    }
    player.Play();
    if (!willWait || player.HasError()) {
        isRunning = false;
        return 0.0f;
    }
    // A looping clip reaches no end to wait for. The action finishes here but the clip plays on,
    // since Stop is not called.
    if (player.isLooping) {
        LogWarning("Cannot wait for " + player.Owner().name + " to finish because it is looping!");
        isRunning = false;
        return 0.0f;
    }
    if (canSkip && !skipKey.empty() && input) {
        input->skipMovieKey = skipKey;
        skipKeyInUse = true;
    }
    return -1.0f;
}

float ActionMovie::Wait(Platform::VideoPlayer& player) {
    if (player.HasError()) {
        return End();
    }
    if (prepareOnly) {
        if (!player.IsPrepared()) {
            return -1.0f;
        }
        isRunning = false;
        return 0.0f;
    }
    if (pauseWithGame) {
        StateHandler* state = KickStarter::stateHandler();
        if (state && state->IsPaused()) {
            // isPaused records that the pause came from this action, so only a clip paused here is
            // played again afterwards. A clip that was not playing when the game paused is left
            // alone.
            if (player.IsPlaying()) {
                player.Pause();
                isPaused = true;
            }
            // Returning here matters: a paused player is not playing, and the test further down
            // would take that for the end of the clip.
            if (isPaused) {
                return -1.0f;
            }
        } else if (isPaused) {
            player.Play();
            isPaused = false;
        }
    }
    PlayerInput* input = KickStarter::playerInput();
    bool skipped = skipKeyInUse && input && input->skipMovieKey.empty();
    // A clip that is still loading is not playing either, so being unprepared counts as under way.
    // Prepared and not playing means finished; a skip ends the wait in either state.
    if (!skipped && (!player.IsPrepared() || player.IsPlaying())) {
        return -1.0f;
    }
    player.Stop();
    return End();
}

float ActionMovie::End() {
    ReleaseSkipKey();
    isRunning = false;
    return 0.0f;
}

void ActionMovie::ReleaseSkipKey() {
    if (!skipKeyInUse) {
        return;
    }
    skipKeyInUse = false;
    // The key stays set once the movie is over only if some later movie took it.
    PlayerInput* input = KickStarter::playerInput();
    // If this action set "Skip" and a later movie has since set "Cancel", the key is left for that
    // movie.
    if (input && input->skipMovieKey == skipKey) {
        input->skipMovieKey.clear();
    }
}

void ActionMovie::Skip() {
    if (movieClipType != MovieClipType::VideoPlayer) {
        if (isRunning) {
            // Skipped while its movie is on: the movie goes with the rest of the list.
            Platform::FullScreenMovie::Get().Stop();
            isRunning = false;
        } else if (movieMaterialMethod != MovieMaterialMethod::PlayMovie) {
            Run();
        }
        return;
    }
    Platform::VideoPlayer* player = runtimeVideoPlayer.Get();
    if (!player) {
        return;
    }
    if (prepareOnly) {
        player->Prepare();
    } else if (!player->isLooping) {
        player->Stop();
    }
    // A skip can arrive in the middle of a wait, so the key is given back here too. If Begin never
    // took it, skipKeyInUse is false and the call does nothing.
    ReleaseSkipKey();
    isRunning = false;
}

} // namespace Tovel
