/*
 * Scales its object from its initial size to `endScale` over `lifeTime` seconds, with the object's
 * destruction scheduled on the first frame for the end of that time.
 */
#include "interface/cursor/click_marker.h"

#include "core/vund_game.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace Tovel {

void ClickMarker::Describe(Platform::Type<ClickMarker>& type) {
    FIELDS(type, lifeTime, endScale);
}
DEFINE_TYPE(ClickMarker)

void ClickMarker::OnFirstFrame() {
    Platform::Destroy(&Owner(), std::max(lifeTime, 0.0f));
    // Keeps Shrink from dividing by a zero or negative `lifeTime`.
    if (lifeTime > 0.0f) {
        StartRoutine(Shrink(GetTransform().LocalScale(), Platform::Runtime::Current().time.time));
    }
}

Platform::Task<> ClickMarker::Shrink(Platform::Vector3 startScale, double startTime) {
    // Has no exit of its own; clamping holds the scale at `endScale` if a step runs late.
    while (true) {
        co_await Platform::FixedStep();
        float elapsed = static_cast<float>(Platform::Runtime::Current().time.time - startTime);
        float t = Platform::Math::Clamp01(VundGame::Interpolate(elapsed / lifeTime, MoveMethod::EaseIn));
        GetTransform().SetLocalScale(startScale + (endScale - startScale) * t);
    }
}

} // namespace Tovel
