#pragma once
/// The speech box's own parts that follow who speaks: the tab over it that names the speaker, and the tail
/// under it that points at them.

#include "game/features/rect_placement.h"
#include "platform/base/math.h"
#include "platform/scene/component.h"

#include <string>
#include <vector>

namespace Platform {
class RectTransform;
class Sprite;
class UiImage;
class UiText;
} // namespace Platform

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

/// One of the pictures of the tail on the box's left side, and the way it points.
struct SideTail {
    static void Describe(Platform::Type<SideTail>& type);

    Platform::Ref<Platform::Sprite> sprite;
    /// The angle of the line from its root through its tip, in degrees below pointing straight left.
    float degrees = 0.0f;
};

/// The speech box's tail, a picture of its own. It slides along the box's bottom edge to stand over the
/// speaker's head and points down towards them, to the right or to the left. Where the speaker stands left
/// of the box, as beside the picture in a landscape window, it hangs from the box's left side instead and
/// slides up and down it to the height of the speaker's face; there the speaker is across the picture from
/// it, and what lies along its line is what it reads as pointing at, so it takes the side picture whose
/// line runs nearest their face. Narration, with no one to point at, shows none.
class SpeechTail : public Platform::Component {
    DESCRIBED(SpeechTail, Platform::Component)

public:
    /// Where along the box the tail's middle stands, in the box's units from its left edge, for a speaker
    /// seen at `speakerX` on a box `boxWidth` wide: its tip over the speaker, and at least `inset` from
    /// either side. The tip lies `reach` to the right of the middle, or to its left when `towardsLeft`.
    static float MiddleX(float speakerX, float boxWidth, float inset, float reach, bool& towardsLeft);
    /// The angle below pointing straight left at which `target` lies from `root`, in degrees.
    static float DegreesDown(Platform::Vector2 root, Platform::Vector2 target);
    /// The index of the side picture whose line runs nearest `degrees`, or -1 when there is none.
    static int NearestSide(const std::vector<SideTail>& sides, float degrees);

    /// The menu whose line the tail follows.
    std::string menuName = "Subtitles";
    Platform::Ref<Platform::UiImage> tail;
    Platform::Ref<Platform::Sprite> towardsRight;
    Platform::Ref<Platform::Sprite> towardsLeft;
    /// The tail on the box's left side, each picture pointing left at its own angle.
    std::vector<SideTail> sides;
    /// Kept from the box's sides, clear of its rounded corners, in the box's units.
    float inset = 64.0f;
    /// On the left side, where the tail's root keeps from the box's bottom and from its top, clear of the
    /// rounded corners; the name tab stands right of the tail's top.
    Platform::Vector2 sideInsets{72.0f, 72.0f};
    /// The side tail's size, and how far its right edge lies inside the box's left edge, over its border.
    Platform::Vector2 sideSize{64.0f, 88.0f};
    float sideOverlap = 10.0f;
    /// How far the tip lies beside the tail's middle, in the box's units.
    float reach = 26.0f;
    /// Where the side tail aims, as a share of the speaker's figure below its top: their face.
    float faceDepth = 0.12f;

protected:
    void OnLateUpdate() override;

private:
    /// Puts the tail on the box's left side, or back under it as authored.
    void HangBeside(Platform::RectTransform& rect, bool beside);

    /// Where the tail hangs under the box as authored, kept while it hangs beside it.
    RectPlacement authored;
    bool beside = false;
};

} // namespace Quorrin
