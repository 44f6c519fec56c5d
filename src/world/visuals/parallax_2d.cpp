/*
 * Shifts a layer's local position in proportion to a reference point, giving an impression of
 * depth. Initialise stores the starting position, UpdateReferenceValue picks and limits the
 * reference, and UpdateOffset turns it into a position. Each update is computed from the stored
 * start and not from the previous result, so movement does not accumulate or drift. With a
 * background set and the camera as reference, a limited axis is placed from the background's edges
 * instead.
 */
#include "world/visuals/parallax_2d.h"

#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "core/tovel_debug.h"
#include "core/tovel_screen.h"
#include "interface/player_input.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "world/cameras/game_camera_2d.h"
#include "world/cameras/main_camera.h"
#include "world/visuals/world_bounds.h"

namespace Tovel {

using Platform::Vector2;
using Platform::Vector3;

void Parallax2D::Describe(Platform::Type<Parallax2D>& type) {
    FIELDS(type, depth, xScroll, yScroll, xOffset, yOffset, limitX, minX, maxX, limitY, minY, maxY, reactsTo,
           transformToReactTo, horizontalConstraint, verticalConstraint, backgroundConstraint);
}
DEFINE_TYPE(Parallax2D)

void Parallax2D::OnCreate() {
    Initialise();
}

void Parallax2D::OnEnable() {
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Register(this);
    }
}

void Parallax2D::OnFirstFrame() {
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Register(this);
    }
}

void Parallax2D::OnDisable() {
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Unregister(this);
    }
}

// Has to run before the first UpdateOffset. Calling it again later takes the layer's current,
// possibly scrolled, position as the new start.
void Parallax2D::Initialise() {
    Vector3 local = GetTransform().LocalPosition();
    xStart = local.x;
    yStart = local.y;
    xDesired = xStart;
    yDesired = yStart;
}

// When the chosen source is missing, the previous offset stays in place and is only clamped again.
void Parallax2D::UpdateReferenceValue() {
    switch (reactsTo) {
    case ParallaxReactsTo::Camera: {
        MainCamera* mainCamera = KickStarter::mainCamera();
        auto* camera2D = mainCamera ? dynamic_cast<GameCamera2D*>(mainCamera->attachedCamera()) : nullptr;
        Platform::Camera* engineCamera = camera2D ? camera2D->Camera() : nullptr;
        // A 2D camera with a perspective lens supplies its own offset; in other cases the main
        // camera's world position is used.
        if (engineCamera && !engineCamera->orthographic) {
            perspectiveOffset = mainCamera->GetPerspectiveOffset();
        } else if (mainCamera) {
            Vector3 position = mainCamera->GetTransform().Position();
            perspectiveOffset = {position.x, position.y};
        }
        break;
    }
    case ParallaxReactsTo::Cursor: {
        Platform::Rect safe = TovelScreen::safeArea();
        PlayerInput* input = KickStarter::playerInput();
        // The size checks prevent a division by zero below.
        if (input && safe.width > 0.0f && safe.height > 0.0f) {
            Vector2 mouse = input->GetMousePosition();
            // Maps the cursor to roughly +1 at the low edge and -1 at the high edge. With a width
            // of 1000, x = 0 gives 1.002, x = 501 gives 0 and x = 1000 gives -0.998.
            perspectiveOffset = {(1.0f - mouse.x) / (0.5f * safe.width) + 1.0f,
                                 (1.0f - mouse.y) / (0.5f * safe.height) + 1.0f};
        }
        break;
    }
    case ParallaxReactsTo::Transform:
        if (Platform::Transform* followed = transformToReactTo.Get()) {
            Vector3 position = followed->Position();
            perspectiveOffset = {position.x, position.y};
        }
        break;
    }
    if (limitX) {
        perspectiveOffset.x = Platform::Math::Clamp(perspectiveOffset.x, minX, maxX);
    }
    if (limitY) {
        perspectiveOffset.y = Platform::Math::Clamp(perspectiveOffset.y, minY, maxY);
    }
}

