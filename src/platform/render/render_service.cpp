#include "platform/render/render_service.h"

#include "platform/base/log.h"
#include "platform/base/scratch.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/focus_blur.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_assets.h"
#include "platform/render/render_queue.h"
#include "platform/render/render_target.h"
#include "platform/render/shader.h"
#include "platform/render/sprite_batcher.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/volume.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace Platform {
namespace {

/// `defines` go before the text, one `#define` line each.
std::shared_ptr<const Shader> CompileContentShader(Runtime& runtime, const char* name, bool& ok,
                                                   std::span<const char* const> defines = {}) {
    std::string path = Path::Join(runtime.ContentFolder(), Path::Join("shaders", name));
    FileRead file = runtime.Files().Read(path);
    std::string error;
    std::optional<Shader> shader;
    if (file.ok()) {
        std::string source;
        for (const char* define : defines) {
            source += fmt::format("#define {}\n", define);
        }
        source += file.bytes;
        shader = Shader::Compile(source, &error);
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
    runtime.AddSystem(FramePhase::Drawn, [this] { FinishFrame(); });
    runtime.AddSystem(FramePhase::Present, [this] { Present(); });
    sceneGone = runtime.Scenes().sceneUnloaded.Subscribe([this](Scene&) {
        if (display != nullptr) {
            TextureAsset::ReleaseFileCopies();
        }
    });
}

RenderService::~RenderService() {
    runtime.Scenes().sceneUnloaded.Unsubscribe(sceneGone);
    DetachDisplay();
}

void RenderService::DetachDisplay() {
    drawing = false;
    presentDue = false;
    redraw = true;
    picture = nullptr;
    record.Reset({});
    shown.Reset({});
    // GL objects go while the display's context is still there.
    postMaterial = Material();
    plainMaterial = Material();
    gatherMaterial = Material();
    gatherTarget.reset();
    gatherShader.reset();
    focus.reset();
    focusShader.reset();
    postTarget.reset();
    stillPicture.reset();
    stillSplit = 0;
    lastSplit = 0;
    screen.reset();
    for (std::shared_ptr<const Shader>& shader : postShaders) {
        shader.reset();
    }
    batcher.reset();
    display = nullptr;
}

bool RenderService::AttachDisplay(Display& given) {
    DetachDisplay();
    display = &given;
    bool ok = true;
    batcher = std::make_unique<SpriteBatcher>(CompileContentShader(runtime, "unlit.glsl", ok));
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

bool RenderService::FocusBlurring() const {
    return focus != nullptr && focus->Blurring();
}

Image RenderService::ReadScreen() {
    if (!display || !screen) {
        return {};
    }
    // Between cameras, the frame so far must be on the screen picture to be read.
    if (batcher && batcher->Recording() != nullptr && record.sent < record.steps.size()) {
        InDriver([this] { SendRecord({}, StillUse{}); });
    }
    return (picture != nullptr ? *picture : *screen).ReadPixels();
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
        // Bilinear, as the bloom reads between pixels; read one to one, as everything else reads it, the
        // filter makes no difference.
        screen = std::make_unique<RenderTarget>(size.x, size.y, FilterMode::Bilinear);
        postTarget.reset();
        picture = screen.get();
        redraw = true;
    }
    return true;
}

bool RenderService::PrepareScreen() {
    if (!FitScreenToDisplay()) {
        return false;
    }
    record.Reset(display->DrawableSize());
    record.ClearScreen();
    return true;
}

bool RenderService::BindScreen() {
    if (!drawing) {
        return false;
    }
    record.BindScreen();
    return true;
}

void RenderService::Render() {
    stats = {};
    drawing = display && PrepareScreen();
    if (batcher) {
        batcher->RecordInto(drawing ? &record : nullptr);
    }
    // Blended once a frame: the depth of field acts as the cameras draw, the other effects after them.
    PostProcessSettings settings;
    if (drawing && volumes.Count() > 0) {
        settings = BlendedPostProcess();
    }
    PrepareFocus(settings.depthOfField);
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
    if (drawing && settings.ChangesScreen()) {
        PostProcess(settings);
    }
    if (drawing) {
        record.BindScreen();
    }
    overlays.Raise();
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
        record.BeginCamera(view);
        if (view.clear == CameraClear::Skybox && camera.sky) {
            DrawSky(*camera.sky);
        }
    }
    RenderQueue queue(*this, view, drawing ? batcher.get() : nullptr);
    if (drawing && focus && focus->Blurring()) {
        queue.BlurBy(focus.get());
    }
    renderers.ForEach([&](Renderer& renderer) {
        if (renderer.IsActiveAndEnabled() && SeenBy(camera, renderer)) {
            renderer.Submit(queue);
        }
    });
    if (drawing) {
        batcher->Prepare();
        batcher->Submit(view.ViewProjectionMatrix());
    }
    stats.sprites += queue.Sprites();
    stats.drawCalls += queue.MeshDrawCalls();
    if (alive) {
        camera.afterDraw.Raise(camera);
    }
    afterCamera.Raise(camera);
}

void RenderService::DrawSky(const TextureAsset& sky) {
    // One quad over the camera's rectangle, in clip space, drawn before the renderers submit theirs.
    SpriteQuad quad;
    quad.rect = {-1, -1, 2, 2};
    quad.texture = &sky.Gpu();
    batcher->Add(quad);
    batcher->Draw(Matrix4x4(1.0f));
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

void RenderService::PostProcess(const PostProcessSettings& settings) {
    const std::shared_ptr<const Shader>& postShader = PostShader(settings);
    if (postShader->IsStandIn()) {
        return;
    }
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
        pass.blend = BlendMode::Opaque;
    };
    setUniforms(material);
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
                .radius = inner / 1.41421f * 0.999f};
    }
    // The pass over the screen, and the bloom's gathering, are counted with the frame that asks for them,
    // drawn or not.
    if (!(bloom.active && bloom.intensity > 0.0f)) {
        record.PostProcess(material, 0, nullptr, calm);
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
    record.PostProcess(material, reach, &gatherMaterial, calm);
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

SpriteBatcher* RenderService::BeginOverlay() {
    if (!display || !screen || !batcher) {
        return nullptr;
    }
    if (batcher->Recording() != nullptr) {
        record.BindScreen();
    } else {
        InDriver([this] { screen->Bind(); });
    }
    return batcher.get();
}

void RenderService::FinishFrame() {
    if (!drawing) {
        return;
    }
    batcher->RecordInto(nullptr);
    // The immediate-mode pass's calls are not counted with the frame's.
    batcher->ResetDrawCalls();
    // A record partly sent already, to read the screen between cameras, is finished whole.
    if (redraw || record.sent > 0) {
        if (redraw) {
            stillSplit = 0;
            lastSplit = 0;
        }
        InDriver([&] { SendRecord({}, StillUse{}); });
    } else {
        record.ChangesFrom(shown, changes);
        if (changes.empty()) {
            record.sent = record.steps.size();
            return;
        }
        StillUse still = PlanStill();
        InDriver([&] { SendRecord(changes, still); });
    }
    std::swap(record, shown);
    redraw = false;
    presentDue = true;
    stats.drawn = true;
}

RenderService::StillUse RenderService::PlanStill() {
    using Kind = FrameRecord::StepKind;
    // The batches before the first that changes draw what they drew for the picture shown.
    size_t first = 0;
    size_t count = record.batchPrints.size();
    StillUse::Kind before = lastStill;
    lastStill = StillUse::Kind::None;
    if (record.Layout() != shown.Layout() || shown.batchPrints.size() != count) {
        lastSplit = 0;
        return {};
    }
    while (first < count && record.batchPrints[first] == shown.batchPrints[first]) {
        ++first;
    }
    // The kept picture is colour alone, taken before any post-processing: with a mesh, which tests depth,
    // or with nothing still under the pass, the frame is drawn as it always is.
    auto fits = [&](size_t split) {
        if (split == 0 || split >= count || record.steps.empty() ||
            record.steps.front().kind != Kind::ClearScreen) {
            return false;
        }
        return std::ranges::none_of(record.steps, [&](const FrameRecord::Step& step) {
            return step.kind == Kind::Mesh ||
                   (step.kind == Kind::PostProcess &&
                    static_cast<size_t>(&step - record.steps.data()) <= record.batchSteps[split]);
        });
    };
    // The kept picture holds the still layers over the whole screen, so it serves wherever the frame
    // changes.
    if (stillPicture && fits(stillSplit)) {
        if (PrefixPrint(record, stillSplit) == stillPrint) {
            lastStill = StillUse::Kind::Copy;
            return {StillUse::Kind::Copy, stillSplit};
        }
        // A layer under the split that changes now and then, kept layers as the picture shown has them,
        // changes them only where the frame changes: redrawn there, the kept picture holds them as they
        // are now. One that goes on changing is not mended again frame after frame.
        if (before != StillUse::Kind::Mend && PrefixPrint(shown, stillSplit) == stillPrint) {
            lastStill = StillUse::Kind::Mend;
            return {StillUse::Kind::Mend, stillSplit};
        }
    }
    if (!fits(first)) {
        lastSplit = 0;
        return {};
    }
    // Kept once the same layers stay still under a change for two frames running: one that moves about
    // the stack would pay for a whole screen of them each frame and use none.
    uint64_t print = PrefixPrint(record, first);
    bool twice = first == lastSplit && print == lastSplitPrint;
    lastSplit = first;
    lastSplitPrint = print;
    if (!twice) {
        return {};
    }
    lastStill = StillUse::Kind::Keep;
    return {StillUse::Kind::Keep, first};
}

uint64_t RenderService::PrefixPrint(const FrameRecord& frame, size_t split) {
    DrawFingerprint print;
    print.Add(frame.Layout());
    for (size_t index = 0; index < split; ++index) {
        print.Add(frame.batchPrints[index]);
    }
    return print.Value();
}

void RenderService::SendRecord(std::span<const PixelArea> clips, StillUse still) {
    // Drawn at once from here on: the post-processing pass goes through the batcher too, and is counted
    // where it is recorded.
    FrameRecord* recording = batcher->Recording();
    int counted = batcher->DrawCalls();
    batcher->RecordInto(nullptr);
    batcher->UploadRecorded(record.vertices);
    batchAreas.clear();
    // Each step is drawn once for every area that changes, held to it: a target is bound once a step, as
    // a driver may finish all drawing under way when the target changes.
    PixelArea whole{0, 0, screen->Width(), screen->Height()};
    PixelArea held = whole;
    // The cameras redraw the areas that change; a post-processing pass reads around each pixel, so it and
    // the overlays after it redraw those areas grown by its reach.
    std::span<const PixelArea> drawn = clips;
    auto eachClip = [&](auto&& draw) {
        if (clips.empty()) {
            draw(nullptr);
            return;
        }
        for (const PixelArea& clip : drawn) {
            PixelArea both = held.Intersection(clip);
            if (both.Empty()) {
                continue;
            }
            glEnable(GL_SCISSOR_TEST);
            glScissor(both.x0, both.y0, both.x1 - both.x0, both.y1 - both.y0);
            draw(&clip);
        }
    };
    // Over a kept picture of the still layers, the steps before the one that holds the split are not
    // drawn on the screen: the copy stands for them.
    size_t splitStep =
        still.kind == StillUse::Kind::None ? record.steps.size() : record.batchSteps[still.split];
    size_t firstDrawn = still.kind == StillUse::Kind::None ? 0 : splitStep;
    for (; record.sent < record.steps.size(); ++record.sent) {
        const FrameRecord::Step& step = record.steps[record.sent];
        bool skipped = record.sent < firstDrawn;
        switch (step.kind) {
        case FrameRecord::StepKind::ClearScreen:
            picture = screen.get();
            picture->Bind();
            held = whole;
            drawn = clips;
            if (skipped || CoveredByNextCamera(record.sent)) {
                break;
            }
            eachClip([](const PixelArea*) {
                // Where no camera draws, the screen is black.
                glClearColor(0, 0, 0, 1);
                glDepthMask(GL_TRUE);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            });
            break;
        case FrameRecord::StepKind::BindScreen:
            picture->Bind();
            held = whole;
            break;
        case FrameRecord::StepKind::Camera: {
            picture->Bind();
            const CameraView& camera = record.cameras[step.camera];
            held = whole;
            eachClip([&](const PixelArea* clip) {
                if (skipped) {
                    return;
                }
                if (clip == nullptr) {
                    BeginCamera(camera);
                    return;
                }
                Rect within = Rect::MinMax(static_cast<float>(clip->x0), static_cast<float>(clip->y0),
                                           static_cast<float>(clip->x1), static_cast<float>(clip->y1));
                BeginCamera(camera, &within);
            });
            Rect rect = camera.PixelRect();
            int x = static_cast<int>(std::lround(rect.x));
            int y = static_cast<int>(std::lround(rect.y));
            held = {x, y, x + static_cast<int>(std::lround(rect.width)),
                    y + static_cast<int>(std::lround(rect.height))};
            break;
        }
        case FrameRecord::StepKind::Quads: {
            if (skipped) {
                break;
            }
            size_t from = step.firstBatch;
            size_t to = from + step.batchCount;
            if (record.sent == splitStep) {
                KeepOrCopyStill(still, splitStep, clips);
                picture->Bind();
                const PixelArea& port = step.viewport;
                glViewport(port.x0, port.y0, port.x1 - port.x0, port.y1 - port.y0);
                from = still.split;
            }
            eachClip([&](const PixelArea* clip) { DrawQuadsStep(step, clip, from, to); });
            break;
        }
        case FrameRecord::StepKind::Mesh:
            // The picture gets its depth buffer with its first mesh, sprites needing none.
            picture->NeedDepth();
            eachClip([&](const PixelArea*) {
                step.mesh->Draw(record.matrices[step.matrix], record.matrices[step.matrix + 1],
                                std::span(record.slots).subspan(step.firstSlot, step.slotCount));
            });
            break;
        case FrameRecord::StepKind::PostProcess:
            if (!postTarget) {
                postTarget =
                    std::make_unique<RenderTarget>(screen->Width(), screen->Height(), FilterMode::Point);
            }
            if (!clips.empty() && record.Reach() > 0) {
                grownClips.clear();
                for (const PixelArea& clip : clips) {
                    grownClips.push_back(clip.Grown(record.Reach()).Intersection(whole));
                }
                JoinOverlapping(grownClips);
                drawn = grownClips;
            }
            if (step.gather != nullptr) {
                // The texels of the half-size picture that the pass filters up for the pixels it draws.
                gatherTarget->Bind();
                PixelArea half{0, 0, gatherTarget->Width(), gatherTarget->Height()};
                held = half;
                std::span<const PixelArea> full = drawn;
                halfClips.clear();
                for (const PixelArea& clip : full) {
                    halfClips.push_back(PixelArea{clip.x0 / 2 - 1, clip.y0 / 2 - 1, (clip.x1 + 1) / 2 + 1,
                                                  (clip.y1 + 1) / 2 + 1}
                                            .Intersection(half));
                }
                drawn = halfClips;
                eachClip([&](const PixelArea*) { DrawPictureWith(*picture, *step.gather); });
                drawn = full;
            }
            postTarget->Bind();
            held = whole;
            eachClip([&](const PixelArea* clip) {
                DrawPass(step, clip != nullptr ? clip->Intersection(whole) : whole, clip != nullptr);
            });
            picture = postTarget.get();
            break;
        }
    }
    batcher->RecordInto(recording);
    batcher->ResetDrawCalls(counted);
}

void RenderService::DrawPass(const FrameRecord::Step& step, const PixelArea& area, bool scissored) {
    const CalmArea& calm = step.calm;
    if (calm.plain == nullptr) {
        DrawPictureWith(*picture, *step.material);
        return;
    }
    // In bands of rows: each draws its middle, where no pixel is shaded, through the plain program, and
    // what is left on either side through the whole one. A pixel is counted calm only with a pixel to
    // spare.
    glEnable(GL_SCISSOR_TEST);
    auto width = static_cast<float>(screen->Width());
    auto height = static_cast<float>(screen->Height());
    auto draw = [&](int x0, int y0, int x1, int y1, const Material& material) {
        if (x1 > x0 && y1 > y0) {
            glScissor(x0, y0, x1 - x0, y1 - y0);
            DrawPictureWith(*picture, material);
        }
    };
    // Sixteen bands up the screen follow the vignette's curve closely enough for a few draws.
    int bandRows = std::max(4, (screen->Height() + 15) / 16);
    for (int y0 = area.y0; y0 < area.y1;) {
        int y1 = std::min(area.y1, (y0 / bandRows + 1) * bandRows);
        // The band's row furthest from the centre, as the pass measures it at the rows' middles.
        float far = std::max(std::abs((static_cast<float>(y0) + 0.5f) / height - calm.centre.y),
                             std::abs((static_cast<float>(y1) - 0.5f) / height - calm.centre.y));
        float across = calm.radius * calm.radius - far * far;
        int calm0 = area.x1;
        int calm1 = area.x1;
        if (across > 0.0f) {
            float half = std::sqrt(across);
            // Held to the area, also where the calm part of the band lies wholly beside it: the pieces
            // drawn through the whole program must not reach past the area's sides.
            calm0 = std::clamp(static_cast<int>(std::ceil((calm.centre.x - half) * width - 0.5f)) + 1,
                               area.x0, area.x1);
            calm1 = std::clamp(static_cast<int>(std::floor((calm.centre.x + half) * width - 0.5f)), area.x0,
                               area.x1);
            calm0 = std::min(calm0, calm1);
        }
        draw(area.x0, y0, calm0, y1, *step.material);
        draw(calm0, y0, calm1, y1, *calm.plain);
        draw(calm1, y0, area.x1, y1, *step.material);
        y0 = y1;
    }
    if (scissored) {
        glScissor(area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

void RenderService::KeepOrCopyStill(StillUse still, size_t splitStep, std::span<const PixelArea> clips) {
    if (still.kind == StillUse::Kind::Copy) {
        stats.keptBatches = static_cast<int>(still.split);
    } else {
        DrawStillPicture(splitStep, still.split,
                         still.kind == StillUse::Kind::Mend ? clips : std::span<const PixelArea>());
        stillSplit = still.split;
        stillPrint = PrefixPrint(record, still.split);
    }
    for (const PixelArea& clip : clips) {
        stillPicture->CopyArea(*screen, clip.x0, clip.y0, clip.x1, clip.y1);
    }
}

void RenderService::DrawStillPicture(size_t splitStep, size_t split, std::span<const PixelArea> clips) {
    if (!stillPicture || stillPicture->Width() != screen->Width() ||
        stillPicture->Height() != screen->Height()) {
        stillPicture = std::make_unique<RenderTarget>(
            RenderTarget::ColorOnly(screen->Width(), screen->Height(), FilterMode::Point));
    }
    // The steps up to the split, drawn as a whole frame draws them, over each area in turn; no mesh and no
    // pass comes before it.
    stillPicture->Bind();
    PixelArea whole{0, 0, screen->Width(), screen->Height()};
    std::span<const PixelArea> areas = clips.empty() ? std::span(&whole, 1) : clips;
    for (const PixelArea& area : areas) {
        const PixelArea* clip = clips.empty() ? nullptr : &area;
        Rect within = Rect::MinMax(static_cast<float>(area.x0), static_cast<float>(area.y0),
                                   static_cast<float>(area.x1), static_cast<float>(area.y1));
        for (size_t index = 0; index <= splitStep; ++index) {
            const FrameRecord::Step& step = record.steps[index];
            switch (step.kind) {
            case FrameRecord::StepKind::ClearScreen:
                if (!CoveredByNextCamera(index)) {
                    glEnable(GL_SCISSOR_TEST);
                    glScissor(area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0);
                    glClearColor(0, 0, 0, 1);
                    glClear(GL_COLOR_BUFFER_BIT);
                }
                break;
            case FrameRecord::StepKind::Camera:
                BeginCamera(record.cameras[step.camera], &within);
                break;
            case FrameRecord::StepKind::Quads: {
                size_t to = index == splitStep ? split : step.firstBatch + step.batchCount;
                DrawQuadsStep(step, clip, step.firstBatch, to);
                break;
            }
            case FrameRecord::StepKind::BindScreen:
            case FrameRecord::StepKind::Mesh:
            case FrameRecord::StepKind::PostProcess:
                break;
            }
        }
    }
    glDisable(GL_SCISSOR_TEST);
}

void RenderService::DrawQuadsStep(const FrameRecord::Step& step, const PixelArea* clip, size_t from,
                                  size_t to) {
    if (batchAreas.size() != record.batches.size()) {
        batchAreas.clear();
        for (size_t index = 0; index < record.batches.size(); ++index) {
            batchAreas.push_back(record.BatchArea(index));
        }
    }
    // Each batch is held to the pixels it can change: where a layer's picture is clear it leaves the
    // screen as it was, so a painting that shows in a corner of the screen costs the driver that corner.
    // Batches that change none of what is drawn are left out, as each draw costs the driver its set-up,
    // whatever it covers. Runs of batches that reach all of it go in one call.
    PixelArea held = clip != nullptr ? step.viewport.Intersection(*clip) : step.viewport;
    bool scissored = clip != nullptr || glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    bool narrowed = false;
    Scratch<QuadBatch> run;
    const Matrix4x4& matrix = record.matrices[step.matrix];
    auto scissor = [](const PixelArea& area) {
        glScissor(area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0);
    };
    for (size_t index = from; index < to; ++index) {
        const PixelArea& covers = batchAreas[index];
        PixelArea within = covers.Empty() ? PixelArea{} : covers.Grown(1).Intersection(held);
        if (within.Empty()) {
            continue;
        }
        if (within.x0 == held.x0 && within.y0 == held.y0 && within.x1 == held.x1 && within.y1 == held.y1) {
            if (narrowed) {
                scissor(held);
                narrowed = false;
            }
            run->push_back(record.batches[index]);
            continue;
        }
        if (!run->empty()) {
            batcher->DrawRecorded(*run, matrix);
            run->clear();
        }
        glEnable(GL_SCISSOR_TEST);
        scissor(within);
        narrowed = true;
        batcher->DrawRecorded(std::span(record.batches).subspan(index, 1), matrix);
    }
    if (!run->empty()) {
        batcher->DrawRecorded(*run, matrix);
    }
    if (narrowed) {
        scissor(held);
    }
    if (!scissored) {
        glDisable(GL_SCISSOR_TEST);
    }
}

bool RenderService::CoveredByNextCamera(size_t clearStep) const {
    // A camera that fills the screen and clears it first leaves nothing of the screen's own clear.
    if (clearStep + 1 >= record.steps.size()) {
        return false;
    }
    const FrameRecord::Step& next = record.steps[clearStep + 1];
    if (next.kind != FrameRecord::StepKind::Camera) {
        return false;
    }
    const CameraView& camera = record.cameras[next.camera];
    bool clears = camera.clear == CameraClear::SolidColor || camera.clear == CameraClear::Skybox;
    Rect rect = camera.PixelRect();
    bool fills = std::lround(rect.x) <= 0 && std::lround(rect.y) <= 0 &&
                 std::lround(rect.x + rect.width) >= screen->Width() &&
                 std::lround(rect.y + rect.height) >= screen->Height();
    return clears && fills;
}

void RenderService::Present() {
    drawing = false;
    if (!presentDue) {
        return;
    }
    presentDue = false;
    Vector2Int size = display->DrawableSize();
    InDriver([&] {
        // Copied rather than drawn: a software rasteriser shades a drawn quad pixel by pixel, at the cost
        // of a whole layer, where the copy moves rows.
        picture->CopyToScreen(size);
        display->Present();
    });
}

} // namespace Platform
