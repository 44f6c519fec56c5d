#pragma once
/// The renderer of a runtime. At `FramePhase::Render` it draws every enabled camera in depth order over the
/// renderers its culling mask sees, applies the post-processing volumes, then calls the overlays (the UI's
/// canvases). Particles move in `FramePhase::Animation`. Without a display every step runs except the
/// drawing itself: cameras still notify, overlays are still called and particles still move.
///
/// The frame is drawn to an offscreen picture of the screen's size and copied to the display when it is
/// presented, so reading the screen between cameras gives the frame so far, and anywhere else the last
/// finished frame.

#include "platform/base/event.h"
#include "platform/base/registry.h"
#include "platform/render/image.h"
#include "platform/render/material.h"
#include "platform/scene/runtime.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class Camera;
class Display;
class Light;
class ParticleSystem;
class Renderer;
class RenderTarget;
class Shader;
class SortingGroup;
class SpriteBatcher;
class Volume;
struct PostProcessSettings;

/// What the last frame cost.
struct RenderStats {
    int cameras = 0;
    int sprites = 0;
    int drawCalls = 0;
    /// Seconds spent in the driver's calls that clear, draw the sprite batches and present: the driver's
    /// time more than ours, counted apart so that the rest can be measured.
    double driverSeconds = 0.0;
};

class RenderService final : public RuntimeService {
public:
    static constexpr Vector2Int defaultScreenSize{1280, 720};

    /// The current runtime's renderer, added without a display on first use, so that scenes, tests and
    /// tools need no set-up; the app gets it at start-up and attaches its display.
    static RenderService& Get();
    /// The current runtime's renderer, or null when there is none yet.
    static RenderService* Find();

    explicit RenderService(Runtime& runtime);
    ~RenderService() override;

    /// Starts drawing to `display`, and presenting it at the frame's end, with the shaders of the content
    /// folder. The display must outlive the runtime, or be detached first. Returns false, with the reason
    /// logged, when a shader it needs does not compile.
    bool AttachDisplay(Display& display);
    /// Stops drawing, freeing what the service made in the display's context.
    void DetachDisplay();
    Display* GetDisplay() { return display; }
    bool Drawing() const { return display != nullptr; }

    /// The screen's size in pixels: the display's, or the one set for running without one.
    Vector2Int ScreenSize() const;
    void SetScreenSize(Vector2Int size) { headlessSize = size; }

    /// Sorting layers by name, in draw order; an unknown name sorts as "Default".
    void SetSortingLayers(std::vector<std::string> names);
    const std::vector<std::string>& SortingLayers() const { return sortingLayers; }
    int SortingLayerIndex(std::string_view name) const;

    /// The screen: the frame so far while cameras draw, else the last finished frame. Empty without a
    /// display.
    Image ReadScreen() const;
    /// Sends drawing to the screen's picture, over all of it: for the overlays and the immediate-mode pass,
    /// which draw after the cameras. False where nothing is drawn this frame.
    bool BindScreen();

    /// The volumes' settings blended now, as the next frame will draw them.
    PostProcessSettings BlendedPostProcess() const;

    /// Raised around every camera's drawing, after and before the camera's own events.
    Event<Camera&> beforeCamera;
    Event<Camera&> afterCamera;
    /// Drawing over every camera's picture, before the immediate-mode pass: the UI's overlay canvases.
    Event<> overlays;
    /// Sends drawing to the whole screen picture and gives the batcher to draw with, for the overlays and the
    /// immediate-mode pass; null when nothing is drawn.
    SpriteBatcher* BeginOverlay();
    /// The batcher, while a camera draws; null when nothing is drawn.
    SpriteBatcher* Batcher() { return display && screen ? batcher.get() : nullptr; }

    const RenderStats& LastFrame() const { return stats; }

    // The components register themselves while enabled.
    Registry<Camera> cameras;
    Registry<Renderer> renderers;
    Registry<SortingGroup> sortingGroups;
    Registry<Light> lights;
    Registry<ParticleSystem> particles;
    Registry<Volume> volumes;
    /// Creation order shared by renderers and sorting groups.
    uint64_t NextSequence() { return ++sequence; }

private:
    void Simulate();
    void Render();
    void DrawCamera(Camera& camera);
    void PostProcess();
    /// Draws the screen picture over all of what is bound, through `material`.
    void DrawScreenWith(const Material& material);
    void Present();
    /// Gives the screen picture the display's size; false while the display has no size.
    bool FitScreenToDisplay();
    /// Fits and clears the screen picture for a frame; false when there is nothing to draw on.
    bool PrepareScreen();
    /// Runs `calls` and counts their time as the driver's.
    template <class Calls>
    void InDriver(Calls&& calls);

    Runtime& runtime;
    Display* display = nullptr;
    Vector2Int headlessSize = defaultScreenSize;
    std::vector<std::string> sortingLayers{"Default"};
    std::unique_ptr<SpriteBatcher> batcher;
    std::shared_ptr<const Shader> postShader;
    /// Puts the finished screen picture on the window: the sprite shader, without blending.
    Material copyToWindow;
    std::unique_ptr<RenderTarget> screen;
    std::unique_ptr<RenderTarget> postTarget;
    RenderStats stats;
    uint64_t sequence = 0;
    /// Whether this frame is drawn: a display is attached and its window has pixels.
    bool drawing = false;
};

} // namespace Platform
