#pragma once
/// Ogg Theora clips made by the tests themselves: solid colours, with a Vorbis tone when asked.

#include "platform/base/math.h"

#include <cstdint>
#include <vector>

namespace Testing {

/// One frame: the top half of the picture in one colour, the bottom half in another.
struct ClipFrame {
    Platform::Color top;
    Platform::Color bottom;
};

/// A clip of `frames` at `frameRate`, `width` by `height` pixels (even sizes keep the halves exact), with
/// `soundSeconds` of a mono tone when above 0.
std::vector<uint8_t> EncodeClip(const std::vector<ClipFrame>& frames, int width, int height, int frameRate,
                                float soundSeconds = 0.0f);

} // namespace Testing
