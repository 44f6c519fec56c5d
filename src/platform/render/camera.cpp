/*
 * Turns a camera's settings and its object's pose into a CameraView, the snapshot that the
 * projection and conversion calls work on. View resolves the settings that depend on others: field
 * of view, sort mode and lens shift. Enabling and disabling add the camera to and take it from the
 * render service's list, which is where Main searches.
 */
#include "platform/render/camera.h"

#include "platform/render/render_assets.h"
#include "platform/render/render_service.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

#include <cmath>

namespace Platform {

void Camera::Describe(Type<Camera>& type) {
    FIELDS(type, clearFlags, backgroundColor, orthographic, orthographicSize, fieldOfView, nearClipPlane,
           farClipPlane, depth, cullingMask, rect, usePhysicalProperties, focalLength, sensorSize, lensShift,
           transparencySortMode, sky, postArea);
}
DEFINE_TYPE(Camera)

Camera::Camera() = default;
Camera::~Camera() = default;

Camera* Camera::Main() {
    RenderService* service = RenderService::Find();
    if (!service) {
        return nullptr;
    }
    return service->cameras.Find([](Camera& camera) { return camera.Owner().CompareTag("MainCamera"); });
}

CameraView Camera::View() const {
    CameraView view;
    const Transform& transform = GetTransform();
    view.position = transform.Position();
    view.rotation = transform.Rotation();
    RenderService* service = RenderService::Find();
    // Without a render service the default size stands in, so aspect and conversions still have a
    // screen to work with.
    view.targetSize = Vector2(service ? service->ScreenSize() : RenderService::defaultScreenSize);
    view.viewport = rect;
    view.clear = clearFlags;
    view.background = backgroundColor;
    view.orthographic = orthographic;
    view.orthographicSize = orthographicSize;
    view.fieldOfView = EffectiveFieldOfView();
    view.nearClip = nearClipPlane;
    view.farClip = farClipPlane;
    view.depth = depth;
    view.cullingMask = cullingMask;
    view.sortMode = EffectiveSortMode();
    view.customProjection = customProjection;
    // A projection set by the caller wins, and the shift is then ignored. This step comes last
    // because ProjectionMatrix reads the fields filled in above.
    if (!customProjection && (lensShift.x != 0.0f || lensShift.y != 0.0f)) {
        // A shifted lens slides the picture across the view: what lies on the axis lands off the centre.
        Matrix4x4 projection = view.ProjectionMatrix();
        // An orthographic w is 1, so the shift goes in the translation column. In perspective it
        // goes in the z column, as dividing by w, which equals z, cancels the depth. A shift of
        // 0.5 moves the axis by -1, from the centre to the left edge.
        if (orthographic) {
            projection[3][0] -= 2.0f * lensShift.x;
            projection[3][1] -= 2.0f * lensShift.y;
        } else {
            projection[2][0] -= 2.0f * lensShift.x;
            projection[2][1] -= 2.0f * lensShift.y;
        }
        view.customProjection = projection;
    }
    return view;
}

TransparencySortMode Camera::EffectiveSortMode() const {
    TransparencySortMode mode = transparencySortMode;
    if (mode == TransparencySortMode::Default) {
        RenderService* service = RenderService::Find();
        mode = service ? service->transparencySortMode : TransparencySortMode::Default;
    }
    // Reached with Default when neither the camera nor the service chose a mode, so the result is
    // never Default.
    if (mode == TransparencySortMode::Default) {
        mode = orthographic ? TransparencySortMode::Orthographic : TransparencySortMode::Perspective;
    }
    return mode;
}

float Camera::EffectiveFieldOfView() const {
    // A lens of no length has no field of view to give; the plain one stands.
    if (!usePhysicalProperties || focalLength <= 0.0f) {
        return fieldOfView;
    }
    // A 50 mm lens on a sensor 24 mm high gives 2 * atan(0.24), about 27 degrees.
    return FocalLengthToFieldOfView(focalLength, sensorSize.y);
}

void Camera::SetFieldOfView(float degrees) {
    fieldOfView = degrees;
    if (usePhysicalProperties) {
        // Without this, EffectiveFieldOfView would go on using the old lens. An angle of 0 gives a
        // focal length of 0, which makes it fall back to fieldOfView.
        focalLength = FieldOfViewToFocalLength(degrees, sensorSize.y);
    }
}

float Camera::FocalLengthToFieldOfView(float length, float sensorHeight) {
    return 2.0f * std::atan(sensorHeight / (2.0f * length)) * Math::Rad2Deg;
}

float Camera::FieldOfViewToFocalLength(float degrees, float sensorHeight) {
    float halfAngle = std::tan(degrees * 0.5f * Math::Deg2Rad);
    return halfAngle > 0.0f ? sensorHeight / (2.0f * halfAngle) : 0.0f;
}

void Camera::OnEnable() {
    RenderService::Get().cameras.Add(this);
}

void Camera::OnDisable() {
    if (RenderService* service = RenderService::Find()) {
        service->cameras.Remove(this);
    }
}

} // namespace Platform
