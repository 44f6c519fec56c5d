#pragma once
/// Unlit meshes: triangles in sub-meshes that each draw with their own material slot, and blend shapes
/// that move the vertices by weight.

#include "platform/base/math.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class Material;
class Texture;
class VertexBuffers;

/// A run of the index list drawn with one material.
struct SubMesh {
    uint32_t start = 0;
    uint32_t count = 0;
};

/// Offsets for every vertex, applied in proportion to the shape's weight: 100 is the whole offset.
struct BlendShape {
    std::string name;
    std::vector<Vector3> deltas;
};

/// Vertex data on the CPU, sent to the GPU when first drawn after a change. The data can be built
/// without a GL context; drawing needs one.
class Mesh {
public:
    Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;
    ~Mesh();

    void SetVertices(std::vector<Vector3> positions);
    /// Missing texture coordinates read 0, missing colours white.
    void SetTexCoords(std::vector<Vector2> texCoords);
    void SetColors(std::vector<Color> colors);
    /// Triangles; without sub-meshes the whole list is one.
    void SetTriangles(std::vector<uint32_t> indices, std::vector<SubMesh> subMeshes = {});
    /// Shapes whose delta count differs from the vertex count are ignored when drawing.
    void AddBlendShape(BlendShape shape);

    const std::vector<Vector3>& Vertices() const { return positions; }
    const std::vector<uint32_t>& Triangles() const { return indices; }
    int SubMeshCount() const { return static_cast<int>(subMeshes.size()); }
    int BlendShapeCount() const { return static_cast<int>(shapes.size()); }
    /// -1 for an unknown name.
    int BlendShapeIndex(std::string_view name) const;
    /// Clamped to 0..100; an unknown index is ignored.
    void SetBlendShapeWeight(int index, float weight);
    float BlendShapeWeight(int index) const;
    /// The positions with every blend shape applied at its weight.
    std::vector<Vector3> BlendedVertices() const;

    /// Draws sub-mesh i with material slot i; a sub-mesh without a material, or with a null one, is not
    /// drawn. Tested against depth, and written to it when the material is opaque. Returns the number of
    /// draw calls made.
    int Draw(const Matrix4x4& viewProjection, const Matrix4x4& model,
             std::span<const Material* const> materials);
    /// The draw calls that `Draw` makes with these materials.
    int DrawCalls(std::span<const Material* const> materials) const;
    /// Changes with every change to what is drawn, and no two meshes of a run ever share one.
    uint64_t Version() const { return version; }

private:
    void Upload();
    void Changed();

    std::vector<Vector3> positions;
    std::vector<Vector2> texCoords;
    std::vector<Color> colors;
    std::vector<uint32_t> indices;
    std::vector<SubMesh> subMeshes;
    std::vector<BlendShape> shapes;
    std::vector<float> weights;
    bool changed = true;
    uint64_t version = 0;
    // Made on the first draw, so that a mesh can be built where there is no GL context.
    std::unique_ptr<VertexBuffers> buffers;
    /// Stands in for a material without a main texture.
    std::unique_ptr<Texture> white;
};

} // namespace Platform
