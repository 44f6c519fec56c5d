#pragma once
/// The launch scene's splash: a row of logos, then a row of explanation panels in front of a looping
/// character picture. A tap cuts the current picture's display short; a held pointer turns the fades at
/// the edges into jumps.

#include "platform/scene/component.h"

#include <vector>

namespace Platform {
class UiImage;
}

namespace Quorrin {

class PreloadSplash : public Platform::Component {
    DESCRIBED(PreloadSplash, Platform::Component)

public:
    /// One picture of the splash and the longest time it stays up.
    struct SplashImage {
        static void Describe(Platform::Type<SplashImage>& type);

        Platform::Ref<Platform::UiImage> splashImage;
        /// Seconds of unscaled time.
        float duration = 2.0f;
    };

    /// Shows the whole splash and sets `SplashEnd` when it is over.
    Platform::Task<> ShowSplash();
    bool SplashEnd() const { return splashEnd; }
    /// Takes `image` out of both rows, hidden, so that the splash goes on without it. Before the splash
    /// begins.
    void LeaveOut(Platform::UiImage& image);

    std::vector<SplashImage> splashs;
    std::vector<SplashImage> explanations;
    Platform::Ref<Platform::UiImage> noriveLoop;
    /// Seconds, scaled.
    float startDelay = 1.0f;
    float fadeDuration = 1.0f;
    float interval = 0.5f;
    float explanationDelay = 1.0f;

protected:
    void OnCreate() override;

private:
    Platform::Task<> ShowLogos();
    Platform::Task<> ShowExplanations();
    /// Waits for a tap or for `seconds` of unscaled time, testing once a frame.
    static Platform::Task<> Display(float seconds);
    /// Fades to `alpha`, or jumps there while the pointer is held, then waits a frame if asked.
    static Platform::Task<> FadeOrJump(Platform::UiImage* image, float alpha, float duration,
                                       bool frameAfterJump);

    bool splashEnd = false;
};

/// Marks a splash picture that speaks of what is heard, such as the advice to listen through headphones:
/// on a machine without a sound device there is nothing to hear, and the splash leaves the picture out.
class SoundPanel : public Platform::Component {
    DESCRIBED(SoundPanel, Platform::Component)

protected:
    void OnCreate() override;
};

/// Scales its UI picture once so that it covers the whole screen.
class SplashImage : public Platform::Component {
    DESCRIBED(SplashImage, Platform::Component)

protected:
    void OnFirstFrame() override;
};

} // namespace Quorrin
