#include "platform/render/camera.h"

#include "platform/render/render_service.h"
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
    view.targetSize = Vector2(service ? service->ScreenSize() : RenderService::defaultScreenSize);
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
    RenderService::Get().cameras.Add(this);
}

void Camera::OnDisable() {
    if (RenderService* service = RenderService::Find()) {
        service->cameras.Remove(this);
    }
}

} // namespace Platform
