/*
 * Keeps a material's values by name and turns them into GL state when something draws. The setters
 * overwrite map entries, and a float with a step is rounded on its way in, so `Apply` and `AddTo`
 * both see the rounded value. `Apply` makes the shader current, then sets blending, uniforms and
 * textures. `AddTo` walks the same maps to feed a fingerprint instead.
 */
#include "platform/render/material.h"

#include "platform/render/frame_record.h"
#include "platform/render/shader.h"
#include "platform/render/texture.h"

#include <GLES3/gl3.h>

#include <cmath>

namespace Platform {
namespace {

// Looks the name up as a view first, so overwriting a known name builds no string; the key is
// copied only when it is new.
template <class Map, class Value>
void Store(Map& map, std::string_view name, Value value) {
    if (auto found = map.find(name); found != map.end()) {
        found->second = std::move(value);
        return;
    }
    map.emplace(std::string(name), std::move(value));
}

void ApplyBlend(BlendMode mode) {
    switch (mode) {
    case BlendMode::Opaque:
        glDisable(GL_BLEND);
        return;
    case BlendMode::Additive:
        glEnable(GL_BLEND);
        // Adds light in proportion to the source alpha and keeps the target's own alpha: 0.5 at
        // alpha 0.5 over 0.4 gives 0.65.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        return;
    case BlendMode::Alpha:
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        return;
    }
}

void BindTexture(GLint unit, const Texture& texture) {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, texture.Handle());
}

} // namespace

void Material::SetFloat(std::string_view name, float value) {
    if (auto step = floatSteps.find(name); step != floatSteps.end()) {
        // With a step of 0.25, 0.37 divides to 1.48, rounds to 1 and is stored as 0.25.
        value = std::round(value / step->second) * step->second;
    }
    Store(floats, name, value);
}
void Material::SetFloatStep(std::string_view name, float step) {
    // Written as a negation so that NaN also clears the step. The stored value stays as it was
    // last rounded.
    if (!(step > 0.0f)) {
        if (auto found = floatSteps.find(name); found != floatSteps.end()) {
            floatSteps.erase(found);
        }
        return;
    }
    Store(floatSteps, name, step);
    if (auto found = floats.find(name); found != floats.end()) {
        SetFloat(name, found->second);
    }
}
void Material::SetColor(std::string_view name, Color value) {
    Store(colors, name, value);
}
void Material::SetTexture(std::string_view name, std::shared_ptr<const Texture> texture) {
    Store(textures, name, std::move(texture));
}

float Material::GetFloat(std::string_view name, float fallback) const {
    auto found = floats.find(name);
    return found != floats.end() ? found->second : fallback;
}

Color Material::GetColor(std::string_view name, Color fallback) const {
    auto found = colors.find(name);
    return found != colors.end() ? found->second : fallback;
}

const Texture* Material::GetTexture(std::string_view name) const {
    auto found = textures.find(name);
    return found != textures.end() ? found->second.get() : nullptr;
}

// A texture set to null still counts as present here, though `GetTexture` returns null for it.
bool Material::HasProperty(std::string_view name) const {
    return floats.contains(name) || colors.contains(name) || textures.contains(name);
}

void Material::Apply(const Texture& mainTexture) const {
    if (shader == nullptr) {
        return;
    }
    // The glUniform calls below write to the program in use, so this has to come before them.
    shader->Use();
    ApplyBlend(blend);
    for (const auto& [name, value] : floats) {
        glUniform1f(shader->UniformLocation(name), value);
    }
    // A tint the material leaves unset draws the texture as it is, not black.
    if (!colors.contains("uColor")) {
        glUniform4f(shader->UniformLocation("uColor"), 1.0f, 1.0f, 1.0f, 1.0f);
    }
    for (const auto& [name, value] : colors) {
        glUniform4f(shader->UniformLocation(name), Math::Clamp01(value.r), Math::Clamp01(value.g),
                    Math::Clamp01(value.b), Math::Clamp01(value.a));
    }
    const Texture* main = GetTexture("uMainTex");
    BindTexture(0, main != nullptr ? *main : mainTexture);
    glUniform1i(shader->UniformLocation("uMainTex"), 0);
    // Unit 0 belongs to the main texture; the others take 1, 2 and so on in name order, and a null
    // one uses up no unit.
    GLint unit = 1;
    for (const auto& [name, texture] : textures) {
        if (name == "uMainTex" || texture == nullptr) {
            continue;
        }
        BindTexture(unit, *texture);
        glUniform1i(shader->UniformLocation(name), unit);
        ++unit;
    }
}

void Material::AddTo(DrawFingerprint& fingerprint) const {
    fingerprint.Add(reinterpret_cast<uintptr_t>(shader.get()));
    fingerprint.Add(static_cast<uint64_t>(blend));
    for (const auto& [name, value] : floats) {
        // The name goes in with the value, so that the same number under another name gives a
        // different sequence.
        fingerprint.Add(name);
        fingerprint.Add(value);
    }
    for (const auto& [name, value] : colors) {
        fingerprint.Add(name);
        fingerprint.Add(value);
    }
    for (const auto& [name, texture] : textures) {
        fingerprint.Add(name);
        fingerprint.Add(texture != nullptr ? texture->Version() : 0);
    }
}

} // namespace Platform
