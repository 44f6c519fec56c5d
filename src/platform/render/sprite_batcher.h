#pragma once
/// Draws sprites in their sorted order with as few draw calls as that order allows.

#include "platform/base/math.h"
#include "platform/render/frame_record.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"
#include "platform/render/vertex_buffers.h"

#include <cstdint>
#include <memory>
#include <span>
#include <tuple>
#include <vector>

namespace Platform {

class Mesh;
class Shader;

/// Sprites draw by sorting layer, then order in the layer, then depth (farther first), then creation.
/// The sprites of a sorting group draw as one unit at the group's key, and among themselves by their own.
struct SpriteSortKey {
    /// The sorting layer's place in the list of layers.
    int layer = 0;
    int order = 0;
    /// Distance from the camera, along its forward axis or straight, as its sort mode says; compared in
    /// steps of 0.001: a step decides, anything finer ties.
    float depth = 0.0f;
    uint64_t creation = 0;
    /// Inside a sorting group: the group's creation, and the sprite's own layer, order and depth, which
    /// decide only among the group's sprites. Zero `group` means none.
    uint64_t group = 0;
    int innerLayer = 0;
    int innerOrder = 0;
    float innerDepth = 0.0f;
};

/// One textured quad.
struct SpriteQuad {
    SpriteSortKey key;
    /// Takes the quad's local units to world space; a 2D transform leaves z alone.
    Matrix4x4 transform{1.0f};
    /// The quad in local units.
    Rect rect{-0.5f, -0.5f, 1.0f, 1.0f};
    /// The part of the texture shown, in 0..1 from the bottom left.
    Rect uv{0, 0, 1, 1};
    /// Kept as given; clamped into the vertices.
    Color color = Color::White();
    /// White when none.
    const Texture* texture = nullptr;
    /// The batcher's default material when none.
    const Material* material = nullptr;
    /// Drawn sharp whatever the depth of field.
    bool inFocus = false;
};

/// Collects the sprites of one camera, then sorts and draws them. Consecutive sprites with the same
/// texture and material share one draw call, so a texture atlas keeps a whole scene to a few calls. While
/// it records into a frame, what it would draw goes to the record instead, to be sent when the frame is
/// done.
class SpriteBatcher {
public:
    /// `shader` draws sprites whose material is not given.
    explicit SpriteBatcher(std::shared_ptr<const Shader> shader);
    SpriteBatcher(const SpriteBatcher&) = delete;
    SpriteBatcher& operator=(const SpriteBatcher&) = delete;

    /// Turns the sprite into its four vertices at once, so that a frame's sprites are read only once.
    void Add(const SpriteQuad& sprite);
    /// Draws everything added since the last draw, in sorted order, then forgets it.
    void Draw(const Matrix4x4& viewProjection);
    /// The two halves of drawing: sorting the sprites into batches of vertices, which is all on the CPU,
    /// then sending the batches to GL.
    void Prepare();
    void Submit(const Matrix4x4& viewProjection);
    /// Batches made by the last `Prepare`: the draw calls that `Submit` will make.
    int PreparedBatches() const { return static_cast<int>(batches.size()); }
    /// Draws the mesh, or records it; returns the draw calls that makes.
    int DrawMesh(Mesh& mesh, const Matrix4x4& viewProjection, const Matrix4x4& model,
                 std::span<const Material* const> materials);

    /// While a record is given, `Submit` and `DrawMesh` add to it instead of drawing; null draws at once.
    void RecordInto(FrameRecord* record) { recording = record; }
    FrameRecord* Recording() const { return recording; }
    /// Sends a record's quads to GL: its vertices once, then each step's batches from them.
    void UploadRecorded(std::span<const Vertex> recorded);
    void DrawRecorded(std::span<const QuadBatch> recorded, const Matrix4x4& viewProjection);

    /// Draw calls made since construction or the last reset.
    int DrawCalls() const { return drawCalls; }
    /// Sets the count back to `calls`, none by default.
    void ResetDrawCalls(int calls = 0) { drawCalls = calls; }
    const Material& DefaultMaterial() const { return defaultMaterial; }

private:
    /// A sprite's key in integers, worked out once a sprite rather than once a comparison.
    struct Ranked {
        int64_t layer;
        int64_t depth;
        uint64_t unit;
        int64_t innerLayer;
        int64_t innerDepth;
        uint64_t creation;
        uint32_t index;

        bool operator<(const Ranked& other) const {
            return std::tie(layer, depth, unit, innerLayer, innerDepth, creation, index) <
                   std::tie(other.layer, other.depth, other.unit, other.innerLayer, other.innerDepth,
                            other.creation, other.index);
        }
    };
    /// What a sprite is drawn with.
    struct Surface {
        const Texture* texture;
        const Material* material;
    };
    Material defaultMaterial;
    Texture white;
    /// Per sprite in the order added: its key and its surface.
    std::vector<Ranked> ranks;
    std::vector<Surface> surfaces;
    /// Whether every sprite added so far sorts after the one before it.
    bool inOrder = true;
    /// Four a sprite, in the order added until `Prepare` puts them in drawing order.
    std::vector<Vertex> vertices;
    /// Where the vertices are put in order when they arrive out of it.
    std::vector<Vertex> sorting;
    std::vector<Surface> sortedSurfaces;
    /// Runs of the prepared vertices that share a surface.
    std::vector<QuadBatch> batches;
    bool prepared = false;
    /// Sprites drawn at once, and a frame's recorded sprites: apart, so that filling one never waits for
    /// the driver to finish drawing from the other.
    VertexBuffers buffers;
    VertexBuffers recordedBuffers;
    FrameRecord* recording = nullptr;
    int drawCalls = 0;
};

} // namespace Platform
