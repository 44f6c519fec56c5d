#include "platform/render/sprite_batcher.h"

#include "platform/render/image.h"
#include "platform/render/shader.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace Platform {

namespace {

// Sixteen-bit indices reach 65536 vertices: four a quad.
constexpr uint32_t MaxQuads = 16384;

// Depth in whole steps of 0.001, so that the rounding noise of transforms cannot reorder sprites that
// stand at one depth: those fall through to their creation order. NaN counts as 0; farther draws first,
// so the step is negated.
int64_t DepthRank(float depth) {
    if (std::isnan(depth)) {
        return 0;
    }
    double step = std::nearbyint(static_cast<double>(depth) * 1000.0);
    return -static_cast<int64_t>(std::clamp(step, -9.0e15, 9.0e15));
}

int64_t LayerRank(int layer, int order) {
    return static_cast<int64_t>(layer) * (int64_t{1} << 32) + order;
}

} // namespace

SpriteBatcher::SpriteBatcher(std::shared_ptr<const Shader> shader)
    : defaultMaterial(std::move(shader)), white(Image(1, 1, Color::White()), FilterMode::Point) {
    std::vector<uint16_t> indices(size_t{MaxQuads} * 6);
    for (uint32_t quad = 0; quad < MaxQuads; ++quad) {
        auto first = static_cast<uint16_t>(quad * 4);
        const uint16_t corners[6] = {
            first, static_cast<uint16_t>(first + 1), static_cast<uint16_t>(first + 2),
            first, static_cast<uint16_t>(first + 2), static_cast<uint16_t>(first + 3)};
        std::copy(std::begin(corners), std::end(corners), indices.begin() + std::ptrdiff_t{quad} * 6);
    }
    buffers.Bind();
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    VertexBuffers::Unbind();
}

void SpriteBatcher::Add(const SpriteQuad& sprite) {
    // Prepared and never submitted: those sprites are dropped, as a draw would have forgotten them.
    if (prepared) {
        vertices.clear();
        batches.clear();
        prepared = false;
    }
    const SpriteSortKey& key = sprite.key;
    Ranked rank;
    rank.layer = LayerRank(key.layer, key.order);
    rank.depth = DepthRank(key.depth);
    rank.unit = key.group != 0 ? key.group : key.creation;
    rank.innerLayer = key.group != 0 ? LayerRank(key.innerLayer, key.innerOrder) : 0;
    rank.innerDepth = key.group != 0 ? DepthRank(key.innerDepth) : 0;
    rank.creation = key.creation;
    // Last, so that sprites with equal keys keep the order they were added in.
    rank.index = static_cast<uint32_t>(ranks.size());
    ranks.push_back(rank);
    surfaces.push_back({sprite.texture != nullptr ? sprite.texture : &white,
                        sprite.material != nullptr ? sprite.material : &defaultMaterial});

    const Rect& r = sprite.rect;
    const Rect& uv = sprite.uv;
    const Vector2 corners[4] = {
        {r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
    const Vector2 texCoords[4] = {
        {uv.xMin(), uv.yMin()}, {uv.xMax(), uv.yMin()}, {uv.xMax(), uv.yMax()}, {uv.xMin(), uv.yMax()}};
    // The quad lies in its local z = 0 plane, so only the first two columns and the translation count.
    Vector3 axisX(sprite.transform[0]);
    Vector3 axisY(sprite.transform[1]);
    Vector3 origin(sprite.transform[3]);
    // The colour is clamped once a quad, not once a corner.
    const Vertex shared = Vertex::Make(origin, {0, 0}, sprite.color);
    for (int corner = 0; corner < 4; ++corner) {
        Vector3 world = origin + axisX * corners[corner].x + axisY * corners[corner].y;
        Vertex& vertex = vertices.emplace_back(shared);
        vertex.position[0] = world.x;
        vertex.position[1] = world.y;
        vertex.position[2] = world.z;
        vertex.texCoord[0] = texCoords[corner].x;
        vertex.texCoord[1] = texCoords[corner].y;
    }
}

void SpriteBatcher::Draw(const Matrix4x4& viewProjection) {
    Prepare();
    Submit(viewProjection);
}

void SpriteBatcher::Prepare() {
    batches.clear();
    // A scene changes little between frames, so its sprites usually arrive in order already, and then
    // their vertices are already where they are drawn from.
    if (!std::is_sorted(ranks.begin(), ranks.end())) {
        std::sort(ranks.begin(), ranks.end());
        sorting.resize(vertices.size());
        Vertex* out = sorting.data();
        for (const Ranked& rank : ranks) {
            const Vertex* quad = vertices.data() + static_cast<size_t>(rank.index) * 4;
            out = std::copy(quad, quad + 4, out);
        }
        vertices.swap(sorting);
    }
    uint32_t place = 0;
    for (const Ranked& rank : ranks) {
        const Surface& surface = surfaces[rank.index];
        bool sameBatch = !batches.empty() && surface.texture == batches.back().surface.texture &&
                         surface.material == batches.back().surface.material &&
                         batches.back().quads < MaxQuads;
        if (sameBatch) {
            ++batches.back().quads;
        } else {
            batches.push_back({surface, place, 1});
        }
        ++place;
    }
    ranks.clear();
    surfaces.clear();
    prepared = true;
}

void SpriteBatcher::Submit(const Matrix4x4& viewProjection) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    for (const Batch& batch : batches) {
        const Material& material = *batch.surface.material;
        std::shared_ptr<const Shader> shader = material.GetShader();
        if (shader == nullptr) {
            continue;
        }
        material.Apply(*batch.surface.texture);
        glUniformMatrix4fv(shader->UniformLocation("uTransform"), 1, GL_FALSE, &viewProjection[0][0]);
        buffers.Bind();
        // A fresh store each time, so the driver need not wait for the last batch to finish drawing.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(size_t{batch.quads} * 4 * sizeof(Vertex)),
                     vertices.data() + size_t{batch.firstQuad} * 4, GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quads * 6), GL_UNSIGNED_SHORT, nullptr);
        VertexBuffers::Unbind();
        ++drawCalls;
    }
    batches.clear();
    vertices.clear();
    prepared = false;
}

} // namespace Platform
