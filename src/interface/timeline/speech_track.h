#pragma once
/// Speech on timelines: each clip of a speech track is one line, started when the play head enters the clip.
/// In Natural mode the line runs by the usual speech rules; in ClipDuration mode it is held and ends when no
/// clip is under the play head. Timeline lines cannot be skipped by the player.

#include "platform/animation/timeline.h"

#include <memory>
#include <string>

namespace Tovel {

class Char;
class Speech;

enum class SpeechTrackPlaybackMode { Natural, ClipDuration };

/// A clip's line: its text as written and its line ID for translation.
struct SpeechPlayableData {
    static void Describe(Platform::Type<SpeechPlayableData>& type);

    int lineID = -1;
    std::string messageText;
};

/// The behaviour of one clip: it starts its line on the first frame under the play head.
class SpeechPlayableBehaviour final : public Platform::PlayableBehaviour {
public:
    SpeechPlayableData speechPlayableData;
    SpeechTrackPlaybackMode speechTrackPlaybackMode = SpeechTrackPlaybackMode::Natural;
    Platform::Ref<Char> speaker;
    bool isPlayerLine = false;
    int playerID = -1;
    /// Entered and its line not yet started.
    bool isPlaying = false;
    int trackInstanceID = 0;

    Char* Speaker() const { return speaker.Get(); }
    const std::shared_ptr<Speech>& GetSpeech() const { return speech; }
    /// Whether it has a line to say.
    bool IsValid() const { return !speechPlayableData.messageText.empty(); }

    void OnBehaviourPlay(Platform::Playable& playable, const Platform::FrameData& frame) override;
    void ProcessFrame(Platform::Playable& playable, const Platform::FrameData& frame,
                      Platform::Object* playerData) override;

private:
    std::shared_ptr<Speech> speech;
};

/// The clip asset of a speech track.
class SpeechPlayableClip final : public Platform::PlayableAsset {
    DESCRIBED(SpeechPlayableClip, Platform::PlayableAsset)

public:
    std::unique_ptr<Platform::PlayableBehaviour>
    CreatePlayable(Platform::PlayableDirector& director) override;
    /// The text, or "Speech text" for a clip without one.
    std::string DisplayName() const;

    bool isPlayerLine = false;
    int playerID = -1;
    SpeechPlayableData speechPlayableData;
    SpeechTrackPlaybackMode speechTrackPlaybackMode = SpeechTrackPlaybackMode::Natural;
    /// Given by the track when it builds its mixer.
    Platform::Ref<Char> speaker;
    int trackInstanceID = 0;
    /// The behaviour it made last, which the mixer reads.
    SpeechPlayableBehaviour* lastSetBehaviour = nullptr;
};

/// A speech track's mixer: it ends the speaker's held line in the gaps and when the timeline stops.
class SpeechPlayableMixer final : public Platform::PlayableBehaviour {
public:
    int trackInstanceID = 0;
    SpeechTrackPlaybackMode playbackMode = SpeechTrackPlaybackMode::Natural;
    Platform::Ref<Char> speaker;
    bool speakerSet = false;

    void ProcessFrame(Platform::Playable& playable, const Platform::FrameData& frame,
                      Platform::Object* playerData) override;
    void OnGraphStop(Platform::Playable& playable) override;
};

/// A track of lines, all by one speaker: a player, or the character on the object with a constant ID.
class SpeechTrack final : public Platform::TrackAsset {
    DESCRIBED(SpeechTrack, Platform::TrackAsset)

public:
    std::unique_ptr<Platform::PlayableBehaviour> CreateTrackMixer(Platform::PlayableDirector& director,
                                                                  int inputCount) override;
    /// The clip texts and their line IDs, by clip index, for translation.
    std::string GetTranslatableString(int index) const;
    int GetTranslationID(int index) const;

    bool isPlayerLine = false;
    int playerID = -1;
    int speakerConstantID = 0;
    SpeechTrackPlaybackMode playbackMode = SpeechTrackPlaybackMode::Natural;

private:
    /// Distinguishes this track's lines in the log.
    int instanceID = 0;
};

} // namespace Tovel
