/*
 * Plays one main clip and any number of one-shots into a stereo mix. Setters change plain fields;
 * PublishSettings copies these into mixed, which Render reads, so a change is heard once
 * published. Render resamples each clip through RenderVoice into a scratch block, adds that to the
 * mix and records it for GetOutputData. Playback state is shared with the mix under shared->lock.
 * Helpers such as Render, Publish, IsHeld and HasOneShots take no lock themselves and rely on the
 * caller for it.
 */
#include "platform/audio/audio_voice.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/clip_reader.h"
#include "platform/audio/listener_state.h"
#include "platform/audio/mix_block.h"

#include <algorithm>
#include <cmath>

namespace Platform {
namespace {

constexpr float maxPitch = 3.0f;

} // namespace

AudioVoice::AudioVoice(std::shared_ptr<Detail::MixShared> shared) : shared(std::move(shared)) {}

// shared->voices holds plain pointers, so the voice has to leave the list under the lock before
// its memory goes.
AudioVoice::~AudioVoice() {
    std::lock_guard guard(shared->lock);
    std::erase(shared->voices, this);
}

void AudioVoice::SetClip(std::shared_ptr<AudioClip> newClip) {
    if (newClip == clip) {
        return;
    }
    // Declared before the guard and so destroyed after it: the old reader closes once the lock is
    // released. Swapping these two lines would make the mix wait for that.
    Voice stopped;
    std::lock_guard guard(shared->lock);
    playing = false;
    paused = false;
    std::swap(stopped, main);
    startFrame = 0.0;
    startSet = false;
    clip = std::move(newClip);
}

void AudioVoice::Play() {
    // The reader opens, and the one it replaces closes, outside the lock that the mix waits on.
    Voice started;
    if (clip != nullptr && clip->Samples() > 0) {
        started.clip = clip;
        started.reader = clip->OpenReader();
    }
    std::lock_guard guard(shared->lock);
    // A position set beforehand is used once and then cleared, so the next Play starts at 0 again.
    double frame = startSet ? startFrame : 0.0;
    startFrame = 0.0;
    startSet = false;
    paused = false;
    // Without a clip, or with an empty one, the voice ends up stopped, and the swap below still
    // removes what was playing.
    playing = started.reader != nullptr;
    if (playing) {
        // A start of 5000 in a clip of 1000 frames becomes 999, the last valid frame.
        started.position = std::clamp(frame, 0.0, static_cast<double>(clip->Samples() - 1));
        // A voice set up and started in one frame plays with its settings from its first sample.
        PublishSettings();
    }
    std::swap(started, main);
}

void AudioVoice::Stop() {
    Voice stopped;
    // Like stopped, this outlives the guard, so the one-shots' readers close outside the lock.
    std::vector<Voice> shots;
    std::lock_guard guard(shared->lock);
    playing = false;
    paused = false;
    std::swap(stopped, main);
    std::swap(shots, oneShots);
    startFrame = 0.0;
    startSet = false;
}

void AudioVoice::Pause() {
    std::lock_guard guard(shared->lock);
    // Pausing an idle voice does nothing. Otherwise the flag would hold a later one-shot, as
    // PlayOneShot does not clear it.
    if (playing || HasOneShots()) {
        paused = true;
    }
}

void AudioVoice::UnPause() {
    std::lock_guard guard(shared->lock);
    paused = false;
}

void AudioVoice::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (oneShot == nullptr || oneShot->Samples() == 0) {
        return;
    }
    Voice voice;
    voice.reader = oneShot->OpenReader();
    voice.clip = std::move(oneShot);
    // Negative scales become 0, but there is no upper limit, so a scale above 1 amplifies.
    voice.gain = std::max(0.0f, volumeScale);
    std::lock_guard guard(shared->lock);
    // An idle voice may hold old settings, so they are refreshed before its first sample. A
    // sounding one waits for the next Publish.
    if (!playing && !HasOneShots()) {
        PublishSettings();
    }
    oneShots.push_back(std::move(voice));
}

// ignoresPause covers the listener's pause alone; the voice's own pause holds it in any case.
bool AudioVoice::IsHeld(const ListenerState& heardBy, bool ignoresPause) const {
    return paused || (heardBy.paused && !ignoresPause);
}

bool AudioVoice::HasOneShots() const {
    return std::any_of(oneShots.begin(), oneShots.end(), [](const Voice& voice) { return !voice.done; });
}

// False while held, although playing itself stays true so that the sound can resume.
bool AudioVoice::IsPlaying() const {
    std::lock_guard guard(shared->lock);
    return (playing || HasOneShots()) && !IsHeld(shared->listener, ignoreListenerPause);
}

int AudioVoice::TimeSamples() const {
    std::lock_guard guard(shared->lock);
    double frame = playing ? main.position : startFrame;
    return static_cast<int>(frame);
}

