#include "platform/render/render_service.h"

#include "platform/base/log.h"
#include "platform/base/scratch.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_queue.h"
#include "platform/render/render_target.h"
#include "platform/render/shader.h"
#include "platform/render/sprite_batcher.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/volume.h"
#include "platform/scene/scene_object.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>

namespace Platform {
namespace {

std::shared_ptr<const Shader> CompileContentShader(Runtime& runtime, const char* name, bool& ok) {
    std::string path = Path::Join(runtime.ContentFolder(), Path::Join("shaders", name));
    FileRead file = runtime.Files().Read(path);
    std::string error;
    std::optional<Shader> shader;
    if (file.ok()) {
        shader = Shader::Compile(file.bytes, &error);
    } else {
        error = file.error.empty() ? "missing" : file.error;
    }
    if (!shader) {
        Log::Error("Shader {}: {}", path, error);
        ok = false;
        return std::make_shared<Shader>(Shader::StandIn());
    }
    return std::make_shared<Shader>(std::move(*shader));
}

bool SeenBy(const Camera& camera, const Renderer& renderer) {
    int layer = renderer.Owner().layer;
    return layer >= 0 && layer < 32 && (camera.cullingMask & (1 << layer)) != 0;
}

} // namespace

template <class Calls>
void RenderService::InDriver(Calls&& calls) {
    auto start = std::chrono::steady_clock::now();
    calls();
    stats.driverSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

RenderService& RenderService::Get() {
    Runtime& runtime = Runtime::Current();
    if (RenderService* service = runtime.Service<RenderService>()) {
        return *service;
    }
    return runtime.AddService(std::make_unique<RenderService>(runtime));
}

RenderService* RenderService::Find() {
    return Runtime::Exists() ? Runtime::Current().Service<RenderService>() : nullptr;
}

RenderService::RenderService(Runtime& owner) : runtime(owner) {
    runtime.AddSystem(FramePhase::Animation, [this] { Simulate(); });
    runtime.AddSystem(FramePhase::Render, [this] { Render(); });
    runtime.AddSystem(FramePhase::Present, [this] { Present(); });
}

RenderService::~RenderService() {
    DetachDisplay();
}

void RenderService::DetachDisplay() {
    drawing = false;
    // GL objects go while the display's context is still there.
    postTarget.reset();
    screen.reset();
    postShader.reset();
    copyToWindow = Material();
    batcher.reset();
    display = nullptr;
}

bool RenderService::AttachDisplay(Display& given) {
    DetachDisplay();
    display = &given;
    bool ok = true;
    batcher = std::make_unique<SpriteBatcher>(CompileContentShader(runtime, "unlit.glsl", ok));
    copyToWindow = batcher->DefaultMaterial();
    copyToWindow.blend = BlendMode::Opaque;
    // Made now rather than at the first frame, which the game may still be loading for.
    FitScreenToDisplay();
    return ok;
}

Vector2Int RenderService::ScreenSize() const {
    return display ? display->DrawableSize() : headlessSize;
}

void RenderService::SetSortingLayers(std::vector<std::string> names) {
    sortingLayers = std::move(names);
    if (std::find(sortingLayers.begin(), sortingLayers.end(), "Default") == sortingLayers.end()) {
        sortingLayers.insert(sortingLayers.begin(), "Default");
    }
}

int RenderService::SortingLayerIndex(std::string_view name) const {
    for (size_t i = 0; i < sortingLayers.size(); ++i) {
        if (sortingLayers[i] == name) {
            return static_cast<int>(i);
        }
    }
    return SortingLayerIndex("Default");
}

Image RenderService::ReadScreen() const {
    if (!display || !screen) {
        return {};
    }
    return screen->ReadPixels();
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

void RenderService::Simulate() {
    float seconds = runtime.time.deltaTime;
    particles.ForEach([seconds](ParticleSystem& system) { system.Advance(seconds); });
}

bool RenderService::FitScreenToDisplay() {
    Vector2Int size = display->DrawableSize();
    if (size.x <= 0 || size.y <= 0) {
        return false;
    }
    if (!screen || screen->Width() != size.x || screen->Height() != size.y) {
        screen = std::make_unique<RenderTarget>(size.x, size.y, FilterMode::Point);
        postTarget.reset();
    }
    return true;
}

bool RenderService::PrepareScreen() {
    if (!FitScreenToDisplay()) {
        return false;
    }
    InDriver([this] {
        screen->Bind();
        // Where no camera draws, the screen is black.
        glClearColor(0, 0, 0, 1);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    });
    return true;
}

bool RenderService::BindScreen() {
    if (!drawing) {
        return false;
    }
    screen->Bind();
    return true;
}

void RenderService::Render() {
    stats = {};
    drawing = display && PrepareScreen();
    Scratch<Camera*> order;
    cameras.Members(*order);
    // Stable, so that cameras at one depth draw in the order they were enabled.
    StableSortSmall(*order, [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    for (Camera* camera : *order) {
        Ref<Camera> alive(camera);
        if (alive && camera->IsActiveAndEnabled()) {
            DrawCamera(*camera);
        }
    }
    if (drawing && volumes.Count() > 0) {
        PostProcess();
    }
    // Binding is the driver's work: it may wait there for drawing still under way.
    if (drawing) {
        InDriver([this] { screen->Bind(); });
    }
    overlays.Raise();
    if (drawing) {
        // The immediate-mode pass comes next and draws over everything.
        InDriver([this] { screen->Bind(); });
    }
    if (batcher) {
        stats.drawCalls = batcher->DrawCalls() + stats.drawCalls;
        batcher->ResetDrawCalls();
    }
}

void RenderService::DrawCamera(Camera& camera) {
    Ref<Camera> alive(camera);
    beforeCamera.Raise(camera);
    if (alive) {
        camera.beforeDraw.Raise(camera);
    }
    if (!alive || !camera.IsActiveAndEnabled()) {
        return;
    }
    ++stats.cameras;
    // Read after the notices, so that a pose written there is the one drawn.
    CameraView view = camera.View();
    if (drawing) {
        InDriver([&] {
            screen->Bind();
            BeginCamera(view);
        });
    }
    RenderQueue queue(*this, view, drawing ? batcher.get() : nullptr);
    renderers.ForEach([&](Renderer& renderer) {
        if (renderer.IsActiveAndEnabled() && SeenBy(camera, renderer)) {
            renderer.Submit(queue);
        }
    });
    if (drawing) {
        batcher->Prepare();
        InDriver([&] { batcher->Submit(view.ViewProjectionMatrix()); });
    }
    stats.sprites += queue.Sprites();
    stats.drawCalls += queue.MeshDrawCalls();
    if (alive) {
        camera.afterDraw.Raise(camera);
    }
    afterCamera.Raise(camera);
}

void RenderService::PostProcess() {
    PostProcessSettings settings = BlendedPostProcess();
    if (!settings.Any()) {
        return;
    }
    // Built when first needed: most frames are not post-processed, and launching waits for every shader.
    if (!postShader) {
        bool ok = true;
        postShader = CompileContentShader(runtime, "post.glsl", ok);
    }
    if (postShader->IsStandIn()) {
        return;
    }
    if (!postTarget) {
        postTarget = std::make_unique<RenderTarget>(screen->Width(), screen->Height(), FilterMode::Bilinear);
    }
    postTarget->Bind();
    Material material(postShader);
    // Every uniform is set, so that an effect that is off keeps its neutral values.
    const ColorAdjustments& color = settings.colorAdjustments;
    material.SetFloat("uExposure", color.postExposure);
    material.SetFloat("uContrast", color.contrast);
    material.SetColor("uColorFilter", color.colorFilter);
    material.SetFloat("uHueShift", color.hueShift);
    material.SetFloat("uSaturation", color.saturation);
    const Vignette& vignette = settings.vignette;
    material.SetColor("uVignetteColor", vignette.color);
    material.SetFloat("uVignetteX", vignette.center.x);
    material.SetFloat("uVignetteY", vignette.center.y);
    material.SetFloat("uVignetteIntensity", vignette.intensity);
    material.SetFloat("uVignetteSmoothness", vignette.smoothness);
    const Bloom& bloom = settings.bloom;
    material.SetFloat("uBloomThreshold", bloom.threshold);
    material.SetFloat("uBloomIntensity", bloom.intensity);
    material.SetFloat("uBloomScatter", bloom.scatter);
    material.SetColor("uBloomTint", bloom.tint);
    material.SetFloat("uTexelX", 1.0f / static_cast<float>(screen->Width()));
    material.SetFloat("uTexelY", 1.0f / static_cast<float>(screen->Height()));
    material.blend = BlendMode::Opaque;
    DrawScreenWith(material);
    std::swap(screen, postTarget);
    screen->Bind();
}

void RenderService::DrawScreenWith(const Material& material) {
    // One quad over the whole of what is bound, in clip space.
    SpriteQuad quad;
    quad.rect = {-1, -1, 2, 2};
    quad.texture = &screen->ColorTexture();
    quad.material = &material;
    batcher->Add(quad);
    batcher->Draw(Matrix4x4(1.0f));
}

SpriteBatcher* RenderService::BeginOverlay() {
    if (!display || !screen || !batcher) {
        return nullptr;
    }
    InDriver([this] { screen->Bind(); });
    return batcher.get();
}

void RenderService::Present() {
    if (!drawing) {
        return;
    }
    drawing = false;
    Vector2Int size = display->DrawableSize();
    InDriver([&] {
        // Drawn rather than blitted: where the window's rows run the other way from a texture's, a driver
        // may turn the blit into a shader of its own, built again on every launch, while this reuses the
        // sprite shader that every frame has already built.
        RenderTarget::BindScreen(size);
        DrawScreenWith(copyToWindow);
        display->Present();
    });
    // The copy is the window's, made for every frame alike, and is not counted with the frame's calls.
    batcher->ResetDrawCalls();
}

} // namespace Platform
