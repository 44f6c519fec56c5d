#pragma once
/// The one vertex format that sprites and meshes share, and the GL buffers that hold it.

#include "platform/base/math.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace Platform {

/// Matches the shader inputs `aPosition`, `aTexCoord` and `aColor`.
struct Vertex {
    float position[3];
    float texCoord[2];
    /// Clamped to 0..1 and stored as bytes: this is where colours meet the picture.
    uint8_t color[4];

    static Vertex Make(Vector3 position, Vector2 texCoord, const Color& color) {
        return {{position.x, position.y, position.z},
                {texCoord.x, texCoord.y},
                {ChannelByte(color.r), ChannelByte(color.g), ChannelByte(color.b), ChannelByte(color.a)}};
    }

    /// A channel clamped to 0..1 and rounded to the nearest of its 256 steps. Inline, since every sprite of
    /// a frame passes through it; the comparisons send NaN to 0. Never negative, so adding a half and
    /// truncating rounds to nearest, without a call to lround.
    static uint8_t ChannelByte(float channel) {
        float clamped = channel > 0.0f ? (channel < 1.0f ? channel : 1.0f) : 0.0f;
        // NOLINTNEXTLINE(bugprone-incorrect-roundings)
        return static_cast<uint8_t>(static_cast<double>(clamped) * 255.0 + 0.5);
    }
};

/// A vertex array with its vertex and index buffers, laid out for `Vertex`.
class VertexBuffers {
public:
    VertexBuffers();
    VertexBuffers(const VertexBuffers&) = delete;
    VertexBuffers& operator=(const VertexBuffers&) = delete;
    ~VertexBuffers();

    /// Binds the array, and with it both buffers, for filling and drawing.
    void Bind() const;
    static void Unbind();
    /// Puts `data` at the start of the vertex buffer, which is bound. The buffer's store is kept and reused
    /// while it has room, and doubles when it has not.
    void Fill(std::span<const Vertex> data);
    /// Makes the vertex at `first` the one that index 0 reads, while bound.
    void PointAt(size_t first) const;

private:
    uint32_t array = 0;
    uint32_t vertices = 0;
    uint32_t indices = 0;
    /// In vertices.
    size_t capacity = 0;
};

} // namespace Platform
