/*
 * Works out which part of the screen the game may use, and fits points, menus and borders to it.
 * SetAspectRatio turns the safe area and the wanted ratio into a bar width and direction,
 * CalculatePlayableScreenArea derives rectangles from these, and SetCameraRect gives the camera
 * its viewport. RecalculateRects runs them in that order and then tells listeners. Several
 * conversions read the stored results, so they match the screen as it was at the last run.
 * Safe-area y counts up from the bottom and GUI y down from the top; the inverted rectangles serve
 * the latter.
 */
#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/cursor_manager.h"
#include "core/managers/settings_manager.h"
#include "core/state_handler.h"
#include "core/tovel_debug.h"
#include "core/tovel_screen.h"
#include "platform/gui/gui.h"
#include "platform/render/camera.h"
#include "platform/render/render_assets.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "world/cameras/background_camera.h"
#include "world/cameras/camera.h"
#include "world/cameras/main_camera.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tovel {

using Platform::Rect;
using Platform::Vector2;
using Platform::Vector3;
namespace Math = Platform::Math;

namespace {

/// A safe area or ratio that cannot be divided by gives no geometry at all.
bool IsMeasurable(const Rect& safe) {
    return safe.width > 0.0f && safe.height > 0.0f;
}

} // namespace

// borderWidth is the share of the safe area taken by each of two equal bars. A result of true
// means that enforcement applies, not that the bars have width: Range gives true with a width of 0
// between its limits. The caller must rule out a safe area of zero height.
bool MainCamera::SetAspectRatio() {
    SettingsManager* settings = KickStarter::settingsManager();
    Rect safe = TovelScreen::safeArea();
    float screenHeight = TovelScreen::height();
    float aspect = safe.width / safe.height;
    bool enforced = settings && settings->aspectRatioEnforcement != AspectRatioEnforcement::NoneEnforced;
    float wanted = settings ? settings->wantedAspectRatio : 0.0f;
    // borderRect1 and borderRect2 keep their old values here; DrawBorders checks borderWidth
    // before it uses them.
    if (!enforced || wanted <= 0.0f || Math::Approximately(aspect, wanted)) {
        borderWidth = 0.0f;
        borderOrientation = MenuOrientation::Horizontal;
        if (Platform::Camera* border = borderCam.Get()) {
            border->Owner().Destroy();
            borderCam = nullptr;
        }
        return false;
    }
    bool isRange = settings->aspectRatioEnforcement == AspectRatioEnforcement::Range;
    if (isRange && settings->maxAspectRatio > 0.0f && aspect > settings->maxAspectRatio) {
        // Too wide for the range: a 2500 by 1000 area with a maximum of 2 gives (1 - 2 / 2.5) / 2
        // = 0.1, so 250 pixels go on each side and 2000 are left.
        borderOrientation = MenuOrientation::Vertical;
        borderWidth = (1.0f - settings->maxAspectRatio / aspect) / 2.0f;
    } else if (aspect <= wanted) {
        // Too narrow: a 1600 by 1200 area with 16:9 wanted gives (1 - 0.75) / 2 = 0.125, so bars
        // of 150 pixels at top and bottom leave 1600 by 900.
        borderOrientation = MenuOrientation::Horizontal;
        borderWidth = (1.0f - aspect / wanted) / 2.0f;
    } else {
        borderOrientation = MenuOrientation::Vertical;
        // A range allows more width than wanted. With a fixed ratio of 1.5, a 2000 by 1000 area
        // gets 0.125, or 250 pixels a side.
        borderWidth = isRange ? 0.0f : (1.0f - wanted / aspect) / 2.0f;
    }
    float w = borderWidth;
    if (borderOrientation == MenuOrientation::Vertical) {
        borderRect1 = {0.0f, 0.0f, w * safe.width, safe.height};
        borderRect2 = {safe.width * (1.0f - w), 0.0f, w * safe.width, safe.height};
    } else {
        borderRect1 = {0.0f, 0.0f, safe.width, w * safe.height};
        borderRect2 = {0.0f, safe.height * (1.0f - w), safe.width, w * safe.height};
    }
    // Moves the bars from the safe area's own corner to GUI coordinates. On a screen 1000 high, a
    // safe area at y 40 and 900 high begins 60 pixels from the top.
    Vector2 topLeft(safe.x, screenHeight - safe.height - safe.y);
    borderRect1.x += topLeft.x;
    borderRect1.y += topLeft.y;
    borderRect2.x += topLeft.x;
    borderRect2.y += topLeft.y;

    // With a culling mask of 0 this camera shows no objects and serves for its black clear, at the
    // lowest depth. It is kept until bars are no longer called for.
    if (!borderCam && settings->renderBorderCamera) {
        Platform::SceneObject& object = Platform::SceneObject::Create("BorderCamera", GetScene());
        object.SetParent(&Owner());
        Platform::Camera& border = object.AddComponent<Platform::Camera>();
        border.depth = static_cast<float>(std::numeric_limits<int>::min());
        border.clearFlags = Platform::CameraClear::SolidColor;
        border.backgroundColor = Platform::Color::Black();
        border.cullingMask = 0;
        borderCam = &border;
    }
    return true;
}

