/*
 * Holds vertices and indices in GL buffers and lets a draw start at any vertex: Fill copies the
 * vertices in, and PointAt moves the place that index 0 reads from. Both act on whatever is bound,
 * so Bind has to come first.
 */
#include "platform/render/vertex_buffers.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>

namespace Platform {
namespace {

// Bytes are normalised, so a colour byte of 255 reaches the shader as 1.0; floats pass unchanged.
void Point(GLuint index, GLint size, GLenum type, size_t offset) {
    // GL takes the offset into the bound vertex buffer as a pointer.
    glVertexAttribPointer(index, size, type, type == GL_UNSIGNED_BYTE ? GL_TRUE : GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offset)); // NOLINT(performance-no-int-to-ptr)
}

void PointAll(size_t base) {
    Point(0, 3, GL_FLOAT, base + offsetof(Vertex, position));
    Point(1, 2, GL_FLOAT, base + offsetof(Vertex, texCoord));
    Point(2, 4, GL_UNSIGNED_BYTE, base + offsetof(Vertex, color));
}

} // namespace

VertexBuffers::VertexBuffers() {
    GLuint names[2] = {0, 0};
    GLuint vertexArray = 0;
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(2, names);
    array = vertexArray;
    vertices = names[0];
    indices = names[1];
    glBindVertexArray(array);
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
    for (GLuint attribute = 0; attribute < 3; ++attribute) {
        glEnableVertexAttribArray(attribute);
    }
    // Each attribute records the vertex buffer bound at this moment, so the binding above must
    // come first.
    PointAll(0);
    glBindVertexArray(0);
}

VertexBuffers::~VertexBuffers() {
    GLuint names[2] = {vertices, indices};
    glDeleteBuffers(2, names);
    GLuint vertexArray = array;
    glDeleteVertexArrays(1, &vertexArray);
}

void VertexBuffers::Bind() const {
    glBindVertexArray(array);
    // The array remembers the index buffer but not the vertex buffer, which filling needs bound.
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
}

void VertexBuffers::Unbind() {
    glBindVertexArray(0);
}

void VertexBuffers::Fill(std::span<const Vertex> data) {
    if (data.size() > capacity) {
        // With room for 100, 120 vertices grow the store to 200 and 500 grow it to 500. The new
        // store loses the old contents, which Fill rewrites from the start anyway.
        capacity = std::max(data.size(), capacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity * sizeof(Vertex)), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    if (!data.empty()) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(data.size_bytes()), data.data());
    }
}

void VertexBuffers::PointAt(size_t first) const {
    // A Vertex takes 24 bytes, so a first of 10 moves all three attributes on by 240.
    PointAll(first * sizeof(Vertex));
}

} // namespace Platform
