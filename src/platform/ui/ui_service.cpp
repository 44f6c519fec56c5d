#include "platform/ui/ui_service.h"

#include "platform/render/image.h"
#include "platform/render/sprite_batcher.h"
#include "platform/render/texture.h"
#include "platform/scene/scene_object.h"
#include "platform/text/glyph_atlas.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace Platform {

struct UiService::AtlasUpload {
    Texture texture;
    uint64_t version = 0;
    bool sent = false;
};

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

UiService::UiService(Runtime& owner) : runtime(owner), atlas(std::make_unique<GlyphAtlas>()) {
    runtime.AddSystem(FramePhase::Pointer, [] {
        if (EventSystem* system = EventSystem::Current()) {
            system->Process();
        }
    });
    runtime.AddSystem(FramePhase::Layout, [this] { Layout(); });
}

UiService::~UiService() = default;

std::vector<Canvas*> UiService::PaintOrder() const {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : canvases.Members()) {
        if (canvas->IsRoot()) {
            roots.push_back(canvas);
        }
    }
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

GlyphAtlas& UiService::Atlas() {
    return *atlas;
}

const Texture& UiService::AtlasTexture() {
    if (!upload) {
        upload = std::make_unique<AtlasUpload>();
    }
    if (!upload->sent || upload->version != atlas->Version()) {
        // White with the coverage as alpha, turned over: the atlas counts rows from the top.
        Image image(atlas->Width(), atlas->Height());
        std::span<uint8_t> pixels = image.Pixels();
        for (int y = 0; y < atlas->Height(); ++y) {
            int row = atlas->Height() - 1 - y;
            for (int x = 0; x < atlas->Width(); ++x) {
                uint8_t* pixel = &pixels[(static_cast<size_t>(row) * atlas->Width() + x) * 4];
                pixel[0] = 255;
                pixel[1] = 255;
                pixel[2] = 255;
                pixel[3] = atlas->At(x, y);
            }
        }
        if (upload->texture.Valid()) {
            upload->texture.Upload(image);
        } else {
            upload->texture = Texture(image);
        }
        upload->version = atlas->Version();
        upload->sent = true;
        atlas->ClearDirty();
    }
    return upload->texture;
}

