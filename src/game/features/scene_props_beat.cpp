/*
 * Advances a phase by scaled frame time, shapes it into a sawtooth and writes the result to the
 * materials. A beat is detected as a fall from the previous frame's value, which is why `preBeat`
 * is updated last.
 */
#include "game/features/scene_props.h"

#include "platform/audio/audio_source.h"
#include "platform/render/render_assets.h"
#include "platform/scene/runtime.h"

#include <algorithm>
#include <cmath>

namespace Quorrin {

using namespace Platform;

void GateSyncSound::Describe(Type<GateSyncSound>& type) {
    FIELDS(type, source, beatLists, onBeat, beat, timeMultiply, speed, stockTime, preBeat, isStop);
    METHODS(type, Play, Stop, ChangeTime);
}
DEFINE_TYPE(GateSyncSound)

void GateSyncSound::ChangeTime(int time) {
    timeMultiply = static_cast<float>(time) * 0.1f;
}

namespace {

/// A quarter-wave sawtooth of the phase: over each quarter turn it rises like a sine from 0 to 1, then drops
/// back to 0.
float QuarterWave(float theta) {
    float s = std::sin(theta);
    float c = std::cos(theta);
    // One term is live in each quarter: sin, -cos, -sin, then cos. The `ceil` factors are 1 or 0
    // inside a quarter and, with the clamp, silence the other three.
    return std::max({Math::Clamp01(s * std::ceil(c)), Math::Clamp01(-s * std::ceil(-c)),
                     Math::Clamp01(-c * std::ceil(s)), Math::Clamp01(std::ceil(-s) * c)});
}

} // namespace

void GateSyncSound::OnUpdate() {
    if (isStop) {
        // Neither the phase nor `preBeat` moves here, so the climb to 2 is not mistaken for a
        // beat's fall when play resumes.
        beat = std::clamp(beat + 0.1f, 0.0f, 2.0f);
        WriteBeat();
        return;
    }
    stockTime += Runtime::Current().time.deltaTime * timeMultiply;
    beat = std::clamp(speed * QuarterWave(stockTime), 0.0f, 2.0f);
    if (beat < preBeat) {
        if (source) {
            source->Play();
        }
        onBeat.Invoke();
    }
    WriteBeat();
    preBeat = beat;
}

void GateSyncSound::WriteBeat() {
    for (const Ref<MaterialAsset>& material : beatLists) {
        if (material) {
            material->Shared()->SetFloat("_beat", beat);
        }
    }
}

} // namespace Quorrin
