/*
 * Separates an Ogg file into its video and sound streams, and decodes the Theora one picture by
 * picture into RGBA images. `SplitOgg` copies the pages of the first stream of each codec into
 * buffers of their own. `ProbeTheora` and `TheoraReader::Open` then each build a `TheoraStream`
 * over the video pages, with its own read position, so probing does not move a reader. Headers
 * have to be read before any picture, because the decoder is made from them. From there packets
 * flow from `PageSource` through the stream to the decoder, and `Convert` turns its planes into
 * pixels.
 */
#include "platform/video/theora_reader.h"

#include <theora/theoradec.h>

#include <algorithm>
#include <cstring>
#include <map>

namespace Platform::Detail {

namespace {

enum class StreamKind { Theora, Vorbis, Other };

StreamKind KindOf(const ogg_page& page) {
    // A stream's first page holds exactly its identification header, which starts with the codec's name.
    const unsigned char* body = page.body;
    // Seven bytes are the packet's type byte and the six letters of the name; the length test
    // keeps the comparison inside the body.
    if (page.body_len >= 7 && body[0] == 0x80 && std::memcmp(body + 1, "theora", 6) == 0) {
        return StreamKind::Theora;
    }
    if (page.body_len >= 7 && body[0] == 0x01 && std::memcmp(body + 1, "vorbis", 6) == 0) {
        return StreamKind::Vorbis;
    }
    return StreamKind::Other;
}

/// Hands out the pages of a whole file held in memory.
class PageSource {
public:
    // Copies the whole file into libogg's buffer, so `bytes` need not outlive the constructor. The
    // pages handed out point into that buffer and are good until the next call.
    explicit PageSource(std::span<const uint8_t> bytes) {
        ogg_sync_init(&sync);
        if (!bytes.empty()) {
            char* buffer = ogg_sync_buffer(&sync, static_cast<long>(bytes.size()));
            std::memcpy(buffer, bytes.data(), bytes.size());
            ogg_sync_wrote(&sync, static_cast<long>(bytes.size()));
        }
    }
    ~PageSource() { ogg_sync_clear(&sync); }
    PageSource(const PageSource&) = delete;
    PageSource& operator=(const PageSource&) = delete;

    /// False at the end. Bytes that are not a page (a damaged one) are skipped, as players do.
    bool Next(ogg_page& page) {
        for (;;) {
            // A negative result means bytes were skipped to find the next page, so the loop asks
            // again; zero means no whole page is left.
            int result = ogg_sync_pageout(&sync, &page);
            if (result == 1) {
                return true;
            }
            if (result == 0) {
                return false;
            }
        }
    }

private:
    ogg_sync_state sync;
};

void Append(std::vector<uint8_t>& bytes, const ogg_page& page) {
    // Header and body are kept unchanged, so the collected bytes are an Ogg stream that
    // `PageSource` can read again.
    bytes.insert(bytes.end(), page.header, page.header + page.header_len);
    bytes.insert(bytes.end(), page.body, page.body + page.body_len);
}

/// One Theora stream's packets, its headers read.
class TheoraStream {
public:
    // `this->pages` is the member; the parameter of the same name has been moved from by now.
    // `pages` has to stay declared before `source`, and must not be null.
    explicit TheoraStream(EncodedPages pages) : pages(std::move(pages)), source(*this->pages) {
        th_info_init(&info);
        th_comment_init(&comment);
        // The serial number 0 only fills the place until `NextPacket` sees the first page.
        ogg_stream_init(&stream, 0);
    }
    ~TheoraStream() {
        // Both pointers are still null when the headers failed early, hence the tests.
        if (decoder) {
            th_decode_free(decoder);
        }
        if (setup) {
            th_setup_free(setup);
        }
        th_comment_clear(&comment);
        th_info_clear(&info);
        ogg_stream_clear(&stream);
    }
    TheoraStream(const TheoraStream&) = delete;
    TheoraStream& operator=(const TheoraStream&) = delete;

