/*
 * Turns drawing calls into quads for the current runtime's `GuiPass`; nothing reaches the screen
 * until that pass draws in its AfterGui phase. Rectangles come in relative to the caller's
 * innermost group: `GuiPass::Add` shifts the quads itself, while hit tests go through `Absolute`
 * and `Reaches`, so drawing code must not shift a rectangle a second time. Buttons and windows
 * keep no objects between frames; the pass holds the pressed control and the dragged window,
 * matched by call order and by ID. A window is built from labels, a group and a `GuiWindow` that
 * stacks its rows.
 */
#include "platform/gui/gui.h"

#include "platform/gui/clip.h"
#include "platform/gui/gui_pass.h"
#include "platform/input/input_service.h"
#include "platform/render/render_assets.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

constexpr float TitleHeight = 22.0f;
constexpr float WindowPadding = 6.0f;
constexpr float StackSpacing = 4.0f;
constexpr float UnboundedHeight = 100000.0f;
constexpr float ButtonHeight = 30.0f;

TextStyle TextStyleOf(const GuiStyle& style) {
    TextStyle text;
    text.font = style.font ? style.font : GuiPass::Get().DefaultFont();
    text.size = static_cast<float>(style.fontSize);
    text.color = style.textColor;
    text.horizontal = style.horizontal;
    text.vertical = style.vertical;
    text.wrap = style.wrap;
    text.richText = style.richText;
    return text;
}

/// The rectangle in pass pixels, after the caller's groups.
Rect Absolute(const Rect& rect) {
    GuiPass::Caller& caller = GuiPass::Get().Current();
    if (caller.groups.empty()) {
        return rect;
    }
    return {rect.x + caller.groups.back().x, rect.y + caller.groups.back().y, rect.width, rect.height};
}

/// Whether the point is inside the rectangle and inside every group around it.
bool Reaches(const Rect& absolute, Vector2 point) {
    GuiPass::Caller& caller = GuiPass::Get().Current();
    Rect visible = caller.groups.empty() ? absolute : Intersect(absolute, caller.groups.back());
    return visible.Contains(point);
}

const Touch* Pointer() {
    InputState* input = InputService::Current();
    return input && input->TouchCount() > 0 ? &input->Touches().front() : nullptr;
}

GuiStyle WindowStyle() {
    GuiStyle style;
    style.background = {0.12f, 0.12f, 0.14f, 0.92f};
    return style;
}

GuiStyle TitleStyle() {
    GuiStyle style;
    style.background = {0.25f, 0.25f, 0.3f, 1.0f};
    style.horizontal = HorizontalAlignment::Center;
    style.vertical = VerticalAlignment::Middle;
    return style;
}

} // namespace

GuiStyle GuiStyle::ButtonStyle() {
    GuiStyle style;
    style.background = {0.35f, 0.35f, 0.4f, 1.0f};
    style.horizontal = HorizontalAlignment::Center;
    style.vertical = VerticalAlignment::Middle;
    return style;
}

// There is one depth per caller, read when the pass sorts the frame, so the last value set also
// moves what the caller drew earlier. The tint differs: it is applied as each quad is added.
void Gui::SetDepth(int depth) {
    GuiPass::Get().Current().depth = depth;
}

int Gui::Depth() {
    return GuiPass::Get().Current().depth;
}

void Gui::SetColor(Color tint) {
    GuiPass::Get().Current().tint = tint;
}

Color Gui::GetColor() {
    return GuiPass::Get().Current().tint;
}

void Gui::DrawRect(const Rect& rect, Color color) {
    GuiQuad quad;
    quad.rect = rect;
    quad.color = color;
    GuiPass::Get().Add(quad);
}

void Gui::DrawTexture(const Rect& rect, const TextureAsset& texture, ImageScaling scaling) {
    float aspect = texture.Height() > 0
                       ? static_cast<float>(texture.Width()) / static_cast<float>(texture.Height())
                       : 1.0f;
    float room = rect.height > 0.0f ? rect.width / rect.height : 1.0f;
    Rect shown = rect;
    Rect coordinates{0, 0, 1, 1};
    // A 200 by 100 picture in a 100 by 100 rectangle has aspect 2 against room 1: fitting makes it
    // 50 high and moves it down 25, while cropping keeps the rectangle and shows coordinates 0.25
    // to 0.75 across.
    if (scaling == ImageScaling::ScaleToFit) {
        if (aspect > room) {
            shown.height = rect.width / aspect;
            shown.y += (rect.height - shown.height) * 0.5f;
        } else {
            shown.width = rect.height * aspect;
            shown.x += (rect.width - shown.width) * 0.5f;
        }
    } else if (scaling == ImageScaling::ScaleAndCrop) {
        if (aspect > room) {
            coordinates.width = room / aspect;
            coordinates.x = (1.0f - coordinates.width) * 0.5f;
        } else {
            coordinates.height = aspect / room;
            coordinates.y = (1.0f - coordinates.height) * 0.5f;
        }
    }
    DrawTextureWithCoords(shown, texture, coordinates);
}

