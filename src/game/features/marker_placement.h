#pragma once
/// Where a hotspot's marker stands: by what it marks, clear of the people and the other markers, inside the
/// part of the painting in view.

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

/// Keeps a hotspot's icon where a player can read it and reach it. Each frame, after its bob, the icon
/// steps off the player's figure, the other people's, the face of the one it marks and the other markers
/// that show to the nearest side
/// that keeps it in view and by what it marks, or below her feet where no side is clear or where the side
/// step would take the marker of someone off them, but never from over someone's head down onto their
/// chest: that one stays over their head, on her but off every face; or, where nothing by the thing is
/// clear of everyone, as
/// when she stands in front of a thing, over whoever stands there but off their face, and off the other
/// things' picking areas, and then inside the
/// part of the painting that the main camera shows; while it shows, a tap on it counts as a tap on its
/// hotspot. The icon of a thing of which too little is in view to hold it hides until more comes back, and
/// one of a thing partly in view stands on the part that shows. Each step is taken
/// from where the icon's own motion puts it, never from the last step.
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
    /// The step that takes `circle`, the drawn marker of the one whose figure is `theirs`, beside them and
    /// off `hers`, inside `view` and clear of `figures`: the first `people` of them by the circle, the rest,
    /// other markers and picking areas, by `icon`, the marker's picture; none where no such place touches
    /// them.
    std::optional<Platform::Vector2> BesideThem(const Platform::Rect& circle, const Platform::Rect& icon,
                                                const Platform::Rect& theirs, const Platform::Rect& hers,
                                                const Platform::Rect& view,
                                                const std::vector<Platform::Rect>& figures,
                                                size_t people) const;
    /// The step that takes `circle`, the drawn marker of the one whose figure is `theirs`, and `icon`, its
    /// picture, to the place by their upper half, by the head, `touching` from them at most, or by where it
    /// was put where that is lower, that lies least on `hers` and nearest
    /// where it was put: inside `view`, off her face and off theirs where it was put off it, clear of the
    /// first `people` of `figures` but her own by the circle, of the rest up to `marks`, the other markers,
    /// by `icon`, and of the picking areas after them too where such a place exists; none where there is
    /// no such place.
    std::optional<Platform::Vector2> ByTheirHead(const Platform::Rect& circle, const Platform::Rect& icon,
                                                 const Platform::Rect& theirs,
                                                 const std::optional<Platform::Rect>& hers,
                                                 const Platform::Rect& view,
                                                 const std::vector<Platform::Rect>& figures, size_t people,
                                                 size_t marks, float touching) const;
    /// Whether enough of a thing's picking area lies in `view` for a marker drawn as `icon` to stand on it
    /// and take a tap: as much of it each way as the icon, or half of a thing smaller than its icon.
    static bool ShowsEnough(const Platform::Rect& area, const Platform::Rect& view,
                            const Platform::Rect& icon);

    /// Where a tap on the icon goes; the icon controller sets it from its list when left empty.
    Platform::Ref<Tovel::Hotspot> hotSpot;
    /// World units kept between the icon and the view's edges and the figures it keeps off.
    float margin = 0.2f;
    bool keepOffPlayer = true;
    /// Keeps off the other people's figures too, but for the one it marks: the one whose figure holds
    /// its hotspot's middle, or that the icon already lies on where it was put.
    bool keepOffOthers = true;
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
    /// The person the icon marks: the first other than the player whose figure holds its hotspot's middle.
    Tovel::Char* Marked() const;
    /// The figures of the people other than the player and `marked` that an icon drawn at `icon` keeps
    /// off: those it does not already lie on where it was put.
    void AddOthers(const Platform::Rect& icon, const Tovel::Char* marked,
                   std::vector<Platform::Rect>& into) const;
    /// The picking areas of the other hotspots that are on, but for those the icon already lies on where
    /// it was put: a step off someone never lands it on another thing.
    void AddOtherAreas(const Platform::Rect& icon, std::vector<Platform::Rect>& into) const;
    /// Where the markers put up before this one stand, and the arrows at the ways out that show: a marker
    /// never stands on another.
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
    std::vector<Platform::Rect> faces;
};

} // namespace Quorrin
