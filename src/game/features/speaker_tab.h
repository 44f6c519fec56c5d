#pragma once
/// The speech box's own parts that follow who speaks: the tab over it that names the speaker, and the tail
/// under it that points at them.

#include "platform/scene/component.h"

#include <string>

namespace Platform {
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

/// The tail under the speech box, a picture of its own. It slides along the box's bottom edge to stand
/// over the speaker's head and points down towards them, to the right or to the left; narration, with no
/// one to point at, shows none.
class SpeechTail : public Platform::Component {
    DESCRIBED(SpeechTail, Platform::Component)

public:
    /// Where along the box the tail's middle stands, in the box's units from its left edge, for a speaker
    /// seen at `speakerX` on a box `boxWidth` wide: its tip over the speaker, and at least `inset` from
    /// either side. The tip lies `reach` to the right of the middle, or to its left when `towardsLeft`.
    static float MiddleX(float speakerX, float boxWidth, float inset, float reach, bool& towardsLeft);

    /// The menu whose line the tail follows.
    std::string menuName = "Subtitles";
    Platform::Ref<Platform::UiImage> tail;
    Platform::Ref<Platform::Sprite> towardsRight;
    Platform::Ref<Platform::Sprite> towardsLeft;
    /// Kept from the box's sides, clear of its rounded corners, in the box's units.
    float inset = 64.0f;
    /// How far the tip lies beside the tail's middle, in the box's units.
    float reach = 26.0f;

protected:
    void OnLateUpdate() override;
};

} // namespace Quorrin
