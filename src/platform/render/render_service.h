#pragma once
/// The renderer of a runtime. At `FramePhase::Render` it draws every enabled camera in depth order over the
/// renderers its culling mask sees, applies the post-processing volumes, draws each camera's signs over
/// that (`Renderer::IsSign`, such as markers, which no mood may veil), then calls the overlays (the UI's
/// canvases). Particles move in `FramePhase::Animation`. Without a display every step runs except the
/// drawing itself: cameras still notify, overlays are still called and particles still move.
///
/// The frame is drawn to an offscreen picture of the screen's size and copied to the display when it is
/// presented, so reading the screen between cameras gives the frame so far, and anywhere else the last
/// finished frame.
///
/// What a frame draws is recorded first and sent to the driver once everything has drawn. Set beside the
/// record of the picture already shown, a frame that would draw the same picture is not drawn or presented
/// at all, and one whose layout is the same draws only the pixels of the batches that changed: a still
/// background is not blended again for a sprite that moves in front of it, and a layer that changes every
/// frame over still ones, a breathing glow or a bobbing marker, is drawn over a kept picture of them that
/// covers the whole screen, wherever it changes.

#include "platform/base/event.h"
#include "platform/base/registry.h"
#include "platform/render/frame_record.h"
#include "platform/render/image.h"
#include "platform/render/material.h"
#include "platform/scene/runtime.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class Camera;
class Display;
class FocusBlur;
class Light;
class ParticleSystem;
class Renderer;
class RenderQueue;
class RenderTarget;
class Shader;
class SortingGroup;
class SpriteBatcher;
class TextureAsset;
class Volume;
struct DepthOfField;
struct PostProcessSettings;

/// What the last frame cost.
struct RenderStats {
    int cameras = 0;
    int sprites = 0;
    int drawCalls = 0;
    /// Seconds spent in the driver's calls that clear, draw the sprite batches and present: the driver's
    /// time more than ours, counted apart so that the rest can be measured.
    double driverSeconds = 0.0;
    /// Whether the frame was sent to the driver; false when it would have drawn the picture already shown.
    bool drawn = false;
    /// Batches under what the frame changed that were copied from the kept picture of them rather than
    /// drawn again.
    int keptBatches = 0;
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
    /// The project's sort mode, for cameras that keep the default; its own default leaves each camera's
    /// projection to decide.
    TransparencySortMode transparencySortMode = TransparencySortMode::Default;

    /// The screen: the frame so far while cameras draw, else the last finished frame. Empty without a
    /// display.
    Image ReadScreen();
    /// Draws and presents the next frame even if it matches the picture shown: for a window whose pixels
    /// were lost, and for measuring what drawing costs.
    void RedrawNextFrame() { redraw = true; }
    /// Sends drawing to the screen's picture, over all of it: for the overlays and the immediate-mode pass,
    /// which draw after the cameras. False where nothing is drawn this frame.
    bool BindScreen();

    /// The volumes' settings blended now, as the next frame will draw them.
    PostProcessSettings BlendedPostProcess() const;

    /// Raised around every camera's drawing, after and before the camera's own events.
    Event<Camera&> beforeCamera;
    Event<Camera&> afterCamera;
    /// Raised once a camera's renderers have handed in their quads, for what draws in the world without a
    /// renderer, such as the UI's canvases there, to hand in its own, sorted among theirs.
    Event<Camera&, RenderQueue&> submitting;
    /// Raised as each camera's signs hand in their quads over the post-processing, for signs that draw in the
    /// world without a renderer, such as a canvas there set as a sign, to hand in their own.
    Event<const CameraView&, RenderQueue&> submittingSigns;
    /// Drawing over every camera's picture, before the immediate-mode pass: the UI's overlay canvases.
    Event<> overlays;
    /// Sends drawing to the whole screen picture and gives the batcher to draw with, for the overlays and the
    /// immediate-mode pass; null when nothing is drawn.
    SpriteBatcher* BeginOverlay();
    /// The batcher, while a camera draws; null when nothing is drawn.
    SpriteBatcher* Batcher() { return display && screen ? batcher.get() : nullptr; }

    const RenderStats& LastFrame() const { return stats; }
    /// Whether sprites out of focus are drawn blurred in the frame being drawn.
    bool FocusBlurring() const;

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
    /// What of its renderers a camera draws in its turn: all of them, where nothing is drawn, or the picture
    /// alone, its signs left for after the post-processing.
    enum class CameraPass : uint8_t { Whole, Picture };

