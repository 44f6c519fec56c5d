#pragma once
/// The runtime's UI: the canvases, the screen they fill, and the three places in the frame where the UI
/// works. Pointer and navigation events run with the frame's UI phase, layout after the late updates, and
/// the overlay canvases draw after the cameras.

#include "platform/base/math.h"
#include "platform/base/registry.h"
#include "platform/scene/runtime.h"
#include "platform/ui/graphic.h"

#include <memory>
#include <vector>

namespace Platform {

class Canvas;
class EventSystem;
class Font;
class Graphic;
class GlyphAtlas;
class SpriteBatcher;
class Texture;

/// One quad of a canvas, ready to draw: in canvas units when `local` is the identity.
struct CanvasQuad {
    UiQuad quad;
    /// Takes the quad's units to canvas units; the identity for quads already clipped into canvas units.
    Matrix4x4 local{1.0f};
    /// Which graphic made it, for tests and tools.
    const Graphic* graphic = nullptr;
};

/// What one canvas drew in the last frame.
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
    Vector2 ScreenSize() const { return screenSize; }
    void SetScreenSize(Vector2 size) { screenSize = size; }

    /// Enabled canvases and event systems, in the order they were enabled.
    Registry<Canvas> canvases;
    Registry<EventSystem> eventSystems;
    /// What texts draw with when they name no font.
    std::shared_ptr<const Font> defaultFont;
    std::shared_ptr<const Font> defaultBoldFont;
    /// Root canvases by sorting order, ties in enabling order: the order they paint in.
    std::vector<Canvas*> PaintOrder() const;

    /// The glyphs every UI text draws from.
    GlyphAtlas& Atlas();
    /// The atlas on the GPU as white with the coverage as alpha, refreshed when the atlas changed.
    const Texture& AtlasTexture();

    /// Lays out every canvas: layout groups, fitters, then the scroll views that depend on them.
    void Layout();
    /// A canvas's quads in paint order, clipped by its masks and faded by its groups. Glyph quads keep atlas
    /// pixels as their coordinates.
    std::vector<CanvasQuad> BuildCanvas(Canvas& canvas);
    /// Draws the overlay canvases over the screen of `ScreenSize()` pixels.
    void DrawOverlays(SpriteBatcher& batcher);
    /// Draws one canvas with `viewProjection`: the pixels of an overlay, or a camera's for the others.
    void DrawCanvas(Canvas& canvas, SpriteBatcher& batcher, const Matrix4x4& viewProjection);
    const CanvasStats& LastStats() const { return stats; }

private:
    struct AtlasUpload;
    Runtime& runtime;
    Vector2 screenSize{1280.0f, 720.0f};
    std::unique_ptr<GlyphAtlas> atlas;
    std::unique_ptr<AtlasUpload> upload;
    CanvasStats stats;
};

} // namespace Platform