void AudioVoice::SetTimeSamples(int frame) {
    double position = std::max(0, frame);
    if (clip != nullptr && clip->Samples() > 0) {
        position = std::min(position, static_cast<double>(clip->Samples() - 1));
    }
    std::lock_guard guard(shared->lock);
    // Kept even while playing, so a Play that comes before the next rendered block still starts
    // here.
    startFrame = position;
    startSet = true;
    if (playing) {
        main.position = position;
    }
}

float AudioVoice::Time() const {
    if (clip == nullptr || clip->Frequency() <= 0) {
        return 0.0f;
    }
    std::lock_guard guard(shared->lock);
    double frame = playing ? main.position : startFrame;
    return static_cast<float>(frame / clip->Frequency());
}

void AudioVoice::SetTime(float seconds) {
    // The negated test sends NaN to the start along with 0 and negative times.
    if (clip == nullptr || !(seconds > 0.0f)) {
        SetTimeSamples(0);
        return;
    }
    double frame = static_cast<double>(seconds) * clip->Frequency();
    // Limited before the cast, because converting a double too large for int is undefined.
    // SetTimeSamples then lowers the clip's length to its last frame.
    SetTimeSamples(static_cast<int>(std::min(frame, static_cast<double>(clip->Samples()))));
}

void AudioVoice::SetVolume(float value) {
    volume = Math::Clamp01(value);
}

void AudioVoice::SetPitch(float value) {
    // A pitch of 0 is allowed: the position stands still while the voice counts as playing.
    pitch = Math::Clamp(value, 0.0f, maxPitch);
}

void AudioVoice::SetSpatialBlend(float value) {
    spatialBlend = Math::Clamp01(value);
}

/// A balance pan by the direction in the listener's frame, and a fall with distance, blended with the
/// unpanned sound by the spatial blend.
AudioVoice::Gains AudioVoice::SpatialGains(const ListenerState& listener) const {
    float blend = mixed.spatialBlend;
    if (blend <= 0.0f) {
        return {1.0f, 1.0f};
    }
    const float minDistance = mixed.minDistance;
    const float maxDistance = mixed.maxDistance;
    // Undoing the listener's rotation gives the offset as the listener faces it, with positive x
    // to the right.
    Vector3 relative = Math::Rotate(Math::Inverse(listener.rotation), mixed.position - listener.position);
    float distance = Math::Magnitude(relative);
    float fall = 1.0f;
    if (distance >= maxDistance) {
        fall = 0.0f;
    } else if (distance > minDistance) {
        fall = minDistance / distance;
    }
    // At the listener's own position there is no direction, so the pan is centred and the division
    // by 0 avoided.
    float pan = distance > 0.0f ? Math::Clamp(relative.x / distance, -1.0f, 1.0f) : 0.0f;
    float left = fall * std::min(1.0f, 1.0f - pan);
    float right = fall * std::min(1.0f, 1.0f + pan);
    // An offset of (3, 0, 4) with minDistance 1 has distance 5, fall 0.2 and pan 0.6, so left is
    // 0.2 * 0.4 = 0.08 and right is 0.2. A blend of 0.5 turns these into 0.54 and 0.6.
    return {Math::LerpUnclamped(1.0f, left, blend), Math::LerpUnclamped(1.0f, right, blend)};
}

void AudioVoice::PublishSettings() {
    mixed.loop = loop;
    mixed.ignoreListenerPause = ignoreListenerPause;
    mixed.position = position;
    mixed.minDistance = minDistance;
    mixed.maxDistance = maxDistance;
    mixed.volume = volume;
    mixed.pitch = pitch;
    mixed.spatialBlend = spatialBlend;
    // The group chain is reduced to one number here, so Render does not have to walk the mixer's
    // groups.
    mixed.groupGain = outputGroup != nullptr ? outputGroup->Gain() : 1.0f;
}

void AudioVoice::Publish() {
    PublishSettings();
    // Render just marks what has ended; the main reader and finished one-shots are released here.
    if (!playing && main.reader != nullptr) {
        main = {};
    }
    std::erase_if(oneShots, [](const Voice& voice) { return voice.done; });
}

void AudioVoice::Render(Detail::MixBlock& block) {
    bool sounding = (playing || HasOneShots()) && !IsHeld(*block.listener, mixed.ignoreListenerPause);
    if (!sounding) {
        // The next audible block then starts at its target gains instead of ramping from old ones.
        sounded = false;
        // Zeros are recorded until they fill the whole history; after that an idle voice costs
        // nothing more.
        if (silentFrames < outputHistory) {
            std::fill_n(block.scratch, Detail::StereoSamples(block.frames), 0.0f);
            Remember(block.scratch, block.frames);
        }
        return;
    }
    // RenderVoice adds to scratch, so it must start at zero. It holds this voice alone, which is
    // what Remember needs.
    std::fill_n(block.scratch, Detail::StereoSamples(block.frames), 0.0f);
    float level = mixed.volume * mixed.groupGain;
    Gains spatial = SpatialGains(*block.listener);
    Gains target{spatial.left * level, spatial.right * level};
    // Gains ramp from the previous block's values, since a sudden step would click.
    Gains from = sounded ? lastGains : target;
    lastGains = target;
    sounded = true;
    main.looping = mixed.loop;
    if (playing && !RenderVoice(main, block, from, target)) {
        // The reader is let go on the game's thread.
        playing = false;
    }
    // The mix has now played from the set position, so a later Play starts from 0.
    if (playing) {
        startSet = false;
    }
    for (Voice& voice : oneShots) {
        Gains scaledFrom{from.left * voice.gain, from.right * voice.gain};
        Gains scaledTo{target.left * voice.gain, target.right * voice.gain};
        // The done test comes first, so a finished one-shot is not rendered again while it waits
        // for Publish.
        voice.done = voice.done || !RenderVoice(voice, block, scaledFrom, scaledTo);
    }
    for (int i = 0; i < 2 * block.frames; ++i) {
        block.mix[i] += block.scratch[i];
    }
    Remember(block.scratch, block.frames);
}