    void Simulate();
    void Render();
    /// Draws the camera's renderers of `pass`, with its notices around them, and gives in `drawn` how it saw
    /// them; false when the notices left it nothing to draw.
    bool DrawCamera(Camera& camera, CameraPass pass, CameraView& drawn);
    /// Draws the signs over the finished picture, seen as each camera drew the picture under them.
    void DrawSigns(std::span<const CameraView> drawn);
    /// Draws `sky` over the whole of the camera's rectangle, behind all that the camera draws.
    void DrawSky(const TextureAsset& sky);
    /// Readies the blur of the sprites that the cameras are about to draw, or stops it.
    void PrepareFocus(const DepthOfField& settings);
    void PostProcess(const PostProcessSettings& settings);
    /// The pixels of the main camera's `postArea`, which may run past the screen's edges, or all of the
    /// screen: the post-processing shades its part on the screen and measures the vignette over it whole.
    PixelArea PostArea() const;
    /// The post-processing program with just the effects that `settings` switch on, the vignette left out
    /// unless `withVignette`.
    const std::shared_ptr<const Shader>& PostShader(const PostProcessSettings& settings,
                                                    bool withVignette = true);
    /// Draws `picture` over all of what is bound, through `material`.
    void DrawPictureWith(const RenderTarget& picture, const Material& material);
    /// Draws a post-processing step's pass over `area` of what is bound, through the program without the
    /// vignette where the vignette shades nothing; `scissored` when the scissor holds drawing to `area`.
    void DrawPass(const FrameRecord::Step& step, const PixelArea& area, bool scissored);
    /// Draws the pass over `area`, a part of what the step shades, in bands of rows that go through the
    /// plain program where the vignette shades nothing; `draw` draws a rectangle through a material.
    template <class Draw>
    void DrawCalmBands(const FrameRecord::Step& step, const PixelArea& area, Draw& draw);
    /// Sends the frame's record to the driver, as much of it as changes the picture shown.
    void FinishFrame();
    /// How a frame drawn in part uses the kept picture of its still layers: not at all, copying it in
    /// place of the batches before `split`, drawing those batches into it over the whole screen and
    /// keeping it, or mending it by drawing them into it over the areas that change, then copying it.
    struct StillUse {
        enum class Kind : uint8_t { None, Copy, Keep, Mend };
        Kind kind = Kind::None;
        size_t split = 0;
    };
    StillUse PlanStill();
    /// The fingerprint of the layout of `frame` and of its batches before `split`.
    static uint64_t PrefixPrint(const FrameRecord& frame, size_t split);
    /// Copies the kept picture onto the screen picture over the areas `clips`, drawing it first when the
    /// still layers are to be kept; `splitStep` is the step that holds the split.
    void KeepOrCopyStill(StillUse still, size_t splitStep, std::span<const PixelArea> clips);
    /// Draws the record's steps before the batch `split`, which `splitStep` holds, into the kept picture
    /// over the areas `clips`, or over the whole screen when there are none.
    void DrawStillPicture(size_t splitStep, size_t split, std::span<const PixelArea> clips);
    /// Sends the steps of the record not yet sent, held to `clips` when there are any.
    void SendRecord(std::span<const PixelArea> clips, StillUse still);
    /// Draws a step's batches of quads from `from` up to `to`, counted among all the record's batches;
    /// held to `clip`, only those that reach into it.
    void DrawQuadsStep(const FrameRecord::Step& step, const PixelArea* clip, size_t from, size_t to);
    /// Whether the camera that the record's step after `clearStep` begins clears all of the screen.
    bool CoveredByNextCamera(size_t clearStep) const;
    void Present();
    /// Gives the screen picture the display's size; false while the display has no size.
    bool FitScreenToDisplay();
    /// Fits and clears the screen picture for a frame; false when there is nothing to draw on.
    bool PrepareScreen();
    /// Runs `calls` and counts their time as the driver's.
    template <class Calls>
    void InDriver(Calls&& calls);

    Runtime& runtime;
    /// Frees the pictures' GPU copies as a scene goes.
    int sceneGone = 0;
    Display* display = nullptr;
    Vector2Int headlessSize = defaultScreenSize;
    std::vector<std::string> sortingLayers{"Default"};
    std::unique_ptr<SpriteBatcher> batcher;
    /// By which of bloom (1), hue shift (2) and vignette (4) they draw.
    std::array<std::shared_ptr<const Shader>, 8> postShaders;
    Material postMaterial;
    /// The same pass without the vignette, for where it shades nothing.
    Material plainMaterial;
    /// The program without any effect, which copies the picture beside the part that is shaded.
    Material copyMaterial;
    /// The bloom's light, gathered on a picture of half the screen's size for the pass to add.
    std::shared_ptr<const Shader> gatherShader;
    Material gatherMaterial;
    std::unique_ptr<RenderTarget> gatherTarget;
    std::shared_ptr<const Shader> focusShader;
    /// The depth of field's materials, made when a volume first blurs.
    std::unique_ptr<FocusBlur> focus;
    FrameRecord record;
    /// The record of the picture that the screen holds.
    FrameRecord shown;
    /// What the frame changes, worked out anew each frame.
    std::vector<PixelArea> changes;
    /// The same grown by the post-processing's reach, for the pass and what draws after it.
    std::vector<PixelArea> grownClips;
    /// The same on the bloom's half-size picture.
    std::vector<PixelArea> halfClips;
    /// The pixels each batch of the record being sent covers, worked out when first needed.
    std::vector<PixelArea> batchAreas;
    /// Whether the next frame is drawn whole whatever its record.
    bool redraw = true;
    /// Whether the screen picture is new since the last present.
    bool presentDue = false;
    /// What the cameras draw; and, once post-processed, the finished picture that the overlays draw over.
    /// Both keep their pixels from frame to frame, so that only what changed need be drawn again.
    std::unique_ptr<RenderTarget> screen;
    std::unique_ptr<RenderTarget> postTarget;
    /// The one of the two that holds the picture so far.
    RenderTarget* picture = nullptr;
    /// The picture of the record's batches before `stillSplit` over the whole screen, whose fingerprint
    /// with the layout is `stillPrint`: a layer that changes every frame over still ones, a breathing glow
    /// or a bobbing marker, is drawn over a copy of them wherever it changes rather than over them blended
    /// again. Kept once the first batch to change stays the same for two frames drawn in part.
    std::unique_ptr<RenderTarget> stillPicture;
    size_t stillSplit = 0;
    uint64_t stillPrint = 0;
    size_t lastSplit = 0;
    uint64_t lastSplitPrint = 0;
    /// How the last frame drawn in part used the kept picture.
    StillUse::Kind lastStill = StillUse::Kind::None;
    RenderStats stats;
    uint64_t sequence = 0;
    /// Whether this frame is drawn: a display is attached and its window has pixels.
    bool drawing = false;
};

} // namespace Platform
