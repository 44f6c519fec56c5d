#pragma once
/// Depth of field for a picture made of sprites. Each sprite's distance from the camera is known when it is
/// drawn, so each is drawn blurred by how far it stands from the focus, as a lens shows the plane a thing
/// lies in: a sharp sprite in front of a blurred one keeps its edges, and the blur stays inside the
/// sprite's own quad, so a sprite that changes changes only its own pixels. Sprites at the focus, and
/// sprites with a material of their own, whose shader decides how they look, draw as they would without it.
///
/// The blur reads many texels for each pixel, while a still sprite's blurred pixels are the same frame
/// after frame. Under the layers that change, the renderer's kept picture of the still ones holds them;
/// a still sprite over them, redrawn wherever they change, is blurred once into a kept copy of its pixels
/// on the screen, and drawn from that copy, a texel a pixel, until it changes or goes.

#include "platform/render/frame_record.h"
#include "platform/render/material.h"
#include "platform/render/volume.h"

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace Platform {

struct CameraView;
class RenderTarget;
class Shader;
class SpriteBatcher;
struct SpriteQuad;

class FocusBlur {
public:
    /// Blur is worked out in steps of this many to the pixel: finer differences share a material.
    static constexpr int StepsPerPixel = 8;
    /// The most blur drawn, in pixels: the shader's samples spread too thin past it.
    static constexpr float MostBlur = 16.0f;
    /// The most pixels the kept copies hold together, in screens: past it, sprites are blurred as drawn.
    static constexpr int MostKeptScreens = 6;
    /// Frames a sprite draws the same before it is copied once the renderer has said which sprites its
    /// kept picture of still layers holds, and while it has not: a copy made for a sprite that the picture
    /// comes to hold would be made for nothing.
    static constexpr uint64_t FramesBeforeCopy = 8;
    static constexpr uint64_t FramesBeforeCopyUnheld = 60;

    FocusBlur();
    ~FocusBlur();
    FocusBlur(const FocusBlur&) = delete;
    FocusBlur& operator=(const FocusBlur&) = delete;

    /// Takes the frame's depth of field, drawn with `shader`; `keptShader`, when given, draws sprites from
    /// their kept copies. Blurs only while the settings blur. Copies that the last frame did not draw go.
    void BeginFrame(const DepthOfField& settings, std::shared_ptr<const Shader> shader,
                    std::shared_ptr<const Shader> keptShader = nullptr);
    /// Stops blurring, as for a frame without depth of field, and lets every kept copy go.
    void Stop();
    bool Blurring() const { return blurring; }

    /// The material that draws an unlit sprite `distance` along the camera's axis; null where the blur is
    /// under a step and the default material draws it. Lives until the settings take another shader.
    const Material* MaterialFor(float distance);
    /// `sprite`, standing `distance` along the axis of `view`, as it is to be drawn out of focus: blurred
    /// as it is drawn, or through its kept copy once it has drawn the same the frame before. Makes the copy
    /// when first needed, drawing at once into a picture of its own; what is bound for drawing stays so.
    SpriteQuad Blurred(const SpriteQuad& sprite, float distance, const CameraView& view);

    /// Says which sprites the renderer's kept picture of its still layers holds: those drawn in `batches`.
    /// They are not copied, and copies they drew from go; none when the picture goes.
    void HeldByStill(std::span<const QuadBatch> batches);

    /// Sprites drawn from kept copies in this frame, and the pixels the copies hold.
    int KeptDrawn() const { return keptDrawn; }
    int64_t KeptPixels() const;

private:
    /// A sprite's blurred pixels on the screen, over `area`, for the sprite and view of `print`.
    struct Kept {
        uint64_t print = 0;
        uint64_t firstFrame = 0;
        uint64_t lastFrame = 0;
        /// Drawn in the renderer's kept picture, so never copied.
        bool held = false;
        PixelArea area;
        std::unique_ptr<RenderTarget> copy;
        Material material;
    };
    /// The step of blur for `distance`; zero where it is sharp.
    size_t StepFor(float distance) const;
    const Material* StepMaterial(size_t step);
    /// Blurs `sprite` into `kept`'s copy, with nothing blended.
    void MakeCopy(Kept& kept, const SpriteQuad& sprite, size_t step, const CameraView& view,
                  const PixelArea& port);

    DepthOfField settings;
    std::shared_ptr<const Shader> shader;
    std::shared_ptr<const Shader> keptShader;
    /// By step of blur; made when first asked for, and kept while the shader stays, so that a still
    /// frame's batches keep their materials. The opaque ones blur into the kept copies.
    std::vector<std::unique_ptr<Material>> materials;
    std::vector<std::unique_ptr<Material>> opaqueMaterials;
    /// Each apart, so that a batch's material stays where it is as others come and go.
    std::vector<std::unique_ptr<Kept>> kept;
    /// The pictures and materials of the batches that the renderer's kept picture holds.
    std::vector<std::pair<const Texture*, const Material*>> held;
    bool heldKnown = false;
    /// Draws the copies, at once: the renderer's own batcher is busy with the camera's sprites.
    std::unique_ptr<SpriteBatcher> drawer;
    uint64_t frame = 0;
    int keptDrawn = 0;
    bool blurring = false;
};

} // namespace Platform