// Needs the borderWidth and borderOrientation that SetAspectRatio leaves behind. With 0.125 at top
// and bottom of a 1600 by 1200 screen, the area starts at y 150, is 900 high and has a diagonal of
// about 1836.
void MainCamera::CalculatePlayableScreenArea() {
    Rect safe = TovelScreen::safeArea();
    Vector2 screen = TovelScreen::Size();
    safeScreenRectInverted = {safe.x, screen.y - safe.y - safe.height, safe.width, safe.height};
    Rect area = safe;
    if (borderWidth > 0.0f) {
        if (borderOrientation == MenuOrientation::Vertical) {
            area.x += borderWidth * safe.width;
            area.width -= 2.0f * borderWidth * safe.width;
        } else {
            area.y += borderWidth * safe.height;
            area.height -= 2.0f * borderWidth * safe.height;
        }
    }
    playableScreenRect = area;
    playableScreenRectInverted = {area.x, screen.y - area.y - area.height, area.width, area.height};
    auto relative = [screen](const Rect& pixels) {
        return Rect{pixels.x / screen.x, pixels.y / screen.y, pixels.width / screen.x,
                    pixels.height / screen.y};
    };
    playableScreenRectRelative = relative(playableScreenRect);
    playableScreenRectRelativeInverted = relative(playableScreenRectInverted);
    playableScreenDiagonalLength = std::sqrt(area.width * area.width + area.height * area.height);
}

Rect MainCamera::ViewportRect() {
    if (isSplitScreen) {
        return GetSplitScreenRect(true);
    }
    Rect safe = TovelScreen::safeArea();
    Vector2 screen = TovelScreen::Size();
    Rect viewport{safe.x / screen.x, safe.y / screen.y, safe.width / screen.x, safe.height / screen.y};
    if (borderOrientation == MenuOrientation::Horizontal) {
        // The offset is taken before the height shrinks: with 0.125 and a full height of 1, y
        // becomes 0.125 and the height 0.75. In the other order y would be about 0.094 and the
        // view off centre.
        viewport.y += borderWidth * viewport.height;
        viewport.height -= 2.0f * borderWidth * viewport.height;
    } else {
        viewport.x += borderWidth * viewport.width;
        viewport.width -= 2.0f * borderWidth * viewport.width;
    }
    return viewport;
}

// Calls SetAspectRatio itself so that it also works on its own, as LoadData uses it. With no
// measurable area the camera keeps its present viewport.
void MainCamera::SetCameraRect() {
    Rect safe = TovelScreen::safeArea();
    Vector2 screen = TovelScreen::Size();
    if (!IsMeasurable(safe) || screen.x <= 0.0f || screen.y <= 0.0f) {
        return;
    }
    SetAspectRatio();
    if (Platform::Camera* own = Camera()) {
        own->rect = ViewportRect();
    }
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->BackgroundCameras().ForEach([](BackgroundCamera& camera) { camera.UpdateRect(); });
    }
}

void MainCamera::RecalculateRects() {
    Rect safe = TovelScreen::safeArea();
    Vector2 screen = TovelScreen::Size();
    if (!IsMeasurable(safe) || screen.x <= 0.0f || screen.y <= 0.0f) {
        // A safe area of no size has no ratio: keep the last rectangles until it has one again.
        return;
    }
    SetAspectRatio();
    CalculatePlayableScreenArea();
    SetCameraRect();
    // These map the whole safe area onto the playable part: 900 pixels out of 1200 give a vertical
    // scale of 0.75 and an offset of 150.
    aspectRatioScaleCorrection = {playableScreenRect.width / safe.width,
                                  playableScreenRect.height / safe.height};
    aspectRatioOffsetCorrection = (safe.size() - playableScreenRect.size()) * 0.5f;
    if (isSplitScreen) {
        if (_Camera* other = splitCamera.Get()) {
            other->SetSplitScreen();
        }
    }
    // Called last so that listeners read finished rectangles.
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnUpdatePlayableScreenArea();
    }
}

