#pragma once
/// The root of a piece of UI: where its rectangles are drawn and how big its units are. A canvas paints its
/// graphics in hierarchy order, so later siblings cover earlier ones, and takes hits the other way round.

#include "platform/base/math.h"
#include "platform/render/camera_view.h"
#include "platform/scene/component.h"

#include <cstdint>
#include <optional>

namespace Platform {

class Camera;
class RectTransform;

enum class CanvasRenderMode {
    /// Over every camera's picture; one canvas unit is one pixel times the scale factor.
    ScreenSpaceOverlay,
    /// Through a camera, on a plane `planeDistance` in front of it that fills its view.
    ScreenSpaceCamera,
    /// A rectangle in the world like any other object, seen by the cameras that see its layer.
    WorldSpace,
};

class Canvas final : public Component {
    DESCRIBED(Canvas, Component)

public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    /// Between canvases: higher paints later and is hit first.
    int sortingOrder = 0;
    /// For a world canvas: a sign set over the picture, such as a thing's name by its marker, rather than a
    /// part of it. It is drawn with the renderers' signs, over the post-processing that gives the picture
    /// alone its mood.
    bool sign = false;
    /// Canvas units per pixel when no scaler decides it.
    float scaleFactor = 1.0f;
    /// For a camera canvas: how far in front of the camera its plane stands, in world units.
    float planeDistance = 100.0f;
    /// The camera that shows a camera canvas, and through which a camera or world canvas's hits are cast. A
    /// camera canvas without one draws as an overlay.
    Ref<Camera> worldCamera;

    /// The scale from canvas units to pixels now: the scaler's, or `scaleFactor`.
    float ScaleFactor() const;
    /// A screen-space canvas's area in its own units; a world canvas's rectangle.
    Vector2 Size() const;
    /// Takes canvas units (the root rectangle's, pivot at the origin) to world units.
    Matrix4x4 CanvasToWorld() const;
    /// Whether this canvas is the root of its tree: nested canvases draw as part of their root.
    bool IsRoot() const;
    /// The view its hits are cast through, or none for an overlay.
    std::optional<CameraView> EventCamera() const;
    /// Whether this canvas is drawn over every camera's picture.
    bool DrawsAsOverlay() const;
    /// Where a world canvas sorts among the sprites of its order and depth: in the order of creation it
    /// shares with them, taken when it was first enabled.
    uint64_t DrawSequence() const { return sequence; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t sequence = 0;
};

enum class ScaleMode {
    /// Canvas units stay pixels times `scaleFactor`.
    ConstantPixelSize,
    /// Canvas units follow the screen's size against `referenceResolution`.
    ScaleWithScreenSize,
};

enum class ScreenMatchMode {
    /// Blends between fitting the width and fitting the height, by `matchWidthOrHeight`, on a log scale.
    MatchWidthOrHeight,
    /// Grows the canvas so the reference area fits inside the screen.
    Expand,
    /// Shrinks the canvas so it fits inside the reference area.
    Shrink,
};

/// Decides how many pixels a canvas unit is, so one layout serves every screen.
class CanvasScaler final : public Component {
    DESCRIBED(CanvasScaler, Component)

public:
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;
    /// May change while running; the next layout follows it.
    Vector2 referenceResolution{800.0f, 600.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    /// 0 fits the width, 1 the height.
    float matchWidthOrHeight = 0.0f;

    /// The scale for a screen of `screen` pixels.
    float ScaleFor(Vector2 screen) const;
};

/// Fades and blocks a subtree at once. Opacity multiplies down nested groups; an opacity of 0 still takes
/// hits, so a faded-out menu must also turn `blocksRaycasts` off.
class CanvasGroup final : public Component {
    DESCRIBED(CanvasGroup, Component)

public:
    float alpha = 1.0f;
    /// Off makes every control below refuse clicks and look disabled.
    bool interactable = true;
    /// Off lets hits pass through the whole subtree.
    bool blocksRaycasts = true;
    /// Stops the groups above from reaching below this one.
    bool ignoreParentGroups = false;
};

/// What the groups above a point of the hierarchy make of it.
struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState GroupStateOf(const Component& component);

} // namespace Platform
