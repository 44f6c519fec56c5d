#include "platform/render/volume.h"

#include "platform/render/render_service.h"

namespace Platform {

void ColorAdjustments::Describe(Type<ColorAdjustments>& type) {
    FIELDS(type, active, postExposure, contrast, colorFilter, hueShift, saturation);
}

void Vignette::Describe(Type<Vignette>& type) {
    FIELDS(type, active, color, center, intensity, smoothness);
}

void Bloom::Describe(Type<Bloom>& type) {
    FIELDS(type, active, threshold, intensity, scatter, tint);
}

void DepthOfField::Describe(Type<DepthOfField>& type) {
    FIELDS(type, active, focusDistance, focusRange, maxBlur);
}

void PostProcessSettings::Describe(Type<PostProcessSettings>& type) {
    FIELDS(type, colorAdjustments, vignette, bloom, depthOfField);
}

bool PostProcessSettings::Any() const {
    return colorAdjustments.active || vignette.active || bloom.active || depthOfField.active;
}

namespace {

void Toward(float& value, float target, float weight) {
    value = Math::LerpUnclamped(value, target, weight);
}

void Toward(Color& value, const Color& target, float weight) {
    value = Math::Lerp(value, target, weight);
}

void Toward(Vector2& value, Vector2 target, float weight) {
    value = Math::Lerp(value, target, weight);
}

} // namespace

void PostProcessSettings::BlendToward(const PostProcessSettings& toward, float weight) {
    weight = Math::Clamp01(weight);
    if (weight <= 0.0f) {
        return;
    }
    if (const ColorAdjustments& to = toward.colorAdjustments; to.active) {
        ColorAdjustments& from = colorAdjustments;
        from.active = true;
        Toward(from.postExposure, to.postExposure, weight);
        Toward(from.contrast, to.contrast, weight);
        Toward(from.colorFilter, to.colorFilter, weight);
        Toward(from.hueShift, to.hueShift, weight);
        Toward(from.saturation, to.saturation, weight);
    }
    if (const Vignette& to = toward.vignette; to.active) {
        Vignette& from = vignette;
        from.active = true;
        Toward(from.color, to.color, weight);
        Toward(from.center, to.center, weight);
        Toward(from.intensity, to.intensity, weight);
        Toward(from.smoothness, to.smoothness, weight);
    }
    if (const Bloom& to = toward.bloom; to.active) {
        Bloom& from = bloom;
        from.active = true;
        Toward(from.threshold, to.threshold, weight);
        Toward(from.intensity, to.intensity, weight);
        Toward(from.scatter, to.scatter, weight);
        Toward(from.tint, to.tint, weight);
    }
    if (const DepthOfField& to = toward.depthOfField; to.active) {
        DepthOfField& from = depthOfField;
        from.active = true;
        Toward(from.focusDistance, to.focusDistance, weight);
        Toward(from.focusRange, to.focusRange, weight);
        Toward(from.maxBlur, to.maxBlur, weight);
    }
}

void VolumeProfile::Describe(Type<VolumeProfile>& type) {
    FIELDS(type, settings);
}
DEFINE_TYPE(VolumeProfile)

void Volume::Describe(Type<Volume>& type) {
    FIELDS(type, profile, weight, priority);
}
DEFINE_TYPE(Volume)

Volume::Volume() = default;
Volume::~Volume() = default;

void Volume::OnEnable() {
    RenderService::Get().volumes.Add(this);
}

void Volume::OnDisable() {
    if (RenderService* service = RenderService::Find()) {
        service->volumes.Remove(this);
    }
}

} // namespace Platform
