#pragma once
/// What every drawn component shares: its sorting layer and order, and its materials, shared with other
/// renderers or copied for this one alone.

#include "platform/scene/component.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {

class Material;
class MaterialAsset;
class RenderQueue;

class Renderer : public Component {
    DESCRIBED(Renderer, Component)

public:
    Renderer();
    ~Renderer() override;

    /// A name from the renderer's list of sorting layers; an unknown name sorts as "Default".
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    /// Material slots from content, used until materials are set in code.
    std::vector<Ref<MaterialAsset>> materials;
    /// Makes `list` the content slots and draws with them from now on, each shared with every renderer that
    /// uses its asset; an empty entry draws with the default material.
    void SetMaterials(std::vector<Ref<MaterialAsset>> list);

    /// The first material slot, as shared with other renderers; null draws with the default material.
    Material* SharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const;
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> list);
    /// This renderer's own copy of its first material, made on the first call: changes to it reach no
    /// other renderer, and changes to the shared one no longer reach this one. Null without a material.
    Material* GetMaterial();
    /// Copies every slot, as `GetMaterial` does the first.
    const std::vector<std::shared_ptr<Material>>& GetMaterials();

    /// Creation order among renderers and sorting groups, which breaks ties in drawing.
    uint64_t DrawSequence() const { return sequence; }

    /// Gives a camera what this renderer draws.
    virtual void Submit(RenderQueue& queue) = 0;
    /// Whether it draws a sign set over the picture, such as a marker, rather than a part of it: a sign is
    /// drawn over the post-processing, which gives the picture alone its mood.
    virtual bool IsSign() const { return false; }

protected:
    /// Readies the slots for drawing: materials from content, and copies of them however they were set, get
    /// their shader and textures. Renderers call it in `Submit` while the queue draws.
    void PrepareMaterials(const RenderQueue& queue);

    void OnEnable() override;
    void OnDisable() override;

private:
    /// Fills the slots from `materials` the first time they are needed.
    void TakeAuthoredMaterials() const;

    mutable std::vector<std::shared_ptr<Material>> slots;
    mutable std::vector<bool> owned;
    uint64_t sequence = 0;
};

} // namespace Platform
