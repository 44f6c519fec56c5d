/*
 * Drives timed input challenges as a small state machine. Each Start method stores the settings of
 * its own kind of event and hands the rest to Setup, which resets the shared state and sets the
 * deadline. After that UpdateQTE has to be called regularly: it checks the deadline, then passes
 * control to the update routine for the current type, which polls the player input and may finish
 * through Win or Lose. A positive endTime is what marks an event as running, so finishing or
 * skipping sets it back to zero.
 */
#include "interface/qte/player_qte.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "interface/input/player_input.h"
#include "platform/animation/animator.h"
#include "platform/scene/runtime.h"

#include <algorithm>
#include <cmath>

namespace Tovel {

void PlayerQTE::Describe(Platform::Type<PlayerQTE>& type) {}
DEFINE_TYPE(PlayerQTE)

float PlayerQTE::Now() const {
    // Start, deadline and press times are all read from this one clock, so they can be compared
    // directly.
    return static_cast<float>(Platform::Runtime::Current().time.time);
}

bool PlayerQTE::Setup(QTEType type, const std::string& name, float duration, float threshold,
                      Platform::Animator* newAnimator, bool newWrongKeyFails) {
    std::string input = name;
    SettingsManager* settings = KickStarter::settingsManager();
    bool canTap = type == QTEType::SingleKeypress || type == QTEType::HoldKey || type == QTEType::ButtonMash;
    // The tap stands in only for an empty name, and only for types a tap can answer. An axis or
    // thumbstick event without a name is still refused below.
    if (input.empty() && canTap && settings && settings->inputMethod == InputMethod::TouchScreen) {
        input = touchScreenTap;
    }
    // Refusing before the first write to the fields below keeps the earlier event's deadline, type
    // and result as they were.
    if (duration <= 0.0f || input.empty()) {
        return false;
    }
    qteState = QTEState::None;
    qteType = type;
    progress = 0.0f;
    inputName = input;
    animator = newAnimator;
    numPresses = 0;
    wrongKeyFails = newWrongKeyFails;
    startTime = Now();
    lastPressTime = 0.0f;
    axisThreshold = threshold;
    endTime = startTime + duration;
    // Listeners are called last, when the new event's state is complete and can be queried.
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnQTEBegin(type, inputName, duration);
    }
    return true;
}

void PlayerQTE::StartSinglePressQTE(const std::string& name, float duration, Platform::Animator* newAnimator,
                                    bool newWrongKeyFails) {
    Setup(QTEType::SingleKeypress, name, duration, 0.0f, newAnimator, newWrongKeyFails);
}

void PlayerQTE::StartSingleAxisQTE(const std::string& name, float duration, float threshold,
                                   Platform::Animator* newAnimator, bool newWrongKeyFails) {
    Setup(QTEType::SingleAxis, name, duration, threshold, newAnimator, newWrongKeyFails);
}

void PlayerQTE::StartHoldKeyQTE(const std::string& name, float duration, float hold,
                                Platform::Animator* newAnimator, bool newWrongKeyFails) {
    holdDuration = std::min(hold, duration);
    Setup(QTEType::HoldKey, name, duration, 0.0f, newAnimator, newWrongKeyFails);
}

void PlayerQTE::StartButtonMashQTE(const std::string& name, float duration, int presses, bool cooldown,
                                   float cooldownSeconds, Platform::Animator* newAnimator,
                                   bool newWrongKeyFails) {
    targetPresses = presses;
    doCooldown = cooldown;
    cooldownTime = cooldownSeconds;
    // Armed from the start, so the first press counts without a release before it.
    canMash = true;
    Setup(QTEType::ButtonMash, name, duration, 0.0f, newAnimator, newWrongKeyFails);
}

void PlayerQTE::StartThumbstickRotationQTE(const std::string& horizontalInputName,
                                           const std::string& verticalInput, float duration, float rotations,
                                           bool clockwise, Platform::Animator* newAnimator,
                                           bool newWrongKeyFails) {
    // Checked here as well as in Setup, so that a refused call returns before it overwrites the
    // rotation fields.
    if (horizontalInputName.empty() || verticalInput.empty() || rotations <= 0.0f || duration <= 0.0f) {
        return;
    }
    verticalInputName = verticalInput;
    rotationIsClockwise = clockwise;
    // The sign carries the direction: two turns anticlockwise are stored as -2, and
    // currentRotations falls towards that.
    targetRotations = clockwise ? rotations : -rotations;
    currentRotations = 0.0f;
    maxRotation = 0.0f;
    lastFrameRotationInput = Platform::Vector2(0.0f);
    // The stick must be pushed this far out, squared, before its turning counts.
    Setup(QTEType::ThumbstickRotation, horizontalInputName, duration, 0.2f, newAnimator, newWrongKeyFails);
}