    bool ReadHeaders(std::string& error) {
        ogg_packet packet;
        while (NextPacket(packet)) {
            // libtheora returns a positive value for each header packet, zero for the first packet
            // of video data and a negative value for an error.
            int result = th_decode_headerin(&info, &comment, &setup, &packet);
            if (result == 0) {
                // The first picture: kept for the first call to read.
                pending = packet;
                hasPending = true;
                break;
            }
            if (result < 0) {
                error = "its Theora headers are damaged";
                return false;
            }
        }
        // The setup data comes with the last of the three headers, so null here means that the
        // stream ended too soon.
        if (!setup) {
            error = "its Theora headers are incomplete";
            return false;
        }
        decoder = th_decode_alloc(&info, setup);
        // The zero tests also protect later code: `ProbeTheora` divides by the frame rate's
        // denominator.
        if (!decoder || info.pic_width == 0 || info.pic_height == 0 || info.fps_numerator == 0 ||
            info.fps_denominator == 0) {
            error = "its Theora headers describe no picture";
            return false;
        }
        return true;
    }

    // Takes packets from the pages already fed in, and fetches another page only when those run
    // out. A packet can span pages, so several may be needed for one. The packet's bytes belong to
    // the stream and last until the next call.
    bool NextPacket(ogg_packet& packet) {
        if (hasPending) {
            packet = pending;
            hasPending = false;
            return true;
        }
        for (;;) {
            int result = ogg_stream_packetout(&stream, &packet);
            if (result == 1) {
                return true;
            }
            if (result < 0) {
                // A hole left by a lost page: the decoder carries on from the next packet.
                continue;
            }
            ogg_page page;
            if (!source.Next(page)) {
                return false;
            }
            if (!started) {
                // libogg refuses pages whose serial number differs from the stream's. `SplitOgg`
                // leaves a single one in the buffer, so the first page's fits them all.
                ogg_stream_reset_serialno(&stream, ogg_page_serialno(&page));
                started = true;
            }
            ogg_stream_pagein(&stream, &page);
        }
    }

    EncodedPages pages;
    PageSource source;
    ogg_stream_state stream;
    th_info info;
    th_comment comment;
    th_setup_info* setup = nullptr;
    th_dec_ctx* decoder = nullptr;
    ogg_packet pending{};
    bool hasPending = false;
    bool started = false;
};

// Strong chroma can leave the byte range: luma 235 with `v` at 127 gives a red of 458, which
// becomes 255.
uint8_t Clamp(int value) {
    return static_cast<uint8_t>(std::clamp(value, 0, 255));
}

/// Theora's Y'CbCr in video range to RGBA, the picture's first row at the bottom.
void Convert(const th_ycbcr_buffer planes, const th_info& info, Image& picture) {
    int width = static_cast<int>(info.pic_width);
    int height = static_cast<int>(info.pic_height);
    if (picture.Width() != width || picture.Height() != height) {
        picture = Image(width, height);
    }
    // Chroma planes may be halved across, down or both. With 4:2:0 both shifts are 1, so luma
    // columns 6 and 7 share chroma column 3; with 4:4:4 both are 0.
    int xShift = planes[1].width < planes[0].width ? 1 : 0;
    int yShift = planes[1].height < planes[0].height ? 1 : 0;
    std::span<uint8_t> pixels = picture.Pixels();
    for (int row = 0; row < height; ++row) {
        // The visible picture is a window in a larger coded frame whose sides are multiples of 16,
        // so reading starts at the window's offset.
        int y = static_cast<int>(info.pic_y) + row;
        const unsigned char* luma = planes[0].data + static_cast<ptrdiff_t>(y) * planes[0].stride;
        const unsigned char* cb = planes[1].data + static_cast<ptrdiff_t>(y >> yShift) * planes[1].stride;
        const unsigned char* cr = planes[2].data + static_cast<ptrdiff_t>(y >> yShift) * planes[2].stride;
        // Fills the image from its last row back: in a picture 480 high, row 0 goes to image row
        // 479.
        uint8_t* out = pixels.data() + static_cast<size_t>(height - 1 - row) * static_cast<size_t>(width) * 4;
        for (int column = 0; column < width; ++column) {
            int x = static_cast<int>(info.pic_x) + column;
            // Fixed point at 1/1024.
            int l = 1192 * (luma[x] - 16);
            int u = cb[x >> xShift] - 128;
            int v = cr[x >> xShift] - 128;
            out[0] = Clamp((l + 1634 * v + 512) >> 10);
            out[1] = Clamp((l - 833 * v - 400 * u + 512) >> 10);
            out[2] = Clamp((l + 2066 * u + 512) >> 10);
            out[3] = 255;
            out += 4;
        }
    }
}

class Reader final : public TheoraReader {
public:
    explicit Reader(EncodedPages pages) : stream(std::move(pages)) {}

    bool Open(std::string& error) { return stream.ReadHeaders(error); }

