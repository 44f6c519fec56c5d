/*
 * Runs the UI's frame: pointer events, then layout, then drawing at the points where the renderer
 * calls back. Layout settles sizes and positions for every root canvas, and drawing only reads
 * them. Each draw path picks its canvases from PaintOrder and goes through AddSprites, which walks
 * the objects into quads, groups them by picture and hands them on as sprites. Overlay and camera
 * canvases go straight to a batcher, while world canvases join the camera's render queue. The
 * counters in `stats` are cleared by Layout and added up by the draws that follow.
 */
#include "platform/ui/ui_service.h"

#include "platform/base/scratch.h"
#include "platform/gui/clip.h"
#include "platform/gui/glyph_texture.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/render_assets.h"
#include "platform/render/render_queue.h"
#include "platform/render/render_service.h"
#include "platform/render/sprite_batcher.h"
#include "platform/render/texture.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/text/font.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_text.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace Platform {

// The first call creates the service and gives it to the runtime, which owns it from then on. Find
// never creates one, so it suits code that may run without a runtime.
UiService& UiService::Get() {
    Runtime& runtime = Runtime::Current();
    if (UiService* service = runtime.Service<UiService>()) {
        return *service;
    }
    return runtime.AddService(std::make_unique<UiService>(runtime));
}

UiService* UiService::Find() {
    return Runtime::Exists() ? Runtime::Current().Service<UiService>() : nullptr;
}

UiService::UiService(Runtime& owner) : runtime(owner), glyphs(std::make_unique<GlyphTexture>()) {
    runtime.AddSystem(FramePhase::Pointer, [] {
        // Looked up anew each frame, since the current event system may change or be absent.
        if (EventSystem* system = EventSystem::Current()) {
            system->Process();
        }
    });
    runtime.AddSystem(FramePhase::Layout, [this] { Layout(); });
    RenderService& renderer = RenderService::Get();
    renderer.overlays.Subscribe([this] { DrawOverlays(); });
    renderer.submitting.Subscribe(
        [this](Camera& camera, RenderQueue& queue) { SubmitInWorld(camera, queue); });
    renderer.submittingSigns.Subscribe(
        [this](const CameraView& view, RenderQueue& queue) { SubmitSignsInWorld(view, queue); });
    renderer.afterCamera.Subscribe([this](Camera& camera) { DrawThrough(camera); });
}

Vector2 UiService::ScreenSize() const {
    return Vector2(RenderService::Get().ScreenSize());
}

void UiService::SetScreenSize(Vector2 size) {
    // The conversion to whole pixels drops fractions, so 1079.6 becomes 1079.
    RenderService::Get().SetScreenSize(Vector2Int(size));
}

Rect UiService::CanvasArea() const {
    Vector2 screen = ScreenSize();
    Rect whole{0.0f, 0.0f, screen.x, screen.y};
    if (!canvasArea || screen.x <= 0.0f || screen.y <= 0.0f) {
        return whole;
    }
    Rect area = canvasArea(screen);
    // Only a part of the screen narrows the canvases: none of them is laid out beyond its edges.
    Rect inside = Rect::MinMax(std::max(area.xMin(), 0.0f), std::max(area.yMin(), 0.0f),
                               std::min(area.xMax(), screen.x), std::min(area.yMax(), screen.y));
    // On a screen 1000 wide, an area from -50 to 900 becomes 0 to 900. An area that lies wholly
    // outside leaves no positive size, and the canvases then get the full screen instead of
    // nothing.
    return inside.width > 0.0f && inside.height > 0.0f ? inside : whole;
}

void UiService::DrawOverlays() {
    // Without canvases the overlay pass is not even begun.
    if (canvases.Count() == 0) {
        return;
    }
    if (SpriteBatcher* batcher = RenderService::Get().BeginOverlay()) {
        DrawOverlays(*batcher);
    }
}

void UiService::DrawThrough(Camera& camera) {
    SpriteBatcher* batcher = RenderService::Get().Batcher();
    if (!batcher) {
        return;
    }
    for (Canvas* canvas : PaintOrder()) {
        // A world canvas was drawn among the camera's sprites; a camera canvas draws over them.
        bool shows = canvas->renderMode == CanvasRenderMode::ScreenSpaceCamera && !canvas->DrawsAsOverlay() &&
                     canvas->IsActiveAndEnabled() && canvas->worldCamera.Get() == &camera;
        if (shows) {
            DrawCanvas(*canvas, *batcher, camera.View().ViewProjectionMatrix());
        }
    }
}