Rect MainCamera::GetPlayableScreenArea(bool relativeToScreenSize, bool invertY) {
    // A width of zero means not worked out yet. It can still be zero afterwards if the screen has
    // no measurable area.
    if (playableScreenRect.width <= 0.0f) {
        RecalculateRects();
    }
    if (relativeToScreenSize) {
        return invertY ? playableScreenRectRelativeInverted : playableScreenRectRelative;
    }
    return invertY ? playableScreenRectInverted : playableScreenRect;
}

// Takes pixels counted from the top left and gives fractions of the safe area, bars included.
// Without a measurable area the point comes back in pixels, unchanged.
Vector2 MainCamera::ConvertToMenuSpace(Vector2 point) const {
    Rect safe = TovelScreen::safeArea();
    if (!IsMeasurable(safe)) {
        return point;
    }
    point -= safeScreenRectInverted.min();
    return {point.x / safe.width, point.y / safe.height};
}

// Flips the vertical axis: in an area at y 150 and 900 high, a relative y of 0.25 becomes 150 +
// 0.75 * 900 = 825.
Vector2 MainCamera::ConvertRelativeScreenSpaceToUI(Vector2 point) {
    Rect area = GetPlayableScreenArea(false);
    return {area.x + area.width * point.x, area.y + (1.0f - point.y) * area.height};
}

// With a vertical scale of 0.75 and an offset of 150, y 0 goes to 150, 600 stays at 600 and 1200
// goes to 1050.
Vector2 MainCamera::CorrectScreenPositionForCanvasUI(Vector2 point) const {
    return aspectRatioOffsetCorrection + aspectRatioScaleCorrection * point;
}

// Measured in pixels from the screen's top left corner to that of the game view, past the unsafe
// margin and one bar.
Vector2 MainCamera::GetMainGameViewOffset() const {
    Rect safe = TovelScreen::safeArea();
    Vector2 offset(safe.x, TovelScreen::height() - safe.height - safe.y);
    if (borderOrientation == MenuOrientation::Horizontal) {
        offset.y += borderWidth * safe.height;
    } else {
        offset.x += borderWidth * safe.width;
    }
    return offset;
}

// Shifts the menu by the safe area's origin, then pushes it clear of the bars along their own
// axis; the other axis is not limited.
Rect MainCamera::LimitMenuToAspect(Rect rect) const {
    SettingsManager* settings = KickStarter::settingsManager();
    if (!settings || settings->aspectRatioEnforcement == AspectRatioEnforcement::NoneEnforced) {
        return rect;
    }
    Rect safe = TovelScreen::safeArea();
    rect.x += safe.x;
    rect.y += safe.y;
    if (borderOrientation == MenuOrientation::Horizontal) {
        float screenHeight = TovelScreen::height();
        auto bar = static_cast<float>(Math::ToInt(borderWidth * screenHeight));
        // With a screen height of 1200 and bars of 150, a menu at y 100 and 950 high moves to 150
        // and is cut to 900. One at y 1000 and 100 high moves to 950 and keeps its size.
        if (rect.y < bar) {
            rect.y = bar;
            rect.height = std::min(rect.height, screenHeight - 2.0f * bar);
        } else if (rect.y + rect.height > screenHeight - bar) {
            rect.y = screenHeight - bar - rect.height;
        }
    } else {
        float screenWidth = TovelScreen::width();
        auto bar = static_cast<float>(Math::ToInt(borderWidth * screenWidth));
        if (rect.x < bar) {
            rect.x = bar;
            rect.width = std::min(rect.width, screenWidth - 2.0f * bar);
        } else if (rect.x + rect.width > screenWidth - bar) {
            rect.x = screenWidth - bar - rect.width;
        }
    }
    return rect;
}

Vector2 MainCamera::LimitToAspect(Vector2 point, const Rect* limitingRect) const {
    CursorManager* cursors = KickStarter::cursorManager();
    bool keepInside = cursors && cursors->keepCursorWithinScreen;
    if (!keepInside && !limitingRect) {
        return point;
    }
    // std::clamp needs a lower bound no greater than the upper, so limitingRect must not have a
    // negative width or height.
    if (limitingRect) {
        point.x = std::clamp(point.x, limitingRect->x, limitingRect->x + limitingRect->width);
        point.y = std::clamp(point.y, limitingRect->y, limitingRect->y + limitingRect->height);
    }
    // One pixel inside the safe area less the bars, so that the pointer never rests on a bar.
    Rect safe = TovelScreen::safeArea();
    bool vertical = borderOrientation == MenuOrientation::Vertical;
    auto barX = static_cast<float>(vertical ? Math::ToInt(borderWidth * safe.width) : 0);
    auto barY = static_cast<float>(vertical ? 0 : Math::ToInt(borderWidth * safe.height));
    // With a safe area from 0 to 1600 and side bars of 160, x 100 becomes 161 and x 1500 becomes
    // 1439. This follows limitingRect and so has the last word.
    if (point.x <= safe.x + barX) {
        point.x = safe.x + barX + 1.0f;
    } else if (point.x >= safe.x + safe.width - barX) {
        point.x = safe.x + safe.width - barX - 1.0f;
    }
    if (point.y <= safe.y + barY) {
        point.y = safe.y + barY + 1.0f;
    } else if (point.y >= safe.y + safe.height - barY) {
        point.y = safe.y + safe.height - barY - 1.0f;
    }
    return point;
}

