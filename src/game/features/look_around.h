#pragma once
/// Looking up and down a place taller than the window shows. In a landscape window a place is shown at a
/// readable scale, so only part of its height is in view and the camera follows the player within the
/// picture. A drag across the scene moves that view up or down with the finger, so a hotspot far above the
/// floor, such as a clock or a lamp, can be brought into view and tapped; the view stays where it was left.
/// Where the whole height is in view, as on a phone held upright, there is nothing to move and a drag does
/// nothing; in either case a drag never walks the player. While she walks to a thing that was tapped the view
/// holds still, so that what was tapped stays under the finger. Until the first drag of a visit, a hint at
/// the view's top edge shows that more of the place stands above; a tap on it brings the top into view.

#include "platform/scene/component.h"

namespace Platform {
class SceneObject;
}

namespace Tovel {
class GameCamera2D;
}

namespace Quorrin {

class LookAround : public Platform::Component {
    DESCRIBED(LookAround, Platform::Component)

public:
    /// How far the view is moved above where the camera would put it, in world units.
    float Look() const { return look; }

    /// Shown at the top of the view, in the middle, in normal play while more of the picture stands above
    /// than the view holds, until the player first drags the view or taps the hint; none shows no hint.
    Platform::Ref<Platform::SceneObject> hintAbove;
    /// World units between the view's top edge and the hint's middle.
    float hintInset = 2.0f;

    /// Brings the top of the place into view, gliding there, and puts the hint away as a drag does.
    void LookUp();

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
    /// Whether the view was dragged in this visit, or the hint tapped: the hint has done its work.
    bool dragged = false;
    /// Whether the view is gliding up to the top of the place after a tap on the hint.
    bool rising = false;
    /// Whether the view is held where it stood as she set off to a thing that was tapped.
    bool holding = false;
    /// Where the view is held, as the camera's vertical offset.
    float heldView = 0.0f;
    /// Whether the last frame saw no walk to a thing: only a walk that starts in view holds it.
    bool free = false;

    void ShowHint(bool moreAbove);
};

/// The look-up hint's answer to a tap: a finger put down and lifted on its chevrons or its sign brings the
/// top of the place into view instead of walking the player there. It stands on the hint, so it takes taps
/// only while the hint shows.
class LookUpTap : public Platform::Component {
    DESCRIBED(LookUpTap, Platform::Component)

public:
    /// The camera's look that the hint stands for.
    Platform::Ref<LookAround> lookAround;

protected:
    void OnUpdate() override;

private:
    /// Whether the finger now down was put down on the hint.
    bool touchOnHint = false;

    /// Whether a screen point, in pixels from the bottom left, lies on the hint's chevrons or sign.
    bool IsOnHint(Platform::Vector2 screenPoint) const;
};

} // namespace Quorrin