// Defined in this file because deleting the glyph texture needs its complete type.
UiService::~UiService() = default;

std::vector<Canvas*> UiService::PaintOrder() const {
    std::vector<Canvas*> roots;
    PaintOrder(roots);
    return roots;
}

void UiService::PaintOrder(std::vector<Canvas*>& into) const {
    canvases.Members(into);
    // A nested canvas is reached by the walk through its root's children, so keeping it here would
    // lay it out and draw it twice.
    std::erase_if(into, [](const Canvas* canvas) { return !canvas->IsRoot(); });
    // Only the sorting order is compared. Later canvases in the list paint over earlier ones.
    StableSortSmall(into, [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
}

GlyphAtlas& UiService::Atlas() {
    return glyphs->Atlas();
}

const std::shared_ptr<const Font>& UiService::DefaultFont() {
    if (!defaultFont && !triedFonts) {
        // Set before loading, so a missing font costs one attempt and not one per call. Both
        // weights load together, which is why DefaultBoldFont goes through DefaultFont.
        triedFonts = true;
        defaultFont = LoadContentFont(runtime, "Mplus1-Regular.otf");
        defaultBoldFont = LoadContentFont(runtime, "Mplus1-Bold.otf");
    }
    return defaultFont;
}

const std::shared_ptr<const Font>& UiService::DefaultBoldFont() {
    DefaultFont();
    return defaultBoldFont;
}

void UiService::Layout() {
    // Starts the frame's counts at zero. The draws add to them, so this must come before any of
    // them.
    stats = {};
    float seconds = runtime.time.unscaledDeltaTime;
    // The lists live between frames: a frame in which nothing changes lays out without allocating.
    Scratch<Canvas*> order;
    PaintOrder(*order);
    Scratch<Component*> found;
    Scratch<RectTransform*> rects;
    Scratch<std::pair<int, RectTransform*>> automatic;
    for (Canvas* canvas : *order) {
        SceneObject& root = canvas->Owner();
        found->clear();
        root.GetComponentsInChildren(TypeOf<UiText>(), *found);
        for (Component* component : *found) {
            auto* text = static_cast<UiText*>(component);
            RectTransform* rect = text->GetRectTransform();
            if (text->fitRectangle && rect) {
                Vector2 size = text->PreferredSize();
                // Wrapped text keeps its width, because its height was measured for just that
                // width. Unwrapped text takes both measurements. This precedes the stacks, which
                // need the texts' sizes.
                rect->SetSize(text->wrap ? Vector2{rect->GetRect().width, size.y} : size);
            }
        }
        // Innermost first, so each stack sees its children's final sizes.
        found->clear();
        root.GetComponentsInChildren(TypeOf<RectTransform>(), *found);
        rects->clear();
        automatic->clear();
        for (Component* component : *found) {
            auto* rect = static_cast<RectTransform*>(component);
            rects->push_back(rect);
            if (rect->GetComponent<VerticalLayoutGroup>() || rect->GetComponent<ContentSizeFitter>()) {
                int depth = 0;
                // Depth is the number of ancestors up to the top of the scene. With a panel at 1,
                // a list in it at 2 and a row at 3, the row is handled first and the panel last.
                for (SceneObject* each = rect->Owner().Parent(); each; each = each->Parent()) {
                    ++depth;
                }
                automatic->emplace_back(depth, rect);
            }
        }
        std::stable_sort(automatic->begin(), automatic->end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        for (auto& [depth, rect] : *automatic) {
            if (auto* group = rect->GetComponent<VerticalLayoutGroup>();
                group && group->IsActiveAndEnabled()) {
                // On an object that has both, the stack is arranged before the fitter runs.
                group->Arrange();
            }
            if (auto* fitter = rect->GetComponent<ContentSizeFitter>();
                fitter && fitter->IsActiveAndEnabled()) {
                fitter->Fit();
            }
        }
        // All rectangles are synced only once the sizes are settled, since a change to a parent
        // can move its children. The scroll views then advance from this frame's layout.
        for (RectTransform* rect : *rects) {
            rect->SyncTransform();
        }
        found->clear();
        root.GetComponentsInChildren(TypeOf<ScrollRect>(), *found);
        for (Component* component : *found) {
            auto* scroll = static_cast<ScrollRect*>(component);
            if (scroll->IsActiveAndEnabled()) {
                scroll->Advance(seconds);
            }
        }
    }
}

namespace {

/// Whether a matrix keeps rectangles upright, so clipping can work on them in canvas units.
bool Upright(const Matrix4x4& matrix) {
    // These two entries are the sideways parts of the x and y axes. A half turn or a mirroring
    // leaves them at zero and passes, while a quarter turn does not.
    return std::abs(matrix[0][1]) < 1e-6f && std::abs(matrix[1][0]) < 1e-6f;
}

/// Puts a quad into canvas units when it stays upright there, turning it so its rectangle is not inverted.
bool ToCanvas(UiQuad& quad, const Matrix4x4& matrix) {
    if (!Upright(matrix)) {
        return false;
    }
    Vector2 a = Vector2(matrix * Vector4(quad.rect.min(), 0.0f, 1.0f));
    Vector2 b = Vector2(matrix * Vector4(quad.rect.max(), 0.0f, 1.0f));
    Rect uv = quad.uv;
    // A mirrored quad arrives with its corners exchanged. One from 0 to 10 scaled by -1 spans 0 to
    // -10: it is stored as -10 to 0 with its u range reversed, so the picture stays mirrored while
    // clipping gets an ordinary rectangle.
    if (a.x > b.x) {
        std::swap(a.x, b.x);
        uv = Rect::MinMax(uv.xMax(), uv.yMin(), uv.xMin(), uv.yMax());
    }
    if (a.y > b.y) {
        std::swap(a.y, b.y);
        uv = Rect::MinMax(uv.xMin(), uv.yMax(), uv.xMax(), uv.yMin());
    }
    quad.rect = Rect::MinMax(a.x, a.y, b.x, b.y);
    quad.uv = uv;
    return true;
}

// Walks an object tree in paint order, parents before children and siblings in sequence, and
// appends the quads to `out`. The scratch list is reused from graphic to graphic to spare
// allocations.
struct Walk {
    std::vector<CanvasQuad>& out;
    std::vector<UiQuad> scratch;

    void Visit(SceneObject& object, std::optional<Rect> clip) {
        if (!object.ActiveInHierarchy()) {
            return;
        }
        const auto* mask = object.GetComponent<Mask>();
        bool masking = mask && mask->Enabled();
        for (Graphic* graphic : object.GetComponents<Graphic>()) {
            // The mask's own graphics are clipped only by the masks above it. Its own rectangle
            // applies to the children, further down.
            if (graphic->Enabled() && !(masking && !mask->showMaskGraphic)) {
                Emit(*graphic, clip);
            }
        }
        if (masking) {
            if (const auto* rect = object.GetComponent<RectTransform>()) {
                Rect bounds = rect->CanvasRect();
                // Nested masks leave only what lies in all of them. The clip is passed by value,
                // so narrowing it here does not touch the object's siblings.
                clip = clip ? Intersect(*clip, bounds) : bounds;
            }
        }
        for (const auto& child : object.Children()) {
            Visit(*child, clip);
        }
    }

    void Emit(Graphic& graphic, const std::optional<Rect>& clip) {
        const RectTransform* rect = graphic.GetRectTransform();
        if (!rect) {
            return;
        }
        float alpha = GroupStateOf(graphic).alpha;
        // Tested before Populate, so a faded-out group costs no text layout.
        if (alpha <= 0.0f) {
            return;
        }
        scratch.clear();
        graphic.Populate(scratch);
        Matrix4x4 local = rect->LocalToCanvas();
        for (UiQuad& quad : scratch) {
            quad.color.a *= alpha;
            CanvasQuad placed{quad, Matrix4x4(1.0f), &graphic};
            if (!ToCanvas(placed.quad, local)) {
                // Turned graphics draw whole; masks clip only what stays upright.
                placed.local = local;
            } else if (clip && !ClipQuad(placed.quad.rect, placed.quad.uv, *clip)) {
                continue;
            }
            out.push_back(placed);
        }
    }
};

const void* PictureOf(const UiQuad& quad) {
    switch (quad.source) {
    case QuadSource::White:
        // Plain quads need no texture, so they share the null key and can be grouped together.
        return nullptr;
    case QuadSource::Texture:
        return quad.texture;
    case QuadSource::Glyphs:
        return &quad.source;
    }
    return nullptr;
}

/// A graphic's quads, which share one picture and keep their order among themselves.
struct Run {
    size_t begin = 0;
    size_t end = 0;
    const void* picture = nullptr;
    Rect bounds;
    bool turned = false;
    int step = 0;
};

// Cuts the list into runs that follow each other without gaps, each a half-open range from `begin`
// to `end`. A new graphic or a new picture starts a new run, so one graphic may give several.
std::vector<Run> RunsOf(const std::vector<CanvasQuad>& quads) {
    std::vector<Run> runs;
    for (size_t i = 0; i < quads.size(); ++i) {
        const CanvasQuad& quad = quads[i];
        const void* picture = PictureOf(quad.quad);
        bool turned = quad.local != Matrix4x4(1.0f);
        if (runs.empty() || quads[i - 1].graphic != quad.graphic || runs.back().picture != picture) {
            runs.push_back({i, i, picture, quad.quad.rect, false, 0});
        }
        Run& run = runs.back();
        run.end = i + 1;
        const Rect& rect = quad.quad.rect;
        run.bounds =
            Rect::MinMax(std::min(run.bounds.xMin(), rect.xMin()), std::min(run.bounds.yMin(), rect.yMin()),
                         std::max(run.bounds.xMax(), rect.xMax()), std::max(run.bounds.yMax(), rect.yMax()));
        run.turned = run.turned || turned;
    }
    return runs;
}

bool RunsOverlap(const std::vector<CanvasQuad>& quads, const Run& a, const Run& b) {
    // A turned quad still holds its rectangle in its own units, which cannot be compared with
    // canvas units. Counting it as overlapping keeps the paint order around it.
    if (a.turned || b.turned) {
        return true;
    }
    if (!a.bounds.Overlaps(b.bounds)) {
        return false;
    }
    // The joint bounds can touch where no quads do, so the pairs decide. The cheap test above
    // spares most runs this loop.
    for (size_t i = a.begin; i < a.end; ++i) {
        for (size_t j = b.begin; j < b.end; ++j) {
            if (quads[i].quad.rect.Overlaps(quads[j].quad.rect)) {
                return true;
            }
        }
    }
    return false;
}

/// Puts graphics that share a picture next to each other where nothing painted between them overlaps, so
/// they draw in one call, and keeps the paint order wherever graphics do overlap. Each graphic goes one step
/// above the highest earlier one it overlaps, or level with it when they share a picture; sorting by step,
/// then picture, then paint order, changes nothing that shows.
void GroupByPicture(std::vector<CanvasQuad>& quads) {
    std::vector<Run> runs = RunsOf(quads);
    for (size_t r = 0; r < runs.size(); ++r) {
        Run& run = runs[r];
        for (size_t e = 0; e < r; ++e) {
            const Run& earlier = runs[e];
            int step = earlier.step + (earlier.picture == run.picture ? 0 : 1);
            // The step is compared first, as the overlap test is the costly part. Say A has
            // picture 1, B with picture 2 covers A, and C with picture 1 lies apart from both: the
            // steps are 0, 1, 0 and the order becomes A, C, B. Were C over B, it would get step 2
            // and stay last.
            if (step > run.step && RunsOverlap(quads, run, earlier)) {
                run.step = step;
            }
        }
    }
    // Pictures are ordered by where they first appear, so the result does not depend on addresses.
    std::vector<const void*> pictures;
    std::vector<size_t> pictureIndex(runs.size());
    for (size_t r = 0; r < runs.size(); ++r) {
        auto found = std::find(pictures.begin(), pictures.end(), runs[r].picture);
        // For a picture not seen before, this is the index it gets from the push below. Pictures
        // met as X, Y, X give 0, 1, 0.
        pictureIndex[r] = static_cast<size_t>(found - pictures.begin());
        if (found == pictures.end()) {
            pictures.push_back(runs[r].picture);
        }
    }
    std::vector<size_t> order(runs.size());
    for (size_t r = 0; r < runs.size(); ++r) {
        order[r] = r;
    }
    // The sort must be stable: runs equal in step and picture may overlap, and only their original
    // sequence keeps the later one on top.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (runs[a].step != runs[b].step) {
            return runs[a].step < runs[b].step;
        }
        return pictureIndex[a] < pictureIndex[b];
    });
    std::vector<CanvasQuad> sorted;
    sorted.reserve(quads.size());
    for (size_t r : order) {
        sorted.insert(sorted.end(), quads.begin() + static_cast<std::ptrdiff_t>(runs[r].begin),
                      quads.begin() + static_cast<std::ptrdiff_t>(runs[r].end));
    }
    quads = std::move(sorted);
}

} // namespace

