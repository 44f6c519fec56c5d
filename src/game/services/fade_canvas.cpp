#include "game/services/fade_canvas.h"

#include "platform/base/math.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"

namespace Quorrin {

/// One fade's course. The tween drives the eased progress; the alpha is drawn from `from` toward `to`
/// over what is left of it, so that a `SetAlpha` part-way restarts the line from there and the fade still
/// ends on time.
struct FadeCanvas::Run {
    float from = 0.0f;
    float to = 0.0f;
    float fromProgress = 0.0f;
    float progress = 0.0f;

    float AlphaAt(float eased) const {
        float remaining = 1.0f - fromProgress;
        float share = remaining > 0.0f ? (eased - fromProgress) / remaining : 1.0f;
        return from + (to - from) * share;
    }
};

void FadeCanvas::Describe(Platform::Type<FadeCanvas>& type) {
    FIELDS(type, alpha, group);
    METHODS(type, FadeIn, FadeOut, SetAlpha);
}
DEFINE_TYPE(FadeCanvas)

FadeCanvas::FadeCanvas() = default;

void FadeCanvas::OnCreate() {
    if (!group) {
        group = Owner().GetComponent<Platform::CanvasGroup>();
    }
}

void FadeCanvas::SetAlpha(float value) {
    alpha = value;
    if (group) {
        group->alpha = value;
    }
    if (run && runningTweener.Active()) {
        run->from = value;
        run->fromProgress = run->progress;
    }
}

void FadeCanvas::Fade(float endAlpha, float duration, Callback callback) {
    runningTweener.Kill();
    auto course = std::make_shared<Run>();
    course->from = group ? group->alpha : alpha;
    course->to = endAlpha;
    run = course;
    Platform::Ref<Platform::CanvasGroup> target = group;
    runningTweener = Platform::TweenFloat([] { return 0.0f; },
                                          [course, target](float eased) {
                                              course->progress = eased;
                                              if (target) {
                                                  target->alpha = course->AlphaAt(eased);
                                              }
                                          },
                                          1.0f, duration, Life());
    if (callback) {
        runningTweener.OnComplete(std::move(callback));
    }
}

void FadeCanvas::FadeIn(float duration) {
    Fade(1.0f, duration);
}

void FadeCanvas::FadeOut(float duration) {
    Fade(0.0f, duration);
}

} // namespace Quorrin
