#pragma once
/// How a surface is drawn: a shader and the values of its named uniforms.

#include "platform/base/math.h"
#include "platform/object/object.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Platform {

class DrawFingerprint;
class MaterialAsset;
class Shader;
class Texture;

enum class BlendMode { Alpha, Additive, Opaque };

/// A shader with named floats, colours and textures. Renderers that share a material share one instance;
/// copying it gives a renderer its own values over the same shader and textures.
class Material {
public:
    Material() = default;
    explicit Material(std::shared_ptr<const Shader> shader) : shader(std::move(shader)) {}

    const std::shared_ptr<const Shader>& GetShader() const { return shader; }
    void SetShader(std::shared_ptr<const Shader> value) { shader = std::move(value); }

    /// Names are the shader's uniform names. Reading a value that was never set gives the default.
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    /// Holds the float `name` to multiples of `step` (0 lets it take any value), from now on and at once. An
    /// animated value that the picture shows no finer than a step thus leaves the frames between steps the
    /// same, and they are not drawn again.
    void SetFloatStep(std::string_view name, float step);
    /// Kept as given; a colour is clamped only when drawn.
    void SetColor(std::string_view name, Color value);
    Color GetColor(std::string_view name, Color fallback = Color::White()) const;
    void SetTexture(std::string_view name, std::shared_ptr<const Texture> texture);
    const Texture* GetTexture(std::string_view name) const;
    bool HasProperty(std::string_view name) const;

    BlendMode blend = BlendMode::Alpha;
    /// The content material this one was made from, directly or through copies. A shader compiles only once
    /// something draws, so that asset gives a copy made before then its shader and textures when it is
    /// first drawn.
    Ref<const MaterialAsset> origin;

    /// Makes the shader current and sets every value it has a uniform for. `mainTexture` is bound as
    /// `uMainTex` unless the material names a texture of its own for it.
    void Apply(const Texture& mainTexture) const;
    /// Adds everything that decides how the material draws: its shader, blending and values, and the
    /// versions of its textures.
    void AddTo(DrawFingerprint& fingerprint) const;

private:
    std::shared_ptr<const Shader> shader;
    // Ordered maps, so that uniforms are set in the same order on every run.
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, float, std::less<>> floatSteps;
    std::map<std::string, Color, std::less<>> colors;
    std::map<std::string, std::shared_ptr<const Texture>, std::less<>> textures;
};

} // namespace Platform
