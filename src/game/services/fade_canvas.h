#pragma once
/// A full-screen cover over a canvas group: 1 covers the scene, 0 shows it. The title and result screens
/// start from black, reveal the scene and darken before a scene change, sometimes with a callback at the
/// end of the fade.

#include "platform/scene/component.h"
#include "platform/scene/tween.h"

#include <functional>
#include <memory>

namespace Platform {
class CanvasGroup;
}

namespace Quorrin {

class FadeCanvas : public Platform::Component {
    DESCRIBED(FadeCanvas, Platform::Component)

public:
    using Callback = std::function<void()>;

    FadeCanvas();

    /// Covers or uncovers at once. A running fade goes on from this alpha and still ends on time.
    void SetAlpha(float alpha);
    /// Ends the previous fade where it stands (its callback never runs) and moves the cover from there to
    /// `endAlpha` over `duration` scaled seconds, then runs `callback`.
    void Fade(float endAlpha, float duration, Callback callback = {});
    /// Darkens the screen: the cover becomes opaque.
    void FadeIn(float duration);
    /// Reveals the scene: the cover becomes transparent.
    void FadeOut(float duration);

    /// The alpha last set through `SetAlpha`; fades leave it alone.
    float alpha = 1.0f;
    Platform::Ref<Platform::CanvasGroup> group;

protected:
    /// The group is taken when the cover is created, so that screens may set it on their own first frames.
    void OnCreate() override;

private:
    struct Run;

    Platform::Tween runningTweener;
    std::shared_ptr<Run> run;
};

} // namespace Quorrin
