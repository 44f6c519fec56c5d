#pragma once
/// The runtime's immediate-mode pass: what the callers of `Gui` drew this frame, kept per caller, and drawn
/// once after the canvases.

#include "platform/base/math.h"
#include "platform/gui/glyph_texture.h"
#include "platform/scene/runtime.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {

class Component;
class Font;
class SpriteBatcher;
class TextureAsset;

/// One quad of the pass, in pass pixels from the top left.
struct GuiQuad {
    Rect rect;
    /// 0..1 from the bottom left of the picture; atlas pixels for glyphs until drawn.
    Rect uv{0, 0, 1, 1};
    Color color = Color::White();
    const TextureAsset* texture = nullptr;
    bool glyph = false;
    /// A line's turn about the quad's centre, in radians.
    float angle = 0.0f;
};

class GuiPass final : public RuntimeService {
public:
    /// The current runtime's pass, installed on first use.
    static GuiPass& Get();

    explicit GuiPass(Runtime& runtime);
    ~GuiPass() override;

    /// What each caller keeps of its own this frame.
    struct Caller {
        const Component* component = nullptr;
        LifeHandle life;
        int depth = 0;
        Color tint = Color::White();
        /// Open groups, innermost last: each one's top left in pass pixels and its clip.
        std::vector<Rect> groups;
        std::vector<GuiQuad> quads;
        int controls = 0;
    };
    /// The caller running now: the component whose `OnDrawGui` runs, or one shared by all other code.
    Caller& Current();

    /// Adds a quad for the current caller, offset and clipped by its groups and tinted.
    void Add(GuiQuad quad);
    /// Everything drawn this frame, back to front.
    std::vector<GuiQuad> Ordered() const;
    /// Draws what the callers drew this frame over the screen and forgets it.
    void Draw(SpriteBatcher& batcher);
    /// Forgets this frame's drawing without drawing it.
    void Clear();

    /// A control's identity this frame: the caller and the place of the call among its controls.
    uint64_t NextControl();
    bool TakeKey(std::string_view key);

    GlyphTexture& Glyphs() { return glyphs; }
    const std::shared_ptr<const Font>& DefaultFont();
    Vector2 ScreenSize() const;

    /// The control a press began on, and the window being dragged.
    uint64_t activeControl = 0;
    int draggedWindow = -1;
    /// Each window's content height when it last drew, by ID: a window grows to fit what it held.
    std::vector<std::pair<int, float>> windowHeights;
    Vector2 dragOffset{0.0f};

private:
    Runtime& runtime;
    std::vector<Caller> callers;
    std::vector<std::string> takenKeys;
    GlyphTexture glyphs;
    std::shared_ptr<const Font> font;
    bool triedFont = false;
};

} // namespace Platform
