#pragma once
/// Draws an unlit mesh: sub-mesh i with material slot i, its blend shapes at this renderer's weights.

#include "platform/render/renderer.h"

#include <memory>
#include <vector>

namespace Platform {

class Mesh;

class MeshRenderer : public Renderer {
    DESCRIBED(MeshRenderer, Renderer)

public:
    MeshRenderer();
    ~MeshRenderer() override;

    /// Meshes may be shared; the weights below are applied to the mesh only while this renderer draws it.
    const std::shared_ptr<Mesh>& GetMesh() const { return mesh; }
    void SetMesh(std::shared_ptr<Mesh> value) { mesh = std::move(value); }

    /// 0..100 by blend shape index; missing ones read 0.
    std::vector<float> blendShapeWeights;
    float BlendShapeWeight(int index) const;
    /// Clamped to 0..100; a negative index is ignored.
    void SetBlendShapeWeight(int index, float weight);

    void Submit(RenderQueue& queue) override;

private:
    std::shared_ptr<Mesh> mesh;
};

/// Light as data, for content and for shaders that ask for it: drawing here is unlit.
enum class LightKind { Directional, Point, Spot };

class Light : public Component {
    DESCRIBED(Light, Component)

public:
    Light();
    ~Light() override;

    LightKind kind = LightKind::Point;
    Color color = Color::White();
    float intensity = 1.0f;
    /// World units, for point and spot lights.
    float range = 10.0f;
    /// The full cone angle in degrees, for spot lights.
    float spotAngle = 30.0f;
    /// Which layers it lights, by bit.
    int cullingMask = -1;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Platform
