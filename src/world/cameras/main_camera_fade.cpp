/*
 * Drives the opacity of one picture drawn over the whole screen, for plain fades, cross-fades
 * between cameras and a screenshot carried into the next scene. FadeOut and FadeIn set up alpha,
 * fadeTimer, fadeDuration and the texture; UpdateCameraFade turns the time left into alpha, and
 * DrawCameraFade paints the result. A cross-fade shares that alpha but draws its own captured
 * picture, so ending or replacing it goes through StopCrossfade. overlayTexture owns the
 * screenshot that the fade texture members merely point at, and it is freed once they have let it
 * go.
 */
#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/scene_changer.h"
#include "core/state_handler.h"
#include "core/tovel_debug.h"
#include "core/tovel_screen.h"
#include "core/vund_game.h"
#include "platform/gui/gui.h"
#include "platform/render/render_assets.h"
#include "platform/render/screen_capture.h"
#include "platform/scene/runtime.h"
#include "world/cameras/camera.h"
#include "world/cameras/main_camera.h"

namespace Tovel {

namespace Math = Platform::Math;

namespace {

/// The screen's last finished picture as a texture; none where nothing is drawn.
std::unique_ptr<Platform::TextureAsset> CaptureScreen(std::string name) {
    Platform::Image picture = Platform::ScreenCapture::Capture();
    if (picture.Empty()) {
        return nullptr;
    }
    SettingsManager* settings = KickStarter::settingsManager();
    if (settings && settings->linearColorTextures) {
        picture.ConvertToLinear();
    }
    return Platform::TextureAsset::FromImage(std::move(picture), std::move(name));
}

bool IsPaused() {
    StateHandler* handler = KickStarter::stateHandler();
    return handler && handler->gameState() == GameState::Paused;
}

} // namespace

void MainCamera::FadeOut(float duration, bool forceCompleteTransition,
                         CameraFadePauseBehaviour pauseBehaviour, const Platform::AnimationCurve* curve) {
    // A fade-out would otherwise draw the cross-fade's old picture and end at opacity 0.
    if (isCrossfading) {
        StopCrossfade();
    }
    BeginFadeOut(duration, forceCompleteTransition, pauseBehaviour, curve);
}

// A null tempTexture keeps the texture already in use rather than clearing it.
void MainCamera::FadeOut(float duration, Platform::TextureAsset* tempTexture, bool forceCompleteTransition,
                         CameraFadePauseBehaviour pauseBehaviour, const Platform::AnimationCurve* curve) {
    if (tempTexture) {
        SetFadeTexture(tempTexture);
    }
    FadeOut(duration, forceCompleteTransition, pauseBehaviour, curve);
}

void MainCamera::FadeOutAtOnce() {
    FadeOut(0.0f, true, CameraFadePauseBehaviour::Cancel, nullptr);
}

// Kept apart from FadeOut so that RunCrossfade can raise alpha to 1 without StopCrossfade throwing
// away the picture it has just captured.
void MainCamera::BeginFadeOut(float duration, bool forceCompleteTransition,
                              CameraFadePauseBehaviour pauseBehaviour,
                              const Platform::AnimationCurve* curve) {
    actualFadeTexture = GetFadeTexture();
    // DrawCameraFade draws nothing at zero opacity, so a fade-out starts just above it.
    if (alpha <= 0.0f) {
        alpha = 0.01f;
    }
    fadeType = FadeType::fadeOut;
    cameraFadePauseBehaviour = pauseBehaviour;
    fadeCurve.reset();
    // A curve describes a whole fade, so one that resumes from a partial opacity runs linearly
    // instead.
    if (forceCompleteTransition && curve) {
        fadeCurve = *curve;
    }
    // An unforced fade-out on an opaque screen has nothing left to do. With the timer at zero
    // isFading reports false while the picture stays up.
    bool atOnce = duration <= 0.0f || (!forceCompleteTransition && alpha >= 1.0f);
    if (atOnce) {
        alpha = 1.0f;
        fadeDuration = 0.0f;
        fadeTimer = 0.0f;
        return;
    }
    fadeDuration = duration;
    if (forceCompleteTransition) {
        alpha = 0.01f;
        fadeTimer = duration;
    } else {
        // Resumes from the present opacity: at alpha 0.5 and a duration of 2 the timer starts at
        // 1, and UpdateCameraFade begins from progress 1 - 1/2 = 0.5, so there is no jump.
        fadeTimer = (1.0f - alpha) * duration;
    }
}

// Has three outcomes: a full fade from opacity 1, a partial one from the present alpha, or an
// immediate clear when the duration is not positive or an unforced fade finds nothing showing.
void MainCamera::FadeIn(float duration, bool forceCompleteTransition, CameraFadePauseBehaviour pauseBehaviour,
                        const Platform::AnimationCurve* curve) {
    actualFadeTexture = GetFadeTexture();
    cameraFadePauseBehaviour = pauseBehaviour;
    fadeCurve.reset();
    if (forceCompleteTransition && duration > 0.0f) {
        alpha = 1.0f;
        fadeDuration = duration;
        fadeTimer = duration;
        fadeType = FadeType::fadeIn;
        if (curve) {
            fadeCurve = *curve;
        }
        return;
    }
    if (duration > 0.0f && alpha > 0.0f) {
        fadeDuration = duration;
        // At alpha 0.25 and a duration of 2 the timer starts at 0.5; progress is then 0.75 and
        // alpha 1 - 0.75 = 0.25, as it was.
        fadeTimer = alpha * duration;
        fadeType = FadeType::fadeIn;
        return;
    }
    // Cleared at once: a cross-fade's picture goes with it, or its flag would outlive the fade.
    if (isCrossfading) {
        StopCrossfade();
    }
    alpha = 0.0f;
    fadeDuration = 0.0f;
    fadeTimer = 0.0f;
    ReleaseFadeTexture();
}

// A screen held at full opacity does not count as fading, since its timer is zero.
bool MainCamera::isFading() const {
    if (fadeTimer <= 0.0f) {
        return false;
    }
    return (fadeType == FadeType::fadeOut && alpha < 1.0f) || (fadeType == FadeType::fadeIn && alpha > 0.0f);
}

void MainCamera::UpdateCameraFade() {
    // The last picture of the scene left shows only as the fade texture. Once the fade has let it go it is
    // freed here, before anything draws this frame, rather than kept for the rest of the scene.
    Platform::TextureAsset* overlay = overlayTexture.get();
    if (overlay && !IsShowingForcedOverlay() && actualFadeTexture.Get() != overlay &&
        tempFadeTexture.Get() != overlay && fadeTexture.Get() != overlay &&
        timelineFadeTexture.Get() != overlay) {
        overlayTexture.reset();
    }
    if (fadeTimer <= 0.0f || IsShowingForcedOverlay()) {
        return;
    }
    const Platform::Time& time = Platform::Runtime::Current().time;
    // Continue runs on unscaled time; the other behaviours follow the scaled clock and slow down
    // with it.
    fadeTimer -= cameraFadePauseBehaviour == CameraFadePauseBehaviour::Continue ? time.unscaledDeltaTime
                                                                                : time.deltaTime;
    // The end value is set outright, so a curve that does not finish at 1 cannot leave the screen
    // half faded.
    if (fadeTimer <= 0.0f) {
        alpha = fadeType == FadeType::fadeIn ? 0.0f : 1.0f;
        fadeDuration = 0.0f;
        fadeTimer = 0.0f;
        StopCrossfade();
        return;
    }
    // FadeIn and BeginFadeOut give fadeTimer a positive value only together with a positive
    // fadeDuration, so this does not divide by zero.
    float progress = 1.0f - fadeTimer / fadeDuration;
    // Progress is stretched to the curve's last key: with that key at time 2, progress 0.5 reads
    // the curve at 1. A fade-in takes one minus the curve's value.
    if (fadeCurve && fadeCurve->Length() > 0) {
        progress = fadeCurve->Evaluate(progress * (*fadeCurve)[fadeCurve->Length() - 1].time);
    }
    alpha = Math::Clamp01(fadeType == FadeType::fadeOut ? progress : 1.0f - progress);
}

Platform::TextureAsset* MainCamera::GetFadeTexture() const {
    return tempFadeTexture ? tempFadeTexture.Get() : fadeTexture.Get();
}

// Passing null goes back to the default texture, as ReleaseFadeTexture does.
void MainCamera::SetFadeTexture(Platform::TextureAsset* texture) {
    tempFadeTexture = texture;
    actualFadeTexture = GetFadeTexture();
}

void MainCamera::ReleaseFadeTexture() {
    tempFadeTexture = nullptr;
    actualFadeTexture = GetFadeTexture();
}

// Null is ignored, and a temporary texture set earlier stays in use over the new default.
void MainCamera::SetDefaultFadeTexture(Platform::TextureAsset* texture) {
    if (texture) {
        fadeTexture = texture;
        actualFadeTexture = GetFadeTexture();
    }
}

void MainCamera::Crossfade(float duration, _Camera* linkedCamera, const Platform::AnimationCurve* curve) {
    StopCrossfade();
    std::optional<Platform::AnimationCurve> shape;
    // The routine resumes after this call has returned, so the curve is copied rather than reached
    // through the caller's pointer.
    if (curve) {
        shape = *curve;
    }
    crossfadeRoutine = StartRoutine(RunCrossfade(duration, linkedCamera, std::move(shape)));
}

Platform::Task<> MainCamera::RunCrossfade(float duration, Platform::Ref<_Camera> linkedCamera,
                                          std::optional<Platform::AnimationCurve> curve) {
    // Waits for the end of the frame so that the capture holds the old camera's view; the switch
    // to linkedCamera must come after it.
    co_await Platform::EndOfFrame();
    crossfadeTexture = CaptureScreen("CrossfadeTexture");
    ResetMoving();
    isCrossfading = true;
    SetGameCamera(linkedCamera.Get(), 0.0f, MoveMethod::Linear, nullptr, false, true);
    BeginFadeOut(0.0f, true, CameraFadePauseBehaviour::Cancel, nullptr);
    FadeIn(duration, true, CameraFadePauseBehaviour::Cancel, curve ? &*curve : nullptr);
}

void MainCamera::StopCrossfade() {
    if (crossfadeRoutine != Platform::RoutineHandle{}) {
        StopRoutine(crossfadeRoutine);
        crossfadeRoutine = {};
    }
    // Opacity is dropped just for a cross-fade on show. UpdateCameraFade also calls this when a
    // plain fade-out ends, and that one must keep its alpha of 1.
    if (isCrossfading) {
        alpha = 0.0f;
        isCrossfading = false;
    }
    crossfadeTexture.reset();
}

void MainCamera::TakeOverlayScreenshot() {
    // Without a picture the earlier fade texture stays, and the screen still goes opaque with it.
    if (std::unique_ptr<Platform::TextureAsset> picture = CaptureScreen("OverlayTexture")) {
        overlayTexture = std::move(picture);
        SetFadeTexture(overlayTexture.get());
        // This camera goes with its scene; the scene changer keeps a copy for the next scene's camera.
        if (SceneChanger* changer = KickStarter::sceneChanger()) {
            changer->SetTransitionTexture(
                Platform::TextureAsset::FromImage(overlayTexture->GetImage(), "TransitionTexture"));
        }
    }
    FadeOutAtOnce();
}

// The checks run in order of precedence: the timeline's override, the forced overlay, then the
// ordinary fade. The first two return early, so alpha and pausing have no effect on them.
void MainCamera::DrawCameraFade() {
    if (timelineFadeOverride) {
        if (Platform::TextureAsset* picture = timelineFadeTexture.Get()) {
            DrawOverScreen(*picture, timelineFadeWeight);
        }
        return;
    }
    if (IsShowingForcedOverlay()) {
        if (Platform::TextureAsset* picture = actualFadeTexture.Get(); renderFading && picture) {
            Platform::Gui::DrawTexture(ScreenRect(), *picture);
        }
        return;
    }
    if (alpha <= 0.0f) {
        // Letting the temporary texture go here allows the next UpdateCameraFade to free
        // overlayTexture. A fade-out whose curve touches zero still counts as fading and keeps its
        // texture.
        if (tempFadeTexture && !isFading()) {
            ReleaseFadeTexture();
        }
        return;
    }
    if (IsPaused()) {
        // Hide skips the drawing and keeps the state, so the fade can show again after the pause;
        // Cancel clears it for good. Cross-fades and FadeOutAtOnce use Cancel.
        if (cameraFadePauseBehaviour == CameraFadePauseBehaviour::Hide) {
            return;
        }
        if (cameraFadePauseBehaviour == CameraFadePauseBehaviour::Cancel) {
            FadeIn(0.0f, true, CameraFadePauseBehaviour::Cancel, nullptr);
            return;
        }
    }
    if (isCrossfading) {
        if (!crossfadeTexture) {
            TovelDebug::LogWarning("Cannot crossfade as the crossfade texture was not succesfully generated.",
                                   this);
            return;
        }
        DrawOverScreen(*crossfadeTexture, alpha);
        return;
    }
    if (renderFading) {
        Platform::TextureAsset* picture = actualFadeTexture.Get();
        if (!picture) {
            TovelDebug::LogWarning("Cannot fade camera as no fade texture has been assigned.", this);
            return;
        }
        DrawOverScreen(*picture, alpha);
    }
}

Platform::Rect MainCamera::ScreenRect() {
    Platform::Vector2 size = TovelScreen::Size();
    return {0.0f, 0.0f, size.x, size.y};
}

void MainCamera::DrawOverScreen(const Platform::TextureAsset& picture, float opacity) {
    // The GUI colour is shared state, so the earlier tint is put back afterwards; otherwise later
    // drawing would take on this opacity.
    Platform::Color tint = Platform::Gui::GetColor();
    Platform::Color faded = tint;
    faded.a = opacity;
    Platform::Gui::SetColor(faded);
    Platform::Gui::SetDepth(drawDepth);
    Platform::Gui::DrawTexture(ScreenRect(), picture);
    Platform::Gui::SetColor(tint);
}

} // namespace Tovel