namespace {

/// The rendering camera, when it can measure a background: orthographic; else a warning and none.
Platform::Camera* MeasuringCamera(const Parallax2D& layer) {
    MainCamera* mainCamera = KickStarter::mainCamera();
    Platform::Camera* rendering = mainCamera ? mainCamera->Camera() : nullptr;
    // A missing camera and a perspective one are handled alike, with a warning on each call.
    if (!rendering || !rendering->orthographic) {
        TovelDebug::LogWarning(layer.Owner().name +
                                   " cannot use background for parallax constraint unless the "
                                   "Main Camera uses Orthographic projection.",
                               const_cast<Parallax2D*>(&layer));
        return nullptr;
    }
    return rendering;
}

} // namespace

float Parallax2D::HorizontalConstraintPosition() const {
    Platform::Camera* rendering = MeasuringCamera(*this);
    if (!rendering) {
        return 0.0f;
    }
    // The background is dereferenced unchecked; UpdateOffset calls this only after testing that it
    // is set.
    Platform::Rect bounds = WorldBounds(*backgroundConstraint);
    if (horizontalConstraint == HorizontalParallaxConstraint::Left) {
        float left = rendering->ViewportToWorldPoint({0.0f, 0.5f, rendering->nearClipPlane}).x;
        // Moves only while the view's left edge is inside the background. With xMin -10, left -6,
        // depth 0.5 and no offset, the result is -10 + 4 * 0.5 = -8; with left at -12 the
        // difference is cut to 0 and the result stays -10.
        return xOffset + bounds.xMin() + std::max(left - bounds.xMin(), 0.0f) * depth;
    }
    float right = rendering->ViewportToWorldPoint({1.0f, 0.5f, rendering->nearClipPlane}).x;
    // Mirrors the left case, so the difference is capped at 0 from above: xMax 10, right 6 and
    // depth 0.5 give 8.
    return xOffset + bounds.xMax() + std::min(right - bounds.xMax(), 0.0f) * depth;
}

float Parallax2D::VerticalConstraintPosition() const {
    Platform::Camera* rendering = MeasuringCamera(*this);
    if (!rendering) {
        return 0.0f;
    }
    Platform::Rect bounds = WorldBounds(*backgroundConstraint);
    if (verticalConstraint == VerticalParallaxConstraint::Top) {
        float top = rendering->ViewportToWorldPoint({0.5f, 1.0f, rendering->nearClipPlane}).y;
        return yOffset + bounds.yMax() - std::min(top - bounds.yMax(), 0.0f) * depth;
    }
    float bottom = rendering->ViewportToWorldPoint({0.5f, 0.0f, rendering->nearClipPlane}).y;
    return yOffset + bounds.yMin() - std::max(bottom - bounds.yMin(), 0.0f) * depth;
}

void Parallax2D::UpdateOffset() {
    UpdateReferenceValue();
    // Takes effect per axis, and only where that axis also has its limit switched on.
    bool constrained = reactsTo == ParallaxReactsTo::Camera && backgroundConstraint;
    xDesired = xStart;
    if (xScroll) {
        // Without the constraint, start 2, reference 4, depth 0.5 and offset 1 give 2 + 4 * 0.5 +
        // 1 = 5.
        xDesired = limitX && constrained ? HorizontalConstraintPosition()
                                         : xStart + perspectiveOffset.x * depth + xOffset;
    }
    yDesired = yStart;
    if (yScroll) {
        yDesired = limitY && constrained ? VerticalConstraintPosition()
                                         : yStart + perspectiveOffset.y * depth + yOffset;
    }
    Platform::Transform& transform = GetTransform();
    Vector3 local = transform.LocalPosition();
    // An axis that does not scroll is written back with its current value, so movement applied to
    // it elsewhere survives. If neither scrolls, the transform is not touched.
    if (xScroll) {
        transform.SetLocalPosition({xDesired, yScroll ? yDesired : local.y, local.z});
    } else if (yScroll) {
        transform.SetLocalPosition({local.x, yDesired, local.z});
    }
}

} // namespace Tovel
