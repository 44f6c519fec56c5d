/*
 * Makes the sounds the audio tests play and measures what comes out. Sine produces interleaved
 * samples, which the two encoders turn into complete OGG Vorbis or WAV files in memory, so tests
 * need no sound files on disk. The two measuring functions work on interleaved stereo and give a
 * tone's frequency and level, for comparison with what Sine was asked for.
 */
#include "sound_files.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <numbers>

namespace Testing {

std::vector<float> Sine(float frequency, float seconds, int sampleRate, int channels, float amplitude) {
    int frames = static_cast<int>(seconds * static_cast<float>(sampleRate));
    std::vector<float> samples(static_cast<size_t>(frames * channels));
    for (int i = 0; i < frames; ++i) {
        // The phase is worked out afresh from the frame index in double precision, so no rounding
        // error builds up over a long tone. All channels get the same value.
        double phase = 2.0 * std::numbers::pi * frequency * i / sampleRate;
        for (int c = 0; c < channels; ++c) {
            samples[static_cast<size_t>(i * channels + c)] = amplitude * static_cast<float>(std::sin(phase));
        }
    }
    return samples;
}

namespace {

// A page only points into the stream's own buffers, which later calls on the stream may reuse, so
// its bytes are copied out at once.
void AppendPage(std::vector<uint8_t>& bytes, const ogg_page& page) {
    bytes.insert(bytes.end(), page.header, page.header + page.header_len);
    bytes.insert(bytes.end(), page.body, page.body + page.body_len);
}

} // namespace

std::vector<uint8_t> EncodeVorbis(std::span<const float> interleaved, int channels, int sampleRate) {
    vorbis_info info;
    vorbis_info_init(&info);
    vorbis_encode_init_vbr(&info, channels, sampleRate, 0.6f);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    std::vector<uint8_t> bytes;
    ogg_packet identification;
    ogg_packet comments;
    ogg_packet codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &identification, &comments, &codebooks);
    ogg_stream_packetin(&stream, &identification);
    ogg_stream_packetin(&stream, &comments);
    ogg_stream_packetin(&stream, &codebooks);
    ogg_page page;
    // Flushing forces the headers out even though they do not fill a page. Vorbis in Ogg needs the
    // audio to begin on a fresh page.
    while (ogg_stream_flush(&stream, &page) != 0) {
        AppendPage(bytes, page);
    }

    // Takes every block the encoder has ready through analysis and bitrate management into
    // packets, and writes pages as they fill. It must run after each vorbis_analysis_wrote,
    // including the final empty one.
    auto drain = [&] {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    AppendPage(bytes, page);
                }
            }
        }
    };
    const int frames = static_cast<int>(interleaved.size()) / channels;
    const int chunk = 1024;
    for (int start = 0; start < frames; start += chunk) {
        int count = std::min(chunk, frames - start);
        float** buffer = vorbis_analysis_buffer(&dsp, count);
        for (int i = 0; i < count; ++i) {
            for (int c = 0; c < channels; ++c) {
                // The encoder wants one array per channel. In stereo, frame 1024 of channel 1
                // comes from index 1024 × 2 + 1 = 2049.
                buffer[c][i] = interleaved[static_cast<size_t>((start + i) * channels + c)];
            }
        }
        vorbis_analysis_wrote(&dsp, count);
        drain();
    }
    // Writing nothing marks the end of the stream, which flushes the last packets.
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    // The last page is seldom full, so pageout would leave it behind.
    while (ogg_stream_flush(&stream, &page) != 0) {
        AppendPage(bytes, page);
    }
    // Teardown runs in reverse of setup: the block and the encoder state refer to the info, which
    // is therefore cleared last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return bytes;
}

std::vector<uint8_t> EncodeWav16(std::span<const float> interleaved, int channels, int sampleRate) {
    std::vector<uint8_t> bytes;
    // WAV numbers are little-endian, so the lowest byte goes first: 22050, or 0x5622, is written
    // 22 56 00 00.
    auto put32 = [&](uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
        }
    };
    auto put16 = [&](uint32_t value) {
        bytes.push_back(static_cast<uint8_t>(value));
        bytes.push_back(static_cast<uint8_t>(value >> 8));
    };
    uint32_t dataBytes = static_cast<uint32_t>(interleaved.size() * 2);
    bytes.insert(bytes.end(), {'R', 'I', 'F', 'F'});
    // The size counts what follows this field: 4 bytes for WAVE, 24 for the format chunk and 8 for
    // the data header, plus the samples. The 11025-frame mono tone gives 36 + 22050 = 22086.
    put32(36 + dataBytes);
    bytes.insert(bytes.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(16);
    put16(1);
    put16(static_cast<uint32_t>(channels));
    put32(static_cast<uint32_t>(sampleRate));
    put32(static_cast<uint32_t>(sampleRate * channels * 2));
    put16(static_cast<uint32_t>(channels * 2));
    put16(16);
    bytes.insert(bytes.end(), {'d', 'a', 't', 'a'});
    put32(dataBytes);
    for (float sample : interleaved) {
        // Samples must lie within -1 to 1 to fit 16 bits. 0.5 becomes 16383.5 and rounds to 16384;
        // going through the signed type keeps negative values in two's complement.
        put16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(sample * 32767.0f))));
    }
    return bytes;
}

// Counts upward zero crossings, one per cycle, and divides by the duration. One crossing more or
// less shifts the result by sampleRate / frames, which is 2 Hz for half a second, so callers need
// a tolerance. Silence gives 0, and there must be at least one frame.
float MeasureFrequency(std::span<const float> stereo, int channel, int sampleRate) {
    int crossings = 0;
    size_t frames = stereo.size() / 2;
    for (size_t i = 1; i < frames; ++i) {
        if (stereo[2 * (i - 1) + channel] < 0.0f && stereo[2 * i + channel] >= 0.0f) {
            ++crossings;
        }
    }
    return static_cast<float>(crossings) * static_cast<float>(sampleRate) / static_cast<float>(frames);
}

// This is the root mean square, so a sine of amplitude 0.5 measures 0.5 / √2, about 0.354. An
// empty span gives 0.
float MeasureLevel(std::span<const float> stereo, int channel) {
    double sum = 0.0;
    size_t frames = stereo.size() / 2;
    for (size_t i = 0; i < frames; ++i) {
        sum += stereo[2 * i + channel] * stereo[2 * i + channel];
    }
    return frames > 0 ? static_cast<float>(std::sqrt(sum / static_cast<double>(frames))) : 0.0f;
}

} // namespace Testing
