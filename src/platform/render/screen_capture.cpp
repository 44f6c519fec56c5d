/*
 * Reads the screen back as an image and writes images to disk. The routines that wait for the
 * frame's end suspend first and then go through the immediate capture; writing picks the encoding
 * from the path and reports a failure as false with a reason.
 */
#include "platform/render/screen_capture.h"

#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/strings.h"
#include "platform/render/render_service.h"

namespace Platform::ScreenCapture {

Image Capture() {
    RenderService* service = RenderService::Find();
    return service ? service->ReadScreen() : Image();
}

Task<Image> CaptureAtEndOfFrame() {
    co_await EndOfFrame();
    co_return Capture();
}

// Only the text after the last dot counts, lowercased in ASCII: `shots/A.JPG` gives `jpg`, so
// JPEG, while `shots.v2/a` gives `v2/a`, which matches nothing and falls to PNG.
ImageFormat FormatFor(const std::string& path) {
    size_t dot = path.rfind('.');
    if (dot == std::string::npos) {
        return ImageFormat::Png;
    }
    std::string extension = path.substr(dot + 1);
    for (char& letter : extension) {
        if (letter >= 'A' && letter <= 'Z') {
            letter = static_cast<char>(letter - 'A' + 'a');
        }
    }
    return extension == "jpg" || extension == "jpeg" ? ImageFormat::Jpeg : ImageFormat::Png;
}

bool Write(const Image& image, FileSystem& files, const std::string& path, int jpegQuality,
           std::string* error) {
    if (image.Empty()) {
        if (error) {
            *error = "there is no picture to write";
        }
        return false;
    }
    std::vector<uint8_t> bytes =
        FormatFor(path) == ImageFormat::Jpeg ? image.EncodeJpeg(jpegQuality) : image.EncodePng();
    if (bytes.empty()) {
        if (error) {
            *error = "the picture could not be encoded";
        }
        return false;
    }
    // A view, not a copy: `bytes` must live until the write returns.
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return files.WriteAtomic(path, text, error);
}

// `path` is taken by value because the coroutine may outlive the caller's string while suspended.
Task<bool> CaptureToFile(std::string path, int jpegQuality) {
    co_await EndOfFrame();
    std::string error;
    bool written = Write(Capture(), Runtime::Current().Files(), path, jpegQuality, &error);
    if (!written) {
        Log::Warning("The screen was not written to {}: {}", path, error);
    }
    co_return written;
}

} // namespace Platform::ScreenCapture
