/*
 * Turns the screen's pixel size into layout values at creation. The UI rectangle gets anchors that
 * are fractions of the screen; the camera gets an orthographic size, either the fixed landscape
 * one or one worked out by `FittedSize` from the aspect ratio.
 */
#include "game/services/screen_fitting.h"

#include "core/tovel_screen.h"
#include "platform/device/device_service.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/rect_transform.h"
#include "world/cameras/game_camera_2d.h"

namespace Quorrin {

namespace UI {

void SafeAreaAdjuster::Describe(Platform::Type<SafeAreaAdjuster>&) {}
DEFINE_TYPE(SafeAreaAdjuster)

void SafeAreaAdjuster::OnCreate() {
    auto* rect = Owner().GetComponent<Platform::RectTransform>();
    Platform::Vector2 screen = Tovel::TovelScreen::Size();
    // A window not yet sized has no area to fit to.
    if (!rect || screen.x <= 0.0f || screen.y <= 0.0f) {
        return;
    }
    Platform::SafeArea* device = Platform::DeviceService::Current().safeArea;
    Platform::Rect area = device ? device->Area() : Platform::Rect{0.0f, 0.0f, screen.x, screen.y};
    // Anchors are fractions, so pixels are divided by the screen size: on a screen 2000 high, an
    // area from y 100 with height 1800 gives 0.05 and 0.95. Only the anchors change here; the
    // rectangle's offsets stay.
    rect->anchorMin = {area.x / screen.x, area.y / screen.y};
    rect->anchorMax = {(area.x + area.width) / screen.x, (area.y + area.height) / screen.y};
}

} // namespace UI

void CameraAspectController::Describe(Platform::Type<CameraAspectController>& type) {
    FIELDS(type, matchMode, camera, baseWidth, baseHeight, landscapeSize, landscapeFollows, landscapeShift);
}
DEFINE_TYPE(CameraAspectController)

float CameraAspectController::FittedSize(float authoredSize, float width, float height) const {
    if (width <= 0.0f || height <= 0.0f || baseHeight == 0.0f) {
        return authoredSize;
    }
    // The ratio is 1 at the base shape and grows as the screen gets narrower for its height. For
    // 900 by 2925 it is 150 * 0.01 = 1.5; an authored size of 10 then becomes 12.5 with
    // `FixedWidth`, 11.25 with `Middle` and stays 10 with `FixedHeight`.
    float ratio = (height / baseHeight) * (baseWidth / width);
    float fixedWidth = (ratio + 1.0f) * authoredSize * 0.5f;
    switch (matchMode) {
    case MatchMode::FixedWidth:
        return fixedWidth;
    case MatchMode::Middle:
        return (authoredSize + fixedWidth) * 0.5f;
    case MatchMode::FixedHeight:
        break;
    }
    return authoredSize;
}

void CameraAspectController::OnCreate() {
    if (!camera) {
        return;
    }
    Platform::Vector2 screen = Tovel::TovelScreen::Size();
    // A square window counts as upright and takes the fitted size.
    if (landscapeSize > 0.0f && screen.x > screen.y) {
        camera->orthographicSize = landscapeSize;
        auto* follower = camera->GetComponent<Tovel::GameCamera2D>();
        if (landscapeFollows && follower) {
            follower->lockVertical = false;
            follower->limitVertical = true;
        }
        Platform::Transform& transform = camera->GetTransform();
        // The shift is added to the authored position and leaves its depth alone; it applies with
        // or without a game camera.
        transform.SetPosition(transform.Position() + Platform::Vector3{landscapeShift, 0.0f});
        // The game camera measures how far it follows from where it stands: from here, not from before.
        if (follower) {
            follower->ForceRecordOriginalPosition();
        }
        return;
    }
    // The camera's current size is both input and output, so this must run once per camera: at a
    // ratio of 1.5 with `FixedWidth`, a second pass would take 12.5 on to 15.625.
    camera->orthographicSize = FittedSize(camera->orthographicSize, screen.x, screen.y);
}

} // namespace Quorrin