// Adds one clip to scratch and returns false when it ends without looping, leaving the rest of the
// block as it was.
bool AudioVoice::RenderVoice(Voice& voice, Detail::MixBlock& block, Gains from, Gains to) {
    const int length = voice.clip->Samples();
    const int channels = voice.clip->Channels();
    // Clip frames per output frame: a 22050 Hz clip at pitch 2 on a 44100 Hz output advances by 1.
    const double step = static_cast<double>(mixed.pitch) * voice.clip->Frequency() / block.sampleRate;
    const float leftStep = (to.left - from.left) / static_cast<float>(block.frames);
    const float rightStep = (to.right - from.right) / static_cast<float>(block.frames);
    for (int i = 0; i < block.frames; ++i) {
        // Counting from i + 1 makes the last frame reach the target exactly, where the next block
        // begins. Over four frames, 0 to 1 runs 0.25, 0.5, 0.75, 1.
        float left = from.left + leftStep * static_cast<float>(i + 1);
        float right = from.right + rightStep * static_cast<float>(i + 1);
        int index = static_cast<int>(voice.position);
        // Position 10.25 mixes three quarters of frame 10 with one quarter of frame 11.
        float fraction = static_cast<float>(voice.position - index);
        const float* a = voice.reader->Frame(index);
        float firstLeft = a[0];
        // For a mono clip this is sample 0 again, so both ears get the same signal. The values are
        // copied out before Frame is called again.
        float firstRight = a[channels - 1];
        // The last frame holds rather than reaching round to the first: a streamed clip would seek for it.
        float secondLeft = firstLeft;
        float secondRight = firstRight;
        if (index + 1 < length) {
            const float* b = voice.reader->Frame(index + 1);
            secondLeft = b[0];
            secondRight = b[channels - 1];
        }
        block.scratch[Detail::StereoSamples(i)] += (firstLeft + (secondLeft - firstLeft) * fraction) * left;
        block.scratch[Detail::StereoSamples(i) + 1] +=
            (firstRight + (secondRight - firstRight) * fraction) * right;
        voice.position += step;
        if (voice.position >= length) {
            if (!voice.looping) {
                return false;
            }
            // Keeps the fraction and copes with steps longer than the clip: with length 100,
            // position 101.5 becomes 1.5.
            voice.position = std::fmod(voice.position, static_cast<double>(length));
        }
    }
    return true;
}

void AudioVoice::Remember(const float* frames, int count) {
    // A block longer than the history keeps its newest frames: with 1500 frames and room for 1000,
    // copying starts at frame 500.
    int kept = std::min(count, outputHistory);
    const float* from = frames + Detail::StereoSamples(count - kept);
    bool silent = true;
    for (int i = 0; i < kept; ++i) {
        size_t to = Detail::StereoSamples(historyWrite);
        size_t at = Detail::StereoSamples(i);
        history[to] = from[at];
        history[to + 1] = from[at + 1];
        silent = silent && from[at] == 0.0f && from[at + 1] == 0.0f;
        historyWrite = (historyWrite + 1) % outputHistory;
    }
    // Any non-zero sample restarts the count, which stops at outputHistory so it cannot overflow.
    silentFrames = silent ? std::min(outputHistory, silentFrames + kept) : 0;
}

void AudioVoice::GetOutputData(std::span<float> samples, int channel) const {
    // Filling first covers an invalid channel and the front of a span longer than the history.
    std::fill(samples.begin(), samples.end(), 0.0f);
    if (channel < 0 || channel > 1) {
        return;
    }
    std::lock_guard guard(shared->lock);
    int wanted = static_cast<int>(std::min(samples.size(), static_cast<size_t>(outputHistory)));
    size_t first = samples.size() - static_cast<size_t>(wanted);
    for (int i = 0; i < wanted; ++i) {
        // Adding outputHistory keeps the index from going negative. With a history of 8, a write
        // position of 2 and 4 frames wanted, the slots are 6, 7, 0, 1, oldest first.
        int slot = (historyWrite - wanted + i + outputHistory) % outputHistory;
        samples[first + static_cast<size_t>(i)] =
            history[Detail::StereoSamples(slot) + static_cast<size_t>(channel)];
    }
}

} // namespace Platform
