/*
 * Holds a fade as a start time and a length, from which the running routine works out the alpha
 * afresh at each step. Fade() sets these and starts RunFade(), and EndFade() jumps to the last
 * value; both stop a running routine first, so that two fades never write the alpha in turn.
 * Writes reach every renderer from Renderers(), while GetAlpha() reads the object's own sprite
 * alone.
 */
#include "world/visuals/sprite_fader.h"

#include "platform/render/sprite_renderer.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"

namespace Tovel {

namespace Math = Platform::Math;

namespace {

float GameTime() {
    return static_cast<float>(Platform::Runtime::Current().time.time);
}

} // namespace

void SpriteFader::Describe(Platform::Type<SpriteFader>& type) {
    FIELDS(type, affectChildren, isFading, fadeStartTime, fadeTime, fadeType);
    METHODS(type, EndFade, SetAlpha, SetEnabledState);
}
DEFINE_TYPE(SpriteFader)

void SpriteFader::OnCreate() {
    spriteRenderer = Owner().GetComponent<Platform::SpriteRenderer>();
    if (affectChildren) {
        // The list is made once, here, so a child added later takes no part in the fade.
        for (Platform::SpriteRenderer* child :
             Owner().GetComponentsInChildren<Platform::SpriteRenderer>(Platform::IncludeInactive::Yes)) {
            childRenderers.emplace_back(child);
        }
    }
}

std::vector<Platform::SpriteRenderer*> SpriteFader::Renderers() const {
    std::vector<Platform::SpriteRenderer*> result;
    // The object's own sprite is used only when the list is empty; references that have gone null
    // are passed over.
    if (affectChildren && !childRenderers.empty()) {
        for (const auto& child : childRenderers) {
            if (child) {
                result.push_back(child.Get());
            }
        }
    } else if (spriteRenderer) {
        result.push_back(spriteRenderer.Get());
    }
    return result;
}

void SpriteFader::SetAlpha(float alpha) {
    for (Platform::SpriteRenderer* renderer : Renderers()) {
        renderer->color.a = alpha;
    }
}

float SpriteFader::GetAlpha() const {
    // Without a sprite of its own the object counts as opaque, whatever alpha its children have.
    return spriteRenderer ? spriteRenderer->color.a : 1.0f;
}

void SpriteFader::SetEnabledState(bool value) {
    for (Platform::SpriteRenderer* renderer : Renderers()) {
        renderer->SetEnabled(value);
    }
}

void SpriteFader::Fade(FadeType type, float time, float startAlpha) {
    if (fadeRoutine) {
        StopRoutine(fadeRoutine);
        fadeRoutine = {};
    }
    float alpha = GetAlpha();
    if (startAlpha >= 0.0f) {
        SetAlpha(startAlpha);
        alpha = startAlpha;
    } else if (spriteRenderer && !spriteRenderer->Enabled()) {
        SetEnabledState(true);
        if (type == FadeType::fadeIn) {
            SetAlpha(0.0f);
            alpha = 0.0f;
        }
    }
    fadeType = type;
    fadeTime = time;
    // The start is set back by the part of the range already covered, so the fade goes on from the alpha it
    // has rather than jumping to the far side of it.
    float covered = type == FadeType::fadeIn ? alpha : 1.0f - alpha;
    // At time 10, with a length of 4 and an alpha of 0.25, a fade-in starts at 9 and a fade-out at
    // 7; either way the first alpha is 0.25 again.
    fadeStartTime = GameTime() - Math::Clamp01(covered) * fadeTime;
    // RunFade() divides by the length, so a length of 0 or less goes straight to the end.
    if (fadeTime > 0.0f) {
        fadeRoutine = StartRoutine(RunFade());
    } else {
        EndFade();
    }
}

Platform::Task<> SpriteFader::RunFade() {
    SetEnabledState(true);
    isFading = true;
    while (true) {
        float progress = Math::Clamp01((GameTime() - fadeStartTime) / fadeTime);
        float alpha = fadeType == FadeType::fadeIn ? progress : 1.0f - progress;
        SetAlpha(alpha);
        // Tested after the alpha is set, so the last step writes exactly 0 or 1.
        if (progress >= 1.0f) {
            break;
        }
        co_await Platform::FixedStep();
    }
    isFading = false;
    fadeRoutine = {};
}

void SpriteFader::EndFade() {
    if (fadeRoutine) {
        StopRoutine(fadeRoutine);
        fadeRoutine = {};
    }
    isFading = false;
    SetAlpha(fadeType == FadeType::fadeOut ? 0.0f : 1.0f);
}

} // namespace Tovel
