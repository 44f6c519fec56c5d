/*
 * Takes snapshots of cameras and mixes them. One constructor reads the main camera as it stands;
 * the other works a game camera's influence offset into the value its kind of view can show it by:
 * position, rotation or vanishing point. A mix interpolates the numbers but takes the kind of
 * camera whole from the second snapshot.
 */
#include "world/cameras/game_camera_data.h"

#include "platform/render/camera.h"
#include "platform/scene/transform.h"
#include "world/cameras/camera.h"
#include "world/cameras/main_camera.h"

namespace Tovel {

using Platform::Quaternion;
using Platform::Vector2;
using Platform::Vector3;
namespace Math = Platform::Math;

GameCameraData::GameCameraData(MainCamera& mainCamera)
    : positionValue(mainCamera.GetTransform().Position()),
      rotationValue(mainCamera.GetTransform().Rotation()), focalDistanceValue(mainCamera.GetFocalDistance()) {
    // The 2D flag and the perspective offset keep their defaults here, and so do the projection
    // values when there is no rendering camera.
    if (Platform::Camera* own = mainCamera.Camera()) {
        TakeProjection(*own);
    }
}

void GameCameraData::TakeProjection(const Platform::Camera& camera) {
    orthographic = camera.orthographic;
    fieldOfViewValue = camera.EffectiveFieldOfView();
    orthographicSizeValue = camera.orthographicSize;
    physical = camera.usePhysicalProperties;
    sensorSizeValue = camera.sensorSize;
    lensShiftValue = camera.lensShift;
}

GameCameraData::GameCameraData(_Camera& camera)
    : positionValue(camera.CameraTransform().Position()), rotationValue(camera.CameraTransform().Rotation()),
      focalDistanceValue(camera.focalDistance), is2DValue(camera.Is2D()) {
    Vector2 offset = camera.CreateRotationOffset();
    Platform::Camera* own = camera.Camera();
    if (own) {
        TakeProjection(*own);
    }
    // Without a rendering camera the orthographic flag is still false, so such a camera is handled
    // as a perspective one.
    if (!is2DValue && orthographic) {
        positionValue += camera.Transform().Right() * offset.x + camera.Transform().Up() * offset.y;
    } else if (!is2DValue) {
        // Five degrees a unit, in local space: yaw from x, pitch from y with its sign turned.
        rotationValue = rotationValue * Math::Euler(-5.0f * offset.y, 5.0f * offset.x, 0.0f);
    } else if (orthographic) {
        positionValue += Vector3(offset.x, offset.y, 0.0f);
    }
    if (is2DValue) {
        perspectiveOffsetValue = camera.GetPerspectiveOffset();
        // In the orthographic case the position has already moved by this offset; adding it here
        // as well would count it twice.
        if (!orthographic) {
            perspectiveOffsetValue += offset;
        }
    }
}

// For a weight strictly between 0 and 1 both snapshots must exist, since both are dereferenced.
CameraState GameCameraData::CreateMix(const CameraState& self, const CameraState& otherData,
                                      float otherDataWeight, bool slerpRotation) {
    float w = otherDataWeight;
    if (w <= 0.0f) {
        return self;
    }
    if (w >= 1.0f) {
        return otherData;
    }
    auto mix = std::make_shared<GameCameraData>();
    const GameCameraData& a = *self;
    const GameCameraData& b = *otherData;
    // Flags have no halfway value, so they switch to the second camera's as soon as the mix
    // begins.
    mix->is2DValue = b.is2DValue;
    mix->perspectiveOffsetValue =
        b.is2DValue ? Math::Lerp(a.perspectiveOffsetValue, b.perspectiveOffsetValue, w) : Vector2(0.0f);
    mix->positionValue = Math::Lerp(a.positionValue, b.positionValue, w);
    if (slerpRotation) {
        // Normalised linear: same ends as the spherical blend, another speed in between.
        Quaternion to = b.rotationValue;
        // A quaternion and its negative are the same rotation; turning the sign for a negative dot
        // product makes the blend take the shorter way.
        if (glm::dot(a.rotationValue, to) < 0.0f) {
            to = -to;
        }
        // The weighted sum of two different unit quaternions is shorter than 1, and a rotation
        // needs unit length.
        mix->rotationValue = glm::normalize(a.rotationValue * (1.0f - w) + to * w);
    } else {
        mix->rotationValue = Math::Slerp(a.rotationValue, b.rotationValue, w);
    }
    mix->orthographic = b.orthographic;
    mix->physical = b.physical;
    mix->fieldOfViewValue = Math::Lerp(a.fieldOfViewValue, b.fieldOfViewValue, w);
    mix->orthographicSizeValue = Math::Lerp(a.orthographicSizeValue, b.orthographicSizeValue, w);
    mix->focalDistanceValue = Math::Lerp(a.focalDistanceValue, b.focalDistanceValue, w);
    mix->sensorSizeValue = Math::Lerp(a.sensorSizeValue, b.sensorSizeValue, w);
    mix->lensShiftValue = Math::Lerp(a.lensShiftValue, b.lensShiftValue, w);
    return mix;
}

} // namespace Tovel
