/*
 * Holds a clip's curves and events and answers how long it is and where a play time falls in it.
 * WrapTime rests on Length, which derives the end from the keys and events when no length is set.
 */
#include "platform/animation/animation_clip.h"

#include "platform/base/math.h"

#include <algorithm>
#include <cmath>

namespace Platform {

void CurveBinding::Describe(Type<CurveBinding>& type) {
    FIELDS(type, path, componentType, field, curve);
}

void AnimationEvent::Describe(Type<AnimationEvent>& type) {
    FIELDS(type, time, method, argument, intValue, floatValue, boolValue, stringValue);
}

// Picks the one stored value that the event's kind names; None gives a default CallArgument.
CallArgument AnimationEvent::Argument() const {
    switch (argument) {
    case CallArgument::Kind::Int:
        return CallArgument::Of(intValue);
    case CallArgument::Kind::Float:
        return CallArgument::Of(floatValue);
    case CallArgument::Kind::Bool:
        return CallArgument::Of(boolValue);
    case CallArgument::Kind::String:
        return CallArgument::Of(stringValue);
    case CallArgument::Kind::None:
        break;
    }
    return {};
}

void AnimationClip::Describe(Type<AnimationClip>& type) {
    FIELDS(type, length, wrapMode, curves, events);
}
DEFINE_TYPE(AnimationClip)

float AnimationClip::Length() const {
    // A set length wins even over later keys. Otherwise curves ending at 1.2 and an event at 1.5
    // give 1.5, and an empty clip gives 0.
    if (length > 0.0f) {
        return length;
    }
    float end = 0.0f;
    for (const CurveBinding& binding : curves) {
        end = std::max(end, binding.curve.EndTime());
    }
    for (const AnimationEvent& event : events) {
        end = std::max(end, event.time);
    }
    return end;
}

float AnimationClip::WrapTime(float seconds, WrapMode mode) const {
    float clipLength = Length();
    if (mode == WrapMode::Default) {
        mode = wrapMode == WrapMode::Default ? WrapMode::Once : wrapMode;
    }
    // Nothing to wrap within, or a time that is not a number or infinite: use the start.
    if (clipLength <= 0.0f || !std::isfinite(seconds)) {
        return 0.0f;
    }
    // For a 2 second clip at 2.5 seconds, Loop gives 0.5, PingPong 1.5 and the others 2.
    switch (mode) {
    case WrapMode::Loop:
        return Math::Repeat(seconds, clipLength);
    case WrapMode::PingPong:
        return Math::PingPong(seconds, clipLength);
    default:
        return Math::Clamp(seconds, 0.0f, clipLength);
    }
}

void AnimationClip::SetCurve(std::string path, std::string type, std::string field, AnimationCurve curve) {
    // Path, type and field together identify a curve, so setting one again replaces it.
    for (CurveBinding& binding : curves) {
        if (binding.path == path && binding.componentType == type && binding.field == field) {
            binding.curve = std::move(curve);
            return;
        }
    }
    curves.push_back({std::move(path), std::move(type), std::move(field), std::move(curve)});
}

void AnimationClip::AddEvent(AnimationEvent event) {
    // Keeps events sorted by time, which the search itself relies on; events at equal times stay
    // in the order added.
    auto after = std::upper_bound(events.begin(), events.end(), event.time,
                                  [](float time, const AnimationEvent& other) { return time < other.time; });
    events.insert(after, std::move(event));
}

} // namespace Platform
