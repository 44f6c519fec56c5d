#pragma once
/// The immediate-mode pass: drawing straight from a component's `OnDrawGui`, in pixels from the top left of
/// the screen, over every canvas. Within one caller things draw in call order; between callers by depth,
/// lower in front, and in the order they first drew where depths tie. The tint, depth and groups one caller
/// sets reach only its own drawing, and start afresh for it every frame.
///
///     void Debug::OnDrawGui() {
///         Gui::SetColor({1, 1, 0, 1});
///         Gui::Label({10, 10, 200, 24}, fmt::format("{} fps", fps), style);
///         if (Gui::Button({10, 40, 80, 30}, "Reset")) { Reset(); }
///     }

#include "platform/base/math.h"
#include "platform/text/text_layout.h"

#include <functional>
#include <memory>
#include <string_view>

namespace Platform {

class Font;
class TextureAsset;

/// How a label draws: a background that shows even without text, then the text inside the padding.
struct GuiStyle {
    Color background = Color::Clear();
    Color textColor = Color::White();
    /// The pass's font when null.
    std::shared_ptr<const Font> font;
    int fontSize = 14;
    /// Pixels inside the rectangle: left, top, right, bottom.
    Vector4 padding{4.0f, 2.0f, 4.0f, 2.0f};
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Top;
    bool wrap = false;
    bool richText = true;

    /// A style for buttons: a grey box with centred text.
    static GuiStyle ButtonStyle();
};

enum class ImageScaling {
    /// Fills the rectangle, whatever the picture's shape.
    StretchToFill,
    /// Keeps the picture's shape and shows all of it, centred.
    ScaleToFit,
    /// Keeps the picture's shape and fills the rectangle, cut at the sides.
    ScaleAndCrop,
};

class GuiWindow;

class Gui {
public:
    /// Between callers: lower draws in front. Reset to 0 for each caller every frame.
    static void SetDepth(int depth);
    static int Depth();
    /// Multiplies everything this caller draws after it, until it sets another.
    static void SetColor(Color tint);
    static Color GetColor();

    /// A filled rectangle.
    static void DrawRect(const Rect& rect, Color color);
    static void DrawTexture(const Rect& rect, const TextureAsset& texture,
                            ImageScaling scaling = ImageScaling::StretchToFill);
    /// Shows the part `coordinates` of the texture, 0..1 from its bottom left.
    static void DrawTextureWithCoords(const Rect& rect, const TextureAsset& texture, const Rect& coordinates);
    static void DrawLine(Vector2 from, Vector2 to, float width, Color color);
    static void Label(const Rect& rect, std::string_view text, const GuiStyle& style = {});
    /// True in the frame a press that began on it is released over it.
    static bool Button(const Rect& rect, std::string_view text,
                       const GuiStyle& style = GuiStyle::ButtonStyle());

    /// Moves the origin to the rectangle's top left and clips to it, until the matching `EndGroup`.
    static void BeginGroup(const Rect& rect);
    static void EndGroup();

    /// A box with a title bar that can be dragged; `contents` stacks labels and buttons inside it. Returns
    /// the rectangle moved by the drag, for the caller to keep.
    static Rect Window(int id, const Rect& rect, std::string_view title,
                       const std::function<void(GuiWindow&)>& contents);

    /// The size a text takes in the style, wrapped to `width` when the style wraps. Works outside the pass.
    static Vector2 Measure(std::string_view text, const GuiStyle& style = {}, float width = 0.0f);

    /// Whether the key went down this frame and no caller has taken it yet. Taking it means no one after sees
    /// it, so each press reaches one caller.
    static bool KeyDown(std::string_view key);
    /// The pointer (the first finger, or the mouse acting as one) in pass pixels.
    static Vector2 PointerPosition();
};

/// A window's contents, stacked from the top under its title.
class GuiWindow {
public:
    void Label(std::string_view text);
    bool Button(std::string_view text);
    void Space(float pixels);

    /// The width inside the window's padding.
    float Width() const { return width; }

private:
    friend class Gui;
    GuiWindow(float width, float top) : width(width), y(top) {}
    Rect Next(float height);

    float width;
    float y;
};

} // namespace Platform
