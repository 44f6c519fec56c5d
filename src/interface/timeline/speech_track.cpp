/*
 * Plays timeline clips as speech lines. SpeechTrack::CreateTrackMixer finds the track's one
 * speaker and stamps it, with the playback mode, on the clips; CreatePlayable copies a clip into a
 * behaviour, which starts its line through Dialog on the first frame after it is entered. The
 * mixer watches the clip weights and ends the speaker's line. Stamping has to come before copying,
 * since a behaviour does not look back at its clip.
 */
#include "interface/timeline/speech_track.h"

#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/tovel_debug.h"
#include "data/runtime_languages.h"
#include "interface/dialog.h"
#include "interface/speech/speech.h"
#include "platform/scene/runtime.h"
#include "save/constant_id.h"
#include "save/options.h"
#include "save/player_template_entry.h"
#include "world/characters/player.h"

#include <fmt/format.h>

namespace Tovel {

namespace {

/// The player a line of `playerID` is spoken by: with switching allowed, that player in the scene; else the
/// active one.
Char* AssignPlayer(int playerID) {
    SettingsManager* settings = KickStarter::settingsManager();
    // A negative ID skips the lookup and falls through to the active player, even with switching
    // allowed. A missing template or absent player gives null instead, so the active player does
    // not speak in another's place.
    if (settings && settings->playerSwitching == PlayerSwitching::Allow && playerID >= 0) {
        PlayerTemplateEntry* entry = settings->GetPlayerTemplate(playerID);
        if (!entry) {
            TovelDebug::LogWarning(fmt::format("No Player prefab found with ID = {}", playerID));
            return nullptr;
        }
        Player* instance = entry->GetSceneInstance();
        if (!instance) {
            TovelDebug::LogWarning(fmt::format(
                "Cannot assign Player with ID = {} because they are not currently in the scene.", playerID));
        }
        return instance;
    }
    return KickStarter::player();
}

// Last number handed to a track, counted separately for each runtime. CreateTrackMixer increments
// before it assigns, because 0 in a track's instanceID means "not numbered yet".
Platform::PerRuntime<int> lastTrackInstanceID;

} // namespace

void SpeechPlayableData::Describe(Platform::Type<SpeechPlayableData>& type) {
    FIELDS(type, lineID, messageText);
}

void SpeechPlayableBehaviour::OnBehaviourPlay(Platform::Playable&, const Platform::FrameData&) {
    // Arms the behaviour for one line. A clip with empty text stays unarmed, so entering it starts
    // no speech.
    isPlaying = IsValid();
}

void SpeechPlayableBehaviour::ProcessFrame(Platform::Playable&, const Platform::FrameData&,
                                           Platform::Object*) {
    if (!isPlaying) {
        return;
    }
    // Cleared before the line starts, so later frames of the same clip return early instead of
    // restarting it; the next OnBehaviourPlay arms it again.
    isPlaying = false;
    std::string text = speechPlayableData.messageText;
    // Without a languages object the text is spoken as written.
    if (RuntimeLanguages* languages = KickStarter::runtimeLanguages()) {
        text = languages->GetTranslation(text, speechPlayableData.lineID, Options::GetLanguage(),
                                         Tovel_TextType::Speech);
    }
    // The token goes on after translation, so the lookup gets the plain text and a translated line
    // is held too.
    if (speechTrackPlaybackMode == SpeechTrackPlaybackMode::ClipDuration) {
        // Held until the track ends it.
        text += "[hold]";
    }
    // A second attempt for player lines: the track may have found no player when it built its
    // mixer, and one may be in the scene by now.
    if (isPlayerLine && !speaker) {
        speaker = AssignPlayer(playerID);
    }
    if (Dialog* dialog = KickStarter::dialog()) {
        speech = dialog->StartDialog(speaker.Get(), text, false, speechPlayableData.lineID, false, true);
    }
}

void SpeechPlayableClip::Describe(Platform::Type<SpeechPlayableClip>& type) {
    FIELDS(type, isPlayerLine, playerID, speechPlayableData, speechTrackPlaybackMode);
}
DEFINE_TYPE(SpeechPlayableClip)

std::unique_ptr<Platform::PlayableBehaviour> SpeechPlayableClip::CreatePlayable(Platform::PlayableDirector&) {
    auto behaviour = std::make_unique<SpeechPlayableBehaviour>();
    // These are copies, so the track must have stamped the clip already; a later change to the
    // clip reaches only behaviours made after it.
    behaviour->speechPlayableData = speechPlayableData;
    behaviour->speaker = speaker;
    behaviour->playerID = playerID;
    behaviour->isPlayerLine = isPlayerLine;
    behaviour->speechTrackPlaybackMode = speechTrackPlaybackMode;
    behaviour->trackInstanceID = trackInstanceID;
    lastSetBehaviour = behaviour.get();
    return behaviour;
}

std::string SpeechPlayableClip::DisplayName() const {
    return speechPlayableData.messageText.empty() ? std::string("Speech text")
                                                  : speechPlayableData.messageText;
}

void SpeechPlayableMixer::ProcessFrame(Platform::Playable& playable, const Platform::FrameData&,
                                       Platform::Object*) {
    if (playable.InputCount() == 0) {
        // A track without clips has no speaker, and ending "its" line would end the narrator's.
        return;
    }
    // Looked up once and kept. The first input can stand for the whole track because
    // CreateTrackMixer gives its clips the same speaker.
    if (!speakerSet) {
        speakerSet = true;
        if (auto* first = dynamic_cast<SpeechPlayableBehaviour*>(playable.InputBehaviour(0))) {
            speaker = first->Speaker();
        }
    }
    // Any positive weight means a clip is still under the play head, so there is no gap and the
    // line goes on.
    for (int i = 0; i < playable.InputCount(); ++i) {
        if (playable.InputWeight(i) > 0.0f) {
            return;
        }
    }
    // In a gap only held lines are ended; a Natural line may run on past its clip.
    if (playbackMode == SpeechTrackPlaybackMode::ClipDuration) {
        if (Dialog* dialog = KickStarter::dialog()) {
            dialog->EndSpeechByCharacter(speaker.Get());
        }
    }
}

void SpeechPlayableMixer::OnGraphStop(Platform::Playable& playable) {
    // With speakerSet false the mixer has not processed a frame with clips, so it has no speaker
    // whose line it could end.
    if (speakerSet && playable.InputCount() > 0) {
        if (Dialog* dialog = KickStarter::dialog()) {
            dialog->EndSpeechByCharacter(speaker.Get());
        }
    }
}

void SpeechTrack::Describe(Platform::Type<SpeechTrack>& type) {
    FIELDS(type, isPlayerLine, playerID, speakerConstantID, playbackMode);
}
DEFINE_TYPE(SpeechTrack)

std::unique_ptr<Platform::PlayableBehaviour> SpeechTrack::CreateTrackMixer(Platform::PlayableDirector&, int) {
    // Numbered on the first build and kept for later ones, so a rebuilt mixer and its clips carry
    // the same number.
    if (instanceID == 0) {
        instanceID = ++*lastTrackInstanceID;
    }
    Char* speaker = nullptr;
    if (isPlayerLine) {
        speaker = AssignPlayer(playerID);
    } else if (speakerConstantID != 0) {
        speaker = ConstantID::GetComponent<Char>(speakerConstantID);
    }
    for (Platform::TimelineClip& clip : clips) {
        auto* speech = dynamic_cast<SpeechPlayableClip*>(clip.asset.get());
        if (!speech) {
            continue;
        }
        clip.displayName = speech->DisplayName();
        // The track's settings overwrite the clip's own at each build, so a speaker, player or
        // mode set on a single clip does not last.
        speech->speaker = speaker;
        speech->speechTrackPlaybackMode = playbackMode;
        speech->isPlayerLine = isPlayerLine;
        speech->playerID = playerID;
        speech->trackInstanceID = instanceID;
    }
    auto mixer = std::make_unique<SpeechPlayableMixer>();
    mixer->trackInstanceID = instanceID;
    mixer->playbackMode = playbackMode;
    return mixer;
}

std::string SpeechTrack::GetTranslatableString(int index) const {
    if (index < 0 || index >= static_cast<int>(clips.size())) {
        return {};
    }
    auto* speech = dynamic_cast<const SpeechPlayableClip*>(clips[index].asset.get());
    return speech ? speech->speechPlayableData.messageText : std::string();
}

int SpeechTrack::GetTranslationID(int index) const {
    // An index outside the clips, or a clip of another type, gives -1, the same value as a line
    // without an ID.
    if (index < 0 || index >= static_cast<int>(clips.size())) {
        return -1;
    }
    auto* speech = dynamic_cast<const SpeechPlayableClip*>(clips[index].asset.get());
    return speech ? speech->speechPlayableData.lineID : -1;
}

} // namespace Tovel
