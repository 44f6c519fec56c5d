#pragma once
/// The runtime's UI: the canvases, the screen they fill, and the three places in the frame where the UI
/// works. Pointer and navigation events run with the frame's UI phase, layout after the late updates, and
/// the overlay canvases draw after the cameras.

#include "platform/base/math.h"
#include "platform/base/registry.h"
#include "platform/scene/runtime.h"
#include "platform/ui/graphic.h"

#include <functional>
#include <memory>
#include <vector>

namespace Platform {

class Camera;
struct CameraView;
class Canvas;
class EventSystem;
class Font;
class Graphic;
class GlyphAtlas;
class GlyphTexture;
class RenderQueue;
class SpriteBatcher;
struct SpriteQuad;
struct SpriteSortKey;

/// One quad of a canvas, ready to draw: in canvas units when `local` is the identity.
struct CanvasQuad {
    UiQuad quad;
    /// Takes the quad's units to canvas units; the identity for quads already clipped into canvas units.
    Matrix4x4 local{1.0f};
    /// Which graphic made it, for tests and tools.
    const Graphic* graphic = nullptr;
};

/// What the canvases drew in the last frame, all together.
struct CanvasStats {
    int quads = 0;
    int drawCalls = 0;
};

class UiService final : public RuntimeService {
public:
    /// The current runtime's UI, installed on first use.
    static UiService& Get();
    /// The current runtime's UI, or null before anything used it.
    static UiService* Find();

    explicit UiService(Runtime& runtime);
    ~UiService() override;

    /// The screen in pixels; the renderer keeps it current, and it may change while running.
    Vector2 ScreenSize() const;
    void SetScreenSize(Vector2 size);
    /// The part of the screen, in pixels from the bottom left, that screen-space canvases are laid out in
    /// and scaled for: what `canvasArea` gives for the screen, kept inside it, or the whole screen.
    Rect CanvasArea() const;
    /// Where the game shows its picture on a screen of that size, when that is not the whole screen, so
    /// that no panel or button stands beside the picture; none, or an empty rectangle, means all of it.
    std::function<Rect(Vector2 screen)> canvasArea;

    /// Enabled canvases and event systems, in the order they were enabled.
    Registry<Canvas> canvases;
    Registry<EventSystem> eventSystems;
    /// What texts draw with when they name no font: the game's own faces from the content folder, read on
    /// first use.
    std::shared_ptr<const Font> defaultFont;
    std::shared_ptr<const Font> defaultBoldFont;
    const std::shared_ptr<const Font>& DefaultFont();
    const std::shared_ptr<const Font>& DefaultBoldFont();
    /// Root canvases by sorting order, ties in enabling order: the order they paint in.
    std::vector<Canvas*> PaintOrder() const;
    void PaintOrder(std::vector<Canvas*>& into) const;

    /// The glyphs every UI text draws from.
    GlyphAtlas& Atlas();

    /// Lays out every canvas: layout groups, fitters, then the scroll views that depend on them.
    void Layout();
    /// A canvas's quads in paint order, clipped by its masks and faded by its groups. Glyph quads keep atlas
    /// pixels as their coordinates.
    std::vector<CanvasQuad> BuildCanvas(Canvas& canvas);
    /// Draws the overlay canvases over the screen of `ScreenSize()` pixels; the renderer calls it after the
    /// cameras.
    void DrawOverlays(SpriteBatcher& batcher);
    /// Draws one canvas with `viewProjection`: the pixels of an overlay, or a camera's for the others.
    void DrawCanvas(Canvas& canvas, SpriteBatcher& batcher, const Matrix4x4& viewProjection);
    const CanvasStats& LastStats() const { return stats; }

private:
    /// Draws the camera canvases that `camera` shows, over its picture.
    void DrawThrough(Camera& camera);
    /// Hands the world canvases that `camera` sees to its queue, to be sorted among its sprites.
    void SubmitInWorld(Camera& camera, RenderQueue& queue);
    /// The world canvases set as signs, as a camera saw the picture, over its post-processing.
    void SubmitSignsInWorld(const CameraView& view, RenderQueue& queue);
    /// Hands the world canvases that `cullingMask` shows, the signs or the others, to `queue`.
    void SubmitWorldCanvases(int cullingMask, bool signs, RenderQueue& queue);
    /// Turns the canvas's quads into sprites with `key`, in the order they are painted, and gives each to
    /// `add`; returns the quads built.
    int AddSprites(Canvas& canvas, SpriteSortKey key, const std::function<void(const SpriteQuad&)>& add);
    void DrawOverlays();
    Runtime& runtime;
    std::unique_ptr<GlyphTexture> glyphs;
    bool triedFonts = false;
    CanvasStats stats;
};

} // namespace Platform
