// Shaders and materials as content: the program compiled on first use, and the material a renderer shares,
// completed with the asset's shader and textures.
#include "platform/render/render_assets.h"

#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/render/shader.h"

namespace Platform {

// Turns shader text and material descriptions into objects that renderers share. A ShaderAsset
// keeps its source and compiles it on the first Program call; a MaterialAsset builds one Material
// from its blend, floats and colors on the first Shared call. Shared leaves out the shader and
// textures, which Complete fills in on whichever material it is given.
void ShaderAsset::Describe(Type<ShaderAsset>&) {}
DEFINE_TYPE(ShaderAsset)

ShaderAsset::ShaderAsset() = default;
ShaderAsset::~ShaderAsset() = default;

std::unique_ptr<ShaderAsset> ShaderAsset::FromSource(std::string source, std::string name) {
    auto asset = std::make_unique<ShaderAsset>();
    asset->source = std::move(source);
    asset->name = std::move(name);
    return asset;
}

// A failed read is logged and still gives an asset rather than null: its source is empty and its
// name is the path.
std::unique_ptr<ShaderAsset> ShaderAsset::Load(FileSystem& files, const std::string& path) {
    FileRead file = files.Read(path);
    if (!file.ok()) {
        Log::Error("Cannot read the shader {}: {}", path, file.error);
    }
    return FromSource(file.ok() ? file.bytes : std::string(), path);
}

const std::shared_ptr<const Shader>& ShaderAsset::Program() const {
    // Compiled once and kept, so a later change to the source does not reach the program. The
    // reference returned is to the kept pointer: copy it to hold the program beyond the asset.
    if (!program) {
        program = std::make_shared<Shader>(Shader::CompileOrStandIn(source, name));
    }
    return program;
}

void MaterialFloat::Describe(Type<MaterialFloat>& type) {
    FIELDS(type, name, value, step);
}

void MaterialColor::Describe(Type<MaterialColor>& type) {
    FIELDS(type, name, value);
}

void MaterialTexture::Describe(Type<MaterialTexture>& type) {
    FIELDS(type, name, texture);
}

void MaterialAsset::Describe(Type<MaterialAsset>& type) {
    FIELDS(type, shader, blend, floats, colors, textures);
}
DEFINE_TYPE(MaterialAsset)

MaterialAsset::MaterialAsset() = default;
MaterialAsset::~MaterialAsset() = default;

const std::shared_ptr<Material>& MaterialAsset::Shared() {
    // Floats, colors and blend are copied in only here; editing the asset afterwards leaves the
    // shared material as it was.
    if (!material) {
        material = std::make_shared<Material>();
        material->blend = blend;
        material->origin = this;
        for (const MaterialFloat& value : floats) {
            material->SetFloatStep(value.name, value.step);
            material->SetFloat(value.name, value.value);
        }
        for (const MaterialColor& value : colors) {
            material->SetColor(value.name, value.value);
        }
    }
    return material;
}

void MaterialAsset::Complete(Material& target, const std::shared_ptr<const Shader>& fallback) const {
    // Only gaps are filled: a shader or texture already set on the target stays, so repeated calls
    // do not override it. The fallback serves when the asset names no shader.
    if (!target.GetShader()) {
        target.SetShader(shader ? shader->Program() : fallback);
    }
    for (const MaterialTexture& entry : textures) {
        // An entry whose texture does not resolve is passed over, and a later call tries it again.
        const TextureAsset* picture = entry.texture.Get();
        if (picture && !target.GetTexture(entry.name)) {
            // Not owned: the texture lives as long as its asset, which this asset refers to while used.
            target.SetTexture(entry.name, std::shared_ptr<const Texture>(std::shared_ptr<const Texture>(),
                                                                         &picture->GpuHeld()));
        }
    }
}

} // namespace Platform
