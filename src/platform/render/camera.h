#pragma once
/// The camera component: sees the renderers of its culling mask from its object's pose, and draws them to
/// its rectangle of the screen in depth order with the other cameras. Its conversions and rays hold
/// whether it is enabled or not.

#include "platform/base/event.h"
#include "platform/render/camera_view.h"
#include "platform/scene/component.h"

namespace Platform {

class TextureAsset;

class Camera : public Component {
    DESCRIBED(Camera, Component)

public:
    Camera();
    ~Camera() override;

    /// The enabled camera tagged "MainCamera" that was enabled first, or null.
    static Camera* Main();

    CameraClear clearFlags = CameraClear::SolidColor;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    bool orthographic = false;
    /// Half the visible height in world units, when orthographic.
    float orthographicSize = 5.0f;
    /// Vertical, in degrees, when in perspective.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    /// Draw order between cameras: lower first.
    float depth = 0.0f;
    /// Which layers it sees, by bit.
    int cullingMask = -1;
    /// The part of the screen drawn to, in 0..1 of it.
    Rect rect{0, 0, 1, 1};
    /// Takes the field of view from `focalLength` and the height of `sensorSize`, as a real lens would.
    bool usePhysicalProperties = false;
    /// In millimetres.
    float focalLength = 50.0f;
    /// In millimetres; 35 mm film by default.
    Vector2 sensorSize{36.0f, 24.0f};
    /// Moves the projection's centre, in widths and heights of the view: (0.5, 0) puts what lies straight
    /// ahead at the view's left edge.
    Vector2 lensShift{0.0f};
    TransparencySortMode transparencySortMode = TransparencySortMode::Default;
    /// The picture a `Skybox` clear draws over the camera's rectangle; without one the background colour
    /// shows.
    Ref<TextureAsset> sky;
    /// On the main camera, the part of the world, in world units, that the screen's post-processing
    /// shades and measures its vignette over, such as a painting narrower than the window: what lies
    /// beside it on the screen shows as drawn. With no size, the whole screen is shaded.
    Rect postArea{0, 0, 0, 0};

    /// The sort mode drawn with: the camera's own, else the project's, else orthographic sorting for an
    /// orthographic camera and perspective sorting otherwise.
    TransparencySortMode EffectiveSortMode() const;

    /// The vertical field of view drawn with, in degrees.
    float EffectiveFieldOfView() const;
    /// Sets the field of view, and for a physical camera the focal length that gives it.
    void SetFieldOfView(float degrees);
    static float FocalLengthToFieldOfView(float focalLength, float sensorHeight);
    static float FieldOfViewToFocalLength(float fieldOfView, float sensorHeight);

    /// Replaces the projection that the settings give until `ResetProjectionMatrix`.
    void SetProjectionMatrix(const Matrix4x4& projection) { customProjection = projection; }
    void ResetProjectionMatrix() { customProjection.reset(); }
    Matrix4x4 ProjectionMatrix() const { return View().ProjectionMatrix(); }
    Matrix4x4 WorldToCameraMatrix() const { return View().ViewMatrix(); }

    /// The camera as it stands now, on the current screen.
    CameraView View() const;
    Rect PixelRect() const { return View().PixelRect(); }
    float Aspect() const { return View().Aspect(); }

    Vector3 WorldToScreenPoint(Vector3 world) const { return View().WorldToScreenPoint(world); }
    Vector3 WorldToViewportPoint(Vector3 world) const { return View().WorldToViewportPoint(world); }
    Vector3 ScreenToWorldPoint(Vector3 screen) const { return View().ScreenToWorldPoint(screen); }
    Vector3 ViewportToWorldPoint(Vector3 viewport) const { return View().ViewportToWorldPoint(viewport); }
    Vector3 ScreenToViewportPoint(Vector3 screen) const { return View().ScreenToViewportPoint(screen); }
    Vector3 ViewportToScreenPoint(Vector3 viewport) const { return View().ViewportToScreenPoint(viewport); }
    Ray ScreenPointToRay(Vector2 screen) const { return View().ScreenPointToRay(screen); }
    Ray ViewportPointToRay(Vector2 viewport) const { return View().ViewportPointToRay(viewport); }

    /// Raised just before and just after this camera draws; a pose written before is the one drawn.
    Event<Camera&> beforeDraw;
    Event<Camera&> afterDraw;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::optional<Matrix4x4> customProjection;
};

} // namespace Platform
