#pragma once
/// What one camera draws this frame: renderers hand it sorted quads and meshes.

#include "platform/render/camera_view.h"
#include "platform/render/sprite_batcher.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Platform {

class FocusBlur;
class Material;
class Mesh;
class Renderer;
class Shader;
class RenderService;

class RenderQueue {
public:
    /// `batcher` is null where nothing is drawn: renderers still submit, and the quads are dropped.
    RenderQueue(const RenderService& service, const CameraView& view, SpriteBatcher* batcher);

    const CameraView& View() const { return view; }
    /// The key a sprite of `renderer` standing at `position` sorts by, its sorting group counted.
    SpriteSortKey KeyFor(const Renderer& renderer, Vector3 position) const;
    /// The key of a quad that no renderer draws, such as a world canvas's: on the default sorting layer at
    /// `order`, at the depth of `position`, and among equals after what was created before `creation`.
    SpriteSortKey KeyAt(int order, Vector3 position, uint64_t creation) const;
    /// Drawn with the camera's other sprites; counted as a sprite unless it is another piece of the one
    /// added before it.
    void AddSprite(const SpriteQuad& sprite, bool counted = true);
    /// From now on draws sprites of the default material blurred by their distance from the focus, but for
    /// those kept in focus; null draws them sharp again.
    void BlurBy(FocusBlur* blur) { focus = blur; }
    /// Whether anything is drawn: where not, renderers need not reach for GL objects.
    bool Drawing() const { return batcher != nullptr; }
    /// The shader of the default material; null where nothing is drawn.
    std::shared_ptr<const Shader> DefaultShader() const;
    /// Draws at once, so that a mesh shared by several renderers is drawn with each one's weights.
    void DrawMesh(Mesh& mesh, const Matrix4x4& model,
                  const std::vector<std::shared_ptr<Material>>& materials);

    int Sprites() const { return sprites; }
    int MeshDrawCalls() const { return meshDrawCalls; }

private:
    float DepthOf(Vector3 position) const;
    void AddOutOfFocus(const SpriteQuad& sprite);
    int LayerIndex(std::string_view name) const;

    const RenderService& service;
    CameraView view;
    Vector3 forward;
    SpriteBatcher* batcher;
    FocusBlur* focus = nullptr;
    bool singleLayer;
    /// Whether sprites sort by their distance from the camera rather than along its axis.
    bool sortByDistance;
    int sprites = 0;
    int meshDrawCalls = 0;
};

} // namespace Platform
