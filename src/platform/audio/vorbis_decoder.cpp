#include "platform/audio/clip_reader.h"
#include "platform/base/log.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace Platform::Detail {
namespace {

/// The read position of one decoder in a file held in memory.
struct MemoryFile {
    EncodedBytes bytes;
    size_t position = 0;
};

size_t ReadMemory(void* destination, size_t size, size_t count, void* source) {
    MemoryFile& file = *static_cast<MemoryFile*>(source);
    size_t wanted = size * count;
    size_t left = file.bytes->size() - file.position;
    size_t taken = std::min(wanted, left);
    std::memcpy(destination, file.bytes->data() + file.position, taken);
    file.position += taken;
    return size > 0 ? taken / size : 0;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence) {
    MemoryFile& file = *static_cast<MemoryFile*>(source);
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR) {
        base = static_cast<ogg_int64_t>(file.position);
    } else if (whence == SEEK_END) {
        base = static_cast<ogg_int64_t>(file.bytes->size());
    }
    ogg_int64_t target = base + offset;
    if (target < 0 || target > static_cast<ogg_int64_t>(file.bytes->size())) {
        return -1;
    }
    file.position = static_cast<size_t>(target);
    return 0;
}

long TellMemory(void* source) {
    return static_cast<long>(static_cast<MemoryFile*>(source)->position);
}

constexpr ov_callbacks memoryCallbacks{ReadMemory, SeekMemory, nullptr, TellMemory};

std::string VorbisError(int code) {
    switch (code) {
    case OV_ENOTVORBIS:
        return "not Vorbis data";
    case OV_EBADHEADER:
        return "damaged Vorbis header";
    case OV_EVERSION:
        return "unsupported Vorbis version";
    case OV_EREAD:
    case OV_EFAULT:
        return "the data could not be read";
    case OV_EBADLINK:
        return "damaged Ogg stream";
    default:
        return fmt::format("Vorbis error {}", code);
    }
}

/// One open Vorbis stream over an encoded file in memory.
class VorbisFile {
public:
    explicit VorbisFile(EncodedBytes bytes) : file{std::move(bytes)} {}
    ~VorbisFile() {
        if (open) {
            ov_clear(&vorbis);
        }
    }
    VorbisFile(const VorbisFile&) = delete;
    VorbisFile& operator=(const VorbisFile&) = delete;

    bool Open(PcmInfo& info, std::string& error) {
        int result = ov_open_callbacks(&file, &vorbis, nullptr, 0, memoryCallbacks);
        if (result < 0) {
            error = VorbisError(result);
            return false;
        }
        open = true;
        const vorbis_info* header = ov_info(&vorbis, -1);
        ogg_int64_t total = ov_pcm_total(&vorbis, -1);
        if (header == nullptr || total < 0) {
            error = "the stream has no length";
            return false;
        }
        if (header->channels < 1 || header->channels > 2) {
            error = fmt::format("{} channels; only mono and stereo play", header->channels);
            return false;
        }
        if (total > INT32_MAX) {
            error = "too long";
            return false;
        }
        info = {header->channels, static_cast<int>(header->rate), static_cast<int>(total)};
        channels = header->channels;
        return true;
    }

    /// Decodes up to `frames` frames into `out` (interleaved). Returns the frames decoded, 0 at the end of
    /// the stream, or -1 on damage; a gap in the data only skips.
    int Read(float* out, int frames, std::string& error) {
        while (true) {
            float** pcm = nullptr;
            int section = 0;
            long got = ov_read_float(&vorbis, &pcm, frames, &section);
            if (got == OV_HOLE) {
                continue;
            }
            if (got < 0) {
                error = VorbisError(static_cast<int>(got));
                return -1;
            }
            for (long i = 0; i < got; ++i) {
                for (int c = 0; c < channels; ++c) {
                    out[i * channels + c] = pcm[c][i];
                }
            }
            return static_cast<int>(got);
        }
    }

    bool Seek(int frame) { return ov_pcm_seek(&vorbis, frame) == 0; }

private:
    MemoryFile file;
    OggVorbis_File vorbis{};
    bool open = false;
    int channels = 1;
};

/// Decodes a window of frames around the play position and refills it as the position moves on.
class VorbisReader final : public ClipReader {
public:
    VorbisReader(EncodedBytes bytes, std::string path) : file(std::move(bytes)), path(std::move(path)) {}

    void Open() {
        std::string error;
        if (!file.Open(info, error)) {
            Fail(error);
            return;
        }
        window.resize(static_cast<size_t>(windowFrames) * static_cast<size_t>(info.channels));
    }

    const float* Frame(int frame) override {
        if (frame < windowStart || frame >= windowStart + windowLength) {
            Refill(frame);
        }
        if (failed || frame < windowStart || frame >= windowStart + windowLength) {
            return silence;
        }
        return window.data() + static_cast<size_t>((frame - windowStart) * info.channels);
    }

private:
    static constexpr int windowFrames = 4096;

    void Refill(int frame) {
        if (failed) {
            return;
        }
        if (frame != decodedUpTo && !file.Seek(frame)) {
            Fail("cannot seek");
            return;
        }
        windowStart = frame;
        windowLength = 0;
        while (windowLength < windowFrames) {
            std::string error;
            float* out = window.data() + static_cast<size_t>(windowLength * info.channels);
            int got = file.Read(out, windowFrames - windowLength, error);
            if (got < 0) {
                Fail(error);
                return;
            }
            if (got == 0) {
                break;
            }
            windowLength += got;
        }
        decodedUpTo = windowStart + windowLength;
        if (windowLength == 0) {
            Fail("the data ends before its stated length");
        }
    }

    void Fail(const std::string& error) {
        Log::Error("Sound '{}' is damaged: {}", path, error);
        failed = true;
    }

    VorbisFile file;
    std::string path;
    PcmInfo info;
    std::vector<float> window;
    int windowStart = 0;
    int windowLength = 0;
    int decodedUpTo = 0;
    bool failed = false;
    float silence[2] = {0.0f, 0.0f};
};

} // namespace

bool IsVorbis(std::span<const uint8_t> bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

bool ProbeVorbis(const EncodedBytes& bytes, PcmInfo& info, std::string& error) {
    VorbisFile file(bytes);
    return file.Open(info, error);
}

bool DecodeVorbis(const EncodedBytes& bytes, DecodedPcm& pcm, std::string& error) {
    VorbisFile file(bytes);
    if (!file.Open(pcm.info, error)) {
        return false;
    }
    pcm.samples.resize(static_cast<size_t>(pcm.info.frames) * static_cast<size_t>(pcm.info.channels));
    int decoded = 0;
    while (decoded < pcm.info.frames) {
        float* out =
            pcm.samples.data() + static_cast<size_t>(decoded) * static_cast<size_t>(pcm.info.channels);
        int got = file.Read(out, pcm.info.frames - decoded, error);
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            break;
        }
        decoded += got;
    }
    if (decoded < pcm.info.frames) {
        error = "the data ends before its stated length";
        return false;
    }
    return true;
}

std::unique_ptr<ClipReader> OpenVorbisReader(EncodedBytes bytes, std::string path) {
    auto reader = std::make_unique<VorbisReader>(std::move(bytes), std::move(path));
    reader->Open();
    return reader;
}

} // namespace Platform::Detail
