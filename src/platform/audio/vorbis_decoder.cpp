#include "platform/audio/clip_reader.h"
#include "platform/audio/decode_worker.h"
#include "platform/base/log.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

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

/// A run of decoded frames of a stream, interleaved.
struct Chunk {
    int start = 0;
    int length = 0;
    std::vector<float> samples;

    bool Holds(int frame) const { return frame >= start && frame < start + length; }
};

/// The decoding half of a streamed clip, shared by its reader on the mixing thread and the decode worker.
/// The worker keeps a few chunks decoded ahead, in play order; after the last frame it goes on from the
/// first, so that a loop finds its start waiting. The reader takes chunks as play reaches them, and only a
/// start, a jump, or a worker that fell behind makes it decode for itself.
class VorbisStream : public DecodeJob, public std::enable_shared_from_this<VorbisStream> {
public:
    VorbisStream(EncodedBytes bytes, std::string path) : file(std::move(bytes)), path(std::move(path)) {}

    /// Reads the headers; false (logged) when the clip cannot play.
    bool Open(PcmInfo& opened) {
        std::string error;
        std::lock_guard guard(decoding);
        if (!file.Open(info, error)) {
            Fail(error);
            return false;
        }
        opened = info;
        return true;
    }

    /// Puts the chunk that holds `frame` into `window`, whose old samples are kept for reuse. False when
    /// the stream has failed.
    bool Take(int frame, Chunk& window) {
        bool taken = TakeReady(frame, window);
        if (!taken) {
            // Nothing waiting holds it: decode here, once the worker is done with the chunk it is on.
            std::lock_guard guard(decoding);
            taken = TakeReady(frame, window) || DecodeAt(frame, window);
        }
        RequestFill();
        return taken;
    }

    /// Starts the worker filling, unless it is on its way already.
    void RequestFill() {
        {
            std::lock_guard queued(queueLock);
            if (pending || failed.load(std::memory_order_relaxed)) {
                return;
            }
            pending = true;
        }
        DecodeWorker::Get().Post(weak_from_this());
    }

    void RunOnWorker() override { Fill(); }

private:
    /// Chunks kept decoded ahead of play.
    static constexpr size_t aheadChunks = 8;
    static constexpr int chunkFrames = 4096;

    bool TakeReady(int frame, Chunk& window) {
        std::lock_guard queued(queueLock);
        auto found = std::find_if(ready.begin(), ready.end(),
                                  [frame](const Chunk& chunk) { return chunk.Holds(frame); });
        if (found == ready.end()) {
            return false;
        }
        for (auto skipped = ready.begin(); skipped != found; ++skipped) {
            spare.push_back(std::move(skipped->samples));
        }
        spare.push_back(std::move(window.samples));
        window = std::move(*found);
        ready.erase(ready.begin(), found + 1);
        return true;
    }

    /// On the mixing thread, holding `decoding`: drops what was decoded ahead and decodes from `frame`.
    bool DecodeAt(int frame, Chunk& window) {
        {
            std::lock_guard queued(queueLock);
            for (Chunk& chunk : ready) {
                spare.push_back(std::move(chunk.samples));
            }
            ready.clear();
        }
        window.length = 0;
        if (failed.load(std::memory_order_relaxed)) {
            return false;
        }
        if (frame != next) {
            if (!file.Seek(frame)) {
                Fail("cannot seek");
                return false;
            }
            next = frame;
        }
        return DecodeNext(window);
    }

    /// On the worker: decodes until enough waits.
    void Fill() {
        while (true) {
            Chunk chunk;
            {
                std::lock_guard queued(queueLock);
                if (ready.size() >= aheadChunks || failed.load(std::memory_order_relaxed)) {
                    pending = false;
                    return;
                }
                if (!spare.empty()) {
                    chunk.samples = std::move(spare.back());
                    spare.pop_back();
                }
            }
            // Queued before `decoding` is let go, so that the mix never decodes what waits.
            std::lock_guard guard(decoding);
            bool made = DecodeNext(chunk);
            std::lock_guard queued(queueLock);
            if (!made) {
                pending = false;
                return;
            }
            ready.push_back(std::move(chunk));
        }
    }

    /// Decodes the chunk from `next` on, going round to the first frame after the last. Holds `decoding`.
    bool DecodeNext(Chunk& chunk) {
        if (failed.load(std::memory_order_relaxed)) {
            return false;
        }
        if (next >= info.frames) {
            if (!file.Seek(0)) {
                Fail("cannot seek");
                return false;
            }
            next = 0;
        }
        chunk.samples.resize(static_cast<size_t>(chunkFrames) * static_cast<size_t>(info.channels));
        chunk.start = next;
        chunk.length = 0;
        int wanted = std::min(chunkFrames, info.frames - next);
        while (chunk.length < wanted) {
            std::string error;
            float* out = chunk.samples.data() + static_cast<size_t>(chunk.length * info.channels);
            int got = file.Read(out, wanted - chunk.length, error);
            if (got < 0) {
                Fail(error);
                return false;
            }
            if (got == 0) {
                break;
            }
            chunk.length += got;
        }
        if (chunk.length == 0) {
            Fail("the data ends before its stated length");
            return false;
        }
        // A stream short of its stated length fails at the next chunk, once what there is has played.
        next += chunk.length;
        return true;
    }

    void Fail(const std::string& error) {
        if (!failed.exchange(true, std::memory_order_acq_rel)) {
            Log::Error("Sound '{}' is damaged: {}", path, error);
        }
    }

    /// Held by whoever decodes; guards the file and `next`.
    std::mutex decoding;
    VorbisFile file;
    int next = 0;
    const std::string path;
    PcmInfo info;
    std::atomic<bool> failed{false};

    /// Guards the rest.
    std::mutex queueLock;
    /// In play order; at most `aheadChunks`, so taking from the front moves a few and allocates nothing.
    std::vector<Chunk> ready;
    std::vector<std::vector<float>> spare;
    bool pending = false;
};

/// A streamed clip's frames for one voice, on the thread that mixes: the chunk around the play position, and
/// the last frame of the one before, so that interpolating across the seam never jumps back.
class VorbisReader final : public ClipReader {
public:
    VorbisReader(EncodedBytes bytes, std::string path)
        : stream(std::make_shared<VorbisStream>(std::move(bytes), std::move(path))) {}

    void Open() {
        if (!stream->Open(info)) {
            return;
        }
        opened = true;
        stream->RequestFill();
    }

    const float* Frame(int frame) override {
        if (window.Holds(frame)) {
            return window.samples.data() + static_cast<size_t>((frame - window.start) * info.channels);
        }
        if (frame == previousFrame) {
            return previous;
        }
        if (!opened) {
            return silence;
        }
        if (window.length > 0) {
            previousFrame = window.start + window.length - 1;
            const float* last =
                window.samples.data() + static_cast<size_t>(window.length - 1) * info.channels;
            std::copy(last, last + info.channels, previous);
        }
        if (!stream->Take(frame, window) || !window.Holds(frame)) {
            return silence;
        }
        return window.samples.data() + static_cast<size_t>((frame - window.start) * info.channels);
    }

private:
    std::shared_ptr<VorbisStream> stream;
    PcmInfo info;
    bool opened = false;
    Chunk window;
    int previousFrame = -1;
    float previous[2] = {0.0f, 0.0f};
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
