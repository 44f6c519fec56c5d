#pragma once
/// Pixel art looks crisp only on whole pixels: `PixelSnapping` moves its object onto the pixel grid just
/// before each camera draws and puts it back right after, so that game logic never sees the snapped
/// place. `NorivePixelSnapSetter` switches the character sprite's snapping on in the scenes that carry it.

#include "platform/scene/component.h"

namespace Platform {
class Camera;
class Transform;
} // namespace Platform

namespace Quorrin {

class PixelSnapping : public Platform::Component {
    DESCRIBED(PixelSnapping, Platform::Component)

public:
    /// `Static` snaps at every render; `Dynamic` waits until the object has stood still for
    /// `dynamicStopFrameCount` renders, so that a moving sprite glides and settles onto the grid.
    enum class Mode { Static, Dynamic };

    void PixelSnap(Platform::Camera& camera);
    void RevertPosition(Platform::Camera& camera);
    /// The grid point at or below `coordinate`; 0 pixels per unit leaves it as it is.
    float Snap(float coordinate) const;

    int pixelPerUnit = 32;
    bool snapPerFrame = true;
    Mode mode = Mode::Static;
    /// Renders the object must stand still before it snaps (`Dynamic` only).
    int dynamicStopFrameCount = 0;

protected:
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnDisable() override;

private:
    void ComputeUnitPerPixel();
    Platform::Vector3 SnapAll(Platform::Vector3 value) const;

    Platform::Ref<Platform::Transform> tr;
    /// The true position, stored at each snap and restored after the render.
    Platform::Vector3 position{0.0f};
    Platform::Vector3 snappedPosition{0.0f};
    float unitPerPixel = 0.0f;
    /// Consecutive still renders; counts camera renders, not frames.
    int stopcount = 0;
};

/// Enables the snapping of the object named "CharacterSprite" while this scene component is enabled.
class NorivePixelSnapSetter : public Platform::Component {
    DESCRIBED(NorivePixelSnapSetter, Platform::Component)

public:
    static constexpr const char* characterSpriteName = "CharacterSprite";

protected:
    void OnFirstFrame() override;
    void OnDisable() override;

private:
    void SetSnapping(bool enabled);
};

} // namespace Quorrin
