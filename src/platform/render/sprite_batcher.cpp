#include "platform/render/sprite_batcher.h"

#include "platform/render/image.h"
#include "platform/render/mesh.h"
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
    double scaled = static_cast<double>(depth) * 1000.0;
    // Rounded to nearest, ties to even, as `nearbyint` does, but inline: every sprite of a frame comes
    // through here. Below 2^51, adding and taking away 1.5 * 2^52 leaves the nearest whole number.
    constexpr double fastLimit = 2251799813685248.0;
    constexpr double shift = 6755399441055744.0;
    double step = std::abs(scaled) < fastLimit ? (scaled + shift) - shift : std::nearbyint(scaled);
    return -static_cast<int64_t>(std::clamp(step, -9.0e15, 9.0e15));
}

int64_t LayerRank(int layer, int order) {
    return static_cast<int64_t>(layer) * (int64_t{1} << 32) + order;
}

void FillIndices(const VertexBuffers& buffers, const std::vector<uint16_t>& indices) {
    buffers.Bind();
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    VertexBuffers::Unbind();
}

bool Drawable(const QuadBatch& batch) {
    return batch.material->GetShader() != nullptr;
}

/// Draws each batch from the vertices already in `from`.
void DrawBatches(const VertexBuffers& from, std::span<const QuadBatch> batches,
                 const Matrix4x4& viewProjection) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    for (const QuadBatch& batch : batches) {
        if (!Drawable(batch)) {
            continue;
        }
        const Material& material = *batch.material;
        material.Apply(*batch.texture);
        glUniformMatrix4fv(material.GetShader()->UniformLocation("uTransform"), 1, GL_FALSE,
                           &viewProjection[0][0]);
        from.Bind();
        // The indices count from the batch's first vertex, so a batch may start anywhere in the buffer.
        from.PointAt(size_t{batch.firstQuad} * 4);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quads * 6), GL_UNSIGNED_SHORT, nullptr);
        VertexBuffers::Unbind();
    }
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
    FillIndices(buffers, indices);
    FillIndices(recordedBuffers, indices);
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
    if (key.group == 0) {
        rank.unit = key.creation;
        rank.innerLayer = 0;
        rank.innerDepth = 0;
    } else {
        rank.unit = key.group;
        rank.innerLayer = LayerRank(key.innerLayer, key.innerOrder);
        rank.innerDepth = DepthRank(key.innerDepth);
    }
    rank.creation = key.creation;
    // Last, so that sprites with equal keys keep the order they were added in.
    rank.index = static_cast<uint32_t>(ranks.size());
    // Checked against the last sprite while it is at hand, so that `Prepare` need not read them all again.
    if (!ranks.empty() && rank < ranks.back()) {
        inOrder = false;
    }
    ranks.push_back(rank);
    surfaces.push_back({sprite.texture != nullptr ? sprite.texture : &white,
                        sprite.material != nullptr ? sprite.material : &defaultMaterial});

    const Rect& r = sprite.rect;
    const Rect& uv = sprite.uv;
    const float xs[4] = {r.xMin(), r.xMax(), r.xMax(), r.xMin()};
    const float ys[4] = {r.yMin(), r.yMin(), r.yMax(), r.yMax()};
    const float us[4] = {uv.xMin(), uv.xMax(), uv.xMax(), uv.xMin()};
    const float vs[4] = {uv.yMin(), uv.yMin(), uv.yMax(), uv.yMax()};
    // The quad lies in its local z = 0 plane, so only the first two columns and the translation count.
    Vector3 axisX(sprite.transform[0]);
    Vector3 axisY(sprite.transform[1]);
    Vector3 origin(sprite.transform[3]);
    // The colour is clamped once a quad, not once a corner.
    const Vertex shared = Vertex::Make(origin, {0, 0}, sprite.color);
    for (int corner = 0; corner < 4; ++corner) {
        Vector3 world = origin + axisX * xs[corner] + axisY * ys[corner];
        Vertex vertex = shared;
        vertex.position[0] = world.x;
        vertex.position[1] = world.y;
        vertex.position[2] = world.z;
        vertex.texCoord[0] = us[corner];
        vertex.texCoord[1] = vs[corner];
        vertices.push_back(vertex);
    }
}

void SpriteBatcher::Draw(const Matrix4x4& viewProjection) {
    Prepare();
    Submit(viewProjection);
}

void SpriteBatcher::Prepare() {
    batches.clear();
    // A scene changes little between frames, so its sprites usually arrive in order already, and then
    // their vertices are already where they are drawn from, and their surfaces in the order drawn.
    if (!inOrder) {
        std::sort(ranks.begin(), ranks.end());
        sorting.resize(vertices.size());
        sortedSurfaces.resize(surfaces.size());
        Vertex* out = sorting.data();
        Surface* surfaceOut = sortedSurfaces.data();
        for (const Ranked& rank : ranks) {
            const Vertex* quad = vertices.data() + static_cast<size_t>(rank.index) * 4;
            out = std::copy(quad, quad + 4, out);
            *surfaceOut++ = surfaces[rank.index];
        }
        vertices.swap(sorting);
        surfaces.swap(sortedSurfaces);
    }
    uint32_t place = 0;
    for (const Surface& surface : surfaces) {
        bool sameBatch = !batches.empty() && surface.texture == batches.back().texture &&
                         surface.material == batches.back().material && batches.back().quads < MaxQuads;
        if (sameBatch) {
            ++batches.back().quads;
        } else {
            batches.push_back({surface.texture, surface.material, place, 1});
        }
        ++place;
    }
    ranks.clear();
    surfaces.clear();
    inOrder = true;
    prepared = true;
}

void SpriteBatcher::Submit(const Matrix4x4& viewProjection) {
    for (const QuadBatch& batch : batches) {
        drawCalls += Drawable(batch) ? 1 : 0;
    }
    if (recording != nullptr) {
        recording->AddQuads(viewProjection, vertices, batches);
    } else if (!batches.empty()) {
        buffers.Bind();
        buffers.Fill(vertices);
        DrawBatches(buffers, batches, viewProjection);
    }
    batches.clear();
    vertices.clear();
    prepared = false;
}

int SpriteBatcher::DrawMesh(Mesh& mesh, const Matrix4x4& viewProjection, const Matrix4x4& model,
                            std::span<const Material* const> materials) {
    if (recording == nullptr) {
        return mesh.Draw(viewProjection, model, materials);
    }
    recording->AddMesh(mesh, viewProjection, model, materials);
    return mesh.DrawCalls(materials);
}

void SpriteBatcher::UploadRecorded(std::span<const Vertex> recorded) {
    recordedBuffers.Bind();
    recordedBuffers.Fill(recorded);
    VertexBuffers::Unbind();
}

void SpriteBatcher::DrawRecorded(std::span<const QuadBatch> recorded, const Matrix4x4& viewProjection) {
    DrawBatches(recordedBuffers, recorded, viewProjection);
}

} // namespace Platform
