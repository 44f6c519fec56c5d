#pragma once
/// The tab over the speech box that names who speaks. Narration has no speaker, and an empty tab reads as
/// a name missing, so the tab is drawn only while its text names someone.

#include "platform/scene/component.h"

namespace Platform {
class UiImage;
class UiText;
} // namespace Platform

namespace Quorrin {

class SpeakerTab : public Platform::Component {
    DESCRIBED(SpeakerTab, Platform::Component)

public:
    /// The speaker's name, filled by the subtitles menu.
    Platform::Ref<Platform::UiText> speaker;
    Platform::Ref<Platform::UiImage> tab;

protected:
    void OnLateUpdate() override;
};

} // namespace Quorrin