void UiService::Layout() {
    float seconds = runtime.time.unscaledDeltaTime;
    for (Canvas* canvas : PaintOrder()) {
        SceneObject& root = canvas->Owner();
        for (Text* text : root.GetComponentsInChildren<Text>()) {
            RectTransform* rect = text->GetRectTransform();
            if (text->fitRectangle && rect) {
                Vector2 size = text->PreferredSize();
                rect->SetSize(text->wrap ? Vector2{rect->GetRect().width, size.y} : size);
            }
        }
        // Innermost first, so each stack sees its children's final sizes.
        std::vector<RectTransform*> rects = root.GetComponentsInChildren<RectTransform>();
        std::vector<std::pair<int, RectTransform*>> automatic;
        for (RectTransform* rect : rects) {
            if (rect->GetComponent<VerticalLayoutGroup>() || rect->GetComponent<ContentSizeFitter>()) {
                int depth = 0;
                for (SceneObject* each = rect->Owner().Parent(); each; each = each->Parent()) {
                    ++depth;
                }
                automatic.emplace_back(depth, rect);
            }
        }
        std::stable_sort(automatic.begin(), automatic.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        for (auto& [depth, rect] : automatic) {
            if (auto* group = rect->GetComponent<VerticalLayoutGroup>();
                group && group->IsActiveAndEnabled()) {
                group->Arrange();
            }
            if (auto* fitter = rect->GetComponent<ContentSizeFitter>();
                fitter && fitter->IsActiveAndEnabled()) {
                fitter->Fit();
            }
        }
        for (RectTransform* rect : rects) {
            rect->SyncTransform();
        }
        for (ScrollRect* scroll : root.GetComponentsInChildren<ScrollRect>()) {
            if (scroll->IsActiveAndEnabled()) {
                scroll->Advance(seconds);
            }
        }
    }
}

namespace {

/// Whether a matrix keeps rectangles upright, so clipping can work on them in canvas units.
bool Upright(const Matrix4x4& matrix) {
    return std::abs(matrix[0][1]) < 1e-6f && std::abs(matrix[1][0]) < 1e-6f;
}

/// Clips a quad already in canvas units, narrowing its coordinates with it. False when nothing is left.
bool Clip(UiQuad& quad, const Rect& clip) {
    Rect rect = quad.rect;
    float x0 = std::max(rect.xMin(), clip.xMin());
    float y0 = std::max(rect.yMin(), clip.yMin());
    float x1 = std::min(rect.xMax(), clip.xMax());
    float y1 = std::min(rect.yMax(), clip.yMax());
    if (x1 <= x0 || y1 <= y0) {
        return false;
    }
    if (rect.width > 0.0f && rect.height > 0.0f) {
        Rect uv = quad.uv;
        quad.uv = Rect::MinMax(
            uv.x + uv.width * (x0 - rect.x) / rect.width, uv.y + uv.height * (y0 - rect.y) / rect.height,
            uv.x + uv.width * (x1 - rect.x) / rect.width, uv.y + uv.height * (y1 - rect.y) / rect.height);
    }
    quad.rect = Rect::MinMax(x0, y0, x1, y1);
    return true;
}

/// A glyph quad's atlas pixels (rows from the top) as the atlas texture's coordinates, which count from the
/// bottom. The mapping is linear, so it holds for quads already clipped.
void GlyphCoordinates(UiQuad& quad, const GlyphAtlas& atlas) {
    float width = static_cast<float>(atlas.Width());
    float height = static_cast<float>(atlas.Height());
    Rect pixels = quad.uv;
    quad.uv = Rect{pixels.x / width, 1.0f - pixels.y / height, pixels.width / width, -pixels.height / height};
}

/// Puts a quad into canvas units when it stays upright there, turning it so its rectangle is not inverted.
bool ToCanvas(UiQuad& quad, const Matrix4x4& matrix) {
    if (!Upright(matrix)) {
        return false;
    }
    Vector2 a = Vector2(matrix * Vector4(quad.rect.min(), 0.0f, 1.0f));
    Vector2 b = Vector2(matrix * Vector4(quad.rect.max(), 0.0f, 1.0f));
    Rect uv = quad.uv;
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
            if (graphic->Enabled() && !(masking && !mask->showMaskGraphic)) {
                Emit(*graphic, clip);
            }
        }
        if (masking) {
            if (const auto* rect = object.GetComponent<RectTransform>()) {
                Rect bounds = rect->CanvasRect();
                clip = clip ? Rect::MinMax(std::max(clip->xMin(), bounds.xMin()),
                                           std::max(clip->yMin(), bounds.yMin()),
                                           std::min(clip->xMax(), bounds.xMax()),
                                           std::min(clip->yMax(), bounds.yMax()))
                            : bounds;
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
            } else if (clip && !Clip(placed.quad, *clip)) {
                continue;
            }
            out.push_back(placed);
        }
    }
};

} // namespace

std::vector<CanvasQuad> UiService::BuildCanvas(Canvas& canvas) {
    std::vector<CanvasQuad> quads;
    Walk walk{quads, {}};
    walk.Visit(canvas.Owner(), std::nullopt);
    return quads;
}

void UiService::DrawCanvas(Canvas& canvas, SpriteBatcher& batcher, const Matrix4x4& viewProjection) {
    std::vector<CanvasQuad> quads = BuildCanvas(canvas);
    bool glyphs = std::any_of(quads.begin(), quads.end(),
                              [](const CanvasQuad& each) { return each.quad.source == QuadSource::Glyphs; });
    const Texture* glyphTexture = glyphs ? &AtlasTexture() : nullptr;
    Matrix4x4 toWorld = canvas.CanvasToWorld();
    int callsBefore = batcher.DrawCalls();
    uint64_t sequence = 0;
    for (CanvasQuad& each : quads) {
        UiQuad& quad = each.quad;
        SpriteQuad sprite;
        sprite.key.order = canvas.sortingOrder;
        sprite.key.creation = ++sequence;
        sprite.transform = toWorld * each.local;
        sprite.rect = quad.rect;
        sprite.color = quad.color;
        if (quad.source == QuadSource::Glyphs) {
            GlyphCoordinates(quad, *atlas);
            sprite.texture = glyphTexture;
        } else if (quad.source == QuadSource::Texture) {
            sprite.texture = quad.texture;
        }
        sprite.uv = quad.uv;
        batcher.Add(sprite);
    }
    batcher.Draw(viewProjection);
    stats.quads = static_cast<int>(quads.size());
    stats.drawCalls = batcher.DrawCalls() - callsBefore;
}

void UiService::DrawOverlays(SpriteBatcher& batcher) {
    Matrix4x4 pixels = glm::ortho(0.0f, screenSize.x, 0.0f, screenSize.y, -10000.0f, 10000.0f);
    for (Canvas* canvas : PaintOrder()) {
        if (canvas->DrawsAsOverlay() && canvas->IsActiveAndEnabled()) {
            DrawCanvas(*canvas, batcher, pixels);
        }
    }
}

} // namespace Platform