std::vector<CanvasQuad> UiService::BuildCanvas(Canvas& canvas) {
    std::vector<CanvasQuad> quads;
    Walk walk{quads, {}};
    walk.Visit(canvas.Owner(), std::nullopt);
    return quads;
}

int UiService::AddSprites(Canvas& canvas, SpriteSortKey key,
                          const std::function<void(const SpriteQuad&)>& add) {
    std::vector<CanvasQuad> quads = BuildCanvas(canvas);
    GroupByPicture(quads);
    bool anyGlyphs = std::any_of(quads.begin(), quads.end(), [](const CanvasQuad& each) {
        return each.quad.source == QuadSource::Glyphs;
    });
    // Fetched after the canvas is built, because laying out its text may have put new glyphs into
    // the atlas. A canvas without text does not ask for the texture.
    const Texture* glyphTexture = anyGlyphs ? &glyphs->Gpu() : nullptr;
    Matrix4x4 toWorld = canvas.CanvasToWorld();
    for (CanvasQuad& each : quads) {
        UiQuad& quad = each.quad;
        // As for sprites, a clear tint changes no pixel; a splash's pictures wait clear, and drawing them
        // would put them all on the GPU at the first frame.
        if (!(quad.color.a > 0.0f)) {
            continue;
        }
        // One key for the whole canvas: its quads keep the order they are painted in.
        SpriteQuad sprite;
        sprite.key = key;
        // Upright quads are already in canvas units and carry an identity matrix here. Turned ones
        // go through their own matrix first.
        sprite.transform = toWorld * each.local;
        sprite.rect = quad.rect;
        sprite.color = quad.color;
        if (quad.source == QuadSource::Glyphs) {
            quad.uv = glyphs->Coordinates(quad.uv);
            sprite.texture = glyphTexture;
        } else if (quad.source == QuadSource::Texture) {
            sprite.texture = &quad.texture->Gpu();
        }
        sprite.uv = quad.uv;
        // The UI is drawn sharp, whatever the depth of field.
        sprite.inFocus = true;
        add(sprite);
    }
    // Counts every quad built, including the clear ones left out above.
    return static_cast<int>(quads.size());
}

