#include "platform/render/mesh.h"

#include "platform/render/image.h"
#include "platform/render/material.h"
#include "platform/render/shader.h"
#include "platform/render/texture.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace Platform {
namespace {

struct MeshVertex {
    float position[3];
    float texCoord[2];
    uint8_t color[4];
};

uint8_t ToByte(float channel) {
    return static_cast<uint8_t>(std::lround(Math::Clamp01(channel) * 255.0f));
}

} // namespace

Mesh::~Mesh() {
    if (vertexArray != 0) {
        GLuint buffers[2] = {vertexBuffer, indexBuffer};
        glDeleteBuffers(2, buffers);
        GLuint array = vertexArray;
        glDeleteVertexArrays(1, &array);
    }
}

void Mesh::SetVertices(std::vector<Vector3> values) {
    positions = std::move(values);
    changed = true;
}

void Mesh::SetTexCoords(std::vector<Vector2> values) {
    texCoords = std::move(values);
    changed = true;
}

void Mesh::SetColors(std::vector<Color> values) {
    colors = std::move(values);
    changed = true;
}

void Mesh::SetTriangles(std::vector<uint32_t> values, std::vector<SubMesh> runs) {
    indices = std::move(values);
    subMeshes = std::move(runs);
    if (subMeshes.empty()) {
        subMeshes.push_back({0, static_cast<uint32_t>(indices.size())});
    }
    changed = true;
}

void Mesh::AddBlendShape(BlendShape shape) {
    shapes.push_back(std::move(shape));
    weights.push_back(0.0f);
    changed = true;
}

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
    if (weights[static_cast<size_t>(index)] != clamped) {
        weights[static_cast<size_t>(index)] = clamped;
        changed = true;
    }
}

float Mesh::BlendShapeWeight(int index) const {
    return index >= 0 && index < BlendShapeCount() ? weights[static_cast<size_t>(index)] : 0.0f;
}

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
    if (vertexArray == 0) {
        GLuint array = 0;
        GLuint buffers[2] = {0, 0};
        glGenVertexArrays(1, &array);
        glGenBuffers(2, buffers);
        vertexArray = array;
        vertexBuffer = buffers[0];
        indexBuffer = buffers[1];
        glBindVertexArray(vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, texCoord)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, color)));
    }
    std::vector<Vector3> blended = BlendedVertices();
    std::vector<MeshVertex> vertices(blended.size());
    for (size_t i = 0; i < blended.size(); ++i) {
        Vector2 uv = i < texCoords.size() ? texCoords[i] : Vector2(0.0f);
        Color color = i < colors.size() ? colors[i] : Color::White();
        vertices[i] = {{blended[i].x, blended[i].y, blended[i].z},
                       {uv.x, uv.y},
                       {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)}};
    }
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                 vertices.data(), GL_DYNAMIC_DRAW);
    // Indices that point past the vertices would read outside the buffer; they are dropped whole triangles
    // at a time.
    std::vector<uint32_t> safe = indices;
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

int Mesh::Draw(const Matrix4x4& viewProjection, const Matrix4x4& model,
               std::span<const Material* const> materials) {
    if (positions.empty() || indices.empty()) {
        return 0;
    }
    if (white == nullptr) {
        white = std::make_unique<Texture>(Image(1, 1, Color::White()), FilterMode::Point);
    }
    if (changed) {
        Upload();
    }
    Matrix4x4 transform = viewProjection * model;
    int calls = 0;
    glBindVertexArray(vertexArray);
    for (size_t i = 0; i < subMeshes.size() && i < materials.size(); ++i) {
        const Material* material = materials[i];
        const SubMesh& run = subMeshes[i];
        if (material == nullptr || material->GetShader() == nullptr || run.start >= indices.size()) {
            continue;
        }
        uint32_t count = std::min<uint32_t>(run.count, static_cast<uint32_t>(indices.size()) - run.start);
        material->Apply(*white);
        // Opaque surfaces hide what lies behind them; see-through ones are hidden but hide nothing.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(material->blend == BlendMode::Opaque ? GL_TRUE : GL_FALSE);
        glUniformMatrix4fv(material->GetShader()->UniformLocation("uTransform"), 1, GL_FALSE,
                           &transform[0][0]);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(run.start) * sizeof(uint32_t)));
        ++calls;
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    return calls;
}

} // namespace Platform