void PlayerQTE::SkipQTE() {
    endTime = 0.0f;
    qteState = QTEState::Win;
}

float PlayerQTE::GetRemainingTimeFactor() const {
    // A finished event has endTime 0 and must be caught here, or the next test would report 0
    // instead of 1. While running, an event from 10 to 14 gives 0.75 at time 11.
    if (endTime <= 0.0f || Now() < startTime) {
        return 1.0f;
    }
    if (Now() >= endTime) {
        return 0.0f;
    }
    return 1.0f - (Now() - startTime) / (endTime - startTime);
}

float PlayerQTE::GetProgress() {
    if (qteState == QTEState::Lose) {
        progress = 0.0f;
    } else if (qteState == QTEState::Win) {
        progress = 1.0f;
    } else if (qteType == QTEType::ThumbstickRotation) {
        // Both values are negative when turning anticlockwise, so -0.5 of -2 still gives 0.25.
        // Turning the wrong way clamps to 0.
        progress =
            targetRotations != 0.0f ? std::clamp(currentRotations / targetRotations, 0.0f, 1.0f) : 0.0f;
    } else if (qteType == QTEType::ButtonMash) {
        // An event that needs no presses has nothing to show.
        progress =
            targetPresses > 0 ? static_cast<float>(numPresses) / static_cast<float>(targetPresses) : 0.0f;
    } else if (qteType == QTEType::HoldKey) {
        progress =
            lastPressTime > 0.0f && holdDuration > 0.0f ? (Now() - lastPressTime) / holdDuration : 0.0f;
    }
    return progress;
}

int PlayerQTE::Touches() {
    PlayerInput* input = KickStarter::playerInput();
    return input ? input->InputTouchCount() : 0;
}

bool PlayerQTE::Pressed() {
    if (inputName == touchScreenTap) {
        // Touches are read as a level, not as an edge: a finger resting on the screen counts as
        // pressed at every call.
        return Touches() > 0;
    }
    PlayerInput* input = KickStarter::playerInput();
    return input && input->InputGetButtonDown(inputName);
}

bool PlayerQTE::Held() {
    if (inputName == touchScreenTap) {
        return Touches() > 0;
    }
    PlayerInput* input = KickStarter::playerInput();
    return input && input->InputGetButton(inputName);
}

void PlayerQTE::UpdateQTE() {
    if (endTime <= 0.0f) {
        return;
    }
    if (Now() > endTime) {
        // A hold capped at the whole event could never outlast it: one held through the deadline for the
        // full hold wins instead.
        bool holdDone = qteType == QTEType::HoldKey && lastPressTime > 0.0f && Held() &&
                        Now() >= lastPressTime + holdDuration;
        // With a duration and hold of 3 and a key held from the start at 10, UpdateHoldKey would
        // need a time past 13, but by then the deadline branch has taken over. The win is
        // therefore decided here.
        if (holdDone) {
            Win();
        } else {
            Lose();
        }
        return;
    }
    switch (qteType) {
    case QTEType::SingleKeypress:
        UpdateSingleKeypress();
        break;
    case QTEType::HoldKey:
        UpdateHoldKey();
        break;
    case QTEType::ButtonMash:
        UpdateButtonMash();
        break;
    case QTEType::SingleAxis:
        UpdateSingleAxis();
        break;
    case QTEType::ThumbstickRotation:
        UpdateThumbstickRotation();
        break;
    }
}

void PlayerQTE::UpdateSingleKeypress() {
    if (Pressed()) {
        Win();
        return;
    }
    PlayerInput* input = KickStarter::playerInput();
    // The expected input was tested first, so it can't count as wrong in the frame it goes down.
    if (wrongKeyFails && input && input->InputAnyKey() && input->GetMouseState(false) == MouseState::Normal) {
        Lose();
    }
}

void PlayerQTE::UpdateHoldKey() {
    PlayerInput* input = KickStarter::playerInput();
    if (Held()) {
        // Zero means not held. The time is taken only on the first held update, and letting go
        // clears it, so a broken hold starts again from nothing.
        if (lastPressTime <= 0.0f) {
            lastPressTime = Now();
        }
        if (Now() > lastPressTime + holdDuration) {
            Win();
            return;
        }
    } else if (wrongKeyFails && input && input->InputAnyKey()) {
        Lose();
        return;
    } else {
        lastPressTime = 0.0f;
    }
    if (Platform::Animator* own = animator.Get()) {
        own->SetBool("Held", lastPressTime > 0.0f);
    }
}

