/*
 * Rounds each sprite's blur to a step and hands out one material per step, made on first use.
 * BeginFrame comes first, as it supplies the settings and shader that MaterialFor uses.
 */
#include "platform/render/focus_blur.h"

#include <algorithm>
#include <cmath>

namespace Platform {

void FocusBlur::BeginFrame(const DepthOfField& given, std::shared_ptr<const Shader> blurShader) {
    settings = given;
    blurring = settings.Blurs() && blurShader != nullptr;
    if (shader != blurShader) {
        materials.clear();
        shader = std::move(blurShader);
    }
}

const Material* FocusBlur::MaterialFor(float distance) {
    float blur = std::min(settings.BlurAt(distance), MostBlur);
    // A blur of 1.3 pixels gives 10.4, so step 10, drawn as 1.25 pixels.
    auto step = static_cast<size_t>(std::lround(blur * static_cast<float>(StepsPerPixel)));
    if (step == 0) {
        return nullptr;
    }
    if (materials.size() <= step) {
        materials.resize(step + 1);
    }
    std::unique_ptr<Material>& material = materials[step];
    if (!material) {
        material = std::make_unique<Material>(shader);
        material->SetFloat("uBlur", static_cast<float>(step) / static_cast<float>(StepsPerPixel));
    }
    return material.get();
}

} // namespace Platform