void Gui::DrawTextureWithCoords(const Rect& rect, const TextureAsset& texture, const Rect& coordinates) {
    GuiQuad quad;
    quad.rect = rect;
    // The quad's top edge shows the top of the coordinates.
    quad.uv = {coordinates.x, coordinates.y + coordinates.height, coordinates.width, -coordinates.height};
    // Only the address is kept, so the texture asset must live until the pass has drawn this
    // frame.
    quad.texture = &texture;
    GuiPass::Get().Add(quad);
}

void Gui::DrawLine(Vector2 from, Vector2 to, float width, Color color) {
    Vector2 along = to - from;
    float length = glm::length(along);
    if (length <= 0.0f || width <= 0.0f) {
        return;
    }
    Vector2 centre = (from + to) * 0.5f;
    GuiQuad quad;
    // The quad is laid flat about the midpoint and turned when drawn: a line from (0, 0) to (30,
    // 40) gives a box 50 long that starts at x -10, centred on (15, 20).
    quad.rect = {centre.x - length * 0.5f, centre.y - width * 0.5f, length, width};
    quad.color = color;
    quad.angle = std::atan2(along.y, along.x);
    GuiPass::Get().Add(quad);
}

void Gui::Label(const Rect& rect, std::string_view text, const GuiStyle& style) {
    GuiPass& pass = GuiPass::Get();
    if (style.background.a > 0.0f) {
        DrawRect(rect, style.background);
    }
    if (text.empty()) {
        return;
    }
    float innerWidth = rect.width - style.padding.x - style.padding.z;
    float innerHeight = rect.height - style.padding.y - style.padding.w;
    // The layout counts y up; the box is laid out at the origin and turned into the pass's rows below.
    TextLayout layout =
        Layout(text, TextStyleOf(style), {0.0f, 0.0f, innerWidth, innerHeight}, pass.Glyphs().Atlas());
    float left = rect.x + style.padding.x;
    float top = rect.y + style.padding.y;
    for (const GlyphQuad& glyph : layout.quads) {
        if (glyph.atlas.Empty()) {
            continue;
        }
        GuiQuad quad;
        quad.rect = {left + glyph.screen.x, top + innerHeight - glyph.screen.yMax(), glyph.screen.width,
                     glyph.screen.height};
        // Left in atlas pixels: a later label may still grow the atlas, so the division by its
        // size waits until the pass draws.
        quad.uv = {static_cast<float>(glyph.atlas.x), static_cast<float>(glyph.atlas.y),
                   static_cast<float>(glyph.atlas.width), static_cast<float>(glyph.atlas.height)};
        quad.color = glyph.color;
        quad.glyph = true;
        pass.Add(quad);
    }
}

bool Gui::Button(const Rect& rect, std::string_view text, const GuiStyle& style) {
    GuiPass& pass = GuiPass::Get();
    // Taken on every call, pointer or not, because the ID counts this caller's controls in call
    // order. A button keeps its press from frame to frame only while the same number of controls
    // comes before it.
    uint64_t id = pass.NextControl();
    const Touch* pointer = Pointer();
    Rect absolute = Absolute(rect);
    bool clicked = false;
    if (pointer) {
        Vector2 at = PointerPosition();
        if (pointer->phase == TouchPhase::Began && Reaches(absolute, at)) {
            pass.activeControl = id;
        } else if (pointer->phase == TouchPhase::Ended && pass.activeControl == id) {
            // A release clicks only if it is still over the button, so sliding off before letting
            // go drops the press.
            clicked = Reaches(absolute, at);
            pass.activeControl = 0;
        }
    }
    GuiStyle shown = style;
    if (pass.activeControl == id) {
        shown.background = shown.background * Color{0.7f, 0.7f, 0.7f, 1.0f};
    }
    Label(rect, text, shown);
    return clicked;
}

// `rect` is relative to the enclosing group, but the stored corner is in pass pixels: a group at
// (5, 5) inside one at (10, 20) is kept at (15, 25). Other code can therefore add just the last
// entry's corner.
void Gui::BeginGroup(const Rect& rect) {
    GuiPass::Caller& caller = GuiPass::Get().Current();
    Rect absolute = Absolute(rect);
    caller.groups.push_back(caller.groups.empty() ? absolute : Intersect(absolute, caller.groups.back()));
    // The origin is the group's own corner even where its parent cuts it.
    caller.groups.back().x = absolute.x;
    caller.groups.back().y = absolute.y;
}

