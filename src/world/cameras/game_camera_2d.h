#pragma once
/// The game camera of 2D scenes. It follows a target sideways and vertically with a dead zone, damping, a
/// look-ahead and optional limits and grid snapping. An orthographic camera follows by moving; a
/// perspective one stands still and shifts its vanishing point, so a painted background keeps its
/// perspective. Its offset is the displacement from its start along its right and up axes, or that shift.

#include "core/lerp_utils.h"
#include "world/cameras/cursor_influence_camera.h"

namespace Platform {
class SpriteRenderer;
}

namespace Tovel {

class GameCamera2D : public CursorInfluenceCamera {
    DESCRIBED(GameCamera2D, CursorInfluenceCamera)

public:
    bool lockHorizontal = true;
    bool lockVertical = true;
    bool limitHorizontal = false;
    bool limitVertical = false;
    /// (minimum, maximum) of the offset on each axis.
    Platform::Vector2 constrainHorizontal{0.0f};
    Platform::Vector2 constrainVertical{0.0f};
    /// Half the dead zone on each axis.
    Platform::Vector2 freedom{0.0f};
    /// 0 or less follows at once.
    float dampSpeed = 0.9f;
    Platform::Vector2 directionInfluence{0.0f};
    Platform::Vector2 afterOffset{0.0f};
    bool doSnapping = false;
    float unitSnap = 0.1f;
    /// A background whose bounds set the limits of an orthographic camera.
    Platform::Ref<Platform::SpriteRenderer> backgroundConstraint;

    bool Is2D() override { return true; }
    void _Update() override;
    void MoveCameraInstant() override;
    /// The applied offset: snapped to the grid when asked.
    Platform::Vector2 GetPerspectiveOffset() override;
    CameraSortMode TransparencySortMode() override { return CameraSortMode::Orthographic; }

    void SnapToOffset();
    void SetPerspectiveOffset(Platform::Vector2 offset);
    void ForceRecordOriginalPosition();
    /// The offset at which a world position sits where the target should be.
    Platform::Vector2 GetOffsetForPosition(Platform::Vector3 position);
    Platform::Vector2 DesiredOffset() const { return desiredOffset; }
    /// Whether a world point lies on the background that limits the view; true with none. A view wider than
    /// its background shows dark bands past the background's edges, and those are no part of the place.
    bool IsOverBackground(Platform::Vector2 point) const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnDisable() override;

private:
    void SetDesired();
    void SetProjection();
    void UpdateBackgroundConstraint();
    void OnTeleport(Platform::SceneObject* object);
    void OnUpdatePlayableScreenArea() { UpdateBackgroundConstraint(); }
    Platform::Transform* TakePlayerAsTarget();

    Platform::Vector2 perspectiveOffset{0.0f};
    Platform::Vector3 originalPosition{0.0f};
    Platform::Vector2 desiredOffset{0.0f};
    /// Ease each axis of the offset towards the desired one.
    LerpUtils::FloatLerp xLerp{false};
    LerpUtils::FloatLerp yLerp{false};
    /// The dead zone's resting offset, before the after-offset and the look-ahead are added.
    Platform::Vector2 restingOffset{0.0f};
    bool haveSetOriginalPosition = false;
    float lastOrthographicSize = 0.0f;
};

} // namespace Tovel
