#pragma once
/// The VK counter popup: a small panel that animates the player's VK points, ticking as it counts, then
/// waits for play to resume, fades out and removes itself. It only shows the counter; the list that
/// shows it changes the counter itself.

#include "platform/scene/component.h"
#include "platform/scene/tween.h"

namespace Platform {
class AudioSource;
class CanvasGroup;
class RectTransform;
class UiImage;
class UiText;
} // namespace Platform

namespace Quorrin {

/// What the popup does when it is enabled.
enum class WakeUpMode { Manual, Count1, Count99, Count0 };

class APCountUpUI : public Platform::Component {
    DESCRIBED(APCountUpUI, Platform::Component)

public:
    /// The global integer variable that holds the VK counter.
    static constexpr int VARIABLE_ID_VK = 2;
    /// The variable of a constant variables component that holds the VK maximum.
    static constexpr int CONSTANT_VARIABLE_ID_VK_MAX = 2;

    /// Set once the final number is shown (Count1) or after the wait that follows it (Count99, Count0).
    bool IsCountEnd() const { return isCountEnd; }
    /// Writes the counter as it stands, without animation.
    Platform::Task<> SetUp();
    /// Shows the counter and then one more.
    Platform::Task<> Count1();
    /// Counts from the counter up to 99, quickening.
    Platform::Task<> Count99();
    /// Counts from 99 down to 0, quickening.
    Platform::Task<> Count0();

    Platform::Ref<Platform::RectTransform> rect;
    Platform::Ref<Platform::AudioSource> sourceA;
    Platform::Ref<Platform::AudioSource> sourceB;
    Platform::Ref<Platform::UiText> textUI;
    Platform::Ref<Platform::UiImage> popup;
    WakeUpMode mode = WakeUpMode::Manual;

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    /// The counter's value; a missing counter is logged and counts as 0.
    int ReadCounter() const;
    void Show(int value);
    void Tick();
    Platform::Tween Punch(float seconds);
    void SlideAndFadePopup();
    void SetPopupY(float y);
    Platform::Task<> WaitForNormal();
    Platform::Task<> Close(float seconds);

    Platform::Ref<Platform::CanvasGroup> group;
    bool soundA = false;
    bool isCountEnd = false;
};

} // namespace Quorrin
