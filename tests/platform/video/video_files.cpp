/*
 * Encodes solid-colour pictures with libtheora, and a tone with libvorbis when asked, into one Ogg
 * file held in memory. EncodeClip turns each frame into three planes, hands them to the encoder,
 * and passes the packets through an Ogg stream whose finished pages are appended to the result.
 * The order of pages matters: the identification pages of both streams come first, then their
 * other headers, then the data. The sound's data follows the last picture.
 */
#include "video_files.h"

#include <theora/theoraenc.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Testing {

namespace {

// The page only points into memory that the stream owns, so its bytes are copied out before the
// stream is used again.
void AppendPage(std::vector<uint8_t>& bytes, const ogg_page& page) {
    bytes.insert(bytes.end(), page.header, page.header + page.header_len);
    bytes.insert(bytes.end(), page.body, page.body + page.body_len);
}

// Forces out whatever is waiting, even a page that is not full. Used where a page must end: after
// headers and at the end of a stream.
void Flush(ogg_stream_state& stream, std::vector<uint8_t>& bytes) {
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) {
        AppendPage(bytes, page);
    }
}

// Takes only the pages that libogg holds to be full enough. Packets left behind wait for a later
// call or for the final Flush.
void PageOut(ogg_stream_state& stream, std::vector<uint8_t>& bytes) {
    ogg_page page;
    while (ogg_stream_pageout(&stream, &page) != 0) {
        AppendPage(bytes, page);
    }
}

// Clamped before the cast, so a value slightly out of range cannot wrap round.
uint8_t Channel(float value) {
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f)));
}

/// Video-range Y'CbCr, as the decoder expects it.
void ToYCbCr(Platform::Color colour, uint8_t& y, uint8_t& cb, uint8_t& cr) {
    float r = colour.r * 255.0f;
    float g = colour.g * 255.0f;
    float b = colour.b * 255.0f;
    // White gives 16 + 0.859 * 255, about 235, with both chroma values at 128. Black gives 16,
    // 128, 128, and red 82, 90, 240.
    y = Channel(16.0f + 0.257f * r + 0.504f * g + 0.098f * b);
    cb = Channel(128.0f - 0.148f * r - 0.291f * g + 0.439f * b);
    cr = Channel(128.0f + 0.439f * r - 0.368f * g - 0.071f * b);
}

struct Planes {
    std::vector<uint8_t> y;
    std::vector<uint8_t> cb;
    std::vector<uint8_t> cr;
};

// Lays out 4:2:0 planes: brightness for each pixel, and one chroma sample for each block of two by
// two. A 32x32 frame takes 1024 bytes of y and 256 each of cb and cr. Both sizes must be even,
// which holds because EncodeClip passes multiples of 16.
Planes Paint(const ClipFrame& frame, int width, int height) {
    Planes planes;
    planes.y.resize(static_cast<size_t>(width * height));
    planes.cb.resize(static_cast<size_t>(width * height / 4));
    planes.cr.resize(planes.cb.size());
    uint8_t top[3];
    uint8_t bottom[3];
    ToYCbCr(frame.top, top[0], top[1], top[2]);
    ToYCbCr(frame.bottom, bottom[0], bottom[1], bottom[2]);
    // Theora's planes run from the top row down.
    for (int row = 0; row < height; ++row) {
        const uint8_t* colour = row < height / 2 ? top : bottom;
        std::fill_n(planes.y.begin() + row * width, width, colour[0]);
        // One chroma row serves two picture rows, so it is written on the even one: picture row 16
        // fills chroma row 8.
        if (row % 2 == 0) {
            std::fill_n(planes.cb.begin() + (row / 2) * (width / 2), width / 2, colour[1]);
            std::fill_n(planes.cr.begin() + (row / 2) * (width / 2), width / 2, colour[2]);
        }
    }
    return planes;
}

} // namespace

