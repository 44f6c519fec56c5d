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
#include "platform/render/render_service_shared.h"
#include "platform/render/render_target.h"
#include "platform/render/shader.h"
#include "platform/render/sprite_batcher.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace Platform {

/// `defines` go before the text, one `#define` line each.
std::shared_ptr<const Shader> CompileContentShader(Runtime& runtime, const char* name, bool& ok,
                                                   std::span<const char* const> defines) {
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

namespace {

bool SeenBy(int cullingMask, const Renderer& renderer) {
    int layer = renderer.Owner().layer;
    return layer >= 0 && layer < 32 && (cullingMask & (1 << layer)) != 0;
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
    // The signs wait for every camera's picture and the pass over them, and are drawn as their cameras saw
    // the picture, so that they lie over it whatever their order and the mood.
    Scratch<CameraView> drawn;
    for (Camera* camera : *order) {
        Ref<Camera> alive(camera);
        CameraView view;
        if (alive && camera->IsActiveAndEnabled() &&
            DrawCamera(*camera, drawing ? CameraPass::Picture : CameraPass::Whole, view) && drawing) {
            drawn->push_back(view);
        }
    }
    if (drawing && settings.ChangesScreen()) {
        PostProcess(settings);
    }
    if (drawing) {
        DrawSigns(*drawn);
        record.BindScreen();
    }
    overlays.Raise();
    if (batcher) {
        stats.drawCalls = batcher->DrawCalls() + stats.drawCalls;
        batcher->ResetDrawCalls();
    }
}

bool RenderService::DrawCamera(Camera& camera, CameraPass pass, CameraView& drawn) {
    Ref<Camera> alive(camera);
    beforeCamera.Raise(camera);
    if (alive) {
        camera.beforeDraw.Raise(camera);
    }
    if (!alive || !camera.IsActiveAndEnabled()) {
        return false;
    }
    ++stats.cameras;
    // Read after the notices, so that a pose written there is the one drawn.
    CameraView view = camera.View();
    drawn = view;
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
        if (renderer.IsActiveAndEnabled() && SeenBy(camera.cullingMask, renderer) &&
            (pass == CameraPass::Whole || !renderer.IsSign())) {
            renderer.Submit(queue);
        }
    });
    submitting.Raise(camera, queue);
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
    return true;
}

void RenderService::DrawSigns(std::span<const CameraView> drawn) {
    for (CameraView seen : drawn) {
        // Over what the pass left, cleared of nothing; the signs are sharp whatever the depth of field.
        seen.clear = CameraClear::Nothing;
        RenderQueue queue(*this, seen, batcher.get());
        bool any = false;
        renderers.ForEach([&](Renderer& renderer) {
            if (renderer.IsSign() && renderer.IsActiveAndEnabled() && SeenBy(seen.cullingMask, renderer)) {
                any = true;
                renderer.Submit(queue);
            }
        });
        submittingSigns.Raise(seen, queue);
        if (!any && queue.Sprites() == 0) {
            continue;
        }
        // The camera's step goes before its batches, which reach the record only as they are submitted.
        record.BeginCamera(seen);
        batcher->Prepare();
        batcher->Submit(seen.ViewProjectionMatrix());
        stats.sprites += queue.Sprites();
    }
}

void RenderService::DrawSky(const TextureAsset& sky) {
    // One quad over the camera's rectangle, in clip space, drawn before the renderers submit theirs.
    SpriteQuad quad;
    quad.rect = {-1, -1, 2, 2};
    quad.texture = &sky.Gpu();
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
