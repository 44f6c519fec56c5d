/*
 * Converts points between world, viewport and screen space, and builds rays, from one fixed set of
 * camera values. World points pass through the view and projection matrices to a viewport position
 * in 0..1, then through PixelRect to pixels; the way back inverts each step. The z of a viewport
 * or screen point is depth in camera space, not clip depth.
 */
#include "platform/render/camera_view.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace Platform {
namespace {

// A point in camera space on the line that projects to (ndcX, ndcY), at the given clip depth.
Vector3 Unproject(const Matrix4x4& inverseProjection, float ndcX, float ndcY, float ndcZ) {
    Vector4 point = inverseProjection * Vector4(ndcX, ndcY, ndcZ, 1.0f);
    // The inverse of a perspective projection leaves w different from 1, so the division is needed
    // to get a real position.
    return Vector3(point) / point.w;
}

} // namespace

Rect CameraView::PixelRect() const {
    // Edges are clamped, not the size: x from -0.25 to 0.5 on an 800 pixel target gives 0 to 400.
    // The max below turns a negative size into an empty rectangle.
    float xMin = Math::Clamp01(viewport.xMin()) * targetSize.x;
    float yMin = Math::Clamp01(viewport.yMin()) * targetSize.y;
    float xMax = Math::Clamp01(viewport.xMax()) * targetSize.x;
    float yMax = Math::Clamp01(viewport.yMax()) * targetSize.y;
    return Rect::MinMax(xMin, yMin, std::max(xMin, xMax), std::max(yMin, yMax));
}

float CameraView::Aspect() const {
    Rect rect = PixelRect();
    return rect.height > 0.0f ? rect.width / rect.height : 1.0f;
}

Matrix4x4 CameraView::ViewMatrix() const {
    Matrix4x4 world = glm::translate(Matrix4x4(1.0f), position) * glm::mat4_cast(rotation);
    return glm::inverse(world);
}

Matrix4x4 CameraView::ProjectionMatrix() const {
    if (customProjection) {
        return *customProjection;
    }
    float aspect = Aspect();
    if (orthographic) {
        float halfWidth = orthographicSize * aspect;
        // A size of 5 at aspect 1.6 shows 16 by 10 units. Both branches look along +z with clip
        // depth -1 to 1, which the Unproject calls rely on.
        return glm::orthoLH_NO(-halfWidth, halfWidth, -orthographicSize, orthographicSize, nearClip, farClip);
    }
    return glm::perspectiveLH_NO(fieldOfView * Math::Deg2Rad, aspect, nearClip, farClip);
}

Vector3 CameraView::WorldToViewportPoint(Vector3 world) const {
    Vector4 view = ViewMatrix() * Vector4(world, 1.0f);
    Vector4 clip = ProjectionMatrix() * view;
    // In perspective, w is 0 for a point level with the camera, and the tiny value avoids dividing
    // by zero. Behind the camera w is negative and mirrors x and y, so callers should check z.
    float w = clip.w != 0.0f ? clip.w : 1e-20f;
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, view.z};
}

Vector3 CameraView::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 CameraView::ViewportToWorldPoint(Vector3 viewportPoint) const {
    // The line through the near and far clip planes holds every camera-space point that lands on this
    // spot, for any projection; the one wanted is where it crosses the requested depth.
    Matrix4x4 inverse = glm::inverse(ProjectionMatrix());
    float ndcX = viewportPoint.x * 2.0f - 1.0f;
    float ndcY = viewportPoint.y * 2.0f - 1.0f;
    Vector3 nearPoint = Unproject(inverse, ndcX, ndcY, -1.0f);
    Vector3 farPoint = Unproject(inverse, ndcX, ndcY, 1.0f);
    float span = farPoint.z - nearPoint.z;
    // With clip planes at 0.3 and 1000, depth 10 gives t of about 0.0097. It is not clamped, so
    // depths outside the planes extrapolate along the same line.
    float t = span != 0.0f ? (viewportPoint.z - nearPoint.z) / span : 0.0f;
    Vector3 view = nearPoint + (farPoint - nearPoint) * t;
    return Vector3(glm::inverse(ViewMatrix()) * Vector4(view, 1.0f));
}

Vector3 CameraView::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 CameraView::ScreenToViewportPoint(Vector3 screen) const {
    Rect rect = PixelRect();
    // For a rectangle starting at pixel 400 and 400 wide, screen x 600 gives 0.5.
    float x = rect.width > 0.0f ? (screen.x - rect.x) / rect.width : 0.0f;
    float y = rect.height > 0.0f ? (screen.y - rect.y) / rect.height : 0.0f;
    return {x, y, screen.z};
}

Vector3 CameraView::ViewportToScreenPoint(Vector3 viewportPoint) const {
    Rect rect = PixelRect();
    return {rect.x + viewportPoint.x * rect.width, rect.y + viewportPoint.y * rect.height, viewportPoint.z};
}

Ray CameraView::ViewportPointToRay(Vector2 viewportPoint) const {
    Matrix4x4 inverse = glm::inverse(ProjectionMatrix());
    float ndcX = viewportPoint.x * 2.0f - 1.0f;
    float ndcY = viewportPoint.y * 2.0f - 1.0f;
    Matrix4x4 cameraToWorld = glm::inverse(ViewMatrix());
    Vector3 nearPoint = Vector3(cameraToWorld * Vector4(Unproject(inverse, ndcX, ndcY, -1.0f), 1.0f));
    Vector3 farPoint = Vector3(cameraToWorld * Vector4(Unproject(inverse, ndcX, ndcY, 1.0f), 1.0f));
    // The ray starts on the near plane, not at the camera's position, so distances along it count
    // from there.
    return {nearPoint, Math::Normalize(farPoint - nearPoint)};
}

Ray CameraView::ScreenPointToRay(Vector2 screen) const {
    return ViewportPointToRay(Vector2(ScreenToViewportPoint(Vector3(screen, 0.0f))));
}

} // namespace Platform