void PlayerQTE::UpdateButtonMash() {
    // For taps, a press counts once at least two touches are down, and dropping below two arms the
    // next one.
    bool pressed = inputName == touchScreenTap ? Touches() >= 2 : Pressed();
    if (!pressed) {
        canMash = true;
        // Idle time takes presses back one by one, since lastPressTime is renewed with each loss.
        // With a cooldownTime of 0.5, 4 presses become 3 after just over half a second and 2 after
        // about as long again.
        if (doCooldown && cooldownTime > 0.0f && Now() > lastPressTime + cooldownTime && numPresses > 0) {
            numPresses--;
            lastPressTime = Now();
        }
    } else if (canMash) {
        numPresses++;
        lastPressTime = Now();
        if (Platform::Animator* own = animator.Get()) {
            own->Play("Hit");
        }
        canMash = false;
    }
    // Only another key going down is wrong: the mashed key itself is still held between presses.
    PlayerInput* input = KickStarter::playerInput();
    if (wrongKeyFails && !pressed && input && input->InputAnyKeyDown()) {
        Lose();
        return;
    }
    numPresses = std::max(numPresses, 0);
    // A target of zero or less is met on the first update that gets this far.
    if (numPresses >= targetPresses) {
        Win();
    }
}

void PlayerQTE::UpdateSingleAxis() {
    PlayerInput* input = KickStarter::playerInput();
    float value = input ? input->InputGetAxis(inputName) : 0.0f;
    float t = axisThreshold;
    // The threshold's sign picks the direction. At 0.5, a value of 0.6 wins and -0.6 is the wrong
    // way; at -0.5 the two swap. A threshold of 0 matches neither branch, so the event runs until
    // its deadline.
    if ((t > 0.0f && value > t) || (t < 0.0f && value < t)) {
        Win();
    } else if (wrongKeyFails && ((t > 0.0f && value < -t) || (t < 0.0f && value > -t))) {
        Lose();
    }
}

void PlayerQTE::UpdateThumbstickRotation() {
    PlayerInput* input = KickStarter::playerInput();
    if (!input) {
        return;
    }
    Platform::Vector2 stick(input->InputGetAxis(inputName), input->InputGetAxis(verticalInputName));
    float lengthSquared = stick.x * stick.x + stick.y * stick.y;
    // Both sides are squared, so 0.2 means a push of about 0.45. Letting the stick fall back
    // inside that drops the turns counted so far.
    if (lengthSquared <= axisThreshold) {
        currentRotations = 0.0f;
        lastFrameRotationInput = Platform::Vector2(0.0f);
        return;
    }
    Platform::Vector2 change = stick - lastFrameRotationInput;
    // A zero last sample means the stick has just left the centre: there is no angle to measure
    // yet, so this position is only stored.
    if (change.x * change.x + change.y * change.y >= 0.0000000001f &&
        lastFrameRotationInput != Platform::Vector2(0.0f)) {
        const Platform::Vector2& last = lastFrameRotationInput;
        // The cross and dot products give the signed angle between the two samples, positive
        // clockwise: from up (0, 1) to right (1, 0) is 90 degrees, a quarter turn. It is the
        // shorter way round, so a swing of more than half a turn between updates reads as the
        // opposite direction.
        float angle =
            std::atan2(stick.x * last.y - stick.y * last.x, stick.x * last.x + stick.y * last.y) * 57.29578f;
        if (angle > 180.0f) {
            angle -= 360.0f;
        } else if (angle < -180.0f) {
            angle += 360.0f;
        }
        currentRotations += angle / 360.0f;
        if (rotationIsClockwise) {
            maxRotation = std::max(maxRotation, currentRotations);
            if (currentRotations > targetRotations) {
                Win();
                return;
            }
        } else {
            maxRotation = std::min(maxRotation, currentRotations);
            if (currentRotations < targetRotations) {
                Win();
                return;
            }
        }
        // maxRotation is the furthest point reached in the wanted direction, which leaves 0.15 of
        // a turn, or 54 degrees, of slack for wobble. Falling from 0.5 back to 0.3 loses.
        if (wrongKeyFails && std::abs(maxRotation - currentRotations) > 0.15f) {
            Lose();
            return;
        }
    }
    lastFrameRotationInput = stick;
}

void PlayerQTE::End(QTEState result, const char* trigger) {
    if (Platform::Animator* own = animator.Get()) {
        own->Play(trigger);
    }
    // The event is closed before listeners hear of it, so they see the final result, and one that
    // starts a new event from the callback doesn't have it overwritten here.
    endTime = 0.0f;
    qteState = result;
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnQTEEnd(qteType, result == QTEState::Win);
    }
}

void PlayerQTE::Win() {
    End(QTEState::Win, "Win");
}

void PlayerQTE::Lose() {
    End(QTEState::Lose, "Lose");
}

} // namespace Tovel
