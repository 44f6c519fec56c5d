/*
 * Drives one brightness value through timed rises, holds and falls, and multiplies sprite colours
 * by it. The public calls set `highlightState`, `direction` and `currentTimer`; _Update then
 * advances the timer, turns it into `highlight` through the curve and calls ApplyBrightness. A
 * direction of 1 rises and -1 falls, while 0 is the hold of a flash or a state at rest. Normal
 * ends in On after a rise and in None after a fall, Flash runs up and down once, and Pulse repeats
 * until another call changes the state.
 */
#include "interface/hotspots/highlight.h"

#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"

#include <algorithm>

namespace Tovel {

void Highlight::Describe(Platform::Type<Highlight>& type) {
    FIELDS(type, highlightWhenSelected, brightenMaterials, affectChildren, fadeTime, flashHoldTime,
           highlightCurve, callEvents, onHighlightOn, onHighlightOff);
    METHODS(type, HighlightOn, HighlightOff, Flash, Pulse);
}
DEFINE_TYPE(Highlight)

void Highlight::OnEnable() {
    if (StateHandler* stateHandler = KickStarter::stateHandler()) {
        stateHandler->Register(this);
    }
}

void Highlight::OnDisable() {
    if (StateHandler* stateHandler = KickStarter::stateHandler()) {
        stateHandler->Unregister(this);
    }
}

float Highlight::Curve(float t) const {
    // An empty curve falls back to a straight line from 1 at t = 0 to 2 at t = 1.
    return highlightCurve.Length() > 0 ? highlightCurve.Evaluate(t) : 1.0f + t;
}

float Highlight::Top() const {
    return Curve(1.0f);
}

float Highlight::MinHighlight() const {
    return minHighlight;
}

void Highlight::HighlightOn() {
    // A rise under way or finished is left alone, so repeated calls neither restart it nor invoke
    // onHighlightOn again. A flash or pulse passes this test and becomes a Normal rise, keeping
    // its timer if it was already rising.
    if ((highlightState == HighlightState::Normal && direction == 1) ||
        highlightState == HighlightState::On) {
        return;
    }
    if (direction == -1) {
        // Reversing a fall from the mirrored point keeps the brightness from jumping.
        currentTimer = std::max(0.0f, fadeTime - currentTimer);
    } else if (direction != 1) {
        currentTimer = 0.0f;
    }
    highlightState = HighlightState::Normal;
    direction = 1;
    if (callEvents) {
        onHighlightOn.Invoke();
    }
}

void Highlight::HighlightOff() {
    if (callEvents && highlightState != HighlightState::None) {
        onHighlightOff.Invoke();
    }
    if (highlight <= minHighlight) {
        HighlightOffInstant();
        return;
    }
    if (direction == 1) {
        // With a `fadeTime` of 0.3 and the default curve, a rise stopped at 0.1 stands at about
        // 1.33. The timer becomes 0.2, and the fall starts from Curve(1 - 0.2 / 0.3), again about
        // 1.33. A finished rise has its timer at `fadeTime`, which gives 0 and so a full fall.
        currentTimer = std::max(0.0f, fadeTime - currentTimer);
    } else if (direction != -1) {
        currentTimer = 0.0f;
    }
    highlightState = HighlightState::Normal;
    direction = -1;
}

void Highlight::HighlightOnInstant() {
    highlightState = HighlightState::On;
    direction = 0;
    currentTimer = fadeTime;
    highlight = Top();
}

void Highlight::HighlightOffInstant() {
    highlightState = HighlightState::None;
    direction = 0;
    currentTimer = 0.0f;
    highlight = minHighlight;
}

void Highlight::Flash() {
    // Starts only from rest or from a Normal or Pulse fall, so it cannot cut into a rise or a
    // highlight that is fully on.
    if (highlightState == HighlightState::Flash ||
        (highlightState != HighlightState::None && direction != -1)) {
        return;
    }
    highlightState = HighlightState::Flash;
    direction = 1;
    currentTimer = 0.0f;
}

void Highlight::Pulse() {
    highlightState = HighlightState::Pulse;
    direction = 1;
    currentTimer = 0.0f;
}

void Highlight::CancelFlash() {
    if (highlightState == HighlightState::Flash && direction >= 0) {
        direction = 0;
        currentTimer = -1.0f;
    }
}

void Highlight::_Update() {
    float deltaTime = Platform::Runtime::Current().time.deltaTime;
    // A fade of no length is over at once.
    auto progress = [&] {
        return fadeTime > 0.0f ? currentTimer / fadeTime : 1.0f;
    };
    if (highlightState == HighlightState::None || highlightState == HighlightState::On) {
        if (highlightState == HighlightState::None && highlight != minHighlight) {
            highlight = minHighlight;
        }
    } else if (direction == 1) {
        currentTimer = std::min(currentTimer + deltaTime, fadeTime);
        highlight = std::max(minHighlight, Curve(progress()));
        if (currentTimer >= fadeTime) {
            if (highlightState == HighlightState::Pulse) {
                direction = -1;
            } else if (highlightState == HighlightState::Flash) {
                direction = 0;
            } else {
                highlightState = HighlightState::On;
            }
            // On keeps its timer at `fadeTime`, which HighlightOff needs for its mirroring; the
            // other states begin their next phase from 0.
            if (highlightState != HighlightState::On) {
                currentTimer = 0.0f;
            }
        }
    } else if (direction == 0) {
        currentTimer += deltaTime;
        if (currentTimer >= flashHoldTime) {
            direction = -1;
            currentTimer = 0.0f;
        }
    } else {
        currentTimer = std::min(currentTimer + deltaTime, fadeTime);
        highlight = std::max(minHighlight, Curve(1.0f - progress()));
        if (currentTimer >= fadeTime) {
            // Lands exactly on the floor even when the curve's value at 0 lies above it.
            highlight = minHighlight;
            if (highlightState == HighlightState::Pulse) {
                direction = 1;
                currentTimer = 0.0f;
            } else {
                highlightState = HighlightState::None;
                direction = 0;
            }
        }
    }
    ApplyBrightness();
}

void Highlight::GatherRenderers() {
    // Set even when nothing is found, so the search runs once; sprites added afterwards are not
    // brightened.
    renderersGathered = true;
    std::vector<Platform::SpriteRenderer*> found;
    if (affectChildren) {
        found = Owner().GetComponentsInChildren<Platform::SpriteRenderer>(Platform::IncludeInactive::Yes);
    } else if (Platform::SpriteRenderer* own = GetComponent<Platform::SpriteRenderer>()) {
        found.push_back(own);
    }
    // The two lists grow together, since ApplyBrightness pairs a renderer with its colour by
    // index.
    for (Platform::SpriteRenderer* renderer : found) {
        renderers.emplace_back(renderer);
        originalColors.push_back(renderer->color);
    }
}

void Highlight::ApplyBrightness() {
    if (!brightenMaterials) {
        return;
    }
    if (!renderersGathered) {
        GatherRenderers();
    }
    for (size_t i = 0; i < renderers.size(); i++) {
        if (Platform::SpriteRenderer* renderer = renderers[i].Get()) {
            // Scaling the stored colour, and not the current one, keeps the factor from building
            // up frame after frame. It also overwrites a colour that other code has set since the
            // gathering.
            const Platform::Color& original = originalColors[i];
            // Colours are clamped only when drawn, so a brightened sprite may go past white.
            renderer->color = Platform::Color(original.r * highlight, original.g * highlight,
                                              original.b * highlight, original.a);
        }
    }
}

} // namespace Tovel
