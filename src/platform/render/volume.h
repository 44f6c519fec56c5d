#pragma once
/// Post-processing volumes: profiles of screen effects that blend by weight in priority order. A volume
/// counts only while it is active and enabled, and an effect only while its profile switches it on, and
/// then with all of its values; with none, the frame is not post-processed at all. Depth of field blurs
/// each sprite as it is drawn, by its distance from the camera; the other effects are one pass over the
/// finished screen.

#include "platform/object/type.h"
#include "platform/scene/component.h"

namespace Platform {

struct ColorAdjustments {
    static void Describe(Type<ColorAdjustments>& type);
    bool active = false;
    /// In exposure values: each step doubles the light.
    float postExposure = 0.0f;
    /// -100..100.
    float contrast = 0.0f;
    Color colorFilter = Color::White();
    /// Degrees around the colour wheel, -180..180.
    float hueShift = 0.0f;
    /// -100 is grey, 100 twice as vivid.
    float saturation = 0.0f;
};

/// Darkens towards the edges of the screen.
struct Vignette {
    static void Describe(Type<Vignette>& type);
    bool active = false;
    Color color = Color::Black();
    /// In 0..1 of the screen.
    Vector2 center{0.5f, 0.5f};
    /// 0..1.
    float intensity = 0.0f;
    /// How wide the fade is, 0..1.
    float smoothness = 0.2f;
};

/// Light above the threshold spills into the pixels around it.
struct Bloom {
    static void Describe(Type<Bloom>& type);
    bool active = false;
    /// Brightness where bloom starts, 0..1 of the picture's range.
    float threshold = 0.9f;
    float intensity = 0.0f;
    /// How far the light spills, 0..1.
    float scatter = 0.7f;
    Color tint = Color::White();
};

/// Blurs what lies away from the focus distance.
struct DepthOfField {
    static void Describe(Type<DepthOfField>& type);
    bool active = false;
    /// World units from the camera.
    float focusDistance = 10.0f;
    /// Distance from the focus at which the blur is full.
    float focusRange = 5.0f;
    /// The blur at full strength, in pixels.
    float maxBlur = 4.0f;

    /// Whether anything off the focus is blurred.
    bool Blurs() const { return active && maxBlur > 0.0f; }
    /// The blur, in pixels, of what lies `distance` from the camera: none at the focus, growing evenly to
    /// full strength at `focusRange` from it. With no range, all that lies off the focus is blurred full.
    float BlurAt(float distance) const;
};

struct PostProcessSettings {
    static void Describe(Type<PostProcessSettings>& type);
    ColorAdjustments colorAdjustments;
    Vignette vignette;
    Bloom bloom;
    DepthOfField depthOfField;

    /// Whether any effect is on.
    bool Any() const;
    /// Whether the effects that are on change a pixel: one on at its neutral values, such as a vignette
    /// of no intensity or a depth of field of no blur, leaves the picture as it is. An effect added here
    /// says when it changes pixels.
    bool ChangesPicture() const;
    /// Whether the effects drawn in one pass over the finished screen change a pixel: all but depth of
    /// field. The screen is post-processed only when this holds.
    bool ChangesScreen() const;
    /// Moves every effect that `toward` switches on towards its values by `weight` (0..1).
    void BlendToward(const PostProcessSettings& toward, float weight);
};

/// A set of effect settings that volumes share.
class VolumeProfile : public Object {
    DESCRIBED(VolumeProfile, Object)

public:
    PostProcessSettings settings;
};

class Volume : public Component {
    DESCRIBED(Volume, Component)

public:
    Volume();
    ~Volume() override;

    Ref<VolumeProfile> profile;
    /// How much of the profile applies, 0..1.
    float weight = 1.0f;
    /// Higher priorities blend later, over lower ones.
    float priority = 0.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Platform
