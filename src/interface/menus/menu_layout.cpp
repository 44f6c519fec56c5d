// Where a menu and its slots are on the screen: the framework-drawn layout, sizing and placement, the
// drawing area, and the place of a canvas menu's panel.

#include "interface/menus/menu.h"

#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/tovel_debug.h"
#include "interface/input/player_input.h"
#include "interface/menus/menu_element.h"
#include "platform/gui/gui.h"
#include "platform/render/camera.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_service.h"
#include "world/cameras/main_camera.h"

#include <algorithm>
#include <cmath>

namespace Tovel {

// The area menus are laid out in, in pixels from the screen's top left. Without a main camera, or
// while the camera reports an empty area, the whole screen stands in, so layout never works with a
// zero-sized area on the camera's account.
Platform::Rect Menu::PlayableArea() const {
    if (MainCamera* camera = KickStarter::mainCamera()) {
        Platform::Rect area = camera->GetPlayableScreenArea(false, true);
        if (area.width > 0.0f && area.height > 0.0f) {
            return area;
        }
    }
    Platform::Vector2 screen = PlayerInput::ScreenSize();
    return {0.0f, 0.0f, screen.x, screen.y};
}

// The order matters for a framework menu: elements are placed first, then the menu is sized, and
// only then is it positioned, because SetCentre and Align both subtract the menu's width and
// height. A canvas menu stops after AutoResize, since its panel is placed through SetCanvasCentre
// and not through `rect`.
void Menu::Recalculate() {
    if (IsCanvasUI()) {
        AutoResize();
        return;
    }
    ResetVisibleElements();
    PositionElements();
    Platform::Rect area = PlayableArea();
    switch (sizeType) {
    case Tovel_SizeType::AbsolutePixels:
        rect.width = manualSize.x;
        rect.height = manualSize.y;
        break;
    case Tovel_SizeType::Manual:
        // manualSize holds percentages and SetManualSize takes fractions: {50, 25} in a 1920 by
        // 1080 area gives a menu of 960 by 270 pixels.
        SetManualSize(manualSize / 100.0f);
        break;
    case Tovel_SizeType::Automatic:
        AutoResize();
        break;
    }
    switch (positionType) {
    case Tovel_PositionType::Centred:
        SetCentre({0.5f, 0.5f});
        manualPosition = GetCentre();
        break;
    case Tovel_PositionType::Aligned:
        Align(alignment);
        manualPosition = GetCentre();
        break;
    case Tovel_PositionType::Manual:
        SetCentre(manualPosition / 100.0f, true);
        break;
    default:
        break;
    }
    (void)area;
}

// Rebuilds visibleElements from scratch, and for framework menus fits `rect` around them. The
// skipped element keeps the size it has but still counts towards the extent if it is visible.
void Menu::AutoResize(const MenuElement* elementToSkip) {
    visibleElements.clear();
    for (const std::unique_ptr<MenuElement>& element : elements) {
        if (element.get() != elementToSkip) {
            element->RecalculateSize(menuSource);
        }
        if (element->IsVisible()) {
            visibleElements.push_back(element.get());
        }
    }
    if (IsCanvasUI()) {
        return;
    }
    // The furthest right and bottom corners decide the size, not the sum of the sizes, so
    // overlapping elements don't make the menu larger.
    Platform::Vector2 extent{0.0f};
    for (const Platform::Ref<MenuElement>& element : visibleElements) {
        Platform::Vector2 corner = element->GetSizeFromCorner();
        extent.x = std::max(extent.x, corner.x);
        extent.y = std::max(extent.y, corner.y);
    }
    Platform::Rect area = PlayableArea();
    // Spacing is a percentage of the area's width on both axes, which keeps margins equal in
    // pixels: 1 in a 1920 wide area is 19.2 pixels across and down. It is added once here as the
    // right and bottom margin; PositionElements supplies the others.
    float gap = spacing / 100.0f * area.width;
    rect.width = extent.x + gap;
    rect.height = extent.y + gap;
    if (area.width > 0.0f && area.height > 0.0f) {
        // The result is written back as percentages, the unit manualSize has elsewhere, so 480
        // pixels of a 1920 wide area is stored as 25. An empty area would divide by zero and
        // leaves the old value.
        manualSize = {rect.width * 100.0f / area.width, rect.height * 100.0f / area.height};
    }
}

// Stacks the Aligned elements along the menu's orientation; `running` is the far edge of the last
// one placed. With a gap of 10 and widths of 100 and 50, they start at 10 and 120, and `running`
// ends at 170. Elements with other position types take no room in the stack.
void Menu::PositionElements() {
    if (IsCanvasUI()) {
        for (const std::unique_ptr<MenuElement>& element : elements) {
            element->RecalculateSize(menuSource);
        }
        return;
    }
    float gap = spacing / 100.0f * PlayableArea().width;
    float running = 0.0f;
    for (const Platform::Ref<MenuElement>& ref : visibleElements) {
        MenuElement* element = ref.Get();
        if (!element) {
            TovelDebug::LogWarning("Null element found");
            return;
        }
        if (element->positionType == Tovel_PositionType2::RelativeToMenuSize) {
            // An Automatic menu takes its size from its elements, so an element placed by the
            // menu's size would make the two depend on each other. Placement stops here, and the
            // elements after this one keep their old positions.
            if (sizeType == Tovel_SizeType::Automatic) {
                TovelDebug::LogError("Menu " + title +
                                     " cannot display because its size is Automatic, while its Element " +
                                     element->title + "'s Position is set to Relative");
                return;
            }
            // Passes the pixels in one percent of the menu, by which the element can scale its own
            // percentages.
            element->SetRelativePosition(rect.size() / 100.0f);
        } else if (element->positionType == Tovel_PositionType2::Aligned) {
            if (orientation == MenuOrientation::Horizontal) {
                element->SetPosition({running + gap, gap});
                running += element->GetSize().x + gap;
            } else {
                element->SetPosition({gap, running + gap});
                running += element->GetSize().y + gap;
            }
        }
    }
}

// Takes fractions of the playable area, not percentages; callers divide by 100 first.
void Menu::SetManualSize(Platform::Vector2 size) {
    Platform::Rect area = PlayableArea();
    rect.width = size.x * area.width;
    rect.height = size.y * area.height;
}

// The unit of `position` depends on the menu: screen pixels for a canvas menu, fractions from the
// top left for a framework one. The fractions are of the playable area only if the caller asks for
// it and an aspect ratio is enforced; otherwise they are of the whole screen.
void Menu::SetCentre(Platform::Vector2 position, bool useAspectRatio) {
    if (IsCanvasUI()) {
        SetCanvasCentre(position);
        return;
    }
    Platform::Rect area = PlayableArea();
    SettingsManager* settings = KickStarter::settingsManager();
    bool enforcing = useAspectRatio && settings &&
                     settings->GetAspectRatioEnforcement() != AspectRatioEnforcement::NoneEnforced;
    if (!enforcing) {
        Platform::Vector2 screen = PlayerInput::ScreenSize();
        area = {0.0f, 0.0f, screen.x, screen.y};
    }
    // `rect` stores the top left corner, so half the size comes off: 0.5 on a 1920 wide screen
    // with a 400 wide menu gives x = 760.
    rect.x = area.x + position.x * area.width - rect.width / 2.0f;
    rect.y = area.y + position.y * area.height - rect.height / 2.0f;
    FitMenuInsideScreen();
}

void Menu::SetCanvasCentre(Platform::Vector2 screenPosition) {
    Platform::RectTransform* panel = canvasRect.Get();
    Platform::Canvas* found = runtimeCanvas.Get();
    if (!panel || !found) {
        return;
    }
    // A world-space panel takes x and y as they come and keeps its own depth.
    if (found->renderMode == Platform::CanvasRenderMode::WorldSpace) {
        MovePanelTo({screenPosition.x, screenPosition.y, panel->GetTransform().Position().z});
        return;
    }
    // The part of the screen the canvas is laid out in: the picture's, where that is narrower.
    Platform::Rect area = Platform::UiService::Get().CanvasArea();
    if (fitWithinScreen) {
        // Keep the whole panel on it: the panel's size in pixels bounds where its centre may go.
        Platform::Vector2 half = panel->sizeDelta * found->ScaleFactor() * 0.5f;
        Platform::Vector2 middle = area.center();
        // Taking the middle into both bounds keeps them in order, which std::clamp requires. In an
        // area from 0 to 1000, a 400 pixel panel may have its centre from 200 to 800; a 1200 pixel
        // one gets 500 for both bounds and is centred.
        screenPosition.x = std::clamp(screenPosition.x, std::min(area.xMin() + half.x, middle.x),
                                      std::max(area.xMax() - half.x, middle.x));
        screenPosition.y = std::clamp(screenPosition.y, std::min(area.yMin() + half.y, middle.y),
                                      std::max(area.yMax() - half.y, middle.y));
    }
    // The floor keeps a zero scale factor from dividing by zero below.
    float scale = std::max(found->ScaleFactor(), 1e-5f);
    // The offset is measured from the area's centre and turned from pixels into canvas units: 300
    // pixels at a scale of 1.5 is 200 units.
    panel->anchoredPosition = (screenPosition - area.center()) / scale;
}

// Callers must have checked canvasRect, which is used here without a test.
void Menu::MovePanelTo(Platform::Vector3 worldPosition) {
    Platform::Transform& moved = canvasRect->GetTransform();
    Platform::Vector3 from = moved.Position();
    Platform::Vector3 to = worldPosition;
    if (canDoSmoothing && !isFading) {
        // Each call covers a share of the remaining distance that grows with frame time: a fifth
        // at 60 frames a second. The cap at 1 makes a frame longer than a twelfth of a second land
        // on the target instead of overshooting it.
        float share = std::min(1.0f, 12.0f * Platform::Runtime::Current().time.deltaTime);
        to = from + (to - from) * share;
    }
    moved.SetPosition(to);
}

// Follows a point in the scene. A world-space canvas moves there directly; other menus go to where
// the main camera sees the point, and stay put if there is no camera.
void Menu::SetCentre3D(Platform::Vector3 position) {
    Platform::Canvas* found = runtimeCanvas.Get();
    if (IsCanvasUI() && found && canvasRect && found->renderMode == Platform::CanvasRenderMode::WorldSpace) {
        MovePanelTo(position);
        return;
    }
    Platform::Camera* camera = KickStarter::CameraMain();
    if (!camera) {
        return;
    }
    Platform::Vector3 point = camera->WorldToScreenPoint(position);
    if (IsCanvasUI()) {
        SetCentre({point.x, point.y});
        return;
    }
    // Framework menus are placed in fractions of the screen from its top left.
    Platform::Vector2 screen = PlayerInput::ScreenSize();
    // Screen points count y from the bottom and framework menus from the top, hence the flip: y =
    // 270 on a 1080 high screen becomes 0.75.
    SetCentre({point.x / std::max(screen.x, 1.0f), 1.0f - point.y / std::max(screen.y, 1.0f)});
}

Platform::Vector2 Menu::GetCentre() const {
    Platform::Vector2 screen = PlayerInput::ScreenSize();
    Platform::Vector2 centre = rect.center();
    return {centre.x / std::max(screen.x, 1.0f), centre.y / std::max(screen.y, 1.0f)};
}

// Anchors are numbered row by row, three to a row, so index 5 is column 2, row 1: the right edge,
// halfway down.
void Menu::Align(Platform::TextAnchor anchor) {
    Platform::Rect area = PlayableArea();
    int index = static_cast<int>(anchor);
    int column = index % 3;
    int row = index / 3;
    rect.x = area.x + (column == 0   ? 0.0f
                       : column == 1 ? (area.width - rect.width) / 2.0f
                                     : area.width - rect.width);
    rect.y = area.y + (row == 0   ? 0.0f
                       : row == 1 ? (area.height - rect.height) / 2.0f
                                  : area.height - rect.height);
}

void Menu::FitMenuInsideScreen() {
    if (!fitWithinScreen || positionType == Tovel_PositionType::Centred ||
        positionType == Tovel_PositionType::Aligned) {
        return;
    }
    Platform::Rect area = PlayableArea();
    rect.x = std::max(rect.x, area.x);
    rect.y = std::max(rect.y, area.y);
    // The far edges are handled last, but never past the area's near edge, so a menu too large for
    // the area keeps its top left corner in view. A 1200 wide menu in an area from 0 to 1000 ends
    // at x = 0, not -200.
    rect.x = std::min(rect.x, std::max(area.xMax() - rect.width, area.x));
    rect.y = std::min(rect.y, std::max(area.yMax() - rect.height, area.y));
}

// Turns a rectangle inside the menu into screen pixels, using the same drag and pan offsets as
// StartDisplay so that pointer tests agree with what is drawn. Zoom scales from the menu's top
// left corner.
Platform::Rect Menu::GetRectAbsolute(const Platform::Rect& relative) const {
    Platform::Vector2 origin = rect.min() + dragOffset;
    if (isFading) {
        origin = origin + panOffset;
    }
    float zoom = GetZoom();
    return {origin.x + relative.x * zoom, origin.y + relative.y * zoom, relative.width * zoom,
            relative.height * zoom};
}

bool Menu::IsPointerOverSlot(const MenuElement& element, int slot, Platform::Vector2 point) const {
    if (IsCanvasUI()) {
        Platform::Vector2 screen = PlayerInput::ScreenSize();
        // `point` counts y from the top, while the canvas test is given y from the bottom.
        return element.IsPointOverCanvasSlot(slot, {point.x, screen.y - point.y});
    }
    Platform::Rect slotRect = element.GetSlotRectRelative(slot);
    slotRect.x += element.relativeRect.x + element.GetDragOffset().x;
    slotRect.y += element.relativeRect.y + element.GetDragOffset().y;
    return GetRectAbsolute(slotRect).Contains(point);
}

Platform::Vector2 Menu::GetSlotCentre(const MenuElement& element, int slot) const {
    Platform::Rect slotRect = element.GetSlotRectRelative(slot);
    slotRect.x += element.relativeRect.x;
    slotRect.y += element.relativeRect.y;
    return GetRectAbsolute(slotRect).center();
}

// Stays 1 unless the elements zoom along with the menu, even though StartDisplay still scales the
// menu's frame by zoomAmount.
float Menu::GetZoom() const {
    if (!IsCanvasUI() && transitionType == MenuTransition::Zoom && zoomElements) {
        return zoomAmount;
    }
    return 1.0f;
}

void Menu::StartDisplay() {
    Platform::Rect area = rect;
    area.x += dragOffset.x;
    area.y += dragOffset.y;
    if (isFading) {
        area.x += panOffset.x;
        area.y += panOffset.y;
    }
    area.width *= zoomAmount;
    area.height *= zoomAmount;
    // Drawing is relative to the group from here on, which is why the background starts at 0, 0.
    // Each call must be paired with EndDisplay, or the group stays open for whatever is drawn
    // next.
    Platform::Gui::BeginGroup(area);
    if (Platform::TextureAsset* background = backgroundTexture.Get()) {
        Platform::Gui::DrawTexture({0.0f, 0.0f, area.width, area.height}, *background);
    }
}

void Menu::DrawOutline(const MenuElement* selectedElement) const {
    if (IsCanvasUI()) {
        return;
    }
    for (const Platform::Ref<MenuElement>& ref : visibleElements) {
        if (const MenuElement* element = ref.Get()) {
            element->DrawOutline(element == selectedElement, *this);
        }
    }
}

void Menu::EndDisplay() {
    Platform::Gui::EndGroup();
}

void Menu::SetDragOffset(Platform::Vector2 pos, const Platform::Rect& dragRect) {
    // The menu may be dragged only so far that it stays inside `dragRect`.
    float minX = dragRect.x - rect.x;
    float maxX = dragRect.xMax() - rect.xMax();
    float minY = dragRect.y - rect.y;
    float maxY = dragRect.yMax() - rect.yMax();
    // The limits are offsets from the undragged menu: a 200 wide menu at x = 100 in a drag area
    // from 0 to 1000 may move from -100 to 700. If the menu is wider than the area the limits
    // cross, and it is pinned to the near edge.
    dragOffset.x = maxX < minX ? minX : std::clamp(pos.x, minX, maxX);
    dragOffset.y = maxY < minY ? minY : std::clamp(pos.y, minY, maxY);
}

Platform::Vector2 Menu::GetDragStart() const {
    return {-dragOffset.x, dragOffset.y};
}

} // namespace Tovel
