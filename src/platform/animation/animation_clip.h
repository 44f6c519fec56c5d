#pragma once
/// An animation clip: curves that key described fields on an object and its children, and events that
/// call operations by name as the clip's time passes them. Clips are assets, shared by every player.

#include "platform/base/curve.h"
#include "platform/object/type.h"

#include <string>
#include <vector>

namespace Platform {

/// What a clip does past its end.
enum class WrapMode {
    Default,      ///< the clip's own mode (for a player's override)
    Once,         ///< play to the end and stop
    Loop,         ///< start again from the beginning
    PingPong,     ///< play back and forth
    ClampForever, ///< hold the last pose, still playing
};

/// One keyed field: `path` names a descendant ("Arm/Hand", empty for the object itself), `componentType`
/// a component type on it, and `field` a described field, with a member of a vector or colour after a dot
/// ("localPosition.x", "color.a") and nested records the same way. Int and bool fields step.
struct CurveBinding {
    static void Describe(Type<CurveBinding>& type);

    std::string path;
    std::string componentType;
    std::string field;
    AnimationCurve curve;
};

/// A call by name, made on the animated object's components when the clip passes `time` (seconds).
struct AnimationEvent {
    static void Describe(Type<AnimationEvent>& type);

    float time = 0.0f;
    std::string method;
    CallArgument::Kind argument = CallArgument::Kind::None;
    int intValue = 0;
    float floatValue = 0.0f;
    bool boolValue = false;
    std::string stringValue;

    CallArgument Argument() const;
};

class AnimationClip : public Object {
    DESCRIBED(AnimationClip, Object)

public:
    /// Seconds; 0 means "up to the last key or event".
    float length = 0.0f;
    WrapMode wrapMode = WrapMode::Once;
    std::vector<CurveBinding> curves;
    std::vector<AnimationEvent> events;

    float Length() const;
    /// Where in the clip a play time of `seconds` falls under `mode`.
    float WrapTime(float seconds, WrapMode mode) const;
    /// Adds a curve for `type`'s `field` on the object at `path`.
    void SetCurve(std::string path, std::string type, std::string field, AnimationCurve curve);
    void AddEvent(AnimationEvent event);
};

} // namespace Platform
