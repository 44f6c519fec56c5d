/*
 * Turns a picture lying in the scene into colours for the sprites that stand on it. TintMap
 * settles which texture it reads, either the assigned one or the one its renderer already shows,
 * and looks up a texel by placing a world point within the renderer's bounds. FollowTintMap finds
 * its map when created and again at each scene initialisation, then asks it for a colour in every
 * late update. Only red, green and blue come from the map; each sprite's alpha is handed in and
 * comes back unchanged.
 */
#include "world/visuals/tint_map.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/scene_settings.h"
#include "core/tovel_debug.h"
#include "platform/render/render_assets.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "world/visuals/world_bounds.h"

namespace Tovel {

using Platform::Color;
namespace Math = Platform::Math;

namespace {

float GameTime() {
    return static_cast<float>(Platform::Runtime::Current().time.time);
}

Color WithAlpha(Color colour, float alpha) {
    colour.a = alpha;
    return colour;
}

} // namespace

void TintMap::Describe(Platform::Type<TintMap>& type) {
    FIELDS(type, tintMapTexture, colorModifier, disableRenderer);
}
DEFINE_TYPE(TintMap)

TintMap::TintMap() = default;
// Defined here, where Sprite is a complete type, because the unique_ptr member must be able to
// delete it.
TintMap::~TintMap() = default;

void TintMap::OnCreate() {
    ShowTexture();
    // The renderer may be hidden, but it is still needed: GetColorData() takes the map's place and
    // size from it.
    if (auto* renderer = Owner().GetComponent<Platform::SpriteRenderer>(); renderer && disableRenderer) {
        renderer->SetEnabled(false);
    }
}

void TintMap::AssignTexture(Platform::TextureAsset* newTexture) {
    tintMapTexture = newTexture;
    ShowTexture();
}

void TintMap::ShowTexture() {
    auto* renderer = Owner().GetComponent<Platform::SpriteRenderer>();
    Platform::Sprite* current = renderer ? renderer->sprite.Get() : nullptr;
    Platform::TextureAsset* picture = tintMapTexture.Get();
    if (!picture) {
        actualTexture = current ? current->texture.Get() : nullptr;
        return;
    }
    actualTexture = picture;
    if (!renderer) {
        return;
    }
    if (current && current->texture.Get() == picture) {
        return;
    }
    // The map's own sprite keeps the authored pivot and scale, so the picture covers the same ground.
    auto shown = std::make_unique<Platform::Sprite>();
    shown->name = Owner().name;
    shown->texture = picture;
    if (current) {
        shown->pivot = current->pivot;
        Platform::Rect authored = current->PixelRect();
        shown->pixelsPerUnit = current->pixelsPerUnit;
        if (authored.width > 0.0f && picture->Width() > 0) {
            // Scaling by the ratio of widths keeps the width in the world. An authored sprite 200
            // pixels wide at 100 per unit covers 2 units; a picture 400 wide gets 200 per unit and
            // covers 2 as well.
            shown->pixelsPerUnit *= static_cast<float>(picture->Width()) / authored.width;
        }
    }
    // The renderer moves to the new sprite before the next line destroys the one held until now,
    // which it may still be showing.
    renderer->sprite = shown.get();
    shownSprite = std::move(shown);
}

Color TintMap::GetColorData(Platform::Vector3 position, float intensity, float alpha) const {
    const Platform::TextureAsset* picture = actualTexture.Get();
    if (!picture || intensity <= 0.0f) {
        return WithAlpha(Math::Lerp(Color::White(), colorModifier, intensity), alpha);
    }
    // The map's own texel under the point, found through the map's quad in the world.
    auto* renderer = Owner().GetComponent<Platform::SpriteRenderer>();
    Platform::Rect bounds = renderer ? WorldBounds(*renderer) : Platform::Rect{};
    // Off the map, or with no area to measure, the modifier is returned without blending by
    // intensity. The size test also keeps the divisions below from dividing by zero.
    if (bounds.width <= 0.0f || bounds.height <= 0.0f || !bounds.Contains({position.x, position.y})) {
        return WithAlpha(colorModifier, alpha);
    }
    // The position becomes a share of the bounds: with a left edge at 10 and a width of 4, x = 11
    // gives u = 0.25.
    float u = (position.x - bounds.x) / bounds.width;
    float v = (position.y - bounds.y) / bounds.height;
    Color colour = picture->GetImage().GetPixelBilinear(u, v) * colorModifier;
    if (intensity < 1.0f) {
        colour = Math::Lerp(Color::White(), colour, intensity);
    }
    return WithAlpha(colour, alpha);
}

void FollowTintMap::Describe(Platform::Type<FollowTintMap>& type) {
    FIELDS(type, useDefaultTintMap, tintMap, intensity, affectChildren);
    METHODS(type, ResetTintMap);
}
DEFINE_TYPE(FollowTintMap)

void FollowTintMap::OnCreate() {
    for (Platform::SpriteRenderer* renderer :
         Owner().GetComponentsInChildren<Platform::SpriteRenderer>(Platform::IncludeInactive::Yes)) {
        // The search also returns renderers on this object itself, which are the ones kept when
        // children are not affected.
        if (affectChildren || &renderer->Owner() == &Owner()) {
            sprites.emplace_back(renderer);
        }
    }
    targetIntensity = intensity;
    initialIntensity = intensity;
    ResetTintMap();
}

void FollowTintMap::OnEnable() {
    // A new scene may bring other settings and another default map, so the map is resolved again.
    EventManager::OnInitialiseScene->Subscribe(this, &FollowTintMap::ResetTintMap);
}

void FollowTintMap::OnDisable() {
    EventManager::OnInitialiseScene->Unsubscribe(this, &FollowTintMap::ResetTintMap);
}

void FollowTintMap::ResetTintMap() {
    ResolveMap();
    ResetColours();
}

void FollowTintMap::ResolveMap() {
    if (!useDefaultTintMap) {
        actualTintMap = tintMap.Get();
        return;
    }
    SceneSettings* scene = KickStarter::sceneSettings();
    actualTintMap = scene ? scene->tintMap.Get() : nullptr;
    if (!actualTintMap) {
        TovelDebug::LogWarning(Owner().name + " cannot find Tint Map to follow!", this);
    }
}

void FollowTintMap::ResetColours() {
    for (const auto& sprite : sprites) {
        if (Platform::SpriteRenderer* renderer = sprite.Get()) {
            // The alpha is kept because others, such as SpriteFader, use it.
            renderer->color = WithAlpha(Color::White(), renderer->color.a);
        }
    }
}

void FollowTintMap::SetIntensity(float target, float time) {
    // Starting from the present value lets a new fade take over in the middle of an old one
    // without a jump.
    initialIntensity = intensity;
    targetIntensity = target;
    if (time <= 0.0f) {
        intensity = target;
        fadeStartTime = 0.0f;
        fadeTime = 0.0f;
        return;
    }
    fadeStartTime = GameTime();
    fadeTime = time;
}

void FollowTintMap::OnLateUpdate() {
    // A length of 0 means that no fade is running. Going from 1 to 0 over 2 seconds, the intensity
    // is 0.75 after half a second.
    if (fadeTime > 0.0f) {
        float progress = (GameTime() - fadeStartTime) / fadeTime;
        if (progress >= 1.0f) {
            intensity = targetIntensity;
            fadeTime = 0.0f;
        } else {
            intensity = Math::Lerp(initialIntensity, targetIntensity, progress);
        }
    }
    TintMap* map = actualTintMap.Get();
    // Tested after the fade step, so the intensity moves on even while there is no map.
    if (!map) {
        return;
    }
    // One position serves all the sprites, so children are tinted by where this object stands and
    // not by where they are.
    Platform::Vector3 position = GetTransform().Position();
    for (const auto& sprite : sprites) {
        if (Platform::SpriteRenderer* renderer = sprite.Get()) {
            renderer->color = map->GetColorData(position, intensity, renderer->color.a);
        }
    }
}

} // namespace Tovel
