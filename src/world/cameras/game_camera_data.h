#pragma once
/// A snapshot of everything the main camera takes from a camera: where it stands, how it is turned and how
/// it projects. Blends between cameras mix two snapshots; a snapshot never changes once made, so one can be
/// shared between a transition's start and a mix's result.

#include "platform/base/math.h"

#include <memory>

namespace Platform {
class Camera;
}

namespace Tovel {

class MainCamera;
class _Camera;

class GameCameraData {
public:
    /// Every property at its zero value.
    GameCameraData() = default;
    /// The main camera itself, from its own transform and rendering camera.
    explicit GameCameraData(MainCamera& mainCamera);
    /// A game camera, with the offset its cursor or drag influence adds.
    explicit GameCameraData(_Camera& camera);

    /// This snapshot at weight 1 - w mixed with `otherData` at w. At w <= 0 this very snapshot, at w >= 1
    /// `otherData` itself. `slerpRotation` true blends rotations by normalised linear interpolation (the
    /// curved transitions' profile), false spherically; the name is kept as callers know it.
    static std::shared_ptr<const GameCameraData>
    CreateMix(const std::shared_ptr<const GameCameraData>& self,
              const std::shared_ptr<const GameCameraData>& otherData, float otherDataWeight,
              bool slerpRotation);

    Platform::Vector3 position() const { return positionValue; }
    Platform::Quaternion rotation() const { return rotationValue; }
    bool isOrthographic() const { return orthographic; }
    float fieldOfView() const { return fieldOfViewValue; }
    float orthographicSize() const { return orthographicSizeValue; }
    float focalDistance() const { return focalDistanceValue; }
    bool is2D() const { return is2DValue; }
    Platform::Vector2 perspectiveOffset() const { return perspectiveOffsetValue; }
    bool usePhysicalProperties() const { return physical; }
    Platform::Vector2 sensorSize() const { return sensorSizeValue; }
    Platform::Vector2 lensShift() const { return lensShiftValue; }

private:
    void TakeProjection(const Platform::Camera& camera);

    Platform::Vector3 positionValue{0.0f};
    Platform::Quaternion rotationValue{0.0f, 0.0f, 0.0f, 0.0f};
    bool orthographic = false;
    float fieldOfViewValue = 0.0f;
    float orthographicSizeValue = 0.0f;
    float focalDistanceValue = 0.0f;
    bool is2DValue = false;
    Platform::Vector2 perspectiveOffsetValue{0.0f};
    bool physical = false;
    Platform::Vector2 sensorSizeValue{0.0f};
    Platform::Vector2 lensShiftValue{0.0f};
};

using CameraState = std::shared_ptr<const GameCameraData>;

} // namespace Tovel
