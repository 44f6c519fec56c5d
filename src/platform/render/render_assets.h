#pragma once
/// Pictures, sprites and shaders as content. Each keeps what it was loaded from on the CPU and makes its
/// GL object on first use, so that content loads, and scenes run, where there is no display.

#include "platform/object/type.h"
#include "platform/render/image.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Platform {

class FileSystem;
class Material;
class Shader;

/// One GPU copy of a part of a picture: where it lies in the picture, in pixels from the bottom left, and
/// the copy, whose edge all round is a clear texel unless it meets the picture's edge.
struct PicturePiece {
    Rect part;
    const Texture* texture = nullptr;
};

/// A picture that renderers draw from. One made from a file keeps only the file's bytes, checked whole when
/// loaded, and decodes them straight to the GPU when first drawn, so that a scene's pictures (a few of them
/// on screen, most waiting in menus) cost their pixels once, and only once shown; reading one on the CPU
/// decodes it there too, and the pixels stay. One made from pixels, or edited, keeps them. Main thread only.
class TextureAsset : public Object {
    DESCRIBED(TextureAsset, Object)

public:
    TextureAsset();
    ~TextureAsset() override;

    static std::unique_ptr<TextureAsset> FromImage(Image image, std::string name = {});
    /// Takes PNG or JPEG bytes; null with `error` set when they are damaged.
    static std::unique_ptr<TextureAsset> Decode(const std::string& bytes, std::string name,
                                                std::string& error);
    /// Reads a PNG or JPEG; a missing or damaged file logs an error naming `path` and gives the stand-in.
    static std::unique_ptr<TextureAsset> Load(FileSystem& files, const std::string& path);

    /// The pixels, decoded from the file if they are not in memory.
    const Image& GetImage() const;
    /// The pixels to change; the texture keeps them from now on. Edits reach the GPU at the next draw.
    Image& EditImage();
    /// Replaces the picture whole; its size follows.
    void SetImage(Image picture);
    /// Takes a file's PNG or JPEG bytes in place of the picture, checked whole here; damaged ones leave
    /// the texture as it was and say why in `error`.
    bool SetFile(std::string bytes, std::string& error);
    int Width() const;
    int Height() const;
    /// The smallest rectangle round every texel at least half opaque, in pixels from the bottom left: what
    /// the picture fills, without the faint rim its smoothing leaves. Empty where none is. For a picture
    /// read from a file it is found once, in the pass that finds what to send up, and costs nothing after;
    /// one made in memory is looked over at each call.
    Rect FilledPart() const;

    /// The GPU copy of the whole picture, made or refreshed here; needs the display's context.
    const Texture& Gpu() const;
    /// The GPU copies for quads that blend by the picture's alpha, where clear texels change nothing: for a
    /// picture from a file, drawn clamped, only its part with any alpha and a clear texel round it, so that
    /// a large layer that is mostly clear costs the driver only what shows; and where what shows lies in a
    /// few places far apart, as leaves in the corners of a layer do, a copy of each, so that the clear
    /// between them costs no memory either. A quad over the whole picture drawn from each piece draws what
    /// one drawn from the whole picture would. None for a wholly clear picture, and one, the whole picture,
    /// once anything asks for it whole. Needs the display's context.
    std::span<const PicturePiece> GpuPieces() const;
    /// The whole picture's GPU copy for a holder that keeps the reference across frames, such as a
    /// material: the copy then stays on the GPU for as long as the asset lives.
    const Texture& GpuHeld() const;
    /// Frees the GPU copies of every picture read from a file and not held, which decode again when next
    /// drawn: once a scene is gone, its pictures leave the GPU before the next scene's arrive. Needs the
    /// display's context.
    static void ReleaseFileCopies();
    /// Finds what shows of a picture read from a file that may be cut into pieces, in a pass over the
    /// file on the calling thread, and keeps it, so that its first upload decodes the file once: a build
    /// does it beside its other loads, off the thread that draws. A damaged file is left for the upload to
    /// show as the stand-in. Not while the asset is drawn elsewhere.
    void FindShown();

    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Clamp;

private:
    /// What of a file's picture shows by its alpha, in texels of the file with rows counted from the top:
    /// a few numbers, kept while the bytes are, so that a picture drawn again after its copies were freed
    /// decodes once too.
    struct Shown {
        /// The kept columns and rows, inclusive: what shows and a clear texel round it. None where nothing
        /// shows.
        int x0 = 0;
        int x1 = -1;
        int firstKept = 0;
        int lastKept = -1;
        /// What is at least half opaque.
        TexelArea filled;
        /// A wash or a gradient that changes only one way: one texel across the other way serves.
        bool rowsEven = false;
        bool columnsEven = false;
        /// The pieces to send up each on its own, where what shows lies in a few places far apart; empty
        /// where one copy of the kept part serves.
        std::vector<TexelArea> places;
    };
    /// One pass over the file, a band at a time; false, with why in `error`, for a decoder's fault.
    static bool Survey(std::span<const uint8_t> bytes, Vector2Int size, Shown& shown, std::string& error);

