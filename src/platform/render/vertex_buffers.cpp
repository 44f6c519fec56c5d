#include "platform/render/vertex_buffers.h"

#include <GLES3/gl3.h>

#include <cstddef>

namespace Platform {
namespace {

void Attribute(GLuint index, GLint size, GLenum type, size_t offset) {
    glEnableVertexAttribArray(index);
    // GL takes the offset into the bound vertex buffer as a pointer.
    glVertexAttribPointer(index, size, type, type == GL_UNSIGNED_BYTE ? GL_TRUE : GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offset)); // NOLINT(performance-no-int-to-ptr)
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
    Attribute(0, 3, GL_FLOAT, offsetof(Vertex, position));
    Attribute(1, 2, GL_FLOAT, offsetof(Vertex, texCoord));
    Attribute(2, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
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

} // namespace Platform
