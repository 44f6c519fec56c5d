/*
 * Holds mesh data on the CPU and sends it to GL only when a draw finds it changed. The setters and
 * effective weight changes go through `Changed`, which marks the data for upload and takes a new
 * version. `Draw` makes the GL objects on first use, calls `Upload` if the mark is set, then draws
 * each usable run with its material. `DrawCalls` applies the same tests without drawing.
 */
#include "platform/render/mesh.h"

#include "platform/render/image.h"
#include "platform/render/material.h"
#include "platform/render/shader.h"
#include "platform/render/texture.h"
#include "platform/render/vertex_buffers.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <atomic>

namespace Platform {
namespace {

// Only ever counts up: a version names one state of one mesh for the whole run.
std::atomic<uint64_t> lastVersion{0};

} // namespace

// Takes a version at once, so that even two meshes that were never filled differ.
Mesh::Mesh() {
    Changed();
}
Mesh::~Mesh() = default;

void Mesh::SetVertices(std::vector<Vector3> values) {
    positions = std::move(values);
    Changed();
}

void Mesh::SetTexCoords(std::vector<Vector2> values) {
    texCoords = std::move(values);
    Changed();
}

void Mesh::SetColors(std::vector<Color> values) {
    colors = std::move(values);
    Changed();
}

void Mesh::SetTriangles(std::vector<uint32_t> values, std::vector<SubMesh> runs) {
    indices = std::move(values);
    subMeshes = std::move(runs);
    if (subMeshes.empty()) {
        // Twelve indices without runs become the single run {0, 12}, drawn with material slot 0.
        subMeshes.push_back({0, static_cast<uint32_t>(indices.size())});
    }
    Changed();
}

void Mesh::AddBlendShape(BlendShape shape) {
    shapes.push_back(std::move(shape));
    // Weights run parallel to shapes, so both lists must grow together; a new shape starts with no
    // effect.
    weights.push_back(0.0f);
    Changed();
}

void Mesh::Changed() {
    changed = true;
    // fetch_add returns the count before the addition, hence the + 1: the first mesh gets 1.
    // Relaxed order is enough, as only uniqueness matters and no other data is published through
    // the counter.
    version = lastVersion.fetch_add(1, std::memory_order_relaxed) + 1;
}

// With duplicate names, the shape added first wins.
int Mesh::BlendShapeIndex(std::string_view name) const {
    for (size_t i = 0; i < shapes.size(); ++i) {
        if (shapes[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Mesh::SetBlendShapeWeight(int index, float weight) {
    if (index < 0 || index >= BlendShapeCount()) {
        return;
    }
    float clamped = Math::Clamp(weight, 0.0f, 100.0f);
    // An unchanged weight keeps the version and avoids an upload, so callers may set the same
    // weights every frame.
    if (weights[static_cast<size_t>(index)] != clamped) {
        weights[static_cast<size_t>(index)] = clamped;
        Changed();
    }
}

float Mesh::BlendShapeWeight(int index) const {
    return index >= 0 && index < BlendShapeCount() ? weights[static_cast<size_t>(index)] : 0.0f;
}

// Starts from a copy of the unblended positions, so repeated calls do not pile up. Shapes add to
// one another: at weight 25 a delta of 4 moves its vertex by 1.
std::vector<Vector3> Mesh::BlendedVertices() const {
    std::vector<Vector3> blended = positions;
    for (size_t s = 0; s < shapes.size(); ++s) {
        if (weights[s] == 0.0f || shapes[s].deltas.size() != blended.size()) {
            continue;
        }
        float share = weights[s] / 100.0f;
        for (size_t v = 0; v < blended.size(); ++v) {
            blended[v] += shapes[s].deltas[v] * share;
        }
    }
    return blended;
}

void Mesh::Upload() {
    std::vector<Vector3> blended = BlendedVertices();
    std::vector<Vertex> vertices(blended.size());
    for (size_t i = 0; i < blended.size(); ++i) {
        Vector2 uv = i < texCoords.size() ? texCoords[i] : Vector2(0.0f);
        Color color = i < colors.size() ? colors[i] : Color::White();
        vertices[i] = Vertex::Make(blended[i], uv, color);
    }
    // glBufferData fills whichever buffers are bound, so the mesh's own must be bound before
    // either call.
    buffers->Bind();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_DYNAMIC_DRAW);
    // Indices that point past the vertices would read outside the buffer; they are dropped whole triangles
    // at a time.
    std::vector<uint32_t> safe = indices;
    // Bad triangles are zeroed in place, not erased, so that the sub-meshes' starts and counts
    // still fit. With four vertices, 1, 2, 7 becomes 0, 0, 0, which has no area and draws nothing.
    for (size_t i = 0; i + 2 < safe.size(); i += 3) {
        if (safe[i] >= blended.size() || safe[i + 1] >= blended.size() || safe[i + 2] >= blended.size()) {
            safe[i] = safe[i + 1] = safe[i + 2] = 0;
        }
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(safe.size() * sizeof(uint32_t)),
                 safe.data(), GL_DYNAMIC_DRAW);
    glBindVertexArray(0);
    changed = false;
}

namespace {

// Shared by `DrawCalls` and `Draw`, so that the predicted count and the real one follow one rule.
bool DrawsRun(const Material* material, const SubMesh& run, size_t indexCount) {
    return material != nullptr && material->GetShader() != nullptr && run.start < indexCount;
}

} // namespace

int Mesh::DrawCalls(std::span<const Material* const> materials) const {
    if (positions.empty() || indices.empty()) {
        return 0;
    }
    int calls = 0;
    for (size_t i = 0; i < subMeshes.size() && i < materials.size(); ++i) {
        calls += DrawsRun(materials[i], subMeshes[i], indices.size()) ? 1 : 0;
    }
    return calls;
}

int Mesh::Draw(const Matrix4x4& viewProjection, const Matrix4x4& model,
               std::span<const Material* const> materials) {
    if (positions.empty() || indices.empty()) {
        return 0;
    }
    // Must precede the upload, which writes into these buffers.
    if (buffers == nullptr) {
        buffers = std::make_unique<VertexBuffers>();
        white = std::make_unique<Texture>(Image(1, 1, Color::White()), FilterMode::Point);
    }
    if (changed) {
        Upload();
    }
    Matrix4x4 transform = viewProjection * model;
    int calls = 0;
    // Bound again even after an upload, because `Upload` ends by unbinding the vertex array.
    buffers->Bind();
    for (size_t i = 0; i < subMeshes.size() && i < materials.size(); ++i) {
        const Material* material = materials[i];
        const SubMesh& run = subMeshes[i];
        if (!DrawsRun(material, run, indices.size())) {
            continue;
        }
        // Cuts a run off at the end of the list: start 6 and count 9 in twelve indices draws 6.
        // The subtraction cannot wrap, since `DrawsRun` has checked that start lies inside the
        // list.
        uint32_t count = std::min<uint32_t>(run.count, static_cast<uint32_t>(indices.size()) - run.start);
        material->Apply(*white);
        // Opaque surfaces hide what lies behind them; see-through ones are hidden but hide nothing.
        glEnable(GL_DEPTH_TEST);
        // Lets a surface at equal depth pass, so a later sub-mesh over the same triangles still
        // shows.
        glDepthFunc(GL_LEQUAL);
        glDepthMask(material->blend == BlendMode::Opaque ? GL_TRUE : GL_FALSE);
        // Set after `Apply`, which makes this material's program the current one.
        glUniformMatrix4fv(material->GetShader()->UniformLocation("uTransform"), 1, GL_FALSE,
                           &transform[0][0]);
        // GL takes the offset into the bound index buffer as a pointer.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                       // NOLINTNEXTLINE(performance-no-int-to-ptr)
                       reinterpret_cast<void*>(static_cast<uintptr_t>(run.start) * sizeof(uint32_t)));
        ++calls;
    }
    VertexBuffers::Unbind();
    // Depth clears obey this mask too, so it is turned back on for whatever follows a see-through
    // run.
    glDepthMask(GL_TRUE);
    return calls;
}

} // namespace Platform
