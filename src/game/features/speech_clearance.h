#pragma once
/// Keeps a panel that opens over play, such as the status view, off the speech box. A line said as play
/// goes on stays up while the player opens the panel, and the panel, drawn over the box, would hide the
/// line's words. While a line's box stands where the panel would, the panel stands elsewhere: in a
/// landscape window in the band on the picture's other side, and held upright just under the box, as long
/// as that leaves every face in view. Where no such place is, and once the line has gone, it stands where
/// its layout has it.

#include "game/features/rect_placement.h"
#include "platform/scene/component.h"

#include <optional>
#include <string>

namespace Platform {
class RectTransform;
}

namespace Quorrin {

class SpeechClearance : public Platform::Component {
    DESCRIBED(SpeechClearance, Platform::Component)

public:
    /// The panel that steps aside, a child of the canvas's root with its anchors at one point.
    Platform::Ref<Platform::RectTransform> panel;
    /// The menu whose line the box shows, and the box within its canvas.
    std::string menuName = "Subtitles";
    std::string boxPath = "Boundary/Box";
    /// The room kept between the panel and the box, in the panel's canvas units.
    float gap = 12.0f;

protected:
    void OnLateUpdate() override;

private:
    /// Where the layout last put the panel, and where this last put it.
    RectPlacement given;
    std::optional<RectPlacement> written;
};

} // namespace Quorrin
