#pragma once
/// Where a hotspot's marker stands: on what it marks, clear of the other markers, inside the part of the
/// painting in view.

#include "platform/scene/component.h"

#include "platform/base/math.h"

#include <optional>
#include <vector>

namespace Platform {
class SpriteRenderer;
} // namespace Platform

namespace Tovel {
class Char;
class Hotspot;
} // namespace Tovel

namespace Quorrin {

/// The part of a character's standing frame that its picture fills, in world units; none for a voice with no
/// sprite, a frame with nothing drawn or a character out of the scene.
std::optional<Platform::Rect> FigureOf(Tovel::Char& character);

/// Keeps a hotspot's icon where a player can read it and reach it. Where it first stands each frame is a
/// rule of what it marks alone, the same wherever the player stands: the marker of a person on the top of
/// their head, off their face, and a thing's where it was put on the thing, on the part of it in view.
/// From there it steps off the markers put up before it and the arrows at the ways out, to the nearest side,
/// inside the part of the painting that the main camera shows; never off the player or anyone else, over
/// whom it is drawn. While it shows, a tap on it counts as a tap on its hotspot. The icon of a thing of which
/// too little is in view to hold it hides until more comes back. Each step is taken from where the icon's
/// own motion puts it, never from the last step.
class HotSpotIconPlacement : public Platform::Component {
    DESCRIBED(HotSpotIconPlacement, Platform::Component)

public:
    /// How far to move an icon drawn at `icon` so that it lies clear of `figure` where that can be done
    /// inside `view` less `margin`, and inside it in any case; a view too small for the icon centres it.
    static Platform::Vector2 Displacement(const Platform::Rect& icon, const Platform::Rect& view,
                                          const std::optional<Platform::Rect>& figure, float margin);
    /// The same with several figures to keep clear of: the shortest step, of one or two sideways or
    /// upwards, that leaves the icon in view and clear of them all; where there is none, the step that
    /// clears the first alone, as above.
    static Platform::Vector2 Displacement(const Platform::Rect& icon, const Platform::Rect& view,
                                          const std::vector<Platform::Rect>& figures, float margin);

    /// What of the player's figure an icon drawn at `icon` keeps off: the whole figure, but only its face
    /// where the icon just grazes the figure's outline, as a marker over the head of someone beside her
    /// touches her hair. The face is the middle three fifths of the figure's top three tenths.
    static Platform::Rect KeptOff(const Platform::Rect& icon, const Platform::Rect& figure);
    /// The face in a figure: the middle three fifths of its top three tenths.
    static Platform::Rect FaceOf(const Platform::Rect& figure);
    /// The step that takes `circle`, the drawn marker of the one whose figure is `theirs`, to where it
    /// first stands: on the top of their head, over its middle, lifted by `bob`, its own motion, where that
    /// lies inside `view` less `margin` and off `things`, the other things' picking areas; else beside their
    /// head, touching it and level with its top, right of it or else left of it.
    static Platform::Vector2 OnTheirHead(const Platform::Rect& circle, const Platform::Rect& theirs,
                                         const Platform::Rect& view, Platform::Vector2 bob, float margin,
                                         const std::vector<Platform::Rect>& things);
    /// Whether enough of a thing's picking area lies in `view` for a marker drawn as `icon` to stand on it
    /// and take a tap: as much of it each way as the icon, or half of a thing smaller than its icon.
    static bool ShowsEnough(const Platform::Rect& area, const Platform::Rect& view,
                            const Platform::Rect& icon);

    /// Where a tap on the icon goes; the icon controller sets it from its list when left empty.
    Platform::Ref<Tovel::Hotspot> hotSpot;
    /// World units kept between the icon and the view's edges and the figures it keeps off.
    float margin = 0.2f;
    /// Below this opacity the icon has faded out of notice and takes no taps.
    float minTapAlpha = 0.2f;

    /// Moves the icon for this frame; called again in the same frame, it leaves the icon where it is, so
    /// that whatever follows the icon may call it before reading the icon's place.
    void Place();
    /// Places every enabled icon whose object is active, for whatever reads where they stand this frame.
    static void PlaceAll();
    /// Where the icon stands, once it is placed and while it has not faded out of notice and its hotspot is
    /// on: also while the place's banner covers it for a moment, as it comes back there once the banner has
    /// gone, so that nothing else takes its place meanwhile.
    std::optional<Platform::Rect> Standing() const;
    /// Where each enabled icon stands, as `Standing` gives it.
    static void AddStanding(std::vector<Platform::Rect>& into);

protected:
    void OnFirstFrame() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    /// Where in `view` an icon drawn at `icon` may stand: over its hotspot's picking area or just beside
    /// it, `margin` away, widened into the view where too little of the area shows to hold the icon; the
    /// whole view for an icon without a hotspot, and none while too little of the area shows.
    std::optional<Platform::Rect> Reach(const Platform::Rect& view, const Platform::Rect& icon) const;
    /// The person the icon marks: the first other than the player whose figure holds its hotspot's middle,
    /// or whose head its picking area holds, centred over them.
    Tovel::Char* Marked() const;
    /// The picking areas of the other hotspots that are on, but for those that hold the top of `theirs`,
    /// the figure of the one it marks.
    void AddOtherAreas(const Platform::Rect& theirs, std::vector<Platform::Rect>& into) const;
    /// Where the markers put up before this one stand, the arrows at the ways out and the look hints that
    /// show: a marker never stands on another, nor on what takes a tap of its own.
    void AddOtherMarkers(std::vector<Platform::Rect>& into) const;

    Platform::Ref<Platform::SpriteRenderer> rend;
    /// Where the icon stood before the last move and where that move put it: an icon still where it was
    /// put was not moved since, and is placed again from where it stood.
    std::optional<Platform::Vector3> placedFrom;
    Platform::Vector3 placedTo{0.0f};
    /// Whether the placement turned the icon's renderer off, as what it marks is out of view.
    bool hidden = false;
    std::optional<Platform::Rect> standing;
    /// Kept between frames, so that placing an icon allocates nothing.
    std::vector<Platform::Rect> figures;
};

} // namespace Quorrin