std::vector<uint8_t> EncodeClip(const std::vector<ClipFrame>& frames, int width, int height, int frameRate,
                                float soundSeconds) {
    // Theora codes frames in whole blocks of 16 pixels, so the coded size is rounded up, 40 to 48
    // for example, while the picture size stays as asked.
    int frameWidth = (width + 15) & ~15;
    int frameHeight = (height + 15) & ~15;
    th_info info;
    th_info_init(&info);
    info.frame_width = static_cast<ogg_uint32_t>(frameWidth);
    info.frame_height = static_cast<ogg_uint32_t>(frameHeight);
    info.pic_width = static_cast<ogg_uint32_t>(width);
    info.pic_height = static_cast<ogg_uint32_t>(height);
    info.fps_numerator = static_cast<ogg_uint32_t>(frameRate);
    info.fps_denominator = 1;
    info.aspect_numerator = 1;
    info.aspect_denominator = 1;
    info.colorspace = TH_CS_UNSPECIFIED;
    info.pixel_fmt = TH_PF_420;
    // The top of Theora's quality scale, which keeps the decoded colours close to those painted.
    info.quality = 63;
    info.keyframe_granule_shift = 6;
    th_enc_ctx* encoder = th_encode_alloc(&info);
    th_info_clear(&info);
    th_comment comment;
    th_comment_init(&comment);
    ogg_stream_state video;
    // Serial numbers tell the streams of one file apart, so the sound's must differ from this one.
    ogg_stream_init(&video, 11);

    std::vector<uint8_t> bytes;
    ogg_packet packet;
    // The identification header goes on a page of its own, first, as every stream's must.
    th_encode_flushheader(encoder, &comment, &packet);
    ogg_stream_packetin(&video, &packet);
    Flush(video, bytes);

    const bool withSound = soundSeconds > 0.0f;
    const int rate = 22050;
    vorbis_info soundInfo;
    vorbis_comment soundComment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state sound;
    if (withSound) {
        vorbis_info_init(&soundInfo);
        vorbis_encode_init_vbr(&soundInfo, 1, rate, 0.4f);
        vorbis_comment_init(&soundComment);
        vorbis_analysis_init(&dsp, &soundInfo);
        vorbis_block_init(&dsp, &block);
        ogg_stream_init(&sound, 12);
        ogg_packet identification;
        ogg_packet comments;
        ogg_packet codebooks;
        vorbis_analysis_headerout(&dsp, &soundComment, &identification, &comments, &codebooks);
        ogg_stream_packetin(&sound, &identification);
        // The sound's identification page has to precede every page that does not open a stream,
        // so it goes out before the remaining video headers.
        Flush(sound, bytes);
        ogg_stream_packetin(&sound, &comments);
        ogg_stream_packetin(&sound, &codebooks);
    }
    // Drains the comment and setup headers. The encoder returns 0 once none are left, and must
    // reach that point before it is given a picture.
    while (th_encode_flushheader(encoder, &comment, &packet) > 0) {
        ogg_stream_packetin(&video, &packet);
    }
    // Ends the header page, so that picture data starts on a fresh one.
    Flush(video, bytes);
    if (withSound) {
        Flush(sound, bytes);
    }

    for (size_t i = 0; i < frames.size(); ++i) {
        Planes planes = Paint(frames[i], frameWidth, frameHeight);
        th_ycbcr_buffer buffer;
        buffer[0] = {frameWidth, frameHeight, frameWidth, planes.y.data()};
        buffer[1] = {frameWidth / 2, frameHeight / 2, frameWidth / 2, planes.cb.data()};
        buffer[2] = {frameWidth / 2, frameHeight / 2, frameWidth / 2, planes.cr.data()};
        th_encode_ycbcr_in(encoder, buffer);
        // The flag on the last frame makes the encoder mark its packet as the end of the stream.
        while (th_encode_packetout(encoder, i + 1 == frames.size() ? 1 : 0, &packet) > 0) {
            ogg_stream_packetin(&video, &packet);
        }
        PageOut(video, bytes);
    }
    Flush(video, bytes);

    if (withSound) {
        // Half a second at 22050 samples a second makes 11025 samples.
        int total = static_cast<int>(soundSeconds * rate);
        float** buffer = vorbis_analysis_buffer(&dsp, total);
        for (int i = 0; i < total; ++i) {
            buffer[0][i] = 0.5f * static_cast<float>(std::sin(2.0 * std::numbers::pi * 440.0 * i / rate));
        }
        vorbis_analysis_wrote(&dsp, total);
        // Zero samples tell libvorbis that the input is over, which releases the last blocks and
        // marks the end of the stream.
        vorbis_analysis_wrote(&dsp, 0);
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet out;
            while (vorbis_bitrate_flushpacket(&dsp, &out) != 0) {
                ogg_stream_packetin(&sound, &out);
            }
        }
        Flush(sound, bytes);
        // Torn down from the dependent parts to what they rely on: the block before the dsp state,
        // and the vorbis_info last.
        ogg_stream_clear(&sound);
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&dsp);
        vorbis_comment_clear(&soundComment);
        vorbis_info_clear(&soundInfo);
    }
    ogg_stream_clear(&video);
    th_comment_clear(&comment);
    th_encode_free(encoder);
    return bytes;
}

} // namespace Testing
