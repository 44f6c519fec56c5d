#pragma once

#include "game/features/picture_tap.h"
#include "platform/scene/component.h"

#include "platform/base/math.h"

#include <vector>

namespace Platform {
class SpriteRenderer;
} // namespace Platform

namespace Quorrin {

/// Makes a picture drawn over the place, such as the chill over her head, take the taps pressed on it,
/// so that they reach nothing behind it: neither a thing there, such as a doorway, nor the floor. Such a
/// picture stands for nothing that a tap could use, so a tap on it does nothing. It takes taps while its
/// renderer is on and shows, during play, but for those on a hotspot's marker or an exit's arrow, which are
/// drawn over it and take their own.
class TapCatcher : public Platform::Component {
    DESCRIBED(TapCatcher, Platform::Component)

public:
    /// Below this opacity the picture is out of notice, and taps go through it.
    float minAlpha = 0.2f;

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    /// Whether a screen point, in pixels from the bottom left, lies on the picture as it shows.
    bool IsOnPicture(Platform::Vector2 screenPoint);
    /// Whether a point in world units lies on a marker or an arrow that shows.
    bool IsOnMarker(Platform::Vector2 worldPoint);

    Platform::Ref<Platform::SpriteRenderer> rend;
    PictureTap tap;
    /// Kept between taps, so that testing one allocates nothing.
    std::vector<Platform::Rect> arrows;
};

} // namespace Quorrin
