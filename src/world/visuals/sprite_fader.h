#pragma once
/// Fades a sprite, and optionally every sprite below it, in or out over time.

#include "platform/scene/component.h"
#include "world/cameras/main_camera.h"

#include <vector>

namespace Platform {
class SpriteRenderer;
}

namespace Tovel {

class SpriteFader : public Platform::Component {
    DESCRIBED(SpriteFader, Platform::Component)

public:
    bool affectChildren = false;
    /// True only while a fade runs, so an unused fader is not saved as fading.
    bool isFading = false;
    /// The game time at which a fade over the whole range would have begun.
    float fadeStartTime = 0.0f;
    float fadeTime = 0.0f;
    FadeType fadeType = FadeType::fadeOut;

    /// Fades from the current alpha, or from `startAlpha` when it is 0 or more. A sprite that is switched
    /// off fades in from nothing.
    void Fade(FadeType type, float time, float startAlpha = -1.0f);
    /// Jumps to the end of the fade: alpha 0 after a fade-out, 1 otherwise.
    void EndFade();
    void SetAlpha(float alpha);
    float GetAlpha() const;
    void SetEnabledState(bool value);

protected:
    void OnCreate() override;

private:
    Platform::Task<> RunFade();
    std::vector<Platform::SpriteRenderer*> Renderers() const;

    Platform::Ref<Platform::SpriteRenderer> spriteRenderer;
    std::vector<Platform::Ref<Platform::SpriteRenderer>> childRenderers;
    Platform::RoutineHandle fadeRoutine{};
};

} // namespace Tovel
