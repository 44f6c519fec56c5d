#pragma once
/// Draws a sprite on its object's local z = 0 plane, sorted with every other sprite of the camera.

#include "platform/render/renderer.h"

namespace Platform {

class Sprite;

class SpriteRenderer : public Renderer {
    DESCRIBED(SpriteRenderer, Renderer)

public:
    Ref<Sprite> sprite;
    /// Multiplies the texture; kept as given and clamped only when drawn.
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    /// Drawn sharp whatever the depth of field, and over the post-processing: for markers and hints over
    /// the picture, which are read, not seen, and must read alike under every mood of the place.
    bool alwaysInFocus = false;

    /// The sprite's quad in the object's local units, or an empty rectangle without a sprite.
    Rect LocalBounds() const;
    /// The smallest world-space rectangle in x and y around the quad as it stands now.
    Rect WorldBounds() const;
    /// What of the quad its picture fills (`Sprite::FilledBounds`), flipped as drawn, in the object's local
    /// units; an empty rectangle without a sprite.
    Rect LocalFilledBounds() const;
    /// The smallest world-space rectangle in x and y around what the picture fills, as it stands now.
    Rect FilledWorldBounds() const;
    void Submit(RenderQueue& queue) override;
    bool IsSign() const override { return alwaysInFocus; }
};

/// Makes a renderer's object and its descendants sort as one unit: other sprites sort against the group's
/// layer, order and position, and the group's own renderers only among themselves.
class SortingGroup : public Component {
    DESCRIBED(SortingGroup, Component)

public:
    SortingGroup();
    ~SortingGroup() override;

    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    uint64_t DrawSequence() const { return sequence; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t sequence = 0;
};

} // namespace Platform
