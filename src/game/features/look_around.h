#pragma once
/// Looking up and down a place taller than the window shows. In a landscape window a place is shown at a
/// readable scale, so only part of its height is in view and the camera follows the player within the
/// picture. A drag across the scene moves that view up or down with the finger, so a hotspot far above the
/// floor, such as a clock or a lamp, can be brought into view and tapped; the view stays where it was left.
/// Where the whole height is in view, as on a phone held upright, there is nothing to move and a drag does
/// nothing; in either case a drag never walks the player.

#include "platform/scene/component.h"

namespace Tovel {
class GameCamera2D;
}

namespace Quorrin {

class LookAround : public Platform::Component {
    DESCRIBED(LookAround, Platform::Component)

public:
    /// How far the view is moved above where the camera would put it, in world units.
    float Look() const { return look; }

protected:
    void OnCreate() override;
    void OnLateUpdate() override;

private:
    Tovel::GameCamera2D* camera = nullptr;
    float look = 0.0f;
    /// The camera's own vertical after-offset, which the look is added to.
    float authoredOffset = 0.0f;
    /// The look when the current drag began.
    float lookAtDragStart = 0.0f;
    bool dragging = false;
};

} // namespace Quorrin
