#pragma once
/// Pictures, sprites and shaders as content. Each keeps what it was loaded from on the CPU and makes its
/// GL object on first use, so that content loads, and scenes run, where there is no display.

#include "platform/object/type.h"
#include "platform/render/image.h"
#include "platform/render/texture.h"

#include <memory>
#include <string>

namespace Platform {

class FileSystem;
class Shader;

/// A picture that renderers draw from.
class TextureAsset : public Object {
    DESCRIBED(TextureAsset, Object)

public:
    TextureAsset();
    ~TextureAsset() override;

    static std::unique_ptr<TextureAsset> FromImage(Image image, std::string name = {});
    /// Reads a PNG or JPEG; a missing or damaged file logs an error naming `path` and gives the stand-in.
    static std::unique_ptr<TextureAsset> Load(FileSystem& files, const std::string& path);

    const Image& GetImage() const { return image; }
    /// Edits reach the GPU at the next draw.
    Image& EditImage();
    int Width() const { return image.Width(); }
    int Height() const { return image.Height(); }

    /// The GPU copy, made or refreshed here; needs the display's context.
    const Texture& Gpu() const;

    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Clamp;

private:
    Image image;
    mutable std::unique_ptr<Texture> texture;
    mutable bool changed = true;
};

/// A rectangle of a texture with the point it stands on and its size in world units.
class Sprite : public Object {
    DESCRIBED(Sprite, Object)

public:
    Ref<TextureAsset> texture;
    /// In texture pixels from the bottom left; an empty one is the whole texture.
    Rect rect{0, 0, 0, 0};
    /// The point the sprite's object stands on, 0..1 across the rectangle from the bottom left.
    Vector2 pivot{0.5f, 0.5f};
    /// Texture pixels to one world unit.
    float pixelsPerUnit = 100.0f;

    /// `rect`, or the whole texture when it is empty.
    Rect PixelRect() const;
    /// The quad in the object's local units, the pivot at the origin.
    Rect Bounds() const;
    /// The part of the texture shown, 0..1 from the bottom left.
    Rect TextureRect() const;

    /// What drawing needs, worked out together: the texture (null without one), the quad in local units
    /// and the part of the texture shown.
    const TextureAsset* Geometry(Rect& bounds, Rect& textureRect) const;

private:
    Rect PixelRectOf(const TextureAsset* picture) const;
    Rect BoundsOf(const TextureAsset* picture) const;
    Rect TextureRectOf(const TextureAsset* picture) const;
};

/// The text of a shader, compiled on first use.
class ShaderAsset : public Object {
    DESCRIBED(ShaderAsset, Object)

public:
    ShaderAsset();
    ~ShaderAsset() override;

    static std::unique_ptr<ShaderAsset> FromSource(std::string source, std::string name = {});
    /// A missing file logs an error naming `path` and compiles to the stand-in.
    static std::unique_ptr<ShaderAsset> Load(FileSystem& files, const std::string& path);

    const std::string& Source() const { return source; }
    /// The program; a shader that does not compile logs its error once and draws in magenta.
    const std::shared_ptr<const Shader>& Program() const;

private:
    std::string source;
    mutable std::shared_ptr<const Shader> program;
};

} // namespace Platform