    const Texture& Refresh() const;
    void Upload() const;
    void UploadVisible() const;
    /// Sends up each of `parts`, in texels of the file with rows counted from the top, as a piece of its
    /// own, from one pass over the file.
    bool UploadPieces(std::span<const TexelArea> parts, std::string& error) const;
    /// Frees the pieces' texels, keeping the textures, which a frame's drawing may still name.
    void ReleasePieces() const;

    /// Empty while a file's pixels are not in memory.
    mutable Image image;
    /// The file's bytes and the size they decode to; empty for a picture made or edited in memory.
    std::string file;
    Vector2Int fileSize;
    /// Found before the first cut upload, or by `FindShown`.
    mutable std::optional<Shown> shown;
    mutable std::unique_ptr<Texture> texture;
    mutable bool changed = true;
    /// Where the GPU copy lies in the picture, and whether it is only a part of it.
    mutable Rect part;
    mutable bool partial = false;
    /// The copies of a picture kept in pieces, in `pieces`, or the one copy as a piece. Textures once made
    /// stay until the asset goes.
    mutable std::vector<std::unique_ptr<Texture>> pieceCopies;
    mutable std::vector<PicturePiece> pieces;
    mutable PicturePiece wholePiece;
    /// Set once something draws the whole picture.
    mutable bool wholeWanted = false;
    mutable bool held = false;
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
    /// The part of `Bounds` that the picture fills (`TextureAsset::FilledPart`), in the same units: a
    /// figure drawn on a frame with clear room round it is this, not the frame. An empty rectangle at the
    /// pivot where nothing is filled; `Bounds` without a texture.
    Rect FilledBounds() const;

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

struct MaterialFloat {
    static void Describe(Type<MaterialFloat>& type);
    std::string name;
    float value = 0.0f;
    /// The finest change of the value that the picture shows; 0 for any (`Material::SetFloatStep`).
    float step = 0.0f;
};

struct MaterialColor {
    static void Describe(Type<MaterialColor>& type);
    std::string name;
    Color value = Color::White();
};

struct MaterialTexture {
    static void Describe(Type<MaterialTexture>& type);
    std::string name;
    Ref<TextureAsset> texture;
};

/// A material as content: a shader and the values of its uniforms by name. Every renderer that names it
/// shares the one material it makes, until a renderer asks for a copy of its own.
class MaterialAsset : public Object {
    DESCRIBED(MaterialAsset, Object)

public:
    MaterialAsset();
    ~MaterialAsset() override;

    Ref<ShaderAsset> shader;
    BlendMode blend = BlendMode::Alpha;
    std::vector<MaterialFloat> floats;
    std::vector<MaterialColor> colors;
    std::vector<MaterialTexture> textures;

    /// The shared material, made on first use. Its shader and textures reach the GPU only once something
    /// draws, so it can be made and edited without a display.
    const std::shared_ptr<Material>& Shared();
    /// Gives `material` this asset's shader (else `fallback`), and the GPU copies of its textures, where it
    /// has none yet.
    void Complete(Material& material, const std::shared_ptr<const Shader>& fallback) const;

private:
    std::shared_ptr<Material> material;
};

} // namespace Platform
