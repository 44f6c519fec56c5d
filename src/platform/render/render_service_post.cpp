#include "platform/render/render_service.h"

#include "platform/base/math.h"
#include "platform/render/camera.h"
#include "platform/render/focus_blur.h"
#include "platform/render/render_service_shared.h"
#include "platform/render/render_target.h"
#include "platform/render/shader.h"
#include "platform/render/sprite_batcher.h"
#include "platform/render/volume.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

namespace Platform {

bool RenderService::FocusBlurring() const {
    return focus != nullptr && focus->Blurring();
}

PostProcessSettings RenderService::BlendedPostProcess() const {
    PostProcessSettings blended;
    std::vector<Volume*> members = volumes.Members();
    std::stable_sort(members.begin(), members.end(),
                     [](const Volume* a, const Volume* b) { return a->priority < b->priority; });
    for (const Volume* volume : members) {
        if (volume->IsActiveAndEnabled() && volume->profile) {
            blended.BlendToward(volume->profile->settings, volume->weight);
        }
    }
    return blended;
}

void RenderService::PrepareFocus(const DepthOfField& settings) {
    if (!settings.Blurs()) {
        if (focus) {
            focus->Stop();
        }
        return;
    }
    // Built when first needed, as the screen's pass is.
    if (!focusShader) {
        bool ok = true;
        focusShader = CompileContentShader(runtime, "focus.glsl", ok);
    }
    if (!focus) {
        focus = std::make_unique<FocusBlur>();
    }
    // A shader that did not compile leaves the sprites sharp rather than drawn as the stand-in.
    focus->BeginFrame(settings, focusShader->IsStandIn() ? nullptr : focusShader);
}

PixelArea RenderService::PostArea() const {
    PixelArea whole{0, 0, screen->Width(), screen->Height()};
    const Camera* main = Camera::Main();
    if (main == nullptr || main->postArea.width <= 0.0f || main->postArea.height <= 0.0f) {
        return whole;
    }
    CameraView view = main->View();
    const Rect& world = main->postArea;
    Vector3 a = view.WorldToScreenPoint({world.xMin(), world.yMin(), 0.0f});
    Vector3 b = view.WorldToScreenPoint({world.xMax(), world.yMax(), 0.0f});
    // The painting's edges fall on whole pixels where it is drawn one to one; elsewhere a pixel it only
    // touches is its own.
    auto low = [](float value) {
        return static_cast<int>(std::floor(value + 0.01f));
    };
    auto high = [](float value) {
        return static_cast<int>(std::ceil(value - 0.01f));
    };
    return {low(std::min(a.x, b.x)), low(std::min(a.y, b.y)), high(std::max(a.x, b.x)),
            high(std::max(a.y, b.y))};
}

void RenderService::PostProcess(const PostProcessSettings& settings) {
    const std::shared_ptr<const Shader>& postShader = PostShader(settings);
    if (postShader->IsStandIn()) {
        return;
    }
    // The vignette is measured over the whole painting, so that a spot of it takes the same shade however
    // much of the painting the window shows; only the part on the screen is shaded.
    PixelArea painting = PostArea();
    PixelArea shaded = painting.Intersection({0, 0, screen->Width(), screen->Height()});
    bool whole =
        shaded.x0 == 0 && shaded.y0 == 0 && shaded.x1 == screen->Width() && shaded.y1 == screen->Height();
    // Beside the shaded part the picture is copied through the program that changes nothing.
    const Material* outside = nullptr;
    if (!whole) {
        const std::shared_ptr<const Shader>& copyShader = PostShader(PostProcessSettings{}, false);
        if (copyShader->IsStandIn()) {
            return;
        }
        if (copyMaterial.GetShader() != copyShader) {
            copyMaterial = Material(copyShader);
        }
        outside = &copyMaterial;
    }
    auto areaWidth = static_cast<float>(std::max(1, painting.x1 - painting.x0));
    auto areaHeight = static_cast<float>(std::max(1, painting.y1 - painting.y0));
    Material& material = postMaterial;
    if (material.GetShader() != postShader) {
        material = Material(postShader);
    }
    // Every uniform is set, so that an effect that is off keeps its neutral values.
    const ColorAdjustments& color = settings.colorAdjustments;
    const Vignette& vignette = settings.vignette;
    const Bloom& bloom = settings.bloom;
    auto setUniforms = [&](Material& pass) {
        pass.SetFloat("uExposureScale", std::exp2(color.postExposure));
        pass.SetFloat("uContrast", color.contrast);
        pass.SetColor("uColorFilter", color.colorFilter);
        float hue = color.hueShift * Math::Deg2Rad;
        pass.SetFloat("uHueCos", std::cos(hue));
        pass.SetFloat("uHueSin", std::sin(hue));
        pass.SetFloat("uSaturation", color.saturation);
        pass.SetColor("uVignetteColor", vignette.color);
        pass.SetFloat("uVignetteX", vignette.center.x);
        pass.SetFloat("uVignetteY", vignette.center.y);
        pass.SetFloat("uVignetteIntensity", vignette.intensity);
        pass.SetFloat("uVignetteSmoothness", vignette.smoothness);
        pass.SetFloat("uBloomThreshold", bloom.threshold);
        pass.SetFloat("uBloomIntensity", bloom.intensity);
        pass.SetFloat("uBloomScatter", bloom.scatter);
        pass.SetColor("uBloomTint", bloom.tint);
        pass.SetFloat("uTexelX", 1.0f / static_cast<float>(screen->Width()));
        pass.SetFloat("uTexelY", 1.0f / static_cast<float>(screen->Height()));
        pass.SetFloat("uAreaX", static_cast<float>(painting.x0));
        pass.SetFloat("uAreaY", static_cast<float>(painting.y0));
        pass.SetFloat("uAreaScaleX", 1.0f / areaWidth);
        pass.SetFloat("uAreaScaleY", 1.0f / areaHeight);
        pass.blend = BlendMode::Opaque;
    };
    setUniforms(material);
    if (outside != nullptr) {
        // Neutral values: the copy leaves every pixel as it was.
        copyMaterial.SetFloat("uExposureScale", 1.0f);
        copyMaterial.SetFloat("uContrast", 0.0f);
        copyMaterial.SetColor("uColorFilter", Color::White());
        copyMaterial.SetFloat("uSaturation", 0.0f);
        copyMaterial.blend = BlendMode::Opaque;
    }
    // The vignette shades a pixel only as far from its centre as its intensity leaves clear: nearer, the
    // program without it gives the same pixel without working out the shade.
    CalmArea calm;
    const std::shared_ptr<const Shader>& plainShader = PostShader(settings, false);
    float inner = 1.0f - vignette.intensity;
    if (plainShader != postShader && !plainShader->IsStandIn() && inner > 0.0f) {
        if (plainMaterial.GetShader() != plainShader) {
            plainMaterial = Material(plainShader);
        }
        setUniforms(plainMaterial);
        // The pass shades by the distance times the square root of two, from an inner edge at `inner`.
        calm = {.plain = &plainMaterial,
                .centre = {vignette.center.x, vignette.center.y},
                .radius = inner / 1.41421f * 0.999f,
                .measured = painting};
    }
    // The pass over the screen, and the bloom's gathering, are counted with the frame that asks for them,
    // drawn or not.
    if (!(bloom.active && bloom.intensity > 0.0f)) {
        record.PostProcess(material, 0, nullptr, calm, outside, shaded);
        ++stats.drawCalls;
        return;
    }
    if (!gatherShader) {
        bool ok = true;
        const char* gathers[] = {"BLOOM_GATHER"};
        gatherShader = CompileContentShader(runtime, "post.glsl", ok, gathers);
    }
    if (gatherShader->IsStandIn()) {
        return;
    }
    int halfWidth = (screen->Width() + 1) / 2;
    int halfHeight = (screen->Height() + 1) / 2;
    if (!gatherTarget || gatherTarget->Width() != halfWidth || gatherTarget->Height() != halfHeight) {
        gatherTarget = std::make_unique<RenderTarget>(
            RenderTarget::ColorOnly(halfWidth, halfHeight, FilterMode::Bilinear));
    }
    if (gatherMaterial.GetShader() != gatherShader) {
        gatherMaterial = Material(gatherShader);
    }
    gatherMaterial.SetFloat("uBloomThreshold", bloom.threshold);
    gatherMaterial.SetFloat("uBloomScatter", bloom.scatter);
    gatherMaterial.SetFloat("uTexelX", 1.0f / static_cast<float>(screen->Width()));
    gatherMaterial.SetFloat("uTexelY", 1.0f / static_cast<float>(screen->Height()));
    gatherMaterial.blend = BlendMode::Opaque;
    // Borrowed: the target outlives the material's use of it, and a new one is a new texture version.
    std::shared_ptr<const Texture> light(std::shared_ptr<const Texture>(), &gatherTarget->ColorTexture());
    material.SetTexture("uBloomTex", light);
    if (calm.plain != nullptr) {
        plainMaterial.SetTexture("uBloomTex", light);
    }
    // The light is gathered from up to its reach around each pixel, as the shader works it out, and a pixel
    // more; the pass filters it up from the half-size picture, whose texels lie up to two pixels from the
    // pixel that reads them.
    int reach = static_cast<int>(std::ceil(2.0f + 14.0f * std::max(bloom.scatter, 0.0f))) + 1 + 3;
    record.PostProcess(material, reach, &gatherMaterial, calm, outside, shaded);
    stats.drawCalls += 2;
}

const std::shared_ptr<const Shader>& RenderService::PostShader(const PostProcessSettings& settings,
                                                               bool withVignette) {
    // One program for each set of effects that are on, each built when first needed: most frames are not
    // post-processed, and launching waits for every shader.
    bool bloom = settings.bloom.active && settings.bloom.intensity > 0.0f;
    bool hue = settings.colorAdjustments.active && settings.colorAdjustments.hueShift != 0.0f;
    bool vignette = withVignette && settings.vignette.active && settings.vignette.intensity > 0.0f;
    size_t variant = (bloom ? 1u : 0u) | (hue ? 2u : 0u) | (vignette ? 4u : 0u);
    std::shared_ptr<const Shader>& shader = postShaders[variant];
    if (!shader) {
        std::vector<const char*> defines;
        for (auto [on, define] : {std::pair{bloom, "BLOOM"}, {hue, "HUE_SHIFT"}, {vignette, "VIGNETTE"}}) {
            if (on) {
                defines.push_back(define);
            }
        }
        bool ok = true;
        shader = CompileContentShader(runtime, "post.glsl", ok, defines);
    }
    return shader;
}

void RenderService::DrawPictureWith(const RenderTarget& source, const Material& material) {
    // One quad over the whole of what is bound, in clip space.
    SpriteQuad quad;
    quad.rect = {-1, -1, 2, 2};
    quad.texture = &source.ColorTexture();
    quad.material = &material;
    batcher->Add(quad);
    batcher->Draw(Matrix4x4(1.0f));
}

void RenderService::DrawPass(const FrameRecord::Step& step, const PixelArea& area, bool scissored) {
    const CalmArea& calm = step.calm;
    PixelArea inside = step.outside != nullptr ? area.Intersection(step.viewport) : area;
    bool beside =
        inside.x0 != area.x0 || inside.y0 != area.y0 || inside.x1 != area.x1 || inside.y1 != area.y1;
    if (calm.plain == nullptr && !beside) {
        DrawPictureWith(*picture, *step.material);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    auto draw = [&](int x0, int y0, int x1, int y1, const Material& material) {
        if (x1 > x0 && y1 > y0) {
            glScissor(x0, y0, x1 - x0, y1 - y0);
            DrawPictureWith(*picture, material);
        }
    };
    if (beside) {
        // What lies beside the shaded part, below and above it across the whole area, then on its left
        // and right.
        if (inside.Empty()) {
            draw(area.x0, area.y0, area.x1, area.y1, *step.outside);
        } else {
            draw(area.x0, area.y0, area.x1, inside.y0, *step.outside);
            draw(area.x0, inside.y1, area.x1, area.y1, *step.outside);
            draw(area.x0, inside.y0, inside.x0, inside.y1, *step.outside);
            draw(inside.x1, inside.y0, area.x1, inside.y1, *step.outside);
        }
    }
    if (calm.plain == nullptr) {
        draw(inside.x0, inside.y0, inside.x1, inside.y1, *step.material);
    } else {
        DrawCalmBands(step, inside, draw);
    }
    if (scissored) {
        glScissor(area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

template <class Draw>
void RenderService::DrawCalmBands(const FrameRecord::Step& step, const PixelArea& area, Draw& draw) {
    // In bands of rows: each draws its middle, where no pixel is shaded, through the plain program, and
    // what is left on either side through the whole one. A pixel is counted calm only with a pixel to
    // spare. The vignette is measured over the painting, as the pass measures it.
    const CalmArea& calm = step.calm;
    const PixelArea& shaded = calm.measured;
    auto originX = static_cast<float>(shaded.x0);
    auto originY = static_cast<float>(shaded.y0);
    auto width = static_cast<float>(std::max(1, shaded.x1 - shaded.x0));
    auto height = static_cast<float>(std::max(1, shaded.y1 - shaded.y0));
    // Sixteen bands up the shaded part follow the vignette's curve closely enough for a few draws.
    int bandRows = std::max(4, (static_cast<int>(height) + 15) / 16);
    for (int y0 = area.y0; y0 < area.y1;) {
        int y1 = std::min(area.y1, shaded.y0 + ((y0 - shaded.y0) / bandRows + 1) * bandRows);
        // The band's row furthest from the centre, as the pass measures it at the rows' middles.
        float far = std::max(std::abs((static_cast<float>(y0) + 0.5f - originY) / height - calm.centre.y),
                             std::abs((static_cast<float>(y1) - 0.5f - originY) / height - calm.centre.y));
        float across = calm.radius * calm.radius - far * far;
        int calm0 = area.x1;
        int calm1 = area.x1;
        if (across > 0.0f) {
            float half = std::sqrt(across);
            // Held to the area, also where the calm part of the band lies wholly beside it: the pieces
            // drawn through the whole program must not reach past the area's sides.
            calm0 =
                std::clamp(static_cast<int>(std::ceil(originX + (calm.centre.x - half) * width - 0.5f)) + 1,
                           area.x0, area.x1);
            calm1 = std::clamp(static_cast<int>(std::floor(originX + (calm.centre.x + half) * width - 0.5f)),
                               area.x0, area.x1);
            calm0 = std::min(calm0, calm1);
        }
        draw(area.x0, y0, calm0, y1, *step.material);
        draw(calm0, y0, calm1, y1, *calm.plain);
        draw(calm1, y0, area.x1, y1, *step.material);
        y0 = y1;
    }
}

} // namespace Platform
