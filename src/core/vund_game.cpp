#include "core/vund_game.h"

#include "core/resource.h"
#include "platform/base/curve.h"
#include "platform/base/strings.h"
#include "platform/render/camera.h"
#include "platform/scene/runtime.h"

#include <cmath>

#include <limits>

namespace Tovel {

References* VundGame::GetReferences() {
    return Resource::GetReferences();
}

std::string VundGame::PrepareStringForSaving(const std::string& text) {
    return Platform::Text::Replace(Platform::Text::Replace(text, "|", "*PIPE*"), ":", "*COLON*");
}

std::string VundGame::PrepareStringForLoading(const std::string& text) {
    return Platform::Text::Replace(Platform::Text::Replace(text, "*PIPE*", "|"), "*COLON*", ":");
}

float VundGame::Interpolate(float t, MoveMethod method, const Platform::AnimationCurve* curve) {
    using Platform::Math::Pi;
    switch (method) {
    case MoveMethod::Linear:
        return t;
    case MoveMethod::Smooth:
    case MoveMethod::Curved:
        return (1.0f - std::cos(Pi * t)) * 0.5f;
    case MoveMethod::EaseIn:
        return 1.0f - std::cos(t * Pi * 0.5f);
    case MoveMethod::EaseOut:
        return std::sin(t * Pi * 0.5f);
    case MoveMethod::CustomCurve:
        if (!curve || curve->Length() == 0) {
            return 1.0f;
        }
        {
            float first = (*curve)[0].time;
            float last = (*curve)[curve->Length() - 1].time;
            return curve->Evaluate(first + t * (last - first));
        }
    }
    return t;
}

float VundGame::Interpolate(float startTime, float duration, MoveMethod method,
                            const Platform::AnimationCurve* curve) {
    if (duration <= 0.0f) {
        // Something that takes no time is already over.
        return 1.0f;
    }
    auto now = static_cast<float>(Platform::Runtime::Current().time.time);
    return Interpolate((now - startTime) / duration, method, curve);
}

Platform::Matrix4x4 VundGame::SetVanishingPoint(const Platform::Camera& camera, Platform::Vector2 offset,
                                                bool accountForFOV) {
    Platform::CameraView view = camera.View();
    view.customProjection.reset();
    Platform::Matrix4x4 projection = view.ProjectionMatrix();
    Platform::Vector2 shift = offset;
    if (accountForFOV) {
        shift /= std::tan(camera.fieldOfView * 0.5f * Platform::Math::Deg2Rad);
    }
    // The third column carries the off-centre terms of a frustum: moving them slides the picture on screen
    // while the camera stands still.
    projection[2][0] += shift.x;
    projection[2][1] += shift.y;
    return projection;
}

// TODO(VundGame): text tokens and formulas.
std::string VundGame::ConvertTokens(const std::string& text, int, LocalVariables*,
                                    const std::vector<ActionParameter>*) {
    return text;
}

double VundGame::CalculateFormula(const std::string& formula) {
    return Platform::Text::ParseDouble(formula).value_or(std::numeric_limits<double>::quiet_NaN());
}

} // namespace Tovel