void Gui::EndGroup() {
    GuiPass::Caller& caller = GuiPass::Get().Current();
    if (!caller.groups.empty()) {
        caller.groups.pop_back();
    }
}

// IDs have to be unique across all callers, since heights and the drag are kept on the pass, and
// must not be -1, which stands for no dragged window. The returned rectangle carries the grown
// height as well as the move.
Rect Gui::Window(int id, const Rect& rect, std::string_view title,
                 const std::function<void(GuiWindow&)>& contents) {
    GuiPass& pass = GuiPass::Get();
    Rect moved = rect;
    auto fitted = std::find_if(pass.windowHeights.begin(), pass.windowHeights.end(),
                               [&](const auto& entry) { return entry.first == id; });
    if (fitted == pass.windowHeights.end()) {
        pass.windowHeights.emplace_back(id, 0.0f);
        fitted = pass.windowHeights.end() - 1;
    }
    moved.height = std::max(moved.height, fitted->second);
    if (const Touch* pointer = Pointer()) {
        Vector2 at = PointerPosition();
        Rect bar = Absolute({rect.x, rect.y, rect.width, TitleHeight});
        if (pointer->phase == TouchPhase::Began && Reaches(bar, at)) {
            pass.draggedWindow = id;
            // This is the pointer in pass pixels less the corner as the caller gave it, so a
            // group's offset is part of `dragOffset` and cancels out below. Grabbing a window at
            // (100, 50) from (110, 60) stores (10, 10); a pointer at (150, 80) then puts the
            // corner at (140, 70).
            pass.dragOffset = at - rect.min();
        } else if (pass.draggedWindow == id) {
            Vector2 corner = at - pass.dragOffset;
            moved.x = corner.x;
            moved.y = corner.y;
        }
    }
    Label(moved, {}, WindowStyle());
    Label({moved.x, moved.y, moved.width, TitleHeight}, title, TitleStyle());
    // Contents are cut at the sides only: the box grows to hold them.
    BeginGroup({moved.x + WindowPadding, moved.y + TitleHeight + WindowPadding,
                moved.width - WindowPadding * 2.0f,
                std::max(moved.height - TitleHeight - WindowPadding * 2.0f, UnboundedHeight)});
    GuiWindow window(moved.width - WindowPadding * 2.0f, 0.0f);
    if (contents) {
        contents(window);
    }
    EndGroup();
    // What the contents took shows from the next frame on, since the box is drawn before them.
    float needed = TitleHeight + WindowPadding * 2.0f + std::max(0.0f, window.y - StackSpacing);
    // Searched again because a window opened inside `contents` may have added an entry, which can
    // move the vector's storage and leave the old iterator dangling.
    fitted = std::find_if(pass.windowHeights.begin(), pass.windowHeights.end(),
                          [&](const auto& entry) { return entry.first == id; });
    // A single button leaves `y` at 34; less the trailing spacing of 4, the box needs 22 + 12 + 30
    // = 64.
    fitted->second = needed;
    return moved;
}

Vector2 Gui::Measure(std::string_view text, const GuiStyle& style, float width) {
    float inner = style.wrap && width > 0.0f ? width - style.padding.x - style.padding.z : 0.0f;
    Vector2 size = Platform::Measure(text, TextStyleOf(style), inner);
    return {size.x + style.padding.x + style.padding.z, size.y + style.padding.y + style.padding.w};
}

bool Gui::KeyDown(std::string_view key) {
    return GuiPass::Get().TakeKey(key);
}

Vector2 Gui::PointerPosition() {
    const Touch* pointer = Pointer();
    if (!pointer) {
        // This is also a real place, the top left corner, so code that acts on a press checks
        // `Pointer` first.
        return {0.0f, 0.0f};
    }
    // Touches count y up from the bottom: on a screen 600 high, a touch at 580 is at row 20.
    return {pointer->position.x, GuiPass::Get().ScreenSize().y - pointer->position.y};
}

// The x is 0 because the window's group already starts inside the padding. Each row leaves a gap
// after it, the last one too, which `Gui::Window` takes off again.
Rect GuiWindow::Next(float height) {
    Rect rect{0.0f, y, width, height};
    y += height + StackSpacing;
    return rect;
}

void GuiWindow::Label(std::string_view text) {
    GuiStyle style;
    style.wrap = true;
    Gui::Label(Next(Gui::Measure(text, style, width).y), text, style);
}

bool GuiWindow::Button(std::string_view text) {
    return Gui::Button(Next(ButtonHeight), text);
}

void GuiWindow::Space(float pixels) {
    y += pixels;
}

} // namespace Platform
