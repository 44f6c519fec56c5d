#pragma once
/// The speech box's own parts that follow who speaks: the tab over it that names the speaker, and the tail
/// under it that points at them.

#include "game/features/rect_placement.h"
#include "platform/base/math.h"
#include "platform/scene/component.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Platform {
class Camera;
class RectTransform;
class Sprite;
class UiImage;
class UiText;
} // namespace Platform

namespace Tovel {
class Char;
} // namespace Tovel

namespace Quorrin {

/// Narration has no speaker, and an empty tab reads as a name missing, so the tab is drawn only while its
/// text names someone.
class SpeakerTab : public Platform::Component {
    DESCRIBED(SpeakerTab, Platform::Component)

public:
    /// The speaker's name, filled by the subtitles menu.
    Platform::Ref<Platform::UiText> speaker;
    Platform::Ref<Platform::UiImage> tab;

protected:
    void OnLateUpdate() override;
};

/// The speech box's tail, a picture of its own. It slides along the box's bottom edge to stand over the
/// speaker's head and points down towards them, to the right or to the left. Where the speaker stands
/// beside the box, as in a landscape window, the box stands in the band nearer the speaker, and the tail
/// leaves its side facing the picture and reaches in, turned, to just short of the speaker's face: a short
/// tail at the picture's edge would read as pointing at whatever stands there, and a long one reaching from
/// across the picture would run over the place and whoever stands in it. It keeps off the other markers on
/// show as well, from another height on the side, where any such way keeps off the heads and short of the
/// face; where none does, it crosses the marker, drawn over it, rather than the box moving to the picture's
/// far side. What the place shows to be read, such as the transmitter's meter, it keeps off as it does a
/// head where some way does. Where no way from the nearer band keeps off the other heads, as where whom the
/// speaker talks to stands between, the box stands in the other band, if a way from there does.
/// Narration, with no one to point at, shows none, and nor does a box standing far over the speaker's head.
class SpeechTail : public Platform::Component {
    DESCRIBED(SpeechTail, Platform::Component)

public:
    /// Where along the box the tail's middle stands, in the box's units from its left edge, for a speaker
    /// seen at `speakerX` on a box `boxWidth` wide: its tip over the speaker, and at least `inset` from
    /// either side. The tip lies `reach` to the right of the middle, or to its left when `towardsLeft`.
    static float MiddleX(float speakerX, float boxWidth, float inset, float reach, bool& towardsLeft);
    /// The turn, in degrees counterclockwise, that takes a picture pointing straight left onto the line
    /// from `root` to `target`.
    static float DegreesTo(Platform::Vector2 root, Platform::Vector2 target);
    /// Whether a speaker seen at `speakerX` stands nearer the band on the left of the picture, whose middle
    /// is seen at `middleX`; at the middle, `otherwise`.
    static bool NearerLeft(float speakerX, float middleX, bool otherwise);

