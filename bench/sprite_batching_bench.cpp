// How long sorting and batching a frame's sprites takes, drawn offscreen through Mesa.

#include "platform/render/camera_view.h"
#include "platform/render/display.h"
#include "platform/render/image.h"
#include "platform/render/shader.h"
#include "platform/render/sprite_batcher.h"
#include "platform/render/texture.h"

#include <benchmark/benchmark.h>

#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <memory>
#include <optional>

using namespace Platform;

namespace {

// Sprites on a few atlases, scattered over layers and orders as a busy scene would have them.
void SortAndBatchSprites(benchmark::State& state) {
    DisplaySettings settings;
    settings.size = {256, 256};
    settings.hidden = true;
    settings.vsync = false;
    settings.videoDriver = "offscreen";
    std::string error;
    std::optional<Display> display = Display::Open(settings, error);
    if (!display) {
        // Returning before the timing loop is allowed only because the run has already been marked
        // as skipped with an error.
        state.SkipWithError(error.c_str());
        return;
    }
    {
        // The shader, batcher and textures are declared after the display, so they are destroyed
        // first, while its GL context still exists.
        auto shader = std::make_shared<Shader>(Shader::CompileOrStandIn(R"(
#ifdef VERTEX
uniform mat4 uTransform;
in vec3 aPosition;
void main() { gl_Position = uTransform * vec4(aPosition, 1.0); }
#endif
#ifdef FRAGMENT
precision mediump float;
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
#endif
)",
                                                                        "bench"));
        SpriteBatcher batcher(shader);
        // Four separate textures, though their pixels are equal; sprites keep pointers into this
        // array.
        std::array<Texture, 4> atlases = {
            Texture(Image(8, 8, Color::White())), Texture(Image(8, 8, Color::White())),
            Texture(Image(8, 8, Color::White())), Texture(Image(8, 8, Color::White()))};
        CameraView camera;
        camera.orthographic = true;
        camera.targetSize = {256, 256};
        camera.position = {0, 0, -10};
        auto count = static_cast<int>(state.range(0));
        // The fixed seed repeats the same sequence in each run, while successive frames within a
        // run differ.
        Random random(7);
        // Making the random sprites is timed along with adding and drawing them.
        for (auto _ : state) {
            for (int i = 0; i < count; ++i) {
                SpriteQuad sprite;
                // The layer also indexes `atlases`, so it must stay within 0 to 3. The last part,
                // `i`, keeps keys distinct within a frame.
                sprite.key = {random.Range(0, 4), random.Range(-2, 3), random.Range(0.0f, 1.0f), uint64_t(i)};
                sprite.transform = glm::translate(Matrix4x4(1.0f), Vector3(random.Range(-5.0f, 5.0f), 0, 0));
                sprite.texture = &atlases[size_t(sprite.key.layer)];
                batcher.Add(sprite);
            }
            batcher.Draw(camera.ViewProjectionMatrix());
        }
        // Treats `DrawCalls` as a total over the run: 400 calls in 100 iterations would report 4.
        state.counters["draw calls a frame"] =
            benchmark::Counter(double(batcher.DrawCalls()) / double(state.iterations()));
        // Items are sprites: 50 iterations of 1000 count as 50,000.
        state.SetItemsProcessed(state.iterations() * count);
    }
}

} // namespace

BENCHMARK(SortAndBatchSprites)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
