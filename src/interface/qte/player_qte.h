#pragma once
/// Runs one quick-time event at a time: a short timed challenge to press an input, hold it, mash it, push
/// an axis past a threshold or turn a thumbstick round before the time runs out. Lists start an event and
/// wait for its result; menus show its progress and the time left; an optional animator hears of hits,
/// holds, wins and losses.

#include "platform/base/math.h"
#include "platform/scene/component.h"

#include <string>

namespace Platform {
class Animator;
}

namespace Tovel {

/// None while running or before the first event.
enum class QTEState : int { None, Win, Lose };
enum class QTEType : int { SingleKeypress, HoldKey, ButtonMash, SingleAxis, ThumbstickRotation };

class PlayerQTE : public Platform::Component {
    DESCRIBED(PlayerQTE, Platform::Component)

public:
    /// The input name that stands for a tap anywhere on a touch screen.
    static constexpr const char* touchScreenTap = "TOUCHSCREENTAP";

    void StartSinglePressQTE(const std::string& inputName, float duration,
                             Platform::Animator* animator = nullptr, bool wrongKeyFails = false);
    void StartSingleAxisQTE(const std::string& inputName, float duration, float axisThreshold,
                            Platform::Animator* animator = nullptr, bool wrongKeyFails = false);
    /// The hold is capped at the event's duration, so it can always be won.
    void StartHoldKeyQTE(const std::string& inputName, float duration, float holdDuration,
                         Platform::Animator* animator = nullptr, bool wrongKeyFails = false);
    void StartButtonMashQTE(const std::string& inputName, float duration, int targetPresses, bool doCooldown,
                            float cooldownTime, Platform::Animator* animator = nullptr,
                            bool wrongKeyFails = false);
    /// Turns are counted positive clockwise.
    void StartThumbstickRotationQTE(const std::string& horizontalInputName,
                                    const std::string& verticalInputName, float duration,
                                    float targetRotations, bool rotationIsClockwise,
                                    Platform::Animator* animator = nullptr, bool wrongKeyFails = false);
    /// Wins the running event at once, without announcing it.
    void SkipQTE();
    QTEState GetState() const { return qteState; }
    bool QTEIsActive() const { return endTime > 0.0f; }
    /// 1 before and after an event, falling to 0 at the deadline.
    float GetRemainingTimeFactor() const;
    /// 0 after a loss, 1 after a win; while running, how far the player has got.
    float GetProgress();
    void UpdateQTE();

private:
    bool Setup(QTEType type, const std::string& name, float duration, float threshold,
               Platform::Animator* animator, bool wrongKeyFails);
    float Now() const;
    bool Pressed();
    bool Held();
    int Touches();
    void Win();
    void Lose();
    void End(QTEState result, const char* trigger);
    void UpdateSingleKeypress();
    void UpdateHoldKey();
    void UpdateButtonMash();
    void UpdateSingleAxis();
    void UpdateThumbstickRotation();

    QTEState qteState = QTEState::None;
    QTEType qteType = QTEType::SingleKeypress;
    std::string inputName;
    Platform::Ref<Platform::Animator> animator;
    bool wrongKeyFails = false;
    float holdDuration = 0.0f;
    float cooldownTime = 0.0f;
    int targetPresses = 0;
    bool doCooldown = false;
    float progress = 0.0f;
    int numPresses = 0;
    float startTime = 0.0f;
    float endTime = 0.0f;
    float lastPressTime = 0.0f;
    bool canMash = false;
    float axisThreshold = 0.0f;
    std::string verticalInputName;
    bool rotationIsClockwise = true;
    float targetRotations = 0.0f;
    float currentRotations = 0.0f;
    float maxRotation = 0.0f;
    Platform::Vector2 lastFrameRotationInput{0.0f};
};

} // namespace Tovel
