#pragma once
/// Depth of field for a picture made of sprites. Each sprite's distance from the camera is known when it is
/// drawn, so each is drawn blurred by how far it stands from the focus, as a lens shows the plane a thing
/// lies in: a sharp sprite in front of a blurred one keeps its edges, and the blur stays inside the
/// sprite's own quad, so a sprite that changes changes only its own pixels. Sprites at the focus, and
/// sprites with a material of their own, whose shader decides how they look, draw as they would without it.

#include "platform/render/material.h"
#include "platform/render/volume.h"

#include <memory>
#include <vector>

namespace Platform {

class Shader;

class FocusBlur {
public:
    /// Blur is worked out in steps of this many to the pixel: finer differences share a material.
    static constexpr int StepsPerPixel = 8;
    /// The most blur drawn, in pixels: the shader's samples spread too thin past it.
    static constexpr float MostBlur = 16.0f;

    /// Takes the frame's depth of field, drawn with `shader`. Blurs only while the settings blur.
    void BeginFrame(const DepthOfField& settings, std::shared_ptr<const Shader> shader);
    /// Stops blurring, as for a frame without depth of field.
    void Stop() { blurring = false; }
    bool Blurring() const { return blurring; }

    /// The material that draws an unlit sprite `distance` along the camera's axis; null where the blur is
    /// under a step and the default material draws it. Lives until the settings take another shader.
    const Material* MaterialFor(float distance);

private:
    DepthOfField settings;
    std::shared_ptr<const Shader> shader;
    /// By step of blur; made when first asked for, and kept while the shader stays, so that a still
    /// frame's batches keep their materials.
    std::vector<std::unique_ptr<Material>> materials;
    bool blurring = false;
};

} // namespace Platform
