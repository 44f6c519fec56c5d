#include "platform/render/focus_blur.h"

#include "platform/render/camera_view.h"
#include "platform/render/render_target.h"
#include "platform/render/sprite_batcher.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

namespace Platform {
namespace {

/// The pixels of `port` that the quad of `sprite` can reach through `viewProjection`, a pixel more round
/// it, from an even pixel up and across: the rasteriser works out a blur's derivatives over blocks of two
/// by two pixels, and a copy drawn from the same blocks gets the same ones. Empty where a corner lies
/// behind the camera.
PixelArea AreaOf(const SpriteQuad& sprite, const Matrix4x4& viewProjection, const PixelArea& port) {
    const Rect& r = sprite.rect;
    const float xs[4] = {r.xMin(), r.xMax(), r.xMax(), r.xMin()};
    const float ys[4] = {r.yMin(), r.yMin(), r.yMax(), r.yMax()};
    Vector3 axisX(sprite.transform[0]);
    Vector3 axisY(sprite.transform[1]);
    Vector3 origin(sprite.transform[3]);
    auto width = static_cast<float>(port.x1 - port.x0);
    auto height = static_cast<float>(port.y1 - port.y0);
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
    for (int corner = 0; corner < 4; ++corner) {
        Vector3 world = origin + axisX * xs[corner] + axisY * ys[corner];
        Vector4 clip = viewProjection * Vector4(world, 1.0f);
        if (clip.w <= 1e-6f) {
            return {};
        }
        float x = static_cast<float>(port.x0) + (clip.x / clip.w + 1.0f) * 0.5f * width;
        float y = static_cast<float>(port.y0) + (clip.y / clip.w + 1.0f) * 0.5f * height;
        x0 = corner == 0 ? x : std::min(x0, x);
        y0 = corner == 0 ? y : std::min(y0, y);
        x1 = corner == 0 ? x : std::max(x1, x);
        y1 = corner == 0 ? y : std::max(y1, y);
    }
    PixelArea area = PixelArea::Around(Rect::MinMax(x0, y0, x1, y1)).Grown(1).Intersection(port);
    if (area.Empty()) {
        return {};
    }
    area.x0 -= area.x0 & 1;
    area.y0 -= area.y0 & 1;
    return area;
}

} // namespace

FocusBlur::FocusBlur() = default;
FocusBlur::~FocusBlur() = default;

void FocusBlur::BeginFrame(const DepthOfField& given, std::shared_ptr<const Shader> blurShader,
                           std::shared_ptr<const Shader> copyShader) {
    settings = given;
    blurring = settings.Blurs() && blurShader != nullptr;
    if (shader != blurShader || keptShader != copyShader) {
        kept.clear();
        held.clear();
        heldKnown = false;
        materials.clear();
        opaqueMaterials.clear();
        drawer.reset();
        shader = std::move(blurShader);
        keptShader = std::move(copyShader);
    }
    // A copy the last frame did not draw is of a sprite that moved, changed or went.
    std::erase_if(kept, [this](const std::unique_ptr<Kept>& entry) { return entry->lastFrame < frame; });
    ++frame;
    keptDrawn = 0;
}

void FocusBlur::HeldByStill(std::span<const QuadBatch> batches) {
    held.clear();
    heldKnown = !batches.empty();
    for (const QuadBatch& batch : batches) {
        held.emplace_back(batch.texture, batch.material);
        for (std::unique_ptr<Kept>& entry : kept) {
            if (entry->copy && &entry->material == batch.material) {
                entry->held = true;
                entry->copy.reset();
                entry->material = Material();
            }
        }
    }
}

void FocusBlur::Stop() {
    blurring = false;
    held.clear();
    heldKnown = false;
    kept.clear();
    keptDrawn = 0;
}

int64_t FocusBlur::KeptPixels() const {
    int64_t pixels = 0;
    for (const std::unique_ptr<Kept>& entry : kept) {
        pixels += entry->copy ? entry->area.Size() : 0;
    }
    return pixels;
}

size_t FocusBlur::StepFor(float distance) const {
    float blur = std::min(settings.BlurAt(distance), MostBlur);
    return static_cast<size_t>(std::lround(blur * static_cast<float>(StepsPerPixel)));
}

const Material* FocusBlur::StepMaterial(size_t step) {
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

const Material* FocusBlur::MaterialFor(float distance) {
    return StepMaterial(StepFor(distance));
}

SpriteQuad FocusBlur::Blurred(const SpriteQuad& sprite, float distance, const CameraView& view) {
    SpriteQuad blurred = sprite;
    size_t step = StepFor(distance);
    blurred.material = StepMaterial(step);
    if (blurred.material == nullptr || keptShader == nullptr || sprite.texture == nullptr) {
        return blurred;
    }
    // Rounded as the camera's viewport is when it draws.
    Rect rect = view.PixelRect();
    int x = static_cast<int>(std::lround(rect.x));
    int y = static_cast<int>(std::lround(rect.y));
    PixelArea port{x, y, x + static_cast<int>(std::lround(rect.width)),
                   y + static_cast<int>(std::lround(rect.height))};
    Matrix4x4 viewProjection = view.ViewProjectionMatrix();
    // Everything that decides the sprite's blurred pixels.
    DrawFingerprint print;
    print.Add(reinterpret_cast<uintptr_t>(sprite.texture));
    print.Add(sprite.texture->Version());
    print.AddBytes(&sprite.rect, sizeof(sprite.rect));
    print.AddBytes(&sprite.uv, sizeof(sprite.uv));
    print.Add(sprite.transform);
    print.Add(sprite.color);
    print.Add(uint64_t{step});
    print.Add(viewProjection);
    print.AddBytes(&port, sizeof(port));
    auto found = std::ranges::find_if(kept, [&](const auto& entry) { return entry->print == print.Value(); });
    if (found == kept.end()) {
        // Blurred as it is drawn while it may be changing every frame: copied once it has stayed the same.
        kept.push_back(
            std::make_unique<Kept>(Kept{.print = print.Value(), .firstFrame = frame, .lastFrame = frame}));
        return blurred;
    }
    Kept& entry = **found;
    entry.lastFrame = frame;
    if (!entry.copy) {
        if (frame - entry.firstFrame < (heldKnown ? FramesBeforeCopy : FramesBeforeCopyUnheld)) {
            return blurred;
        }
        entry.held =
            entry.held || std::ranges::find(held, std::pair{sprite.texture, blurred.material}) != held.end();
        if (entry.held) {
            return blurred;
        }
        PixelArea area = AreaOf(sprite, viewProjection, port);
        auto most = static_cast<int64_t>(MostKeptScreens * view.targetSize.x * view.targetSize.y);
        if (area.Empty() || KeptPixels() + area.Size() > most) {
            return blurred;
        }
        entry.area = area;
        MakeCopy(entry, sprite, step, view, port);
    }
    ++keptDrawn;
    blurred.material = &entry.material;
    return blurred;
}

void FocusBlur::MakeCopy(Kept& entry, const SpriteQuad& sprite, size_t step, const CameraView& view,
                         const PixelArea& port) {
    const PixelArea& area = entry.area;
    auto copy = std::make_unique<RenderTarget>(
        RenderTarget::ColorOnly(area.x1 - area.x0, area.y1 - area.y0, FilterMode::Point));
    if (opaqueMaterials.size() <= step) {
        opaqueMaterials.resize(step + 1);
    }
    std::unique_ptr<Material>& opaque = opaqueMaterials[step];
    if (!opaque) {
        opaque = std::make_unique<Material>(*StepMaterial(step));
        opaque->blend = BlendMode::Opaque;
    }
    if (!drawer) {
        drawer = std::make_unique<SpriteBatcher>(shader);
    }
    GLint framebuffer = 0;
    GLint viewport[4] = {};
    GLint scissor[4] = {};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_SCISSOR_BOX, scissor);
    GLboolean scissored = glIsEnabled(GL_SCISSOR_TEST);
    copy->Bind();
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    // The camera's viewport moved by the copy's origin: each pixel of the copy is the screen's pixel there.
    glViewport(port.x0 - area.x0, port.y0 - area.y0, port.x1 - port.x0, port.y1 - port.y0);
    SpriteQuad quad = sprite;
    quad.material = opaque.get();
    drawer->Add(quad);
    drawer->Draw(view.ViewProjectionMatrix());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
    if (scissored == GL_TRUE) {
        glEnable(GL_SCISSOR_TEST);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    entry.material = Material(keptShader);
    // Drawn from the copy, the sprite's pixels are those of the blur it was made with.
    entry.material.drawsAs = StepMaterial(step);
    // The same reach as the blur's, so that the sprite is held to the same pixels as when blurred.
    entry.material.SetFloat("uBlur", static_cast<float>(step) / static_cast<float>(StepsPerPixel));
    entry.material.SetFloat("uOriginX", static_cast<float>(area.x0));
    entry.material.SetFloat("uOriginY", static_cast<float>(area.y0));
    // Borrowed: the copy lives as long as the material, and a new copy is a new texture version.
    entry.material.SetTexture(
        "uKept", std::shared_ptr<const Texture>(std::shared_ptr<const Texture>(), &copy->ColorTexture()));
    entry.copy = std::move(copy);
}

} // namespace Platform
