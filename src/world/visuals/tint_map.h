#pragma once
/// Tinting sprites by a picture under them: a `TintMap` is a picture laid over the scene, and a
/// `FollowTintMap` colours its sprites by the map's colour where its object stands, at an intensity that
/// can fade.

#include "platform/base/math.h"
#include "platform/scene/component.h"

#include <memory>
#include <vector>

namespace Platform {
class Sprite;
class SpriteRenderer;
class TextureAsset;
} // namespace Platform

namespace Tovel {

class TintMap : public Platform::Component {
    DESCRIBED(TintMap, Platform::Component)

public:
    TintMap();
    ~TintMap() override;

    Platform::Ref<Platform::TextureAsset> tintMapTexture;
    Platform::Color colorModifier = Platform::Color::White();
    bool disableRenderer = true;

    /// The map's colour at a world position, blended from white by `intensity`, with `alpha`. Without a
    /// picture, or at no intensity, white blended towards the modifier.
    Platform::Color GetColorData(Platform::Vector3 position, float intensity = 1.0f,
                                 float alpha = 1.0f) const;
    /// Makes the picture the map's, and shows it on the map's renderer.
    void AssignTexture(Platform::TextureAsset* newTexture);

protected:
    void OnCreate() override;

private:
    /// Shows `tintMapTexture` on the renderer, through a sprite of the map's own cut like the authored one;
    /// without a picture the renderer's own texture is the map.
    void ShowTexture();

    Platform::Ref<Platform::TextureAsset> actualTexture;
    std::unique_ptr<Platform::Sprite> shownSprite;
};

class FollowTintMap : public Platform::Component {
    DESCRIBED(FollowTintMap, Platform::Component)

public:
    bool useDefaultTintMap = true;
    Platform::Ref<TintMap> tintMap;
    float intensity = 1.0f;
    bool affectChildren = true;

    void ResetTintMap();
    /// Moves the intensity to `target` over `fadeTime` seconds, or at once for 0 or less.
    void SetIntensity(float target, float fadeTime = 0.0f);
    float TargetIntensity() const { return targetIntensity; }
    // TODO(VisibilityData): SaveData and LoadData with the visibility record: the default-map flag, the
    // target intensity and the map's constant ID.

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

private:
    void ResolveMap();
    void ResetColours();

    Platform::Ref<TintMap> actualTintMap;
    std::vector<Platform::Ref<Platform::SpriteRenderer>> sprites;
    float targetIntensity = 1.0f;
    float initialIntensity = 1.0f;
    float fadeStartTime = 0.0f;
    float fadeTime = 0.0f;
};

} // namespace Tovel
