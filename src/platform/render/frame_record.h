#pragma once
/// What one frame asks the driver to draw, kept in order until the frame is finished. Set beside the record
/// of the picture on the screen, it tells what the frame would change: nothing, which then costs the driver
/// nothing, or some of its batches, whose pixels alone need drawing again, or its whole layout.

#include "platform/base/math.h"
#include "platform/render/camera_view.h"
#include "platform/render/vertex_buffers.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace Platform {

class Material;
class Mesh;
class Texture;

/// Folds what is drawn into 64 bits, a word at a time. Equal fingerprints stand for equal pictures.
class DrawFingerprint {
public:
    void Add(uint64_t word) {
        state ^= word * 0x9E3779B97F4A7C15ull;
        state = (state << 31 | state >> 33) * 0xC2B2AE3D27D4EB4Full;
    }
    void Add(float value);
    void Add(const Color& color);
    void Add(const Matrix4x4& matrix);
    void Add(std::string_view text);
    void AddBytes(const void* data, size_t size);
    uint64_t Value() const { return state; }

private:
    uint64_t state = 0x243F6A8885A308D3ull;
};

/// Whole pixels from the bottom left, `x1` and `y1` excluded.
struct PixelArea {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    int64_t Size() const { return Empty() ? 0 : int64_t{x1 - x0} * (y1 - y0); }
    /// The smallest area holding both; an empty one adds nothing.
    PixelArea Union(const PixelArea& other) const;
    PixelArea Intersection(const PixelArea& other) const;
    PixelArea Grown(int pixels) const { return {x0 - pixels, y0 - pixels, x1 + pixels, y1 + pixels}; }
    /// The pixels a rectangle touches.
    static PixelArea Around(const Rect& rect);
};

/// Joins the areas that overlap until none do: each area is drawn over from its clear, and blending the
/// same pixels twice would change them.
void JoinOverlapping(std::vector<PixelArea>& areas);

/// Where a post-processing pass that shades the picture's edges, as a vignette does, leaves it alone: within
/// `radius` of `centre`, in coordinates of `measured` from 0 to 1 as the pass measures them, `plain` draws
/// the same pixels as the pass's own material, for less.
struct CalmArea {
    const Material* plain = nullptr;
    Vector2 centre;
    float radius = 0.0f;
    /// The pixels the vignette is measured over: the whole painting, also where it runs past the screen.
    PixelArea measured;
};

/// A run of quads drawn with one texture and one material.
struct QuadBatch {
    const Texture* texture = nullptr;
    const Material* material = nullptr;
    /// Counted in quads of the vertices the batch is drawn from.
    uint32_t firstQuad = 0;
    uint32_t quads = 0;
};

class FrameRecord {
public:
    enum class StepKind : uint8_t { ClearScreen, BindScreen, Camera, Quads, Mesh, PostProcess };

    struct Step {
        StepKind kind = StepKind::ClearScreen;
        /// The camera of a `Camera` step, in `cameras`.
        uint32_t camera = 0;
        /// The batches of a `Quads` step, in `batches`, and its matrix in `matrices`; a `Mesh` step's
        /// view-projection and model matrices are the two from `matrix` on.
        uint32_t firstBatch = 0;
        uint32_t batchCount = 0;
        uint32_t matrix = 0;
        /// The material slots of a `Mesh` step, in `slots`.
        uint32_t firstSlot = 0;
        uint32_t slotCount = 0;
        Mesh* mesh = nullptr;
        /// What a `PostProcess` step draws the screen's picture through; and, when it has one, what it first
        /// draws the screen's picture through onto a picture of half its size, which the pass reads.
        const Material* material = nullptr;
        const Material* gather = nullptr;
        /// Where a `PostProcess` step may draw through `calm.plain` instead of `material`.
        CalmArea calm;
        /// What a `PostProcess` step draws the screen's picture through, unshaded, beside its `viewport`.
        const Material* outside = nullptr;
        /// Where a `Quads` or `Mesh` step draws: the camera's rectangle, or the whole screen; what a
        /// `PostProcess` step shades.
        PixelArea viewport;
    };

    /// Forgets the last frame's steps, keeping the room they took; `screen` is the screen picture's size.
    void Reset(Vector2Int screen);

    /// Binds the whole screen picture and clears it to black.
    void ClearScreen();
    /// Sends drawing to the whole screen picture again, as the overlays do.
    void BindScreen();
    void BeginCamera(const CameraView& camera);
    /// `batches` count their quads in `quadVertices`, four vertices a quad.
    void AddQuads(const Matrix4x4& viewProjection, std::span<const Vertex> quadVertices,
                  std::span<const QuadBatch> quadBatches);
    void AddMesh(Mesh& mesh, const Matrix4x4& viewProjection, const Matrix4x4& model,
                 std::span<const Material* const> materials);
    /// Draws the picture the cameras made through `material` into the finished picture, which the steps
    /// after it draw over. `reachPixels` is how far from a pixel the effect reads. `gather`, when given,
    /// first draws the cameras' picture onto a picture of half its size for the pass to read; `calm`, when
    /// it has a material, says where a cheaper one draws the same. `shaded`, when `outside` is given, is
    /// the part of the screen the pass shades; `outside` copies the picture beside it as it is. The
    /// materials must live until the step is sent.
    void PostProcess(const Material& material, int reachPixels, const Material* gather = nullptr,
                     const CalmArea& calm = {}, const Material* outside = nullptr,
                     const PixelArea& shaded = {});

    /// Everything but what the batches of quads hold: equal layouts differ only batch by batch.
    uint64_t Layout() const { return layout.Value(); }
    bool Empty() const { return steps.empty(); }
    /// The areas of pixels that drawing this record over `shown`, the record of the picture on the screen,
    /// would change before any post-processing: none when it would draw the same picture, the whole screen
    /// when their layouts differ. Changes far apart stay apart, up to a few areas, none overlapping.
    void ChangesFrom(const FrameRecord& shown, std::vector<PixelArea>& areas) const;
    /// How far from a pixel the post-processing reads: a change to the cameras' picture changes the
    /// finished picture that far around it.
    int Reach() const { return reach; }
    /// The pixels that batch `index` covers; and those that `count` of its quads from `first` cover.
    PixelArea BatchArea(size_t index) const;
    PixelArea QuadsArea(size_t index, uint32_t first, uint32_t count) const;

    std::vector<Step> steps;
    /// Steps before this one have been sent to the driver already, in this frame.
    size_t sent = 0;
    std::vector<Vertex> vertices;
    std::vector<QuadBatch> batches;
    /// Per batch: the fingerprint of its vertices, texture, material and matrix, and its step.
    std::vector<uint64_t> batchPrints;
    std::vector<uint32_t> batchSteps;
    /// Per batch: the fingerprint of what it draws with and how many quads, its vertices apart. A batch
    /// that changes only its vertices changes only the pixels of the quads that moved.
    std::vector<uint64_t> batchSurfaces;
    /// Per batch: the part of its texture that can change a pixel, in texture coordinates and grown by a
    /// texel for filtering, as the texture was when recorded; for a batch that may change pixels wherever
    /// it draws, the whole plane.
    std::vector<Rect> batchShown;
    std::vector<Matrix4x4> matrices;
    std::vector<CameraView> cameras;
    std::vector<const Material*> slots;

private:
    DrawFingerprint layout;
    PixelArea screenArea;
    PixelArea viewport;
    /// Pixels of the screen that a step reads around each one it writes, as a blur does.
    int reach = 0;
};

} // namespace Platform
