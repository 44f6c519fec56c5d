#include "platform/render/sprite_batcher.h"

#include "platform/render/image.h"
#include "platform/render/shader.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

// Sixteen-bit indices reach 65536 vertices: four a quad.
constexpr uint32_t MaxQuads = 16384;

// Depth in whole steps of 0.001, so that the rounding noise of transforms cannot reorder sprites that
// stand at one depth: those fall through to their creation order. NaN counts as 0.
double DepthStep(float depth) {
    return std::isnan(depth) ? 0.0 : std::nearbyint(static_cast<double>(depth) * 1000.0);
}

bool DrawsBefore(const SpriteSortKey& a, const SpriteSortKey& b) {
    if (a.layer != b.layer) {
        return a.layer < b.layer;
    }
    if (a.order != b.order) {
        return a.order < b.order;
    }
    double depthA = DepthStep(a.depth);
    double depthB = DepthStep(b.depth);
    if (depthA != depthB) {
        return depthA > depthB;
    }
    return a.creation < b.creation;
}

} // namespace

SpriteBatcher::SpriteBatcher(std::shared_ptr<const Shader> shader)
    : defaultMaterial(std::move(shader)), white(Image(1, 1, Color::White()), FilterMode::Point) {
    std::vector<uint16_t> indices(MaxQuads * 6);
    for (uint32_t quad = 0; quad < MaxQuads; ++quad) {
        auto first = static_cast<uint16_t>(quad * 4);
        const uint16_t corners[6] = {
            first, static_cast<uint16_t>(first + 1), static_cast<uint16_t>(first + 2),
            first, static_cast<uint16_t>(first + 2), static_cast<uint16_t>(first + 3)};
        std::copy(std::begin(corners), std::end(corners), indices.begin() + quad * 6);
    }
    buffers.Bind();
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    VertexBuffers::Unbind();
}

void SpriteBatcher::Add(const SpriteQuad& sprite) {
    sprites.push_back(sprite);
}

void SpriteBatcher::Draw(const Matrix4x4& viewProjection) {
    order.resize(sprites.size());
    for (uint32_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    // Stable, so that sprites with equal keys keep the order they were added in.
    std::stable_sort(order.begin(), order.end(),
                     [this](uint32_t a, uint32_t b) { return DrawsBefore(sprites[a].key, sprites[b].key); });
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    const Texture* batchTexture = nullptr;
    const Material* batchMaterial = nullptr;
    for (uint32_t index : order) {
        const SpriteQuad& sprite = sprites[index];
        const Texture* texture = sprite.texture != nullptr ? sprite.texture : &white;
        const Material* material = sprite.material != nullptr ? sprite.material : &defaultMaterial;
        bool sameBatch = texture == batchTexture && material == batchMaterial;
        if (!vertices.empty() && (!sameBatch || vertices.size() >= MaxQuads * 4)) {
            Flush(viewProjection, *batchTexture, *batchMaterial);
        }
        batchTexture = texture;
        batchMaterial = material;
        const Rect& r = sprite.rect;
        const Rect& uv = sprite.uv;
        const Vector2 corners[4] = {
            {r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
        const Vector2 texCoords[4] = {
            {uv.xMin(), uv.yMin()}, {uv.xMax(), uv.yMin()}, {uv.xMax(), uv.yMax()}, {uv.xMin(), uv.yMax()}};
        for (int corner = 0; corner < 4; ++corner) {
            Vector4 world = sprite.transform * Vector4(corners[corner], 0.0f, 1.0f);
            vertices.push_back(Vertex::Make(Vector3(world), texCoords[corner], sprite.color));
        }
    }
    if (!vertices.empty()) {
        Flush(viewProjection, *batchTexture, *batchMaterial);
    }
    sprites.clear();
}

void SpriteBatcher::Flush(const Matrix4x4& viewProjection, const Texture& texture, const Material& material) {
    std::shared_ptr<const Shader> shader = material.GetShader();
    if (shader != nullptr) {
        material.Apply(texture);
        glUniformMatrix4fv(shader->UniformLocation("uTransform"), 1, GL_FALSE, &viewProjection[0][0]);
        buffers.Bind();
        // A fresh store each time, so the driver need not wait for the last batch to finish drawing.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                     vertices.data(), GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(vertices.size() / 4 * 6), GL_UNSIGNED_SHORT,
                       nullptr);
        VertexBuffers::Unbind();
        ++drawCalls;
    }
    vertices.clear();
}

} // namespace Platform
