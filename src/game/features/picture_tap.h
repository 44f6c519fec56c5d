#pragma once
/// The one finger during play, as a picture drawn over the place sees it: whether it was put down on the
/// picture, and where it is lifted.

#include "platform/base/math.h"

#include <functional>

namespace Quorrin {

/// Follows a tap for a picture that takes taps, such as the chill over her head or a look hint. A tap is
/// read where the finger lands and where it lifts, as the floor reads it where it waits to see whether it
/// drags.
class PictureTap {
public:
    enum class Moment { None, Press, Lift };

    /// What the finger did this frame.
    struct Touch {
        Moment moment = Moment::None;
        /// Where the finger is, in pixels from the bottom left.
        Platform::Vector2 at{0.0f};
        /// Whether the finger was put down on the picture.
        bool pressedOn = false;
        /// At a lift, whether the finger came off the screen rather than the touch being called off.
        bool lifted = false;
    };

    /// Reads this frame's finger: a press, a lift or nothing. Outside play, or with other than one finger
    /// down, it reads nothing and forgets the press. `onPicture` says whether a screen point, in pixels from
    /// the bottom left, lies on the picture; it is asked at the press.
    Touch Read(const std::function<bool(Platform::Vector2)>& onPicture);
    /// Forgets the press, as when the picture stops taking taps.
    void Forget();
    /// Uses the frame's tap up, so that it neither takes a thing nor walks her.
    static void UseUp();

private:
    bool pressedOn = false;
};

} // namespace Quorrin