    bool Next(Image& picture, std::string& error) override {
        if (!Skip(error)) {
            return false;
        }
        th_ycbcr_buffer planes;
        if (th_decode_ycbcr_out(stream.decoder, planes) != 0) {
            error = "a Theora frame could not be decoded";
            return false;
        }
        Convert(planes, stream.info, picture);
        return true;
    }

    // Decodes a frame without converting it. Packets cannot simply be passed over, since later
    // frames build on earlier ones. At the end of the stream it returns false and leaves `error`
    // untouched, which tells the end from a failure.
    bool Skip(std::string& error) override {
        ogg_packet packet;
        if (!stream.NextPacket(packet)) {
            return false;
        }
        ogg_int64_t granule = -1;
        int result = th_decode_packetin(stream.decoder, &packet, &granule);
        // `TH_DUPFRAME` marks a repeat of the previous picture; it still takes up a frame's time,
        // so it counts.
        if (result != 0 && result != TH_DUPFRAME) {
            error = "a Theora frame is damaged";
            return false;
        }
        ++frame;
        return true;
    }

    int64_t Frame() const override { return frame; }

private:
    TheoraStream stream;
    // -1 until a frame is decoded, so the first one is number 0.
    int64_t frame = -1;
};

} // namespace

bool SplitOgg(std::span<const uint8_t> bytes, OggStreams& streams, std::string& error) {
    std::map<int, StreamKind> kinds;
    std::vector<uint8_t> theora;
    std::vector<uint8_t> vorbis;
    int theoraSerial = 0;
    int vorbisSerial = 0;
    bool hasTheora = false;
    bool hasVorbis = false;
    PageSource source(bytes);
    ogg_page page;
    while (source.Next(page)) {
        int serial = ogg_page_serialno(&page);
        // The kind is settled at a stream's first page; a serial number already known is not
        // judged again.
        if (ogg_page_bos(&page) != 0 && kinds.find(serial) == kinds.end()) {
            StreamKind kind = KindOf(page);
            // The first stream of each codec is the clip's; any further one is left out.
            if (kind == StreamKind::Theora && !hasTheora) {
                hasTheora = true;
                theoraSerial = serial;
            } else if (kind == StreamKind::Vorbis && !hasVorbis) {
                hasVorbis = true;
                vorbisSerial = serial;
            } else {
                kind = StreamKind::Other;
            }
            kinds[serial] = kind;
        }
        if (hasTheora && serial == theoraSerial) {
            Append(theora, page);
        } else if (hasVorbis && serial == vorbisSerial) {
            Append(vorbis, page);
        }
    }
    if (!hasTheora) {
        error = "it holds no Theora video";
        return false;
    }
    // `streams` is written only on success. A file without sound gets a null `vorbis`.
    streams.theora = std::make_shared<const std::vector<uint8_t>>(std::move(theora));
    streams.vorbis = hasVorbis ? std::make_shared<const std::vector<uint8_t>>(std::move(vorbis)) : nullptr;
    return true;
}

bool ProbeTheora(const EncodedPages& pages, TheoraInfo& info, std::string& error) {
    TheoraStream stream(pages);
    if (!stream.ReadHeaders(error)) {
        return false;
    }
    info.width = static_cast<int>(stream.info.pic_width);
    info.height = static_cast<int>(stream.info.pic_height);
    info.frameRate = static_cast<double>(stream.info.fps_numerator) / stream.info.fps_denominator;
    // The last page's granule position names the last frame finished on it.
    ogg_int64_t last = -1;
    // Walks all the pages afresh, because `stream` has read only as far as the headers needed.
    PageSource pagesLeft(*pages);
    ogg_page page;
    while (pagesLeft.Next(page)) {
        ogg_int64_t granule = ogg_page_granulepos(&page);
        // A page on which no packet ends carries -1, which must not replace the last real
        // position.
        if (granule >= 0) {
            last = granule;
        }
    }
    ogg_int64_t frame = last >= 0 ? th_granule_frame(stream.decoder, last) : -1;
    // Frames count from 0, so a last frame of 299 means 300 frames.
    info.frameCount = frame >= 0 ? frame + 1 : 0;
    if (info.frameCount == 0) {
        error = "its Theora stream holds no frame";
        return false;
    }
    return true;
}

std::unique_ptr<TheoraReader> TheoraReader::Open(EncodedPages pages, std::string& error) {
    auto reader = std::make_unique<Reader>(std::move(pages));
    if (!reader->Open(error)) {
        return nullptr;
    }
    return reader;
}

} // namespace Platform::Detail