void UiService::DrawCanvas(Canvas& canvas, SpriteBatcher& batcher, const Matrix4x4& viewProjection) {
    int callsBefore = batcher.DrawCalls();
    SpriteSortKey key;
    key.order = canvas.sortingOrder;
    stats.quads += AddSprites(canvas, key, [&](const SpriteQuad& sprite) { batcher.Add(sprite); });
    // Each canvas is flushed by itself, so the next one paints over it. The batcher's counter
    // keeps running, hence the difference taken below.
    batcher.Draw(viewProjection);
    stats.drawCalls += batcher.DrawCalls() - callsBefore;
}

void UiService::SubmitInWorld(Camera& camera, RenderQueue& queue) {
    // A sign waits for the signs' pass over the post-processing.
    SubmitWorldCanvases(camera.cullingMask, false, queue);
}

void UiService::SubmitSignsInWorld(const CameraView& view, RenderQueue& queue) {
    SubmitWorldCanvases(view.cullingMask, true, queue);
}

void UiService::SubmitWorldCanvases(int cullingMask, bool signs, RenderQueue& queue) {
    if (!queue.Drawing()) {
        return;
    }
    for (Canvas* canvas : PaintOrder()) {
        // The two passes ask with opposite `signs`, so a canvas appears in just one of them. The
        // layer picks a bit of the mask, layer 3 testing the value 8, and `& 31` keeps the shift
        // within an int.
        bool seen = canvas->renderMode == CanvasRenderMode::WorldSpace && canvas->sign == signs &&
                    canvas->IsActiveAndEnabled() && (cullingMask & (1 << (canvas->Owner().layer & 31))) != 0;
        if (!seen) {
            continue;
        }
        // A canvas in the world is a flat thing in the picture like a sprite: it sorts among the sprites by
        // its order, at its own depth, so that whoever stands before it covers it.
        SpriteSortKey key =
            queue.KeyAt(canvas->sortingOrder, canvas->GetTransform().Position(), canvas->DrawSequence());
        stats.quads +=
            AddSprites(*canvas, key, [&](const SpriteQuad& sprite) { queue.AddSprite(sprite, false); });
    }
}

void UiService::DrawOverlays(SpriteBatcher& batcher) {
    Vector2 screen = ScreenSize();
    // One unit is one pixel, with the origin at the bottom left. The wide depth range keeps
    // elements that are moved or tilted in z from being cut off.
    Matrix4x4 pixels = glm::ortho(0.0f, screen.x, 0.0f, screen.y, -10000.0f, 10000.0f);
    for (Canvas* canvas : PaintOrder()) {
        if (canvas->DrawsAsOverlay() && canvas->IsActiveAndEnabled()) {
            DrawCanvas(*canvas, batcher, pixels);
        }
    }
}

} // namespace Platform
