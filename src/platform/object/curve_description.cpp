// Curves live in base, below the descriptions, so that every layer can hold one; they are described here.
#include "platform/base/curve.h"
#include "platform/object/type.h"

namespace Platform {

void Keyframe::Describe(Type<Keyframe>& type) {
    FIELDS(type, time, value, inTangent, outTangent);
}

void AnimationCurve::Describe(Type<AnimationCurve>& type) {
    FIELDS(type, keys);
}

} // namespace Platform
