#pragma once
/// Sounds made by the tests themselves: sine waves, and the Ogg Vorbis and WAV files that hold them.

#include <cstdint>
#include <span>
#include <vector>

namespace Testing {

/// Interleaved samples of a sine wave, the same on every channel.
std::vector<float> Sine(float frequency, float seconds, int sampleRate, int channels = 1,
                        float amplitude = 0.5f);
std::vector<uint8_t> EncodeVorbis(std::span<const float> interleaved, int channels, int sampleRate);
std::vector<uint8_t> EncodeWav16(std::span<const float> interleaved, int channels, int sampleRate);

/// Rising zero crossings per second of one channel of interleaved stereo.
float MeasureFrequency(std::span<const float> stereo, int channel, int sampleRate);
/// Root mean square of one channel of interleaved stereo.
float MeasureLevel(std::span<const float> stereo, int channel);

} // namespace Testing
