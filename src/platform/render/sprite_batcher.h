#pragma once
/// Draws sprites in their sorted order with as few draw calls as that order allows.

#include "platform/base/math.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"
#include "platform/render/vertex_buffers.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Platform {

class Shader;

/// Sprites draw by sorting layer, then order in the layer, then depth (farther first), then creation.
struct SpriteSortKey {
    /// The sorting layer's place in the list of layers.
    int layer = 0;
    int order = 0;
    /// Distance from the camera along its forward axis, compared in steps of 0.001: a step decides,
    /// anything finer ties.
    float depth = 0.0f;
    uint64_t creation = 0;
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
};

/// Collects the sprites of one camera, then sorts and draws them. Consecutive sprites with the same
/// texture and material share one draw call, so a texture atlas keeps a whole scene to a few calls.
class SpriteBatcher {
public:
    /// `shader` draws sprites whose material is not given.
    explicit SpriteBatcher(std::shared_ptr<const Shader> shader);
    SpriteBatcher(const SpriteBatcher&) = delete;
    SpriteBatcher& operator=(const SpriteBatcher&) = delete;

    void Add(const SpriteQuad& sprite);
    /// Draws everything added since the last draw, in sorted order, then forgets it.
    void Draw(const Matrix4x4& viewProjection);

    /// Draw calls made since construction or the last reset.
    int DrawCalls() const { return drawCalls; }
    void ResetDrawCalls() { drawCalls = 0; }
    const Material& DefaultMaterial() const { return defaultMaterial; }

private:
    void Flush(const Matrix4x4& viewProjection, const Texture& texture, const Material& material);

    Material defaultMaterial;
    Texture white;
    std::vector<SpriteQuad> sprites;
    std::vector<uint32_t> order;
    std::vector<Vertex> vertices;
    VertexBuffers buffers;
    int drawCalls = 0;
};

} // namespace Platform
