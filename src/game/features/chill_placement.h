#pragma once
/// Where the chill over the player's head stands: by her head, hiding as little as it can of what is
/// round her.

#include "platform/scene/component.h"

#include "platform/base/math.h"

#include <optional>
#include <string>
#include <vector>

namespace Platform {
class SpriteRenderer;
} // namespace Platform

namespace Tovel {
class Menu;
} // namespace Tovel

namespace Quorrin {

/// A part of the painting that the chill over the player's head keeps clear of, before it keeps clear of
/// markers, such as a dial the story asks the player to read: painted things are nothing the chill can
/// see otherwise. The area is the unit square under the object's scale about its position, while the
/// object is active.
class ChillClearArea : public Platform::Component {
    DESCRIBED(ChillClearArea, Platform::Component)

public:
    /// The area in world units.
    Platform::Rect Area() const;

    /// The areas of every active one, added to `into`.
    static void AddAll(std::vector<Platform::Rect>& into);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// What the chill over the player's head keeps clear of, worst to hide first: the scene's
/// `ChillClearArea`s, painted things the story asks the player to read; the hotspots' markers, the exits'
/// arrows and the buttons over play that show, which a tap needs; the other people's faces; the rest of their
/// figures and the room over their heads, where the chill would read as theirs; the things the hotspots stand
/// for that stand at her height, such as the table she reads; and the other things, such as the doorways over
/// her head. All in world units.
struct ChillSurroundings {
    std::vector<Platform::Rect> painted;
    std::vector<Platform::Rect> markers;
    std::vector<Platform::Rect> faces;
    std::vector<Platform::Rect> figures;
    std::vector<Platform::Rect> things;
    std::vector<Platform::Rect> otherThings;
    /// Her own face, also among `faces`: a place that lies nearer another's face than hers reads as theirs.
    std::optional<Platform::Rect> herFace;

    void Clear();
};

/// Keeps the chill by the player's head, where it hides nothing of what is round her. Of the places
/// authored about her, in order of preference, it takes the first that lies in view, clear of all of
/// `ChillSurroundings` and no nearer anyone else's face than hers; where none is, the first that is once
/// moved a little further from her head, so that a marker or a face by it does not send the chill to her
/// coat. With none clear, it takes the place that hides no one and nothing painted and lies no more than a
/// quarter under the markers, which are drawn over it, and no nearer anyone else's face than hers; else the
/// place in view that hides least of the worst kind, and of those the one that hides least of the next kind,
/// and so on. Her coat, the last place, is hers beyond doubt but no place by her head: it is taken only where
/// every place there hides someone, a marker or a painted thing, and not over someone else where a place by
/// her head hides no one.
class SickIconPlacement : public Platform::Component {
    DESCRIBED(SickIconPlacement, Platform::Component)

public:
    /// The index of the place to take among `places`, the icon's bounds at each, or -1 when none lies
    /// wholly inside `room`.
    static int ChoosePlace(const std::vector<Platform::Rect>& places, const Platform::Rect& room,
                           const ChillSurroundings& around);
    /// The places to try, in order, into `into`: every one of `spots` but the last as it stands, then all
    /// of them moved `slide` further from `head`, then twice that, up to `slideSteps` times, and the last
    /// of `spots`, the one kept for when nothing by her head is clear, at the end.
    static void Candidates(const std::vector<Platform::Vector3>& spots, Platform::Vector2 head, float slide,
                           int slideSteps, std::vector<Platform::Vector3>& into);

    /// Places in the parent's units, the most preferred first; the last is taken only when no other is
    /// clear, moved or not.
    std::vector<Platform::Vector3> spots;
    /// The middle of her head, in the parent's units: the places move away from it.
    Platform::Vector2 head{0.0f, 8.5f};
    /// How far a place moves at each step, in the parent's units, and how many steps it may take.
    float slide = 0.4f;
    int slideSteps = 4;
    /// World units kept between the icon and the view's edges and what it keeps clear of.
    float margin = 0.2f;
    /// How much of someone's figure, from its top, is their face: the part the chill keeps clearest of.
    float faceShare = 0.25f;
    /// Below this opacity a marker or an arrow has faded out of notice, and the chill may cover it.
    float minMarkerAlpha = 0.2f;
    /// The menu of buttons over play, whose panel takes the taps on it: the chill keeps off it too.
    std::string buttons = "InGame";

protected:
    void OnFirstFrame() override;
    void OnLateUpdate() override;

private:
    /// The panel of `buttons` while it is on, in world units, added to `into`.
    void AddButtons(std::vector<Platform::Rect>& into);

    Platform::Ref<Platform::SpriteRenderer> rend;
    Platform::Ref<Tovel::Menu> buttonsMenu;
    /// Kept between frames, so that placing the icon allocates nothing.
    std::vector<Platform::Vector3> candidates;
    std::vector<Platform::Rect> places;
    ChillSurroundings around;
};

} // namespace Quorrin
