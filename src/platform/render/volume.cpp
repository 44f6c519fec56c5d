/*
 * Describes the effect settings, tells whether they change the picture, blends one set into
 * another, and registers volumes with the render service while they are enabled. The descriptions
 * do real work here: BlendEffect walks them, so a float or colour left out of its FIELDS list
 * would not blend.
 */
#include "platform/render/volume.h"

#include "platform/render/render_service.h"

#include <cmath>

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

float DepthOfField::BlurAt(float distance) const {
    if (!Blurs()) {
        return 0.0f;
    }
    float away = std::abs(distance - focusDistance);
    // Comes before the range check so that the focus itself stays sharp when there is no range.
    // Written as a negation, it also turns a NaN distance into no blur.
    if (!(away > 0.0f)) {
        return 0.0f;
    }
    // Keeps a zero, negative or NaN range out of the division below.
    if (!(focusRange > 0.0f)) {
        return maxBlur;
    }
    return maxBlur * Math::Clamp01(away / focusRange);
}

bool PostProcessSettings::ChangesPicture() const {
    return ChangesScreen() || depthOfField.Blurs();
}

bool PostProcessSettings::ChangesScreen() const {
    const ColorAdjustments& color = colorAdjustments;
    bool adjusts = color.active && (color.postExposure != 0.0f || color.contrast != 0.0f ||
                                    color.colorFilter != Color::White() || color.hueShift != 0.0f ||
                                    color.saturation != 0.0f);
    bool darkens = vignette.active && vignette.intensity > 0.0f;
    bool glows = bloom.active && bloom.intensity > 0.0f;
    return adjusts || darkens || glows;
}

namespace {

// Moves an effect that `to` switches on towards its values, field by field as its description lists
// them: floats alone, and runs of floats (colours, points) channel by channel. The switch is the one flag.
template <class Effect>
void BlendEffect(Effect& from, const Effect& to, float weight) {
    // An effect that is off in `to` leaves `from` untouched; blending never switches one off.
    if (!to.active) {
        return;
    }
    // An effect that was off starts from the values it holds: a vignette at intensity 0, blended
    // towards 0.4 by a weight of 0.5, comes on at 0.2.
    from.active = true;
    for (const FieldInfo& field : TypeOf<Effect>().OwnFields()) {
        const ValueType& type = *field.type;
        if (type.kind == ValueKind::Float) {
            auto value = static_cast<float>(type.getFloat(field.In(&from)));
            auto target = static_cast<float>(type.getFloat(field.In(&to)));
            // Needs no clamping, as BlendToward has already brought the weight into 0..1.
            type.setFloat(field.In(&from), Math::LerpUnclamped(value, target, weight));
        } else if (type.kind == ValueKind::Floats) {
            float* values = type.AsFloats(field.In(&from));
            const auto* targets = static_cast<const float*>(field.In(&to));
            for (int i = 0; i < type.count; ++i) {
                values[i] = Math::LerpUnclamped(values[i], targets[i], weight);
            }
        }
    }
}

} // namespace

void PostProcessSettings::BlendToward(const PostProcessSettings& toward, float weight) {
    weight = Math::Clamp01(weight);
    // A weight of zero has to stop here, because BlendEffect would switch effects on even while
    // leaving their values in place.
    if (weight <= 0.0f) {
        return;
    }
    BlendEffect(colorAdjustments, toward.colorAdjustments, weight);
    BlendEffect(vignette, toward.vignette, weight);
    BlendEffect(bloom, toward.bloom, weight);
    BlendEffect(depthOfField, toward.depthOfField, weight);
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
    // Uses Find and checks for null, so that a volume disabled when there is no service simply
    // skips the removal.
    if (RenderService* service = RenderService::Find()) {
        service->volumes.Remove(this);
    }
}

} // namespace Platform
