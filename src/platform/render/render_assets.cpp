#include "platform/render/render_assets.h"

#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/render/shader.h"

#include <span>

namespace Platform {
namespace {

std::span<const uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

} // namespace

void TextureAsset::Describe(Type<TextureAsset>& type) {
    FIELDS(type, filter, wrap);
}
DEFINE_TYPE(TextureAsset)

TextureAsset::TextureAsset() = default;
TextureAsset::~TextureAsset() = default;

std::unique_ptr<TextureAsset> TextureAsset::FromImage(Image image, std::string name) {
    auto asset = std::make_unique<TextureAsset>();
    asset->image = std::move(image);
    asset->name = std::move(name);
    return asset;
}

std::unique_ptr<TextureAsset> TextureAsset::Load(FileSystem& files, const std::string& path) {
    FileRead file = files.Read(path);
    if (!file.ok()) {
        Log::Error("Cannot read the picture {}: {}", path, file.error);
        return FromImage(Image::StandIn(), path);
    }
    return FromImage(Image::DecodeOrStandIn(Bytes(file.bytes), path), path);
}

Image& TextureAsset::EditImage() {
    changed = true;
    return image;
}

const Texture& TextureAsset::Gpu() const {
    if (!texture) {
        texture = std::make_unique<Texture>(image, filter, wrap);
        changed = false;
    } else if (changed) {
        texture->Upload(image);
        changed = false;
    }
    if (texture->Filter() != filter) {
        texture->SetFilter(filter);
    }
    if (texture->Wrap() != wrap) {
        texture->SetWrap(wrap);
    }
    return *texture;
}

void Sprite::Describe(Type<Sprite>& type) {
    FIELDS(type, texture, rect, pivot, pixelsPerUnit);
}
DEFINE_TYPE(Sprite)

Rect Sprite::PixelRect() const {
    return PixelRectOf(texture.Get());
}

Rect Sprite::Bounds() const {
    return BoundsOf(texture.Get());
}

Rect Sprite::TextureRect() const {
    return TextureRectOf(texture.Get());
}

const TextureAsset* Sprite::Geometry(Rect& bounds, Rect& textureRect) const {
    const TextureAsset* picture = texture.Get();
    bounds = BoundsOf(picture);
    textureRect = TextureRectOf(picture);
    return picture;
}

Rect Sprite::PixelRectOf(const TextureAsset* picture) const {
    if (rect.width > 0.0f && rect.height > 0.0f) {
        return rect;
    }
    if (!picture) {
        return {0, 0, 0, 0};
    }
    return {0, 0, static_cast<float>(picture->Width()), static_cast<float>(picture->Height())};
}

Rect Sprite::BoundsOf(const TextureAsset* picture) const {
    Rect pixels = PixelRectOf(picture);
    float unit = pixelsPerUnit > 0.0f ? 1.0f / pixelsPerUnit : 0.0f;
    float width = pixels.width * unit;
    float height = pixels.height * unit;
    return {-pivot.x * width, -pivot.y * height, width, height};
}

Rect Sprite::TextureRectOf(const TextureAsset* picture) const {
    if (!picture || picture->Width() == 0 || picture->Height() == 0) {
        return {0, 0, 1, 1};
    }
    Rect pixels = PixelRectOf(picture);
    float width = static_cast<float>(picture->Width());
    float height = static_cast<float>(picture->Height());
    return {pixels.x / width, pixels.y / height, pixels.width / width, pixels.height / height};
}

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

std::unique_ptr<ShaderAsset> ShaderAsset::Load(FileSystem& files, const std::string& path) {
    FileRead file = files.Read(path);
    if (!file.ok()) {
        Log::Error("Cannot read the shader {}: {}", path, file.error);
    }
    return FromSource(file.ok() ? file.bytes : std::string(), path);
}

const std::shared_ptr<const Shader>& ShaderAsset::Program() const {
    if (!program) {
        program = std::make_shared<Shader>(Shader::CompileOrStandIn(source, name));
    }
    return program;
}

} // namespace Platform
