#include "platform/render/camera.h"

#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace Platform {

void Camera::Describe(Type<Camera>& type) {
    FIELDS(type, clearFlags, backgroundColor, orthographic, orthographicSize, fieldOfView, nearClipPlane,
           farClipPlane, depth, cullingMask, rect);
}
DEFINE_TYPE(Camera)

Camera::Camera() = default;
Camera::~Camera() = default;

Camera* Camera::Main() {
    // TODO(Camera): the enabled camera tagged "MainCamera" that was enabled first, from the render service.
    return nullptr;
}

CameraView Camera::View() const {
    // TODO(Camera): the screen size from the render service.
    CameraView view;
    const Transform& transform = GetTransform();
    view.position = transform.Position();
    view.rotation = transform.Rotation();
    view.viewport = rect;
    view.clear = clearFlags;
    view.background = backgroundColor;
    view.orthographic = orthographic;
    view.orthographicSize = orthographicSize;
    view.fieldOfView = fieldOfView;
    view.nearClip = nearClipPlane;
    view.farClip = farClipPlane;
    view.depth = depth;
    view.cullingMask = cullingMask;
    view.customProjection = customProjection;
    return view;
}

void Camera::OnEnable() {
    // TODO(Camera): join the render service's cameras.
}

void Camera::OnDisable() {
    // TODO(Camera): leave the render service's cameras.
}

} // namespace Platform
