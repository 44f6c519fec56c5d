#pragma once
/// Pictures of the screen, as the player sees it, and writing pictures out as PNG or JPEG.

#include "platform/render/image.h"
#include "platform/scene/routine.h"

#include <string>

namespace Platform {

class FileSystem;

enum class ImageFormat { Png, Jpeg };

namespace ScreenCapture {

/// Between cameras, the frame so far; at the frame's end, the finished frame; anywhere else, the last
/// finished frame. Empty where nothing is drawn.
Image Capture();
/// Waits for the end of this frame and captures it.
Task<Image> CaptureAtEndOfFrame();

/// PNG or JPEG by the file's extension (".png", ".jpg", ".jpeg"); anything else is PNG.
ImageFormat FormatFor(const std::string& path);
/// Writes atomically; false, with the reason in `error`, when the picture is empty or the write fails.
bool Write(const Image& image, FileSystem& files, const std::string& path, int jpegQuality = 90,
           std::string* error = nullptr);
/// Captures the end of this frame into a file of the runtime's file system.
Task<bool> CaptureToFile(std::string path, int jpegQuality = 90);

} // namespace ScreenCapture

} // namespace Platform