// Without a split every point counts, bars included. With one, pixels are turned into screen
// fractions to match the split rectangle.
bool MainCamera::IsPointInCamera(Vector2 point) {
    if (!isSplitScreen) {
        return true;
    }
    Vector2 screen = TovelScreen::Size();
    return GetSplitScreenRect(true).Contains({point.x / screen.x, point.y / screen.y});
}

bool MainCamera::IsOrthographic() {
    Platform::Camera* own = Camera();
    return own && own->orthographic;
}

// Flattened to the horizontal plane and not normalised: with the camera pitched 60 degrees down
// the length is 0.5.
Vector3 MainCamera::ForwardVector() {
    Platform::Camera* own = Camera();
    const Platform::Transform& basis = forwardDirection == MainCameraForwardDirection::CameraComponent && own
                                           ? own->GetTransform()
                                           : GetTransform();
    Vector3 forward = basis.Forward();
    forward.y = 0.0f;
    return forward;
}

// Uses the same basis as ForwardVector but keeps the vertical part, so a rolled camera gives a
// sloping vector.
Vector3 MainCamera::RightVector() {
    Platform::Camera* own = Camera();
    const Platform::Transform& basis = forwardDirection == MainCameraForwardDirection::CameraComponent && own
                                           ? own->GetTransform()
                                           : GetTransform();
    return basis.Right();
}

// x runs along forward and z along right, while y is dropped: (2, 5, 3) gives twice forward plus
// three times right.
Vector3 MainCamera::PositionRelativeToCamera(Vector3 value) {
    return ForwardVector() * value.x + RightVector() * value.z;
}

void MainCamera::DrawBorders() {
    bool splitGap =
        borderWidth <= 0.0f && isSplitScreen && splitOrientation != CameraSplitOrientation::Overlay;
    // Bars and gap use the default fadeTexture and not the temporary one, so a fade's own picture
    // does not show up in them. Its absence is reported just when a bar or gap needs it.
    if ((borderWidth > 0.0f || splitGap) && !fadeTexture) {
        TovelDebug::LogWarning(
            "Cannot draw camera borders because no Fade texture is assigned in the MainCamera!",
            splitGap ? this : nullptr);
        return;
    }
    Platform::TextureAsset* picture = fadeTexture.Get();
    if (!picture) {
        return;
    }
    if (borderWidth > 0.0f) {
        Platform::Gui::SetDepth(10);
        Platform::Gui::DrawTexture(borderRect1, *picture);
        Platform::Gui::DrawTexture(borderRect2, *picture);
    } else if (splitGap) {
        Platform::Gui::SetDepth(10);
        Platform::Gui::DrawTexture(midBorderRect, *picture);
    }
    // Whatever lies outside the safe area, in the pass's coordinates from the top left.
    Platform::Rect safe = TovelScreen::safeArea();
    Vector2 screen = TovelScreen::Size();
    // safe.y counts from the bottom, so its strip is drawn at screen.y - safe.y. On a screen 2400
    // wide with a safe area at x 100 and 2200 wide, the left strip is 100 wide and the right one
    // runs from 2300 to 2400.
    if (safe.x > 0.0f) {
        Platform::Gui::DrawTexture({0.0f, 0.0f, safe.x, screen.y}, *picture);
    }
    if (safe.y > 0.0f) {
        Platform::Gui::DrawTexture({0.0f, screen.y - safe.y, screen.x, safe.y}, *picture);
    }
    if (safe.width < screen.x - safe.x) {
        Platform::Gui::DrawTexture({safe.x + safe.width, 0.0f, screen.x - safe.x - safe.width, screen.y},
                                   *picture);
    }
    if (safe.height < screen.y - safe.y) {
        Platform::Gui::DrawTexture({0.0f, 0.0f, screen.x, screen.y - safe.height - safe.y}, *picture);
    }
}

} // namespace Tovel