    /// The menu whose line the tail follows.
    std::string menuName = "Subtitles";
    Platform::Ref<Platform::UiImage> tail;
    Platform::Ref<Platform::Sprite> towardsRight;
    Platform::Ref<Platform::Sprite> towardsLeft;
    /// The tail that reaches from the box's side into the picture, pointing left, stretched to its length.
    Platform::Ref<Platform::Sprite> reaching;
    /// Kept from the box's sides, clear of its rounded corners, in the box's units.
    float inset = 64.0f;
    /// On a side, where the tail's root keeps from the box's bottom and from its top, clear of the rounded
    /// corners.
    Platform::Vector2 sideInsets{72.0f, 72.0f};
    /// The reaching tail's thickness at its root, and how far its root lies inside the box's side, over its
    /// border.
    float sideThickness = 44.0f;
    float sideOverlap = 10.0f;
    /// The reaching tail's length at the least, and how far its tip keeps short of the face: at the edge of
    /// the hair round it, so that the tip reads as ending at the speaker and not at whatever stands a little
    /// short of them, such as a lamp on the Pier.
    float shortest = 56.0f;
    float shortOfFace = 10.0f;
    /// How far the tip lies beside the tail's middle, in the box's units.
    float reach = 26.0f;
    /// Under the box, how far above the top of the speaker's head, in the box's units, its tip may end: a
    /// box further off shows none.
    float farthest = 96.0f;
    /// Where the side tail aims, as a share of the speaker's figure below its top: their eyes, under the brim
    /// of a cap or a hat, so that the tip ends beside the face rather than in the brim.
    float faceDepth = 0.2f;
    /// In a landscape window, the box gives way to any head in view beside it, and
    /// under a line that play goes on under to any thing that can be tapped, down to this width, in the
    /// box's units; the share of each figure below its top that counts as its head; and the room kept
    /// beside it.
    float narrowest = 384.0f;
    float headDepth = 0.3f;
    float headRoom = 12.0f;
    /// A voice with no figure, such as a radio, speaks from the thing it stands on: this many world units
    /// round where it stands are what the tail points at, and what the box gives way to as it does to a
    /// head.
    float voiceReach = 1.0f;

protected:
    void OnLateUpdate() override;

private:
    /// Puts the tail on the box's side, or back under it as authored.
    void HangBeside(Platform::RectTransform& rect, bool beside);
    /// Takes where the layout has put the box since it was last mirrored as the placement to mirror, so
    /// that whether the speaker stands beside it is judged from where the layout wants it.
    void FollowLayout(Platform::RectTransform& box);
    /// Stands the box in the band on the left of the picture or on its right, mirroring across the
    /// canvas's middle where the landscape layout put it.
    void StandOnLeft(Platform::RectTransform& box, bool left);
    /// Narrows the box from its side facing the picture, in a landscape window, until it covers no head,
    /// nor the thing that `speaker`, a voice with no figure, speaks from, nor, with `clearsThings`, a thing
    /// that can be tapped.
    void ClearHeads(Platform::RectTransform& box, Platform::Camera& camera, Tovel::Char* speaker,
                    bool clearsThings);

    /// A tail reaching from the box's side, in the box's units from its bottom left corner.
    struct Reaching {
        Platform::Vector2 root;
        Platform::Vector2 tip;
        float degrees = 0.0f;
        float length = 0.0f;
    };
    /// `onScreen` in the box's units from its bottom left corner.
    static std::optional<Platform::Rect> LocalBox(std::optional<Platform::Rect> onScreen,
                                                  Platform::RectTransform& box);
    /// The heads of everyone in the scene but `speaker`, as `ClearHeads` counts them, in the box's units.
    std::vector<Platform::Rect> OtherHeads(Tovel::Char& speaker, Platform::Camera& camera,
                                           Platform::RectTransform& box) const;
    /// The markers on show, but the speaker's own, in the box's units.
    std::vector<Platform::Rect> OtherMarkers(Tovel::Char& speaker, Platform::Camera& camera,
                                             Platform::RectTransform& box) const;
    /// The tail rooted at `side` on the box's side facing the face point `target`, stopping short of
    /// `faceBox`.
    Reaching ReachFrom(Platform::Vector2 side, bool toLeft, Platform::Vector2 target,
                       const std::optional<Platform::Rect>& faceBox) const;
    static bool CrossesAny(const Reaching& from, std::span<const Platform::Rect> heads);
    /// The tail from the box's side as it stands now to the speaker's face, seen at `middle` on the screen:
    /// `clear` where it keeps off every other head. None where the face has no place on the box's plane.
    std::optional<Reaching> Route(Platform::RectTransform& box, Tovel::Char& speaker,
                                  Platform::Camera& camera, Platform::Vector2 middle, bool& clear) const;

    /// Where the tail hangs under the box as authored, kept while it hangs beside it.
    RectPlacement authored;
    bool beside = false;
    /// Where the layout last put the box across, kept while the box stands mirrored.
    float placedPivot = 0.5f;
    float placedX = 0.0f;
    bool mirrored = false;
    /// The width the layout gave the box, and the one it was last narrowed to.
    float placedWidth = 0.0f;
    float narrowedWidth = -1.0f;
};

} // namespace Quorrin
