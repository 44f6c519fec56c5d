#include "game/flow/preload_splash.h"

#include "game/flow/flow_helpers.h"
#include "platform/audio/audio_engine.h"
#include "platform/audio/audio_service.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace Quorrin {

using Platform::Task;

void PreloadSplash::SplashImage::Describe(Platform::Type<SplashImage>& type) {
    FIELDS(type, splashImage, duration);
}

void PreloadSplash::Describe(Platform::Type<PreloadSplash>& type) {
    FIELDS(type, splashs, explanations, noriveLoop, startDelay, fadeDuration, interval, explanationDelay);
}
DEFINE_TYPE(PreloadSplash)

namespace {

int CeilMilliseconds(float seconds) {
    return static_cast<int>(std::ceil(static_cast<double>(seconds) * 1000.0));
}

} // namespace

void PreloadSplash::OnCreate() {
    // Every picture starts invisible, keeping its colour, so nothing flashes before the splash begins.
    for (std::vector<SplashImage>* row : {&splashs, &explanations}) {
        for (SplashImage& entry : *row) {
            if (entry.splashImage) {
                SetAlpha(*entry.splashImage, 0.0f);
            }
        }
    }
    if (noriveLoop) {
        SetAlpha(*noriveLoop, 0.0f);
    }
}

void PreloadSplash::LeaveOut(Platform::UiImage& image) {
    for (std::vector<SplashImage>* row : {&splashs, &explanations}) {
        std::erase_if(*row, [&image](const SplashImage& entry) { return entry.splashImage.Get() == &image; });
    }
    // Hidden whether or not the splash had made it invisible yet: its components' creation has no order.
    SetAlpha(image, 0.0f);
}

Task<> PreloadSplash::ShowSplash() {
    if (splashs.empty()) {
        splashEnd = true;
        co_return;
    }
    co_await Platform::Delay(CeilMilliseconds(startDelay));
    co_await ShowLogos();
    if (!explanations.empty()) {
        co_await ShowExplanations();
    }
    splashEnd = true;
}

Task<> PreloadSplash::ShowLogos() {
    for (size_t i = 0; i < splashs.size(); ++i) {
        // The list is authored data and stays put while the splash runs; copy the entry all the same, as
        // the routine outlives this frame.
        SplashImage logo = splashs[i];
        // A logo that jumps in stays a frame before its display time starts; one that jumps out does not.
        co_await FadeOrJump(logo.splashImage.Get(), 1.0f, fadeDuration, true);
        co_await Display(logo.duration);
        co_await FadeOrJump(logo.splashImage.Get(), 0.0f, fadeDuration, false);
        if (i + 1 < splashs.size() && interval > 0.0f) {
            co_await Platform::Delay(CeilMilliseconds(interval));
        }
    }
}

Task<> PreloadSplash::ShowExplanations() {
    if (!PointerHeld()) {
        co_await Platform::Delay(CeilMilliseconds(explanationDelay));
    }
    if (noriveLoop) {
        FadeAlpha(*noriveLoop, 1.0f, 0.0f);
    }
    for (size_t i = 0; i < explanations.size(); ++i) {
        SplashImage panel = explanations[i];
        bool first = i == 0;
        bool last = i + 1 == explanations.size();
        Platform::UiImage* image = panel.splashImage.Get();
        if (!first || PointerHeld()) {
            if (image) {
                FadeAlpha(*image, 1.0f, 0.0f);
            }
            if (first && noriveLoop) {
                FadeAlpha(*noriveLoop, 1.0f, 0.0f);
            }
        } else {
            if (image) {
                FadeAlpha(*image, 1.0f, fadeDuration);
            }
            if (noriveLoop) {
                co_await FadeAlpha(*noriveLoop, 1.0f, fadeDuration);
            }
        }
        co_await Display(panel.duration);
        image = panel.splashImage.Get();
        if (!last || PointerHeld()) {
            if (image) {
                FadeAlpha(*image, 0.0f, 0.0f);
            }
            if (last && noriveLoop) {
                FadeAlpha(*noriveLoop, 0.0f, 0.0f);
            }
        } else {
            if (image) {
                FadeAlpha(*image, 0.0f, fadeDuration);
            }
            if (noriveLoop) {
                co_await FadeAlpha(*noriveLoop, 0.0f, fadeDuration);
            }
        }
    }
}

Task<> PreloadSplash::Display(float seconds) {
    const Platform::Time& time = Platform::Runtime::Current().time;
    double start = time.unscaledTime;
    co_await Platform::WaitUntil(
        [&time, start, seconds] { return PointerTapped() || time.unscaledTime - start >= seconds; });
}

Task<> PreloadSplash::FadeOrJump(Platform::UiImage* image, float alpha, float duration, bool frameAfterJump) {
    if (!image) {
        co_return;
    }
    if (PointerHeld()) {
        FadeAlpha(*image, alpha, 0.0f);
        if (frameAfterJump) {
            co_await Platform::NextFrame();
        }
        co_return;
    }
    co_await FadeAlpha(*image, alpha, duration);
}

void SoundPanel::Describe(Platform::Type<SoundPanel>&) {}
DEFINE_TYPE(SoundPanel)

void SoundPanel::OnCreate() {
    if (Platform::AudioService::Get().Engine().HasDevice()) {
        return;
    }
    auto* image = GetComponent<Platform::UiImage>();
    auto* splash = Owner().GetComponentInParent<PreloadSplash>();
    if (image && splash) {
        splash->LeaveOut(*image);
    }
}

void SplashImage::Describe(Platform::Type<SplashImage>&) {}
DEFINE_TYPE(SplashImage)

void SplashImage::OnFirstFrame() {
    auto* image = GetComponent<Platform::UiImage>();
    auto* rect = GetComponent<Platform::RectTransform>();
    if (!image || !rect) {
        return;
    }
    Platform::Vector2 own = rect->Size();
    // The screen in the canvas's own units, which are pixels on an unscaled canvas: a scaled canvas
    // measures the picture in its units too.
    Platform::Canvas* canvas = rect->GetCanvas();
    auto* canvasRect = canvas ? canvas->GetComponent<Platform::RectTransform>() : nullptr;
    if (!canvasRect) {
        return;
    }
    Platform::Vector2 screen = canvasRect->Size();
    // A picture or a screen without area has no scale that covers it: leave the scale as authored.
    if (own.x <= 0.0f || own.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) {
        return;
    }
    float factor = std::max(screen.x / own.x, screen.y / own.y);
    Platform::Transform& transform = GetTransform();
    transform.SetLocalScale(transform.LocalScale() * factor);
}

} // namespace Quorrin
