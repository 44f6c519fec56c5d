/*
 * Collects the quads that callers add during a frame and draws them together. The constructor
 * registers a system in the AfterGui phase that runs `Draw` and then `Clear`. Before that, calls
 * find their `Caller` through `Current`, which goes by the component whose hook is running, and
 * `Ordered` later joins the callers' lists by depth. `callers` and `takenKeys` last one frame,
 * while window heights, the glyph atlas and the font carry over, as do a press and a drag for as
 * long as the pointer is held.
 */
#include "platform/gui/gui_pass.h"

#include "platform/gui/clip.h"
#include "platform/input/input_service.h"
#include "platform/render/render_assets.h"
#include "platform/render/render_service.h"
#include "platform/render/sprite_batcher.h"
#include "platform/scene/component.h"
#include "platform/scene/lifecycle.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace Platform {

GuiPass& GuiPass::Get() {
    Runtime& runtime = Runtime::Current();
    if (GuiPass* pass = runtime.Service<GuiPass>()) {
        return *pass;
    }
    return runtime.AddService(std::make_unique<GuiPass>(runtime));
}

GuiPass::GuiPass(Runtime& owner) : runtime(owner) {
    runtime.AddSystem(FramePhase::AfterGui, [this] {
        if (SpriteBatcher* batcher = RenderService::Get().BeginOverlay()) {
            Draw(*batcher);
        }
        // Runs even when there is no overlay to draw on, so that callers and taken keys do not
        // pile up.
        Clear();
    });
}

GuiPass::~GuiPass() = default;

// The life check keeps a new component from inheriting the entry of a destroyed one at the same
// address. Adding a caller can move the vector, so the reference must not be held while another
// caller is added.
GuiPass::Caller& GuiPass::Current() {
    const Component* component = runtime.GetLifecycle().RunningHook();
    for (Caller& caller : callers) {
        if (caller.component == component && (!component || caller.life.Alive())) {
            return caller;
        }
    }
    Caller& caller = callers.emplace_back();
    caller.component = component;
    caller.life = component ? component->Life() : LifeHandle{};
    return caller;
}

void GuiPass::Add(GuiQuad quad) {
    Caller& caller = Current();
    quad.color = quad.color * caller.tint;
    if (!caller.groups.empty()) {
        const Rect& group = caller.groups.back();
        quad.rect.x += group.x;
        quad.rect.y += group.y;
        // Lines are turned, so they are kept whole rather than cut on a slant.
        if (quad.angle == 0.0f && !ClipQuad(quad.rect, quad.uv, group)) {
            return;
        }
    }
    caller.quads.push_back(quad);
}

std::vector<GuiQuad> GuiPass::Ordered() const {
    std::vector<const Caller*> order;
    order.reserve(callers.size());
    for (const Caller& caller : callers) {
        order.push_back(&caller);
    }
    // Deeper callers draw first, so lower depths end up in front.
    std::stable_sort(order.begin(), order.end(),
                     [](const Caller* a, const Caller* b) { return a->depth > b->depth; });
    std::vector<GuiQuad> quads;
    for (const Caller* caller : order) {
        quads.insert(quads.end(), caller->quads.begin(), caller->quads.end());
    }
    return quads;
}

Vector2 GuiPass::ScreenSize() const {
    return Vector2(RenderService::Get().ScreenSize());
}

void GuiPass::Draw(SpriteBatcher& batcher) {
    std::vector<GuiQuad> quads = Ordered();
    if (quads.empty()) {
        return;
    }
    bool anyGlyphs = std::any_of(quads.begin(), quads.end(), [](const GuiQuad& quad) { return quad.glyph; });
    const Texture* glyphTexture = anyGlyphs ? &glyphs.Gpu() : nullptr;
    Vector2 screen = ScreenSize();
    uint64_t sequence = 0;
    for (const GuiQuad& quad : quads) {
        SpriteQuad sprite;
        // The keys differ only in this rising number, which carries the back-to-front order to the
        // batcher.
        sprite.key.creation = ++sequence;
        sprite.color = quad.color;
        // The pass counts rows down from the top; the screen counts them up from the bottom.
        Rect uv{quad.uv.x, quad.uv.y + quad.uv.height, quad.uv.width, -quad.uv.height};
        if (quad.glyph) {
            uv = glyphs.Coordinates(uv);
            sprite.texture = glyphTexture;
        } else if (quad.texture) {
            sprite.texture = &quad.texture->Gpu();
        }
        sprite.uv = uv;
        Vector2 centre{quad.rect.center().x, screen.y - quad.rect.center().y};
        sprite.transform = glm::translate(Matrix4x4(1.0f), Vector3(centre, 0.0f));
        // The turn is negated because flipping y reverses its direction, and the rectangle below
        // is centred on the origin so that it turns about its middle.
        sprite.transform = glm::rotate(sprite.transform, -quad.angle, Vector3(0.0f, 0.0f, 1.0f));
        sprite.rect = {-quad.rect.width * 0.5f, -quad.rect.height * 0.5f, quad.rect.width, quad.rect.height};
        batcher.Add(sprite);
    }
    batcher.Draw(glm::ortho(0.0f, screen.x, 0.0f, screen.y, -1.0f, 1.0f));
}

void GuiPass::Clear() {
    callers.clear();
    takenKeys.clear();
    InputState* input = InputService::Current();
    bool held = input && input->TouchCount() > 0 && input->GetTouch(0).phase != TouchPhase::Ended &&
                input->GetTouch(0).phase != TouchPhase::Canceled;
    // Comes after the callers have run, so a button has already seen the release. It also frees a
    // press whose button was not called in that frame.
    if (!held) {
        activeControl = 0;
        draggedWindow = -1;
    }
}

// The caller goes in the upper 32 bits and the place in the lower: the third control of instance 7
// gets (8 << 32) | 3. The added 1 tells instance 0 from code outside components, and counting from
// 1 keeps an ID from being 0, which `activeControl` uses for none.
uint64_t GuiPass::NextControl() {
    Caller& caller = Current();
    uint64_t owner = caller.component ? static_cast<uint64_t>(caller.component->GetInstanceID()) + 1 : 0;
    return (owner << 32) | static_cast<uint64_t>(++caller.controls);
}

bool GuiPass::TakeKey(std::string_view key) {
    InputState* input = InputService::Current();
    if (!input || !input->GetKeyDown(key)) {
        return false;
    }
    if (std::find(takenKeys.begin(), takenKeys.end(), key) != takenKeys.end()) {
        return false;
    }
    takenKeys.emplace_back(key);
    return true;
}

const std::shared_ptr<const Font>& GuiPass::DefaultFont() {
    if (!font && !triedFont) {
        // Set before loading, so a missing font is looked for and logged once rather than at each
        // label.
        triedFont = true;
        font = LoadContentFont(runtime, "Mplus1-Regular.otf");
    }
    return font;
}

} // namespace Platform
