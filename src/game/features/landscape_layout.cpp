/*
 * Switches a canvas between its authored upright layout and a landscape one, checking the screen
 * at every late update. A change of orientation goes through Apply, which captures the authored
 * values the first time, sets the scaler, placements and text sizes, then has PlaceBesidePicture
 * work out the across positions. A change in the picture's width alone reruns only that last step.
 * Heights fitted to text follow, at each late update in landscape. The static area functions work
 * in screen pixels, while placement works in canvas units.
 */
#include "game/features/landscape_layout.h"

#include "core/kick_starter.h"
#include "core/tovel_screen.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_service.h"
#include "platform/ui/ui_text.h"

#include <algorithm>
#include <cmath>

namespace Quorrin {

using namespace Platform;

void LandscapePlace::Describe(Type<LandscapePlace>& type) {
    FIELDS(type, rect, anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, from, fitText, fitPadding,
           narrowsToRoom, fontSize);
}

void LandscapeLayout::Describe(Type<LandscapeLayout>& type) {
    FIELDS(type, referenceResolution, pictureWidth, edgeMargin, places);
}
DEFINE_TYPE(LandscapeLayout)

void LandscapeLayout::OnEnable() {
    // Every screen is fitted alike, whichever canvas comes first.
    UiService& ui = UiService::Get();
    if (!ui.canvasArea) {
        // Captures nothing, so it stays callable after this component is gone; it measures with
        // the default picture width, not the component's field.
        ui.canvasArea = [](Vector2 screen) {
            return ScreenArea(screen);
        };
    }
    OnLateUpdate();
}

Rect LandscapeLayout::ScreenArea(Vector2 screen, float pictureWidth) {
    if (IsLandscape(screen)) {
        return {0.0f, 0.0f, screen.x, screen.y};
    }
    return PictureArea(screen, pictureWidth);
}

Rect LandscapeLayout::PictureArea(Vector2 screen, float pictureWidth) {
    Rect whole{0.0f, 0.0f, screen.x, screen.y};
    Camera* camera = Tovel::KickStarter::CameraMain();
    if (!camera || !camera->orthographic || camera->orthographicSize <= 0.0f) {
        return whole;
    }
    // The camera shows twice its orthographic size from bottom to top. With a picture width of
    // 22.5, a screen of 1000 by 1600 and a size of 20, the column is 22.5 * 1600 / 40 = 900 pixels
    // wide and starts at 50.
    float width = pictureWidth * screen.y / (2.0f * camera->orthographicSize);
    // Whole pixels, so that the column's edges fall where the picture's do.
    width = std::round(width);
    if (width >= screen.x || width <= 0.0f) {
        return whole;
    }
    float left = std::round((screen.x - width) * 0.5f);
    return {left, 0.0f, width, screen.y};
}

void LandscapeLayout::OnLateUpdate() {
    Vector2 screen = Tovel::TovelScreen::Size();
    // A window not yet sized keeps the authored layout.
    if (screen.x <= 0.0f || screen.y <= 0.0f) {
        return;
    }
    bool landscape = IsLandscape(screen);
    // A new place's picture may be wider or narrower than the last one's.
    bool pictureChanged = landscape && applied && PlacesBesidePicture() &&
                          std::abs(PictureHalfWidth(screen) - appliedHalfWidth) > 0.5f;
    // Since applied starts false, a canvas that has only been upright is neither captured nor
    // changed.
    if (landscape != applied) {
        Apply(landscape, screen);
    } else if (pictureChanged) {
        PlaceBesidePicture(screen);
    }
    if (applied) {
        FitToText();
    }
}

void LandscapeLayout::FitToText() {
    for (const LandscapePlace& place : places) {
        RectTransform* rect = place.rect.Get();
        const UiText* text = place.fitText.Get();
        if (!rect || !text) {
            continue;
        }
        float needed = std::ceil(text->PreferredSize().y) + place.fitPadding;
        // Counted from the place, not the rectangle's current height, so it can grow again with
        // longer text. Text 41.2 high with a padding of 12 needs 42 + 12 = 54.
        float height = std::min(place.sizeDelta.y, needed);
        if (rect->sizeDelta.y != height) {
            rect->sizeDelta.y = height;
        }
    }
}

bool LandscapeLayout::PlacesBesidePicture() const {
    return std::any_of(places.begin(), places.end(),
                       [](const LandscapePlace& place) { return place.from != LandscapeSide::Anchors; });
}

float LandscapeLayout::PictureHalfWidth(Vector2 screen) const {
    float pixels = screen.x;
    Camera* camera = Tovel::KickStarter::CameraMain();
    if (camera && camera->orthographic && camera->orthographicSize > 0.0f) {
        pixels = std::min(screen.x, pictureWidth * screen.y / (2.0f * camera->orthographicSize));
    }
    const Canvas* canvas = GetComponent<Canvas>();
    float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    // Pixels become canvas units: a picture 1000 pixels wide at a scale of 1.25 has a half width
    // of 400.
    return scale > 0.0f ? pixels * 0.5f / scale : pixels * 0.5f;
}

void LandscapeLayout::Apply(bool landscape, Vector2 screen) {
    CanvasScaler* scaler = GetComponent<CanvasScaler>();
    if (!captured) {
        // One entry per place, empty where the rectangle is missing, so that both lists share an
        // index; places must keep its order and length from here on.
        for (const LandscapePlace& place : places) {
            const RectTransform* rect = place.rect.Get();
            const UiText* text = rect ? rect->GetComponent<UiText>() : nullptr;
            authored.push_back(rect ? Authored{RectPlacement::Of(*rect), text ? text->fontSize : 0}
                                    : Authored{});
        }
        authoredResolution = scaler ? scaler->referenceResolution : Vector2{0.0f};
        captured = true;
    }
    if (scaler) {
        scaler->referenceResolution = landscape ? referenceResolution : authoredResolution;
    }
    for (size_t index = 0; index < places.size(); ++index) {
        RectTransform* rect = places[index].rect.Get();
        if (!rect) {
            continue;
        }
        const LandscapePlace& place = places[index];
        const Authored& back = authored[index];
        RectPlacement there{place.anchorMin, place.anchorMax, place.pivot, place.anchoredPosition,
                            place.sizeDelta};
        (landscape ? there : back.placement).ApplyTo(*rect);
        UiText* text = place.fontSize > 0 ? rect->GetComponent<UiText>() : nullptr;
        if (text) {
            text->fontSize = landscape ? place.fontSize : back.fontSize;
        }
    }
    applied = landscape;
    appliedHalfWidth = 0.0f;
    // Measured once the scale is the landscape one.
    if (landscape) {
        PlaceBesidePicture(screen);
    }
}

void LandscapeLayout::PlaceBesidePicture(Vector2 screen) {
    float halfWidth = PictureHalfWidth(screen);
    const Canvas* canvas = GetComponent<Canvas>();
    float halfCanvas = canvas ? canvas->Size().x * 0.5f : screen.x * 0.5f;
    // Only the places' across positions follow the picture: whatever else a screen has done to them since,
    // such as a ribbon drawn out to its width, stays.
    for (const LandscapePlace& place : places) {
        RectTransform* rect = place.rect.Get();
        if (!rect || place.from == LandscapeSide::Anchors) {
            continue;
        }
        rect->anchorMin.x = 0.5f;
        rect->anchorMax.x = 0.5f;
        float width = place.sizeDelta.x;
        if (place.narrowsToRoom) {
            // Starting from the place's own width lets it widen again beside a narrower picture.
            // With a half canvas of 780, a half picture of 600 and a margin of 16, the room is
            // 164; with no room, the full width is kept.
            float room = halfCanvas - halfWidth - edgeMargin;
            width = room > 0.0f ? std::min(width, room) : width;
            rect->sizeDelta.x = width;
        }
        float before = place.pivot.x * width;
        float after = (1.0f - place.pivot.x) * width;
        // The pivot's limits with the place inside the canvas. They cross when the place is wider
        // than the canvas, and the final clamp is then skipped, as std::clamp needs ordered
        // bounds.
        float lowest = -halfCanvas + before;
        float highest = halfCanvas - after;
        float x = 0.0f;
        // Clear of the window's edge by the margin, as far as the room beside the picture allows: a place
        // that stands against the picture, such as the band of buttons, stays off it.
        if (place.from == LandscapeSide::PictureRight) {
            // With a half canvas of 780, a half picture of 600, a width of 200, a centred pivot
            // and a position of 150, 750 is pulled in to 664 by the margin, pushed out to 700 to
            // clear the picture, then clamped to 680.
            x = std::min(halfWidth + place.anchoredPosition.x, highest - edgeMargin);
            x = std::max(x, std::min(halfWidth + place.anchoredPosition.x, halfWidth + before));
        } else {
            x = std::max(-halfWidth + place.anchoredPosition.x, lowest + edgeMargin);
            x = std::min(x, std::max(-halfWidth + place.anchoredPosition.x, -halfWidth - after));
        }
        // Beside a picture as wide as the window the place still stands inside it.
        rect->anchoredPosition.x = lowest <= highest ? std::clamp(x, lowest, highest) : x;
    }
    appliedHalfWidth = halfWidth;
}

} // namespace Quorrin
