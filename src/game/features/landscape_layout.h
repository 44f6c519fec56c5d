#pragma once
/// The arrangement of a menu's canvas in a window wider than it is tall. The screens are laid out for a
/// phone held upright, so in a landscape window they would shrink to the picture's narrow column, with
/// text too small to read. There the canvas is scaled for the window's height instead, and the named
/// rectangles move beside the picture, into the space that would otherwise stay black. A rectangle can be
/// placed from the picture's own edge, so that it stays beside the picture of whichever place is shown,
/// wide or narrow. Held upright again, every rectangle and the scale go back to their authored values.

#include "game/features/rect_placement.h"
#include "platform/base/math.h"
#include "platform/scene/component.h"

#include <vector>

namespace Platform {
class CanvasScaler;
class RectTransform;
class UiText;
} // namespace Platform

namespace Quorrin {

/// What a landscape place's horizontal position counts from.
enum class LandscapeSide {
    /// Its own anchors, as given.
    Anchors,
    /// The right edge of the picture on the screen; the place keeps inside the window, clear of its edge.
    PictureRight,
    /// The left edge of the picture on the screen; the place keeps inside the window, clear of its edge.
    PictureLeft,
};

/// Where one rectangle goes in a landscape window.
struct LandscapePlace {
    static void Describe(Platform::Type<LandscapePlace>& type);

    Platform::Ref<Platform::RectTransform> rect;
    Platform::Vector2 anchorMin{0.5f, 0.5f};
    Platform::Vector2 anchorMax{0.5f, 0.5f};
    Platform::Vector2 pivot{0.5f, 0.5f};
    Platform::Vector2 anchoredPosition{0.0f};
    Platform::Vector2 sizeDelta{100.0f, 100.0f};
    /// From a picture's edge, the anchors are the middle of the canvas across, whatever is given.
    LandscapeSide from = LandscapeSide::Anchors;
    /// When set, the place is no taller than this text needs, with `fitPadding` around it, and at most as
    /// tall as `sizeDelta` gives; its pivot's edge stays put.
    Platform::Ref<Platform::UiText> fitText;
    float fitPadding = 0.0f;
    /// From a picture's edge, where the room beside the picture is narrower than the place, it narrows to
    /// that room, clear of the window's edge, rather than stand against the picture and run off the window:
    /// for a box of words, which its words fill at any width. It keeps off the picture, whose people and
    /// things it would hide.
    bool narrowsToRoom = false;
    /// When above 0, the size of the text on the rectangle, so that words set small beside a picture on a
    /// phone held upright read at the size of the rest.
    int fontSize = 0;
};

class LandscapeLayout : public Platform::Component {
    DESCRIBED(LandscapeLayout, Platform::Component)

public:
    /// Whether a screen of that size counts as landscape.
    static bool IsLandscape(Platform::Vector2 screen) { return screen.x > screen.y; }

    /// The canvas scaler's reference resolution in a landscape window.
    Platform::Vector2 referenceResolution{1560.0f, 720.0f};
    /// How wide every place's painting is in the world: with the main camera's view, the picture's width
    /// on the screen.
    float pictureWidth = 22.5f;
    /// The space, in the canvas's units, kept between a place beside the picture and the window's edge, so
    /// that no word or ribbon runs up against it; less where the place would otherwise cover the picture.
    float edgeMargin = 16.0f;
    std::vector<LandscapePlace> places;

    /// Half the width of the picture that the main camera shows on a screen of that size, in the canvas's
    /// units: the whole window's when there is no picture to measure.
    float PictureHalfWidth(Platform::Vector2 screen) const;
    /// Where the screens are laid out on a screen of that size, in pixels from its bottom left. Held
    /// upright, a window wider than the picture shows it between black bands, and the screens keep to the
    /// picture's column between them, as on a phone of the picture's own shape. A landscape window is
    /// laid out whole, with places beside the picture.
    static Platform::Rect ScreenArea(Platform::Vector2 screen, float pictureWidth = 22.5f);
    /// Where the main camera shows the painting on a screen of that size, held upright or not, in pixels
    /// from its bottom left: the column between the bands, or the whole screen where nothing narrows it.
    static Platform::Rect PictureArea(Platform::Vector2 screen, float pictureWidth = 22.5f);

protected:
    void OnEnable() override;
    void OnLateUpdate() override;

private:
    /// The authored values of a rectangle, kept to go back to.
    struct Authored {
        RectPlacement placement;
        int fontSize = 0;
    };

    void Apply(bool landscape, Platform::Vector2 screen);
    /// Moves the places counted from the picture's edges across to where the picture now is.
    void PlaceBesidePicture(Platform::Vector2 screen);
    /// Gives the places that fit their text the height it needs now.
    void FitToText();
    bool PlacesBesidePicture() const;

    std::vector<Authored> authored;
    Platform::Vector2 authoredResolution{0.0f};
    bool captured = false;
    bool applied = false;
    /// The picture's half width that the places beside it were put for.
    float appliedHalfWidth = 0.0f;
};

} // namespace Quorrin
