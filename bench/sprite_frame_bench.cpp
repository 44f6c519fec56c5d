// A frame of 10,000 sprites of one texture under a moving parent, through the whole runtime and drawn
// offscreen through Mesa: the update, the transforms, collecting, sorting and batching, and one draw call.
// A second case draws what another engine's sprite test draws, so the two whole frames can be compared.

#include "platform/base/files.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/render_assets.h"
#include "platform/render/render_service.h"
#include "platform/render/shader.h"
#include "platform/render/sprite_batcher.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>

using namespace Platform;

namespace {

constexpr const char* flatShader = R"(
#ifdef VERTEX
uniform mat4 uTransform;
in vec3 aPosition;
in vec2 aTexCoord;
in vec4 aColor;
out vec4 vColor;
void main() { vColor = aColor; gl_Position = uTransform * vec4(aPosition, 1.0); }
#endif
#ifdef FRAGMENT
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
#endif
)";

// Samples the sprite's texture and keeps its alpha, so the quads blend over each other.
constexpr const char* texturedShader = R"(
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D uMainTex;
in vec2 vTexCoord;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = texture(uMainTex, vTexCoord) * vColor; }
#endif
)";

class SceneFrameSource final : public SceneSource {
public:
    std::shared_ptr<SceneDocument> Read(const std::string&, std::string&) override {
        return std::make_shared<SceneDocument>();
    }
    bool Build(const SceneDocument&, Scene&, std::string&) override { return true; }
};

// Counts only our own work as the benchmark's time: the whole frame less the time spent in the driver's
// calls that clear, draw and present. The whole frame is reported as a counter.
void SpriteFrame(benchmark::State& state) {
    std::optional<Display> display;
    FakeClock clock;
    MemoryFileSystem files;
    files.WriteAtomic("content/shaders/unlit.glsl", flatShader);
    files.WriteAtomic("content/shaders/post.glsl", flatShader);
    SceneFrameSource source;
    Runtime runtime({&clock, &files, "/data", "content"});
    runtime.Scenes().SetSource(&source);
    runtime.Scenes().SetBuildList({{"Main", "Main"}});
    runtime.Scenes().LoadScene("Main");

    DisplaySettings settings;
    settings.size = {256, 256};
    settings.hidden = true;
    settings.vsync = false;
    settings.videoDriver = "offscreen";
    std::string error;
    RenderService& service = RenderService::Get();
    bool drawn = state.range(1) != 0;
    if (drawn) {
        // A software driver rasterises on worker threads that would run on while our part of the next
        // frame is timed, competing with it for the processor; drawing inside the driver's own calls keeps
        // its time apart. Only a hint to such a driver, and one the environment may override; the driver
        // reads it as its context is made, so it is taken back at once and holds for no other case.
        bool hinted = getenv("LP_NUM_THREADS") == nullptr;
        if (hinted) {
            setenv("LP_NUM_THREADS", "0", 0);
        }
        display = Display::Open(settings, error);
        if (hinted) {
            unsetenv("LP_NUM_THREADS");
        }
        if (!display) {
            state.SkipWithError(error.c_str());
            return;
        }
        service.AttachDisplay(*display);
    }
    runtime.Step();

    auto texture = TextureAsset::FromImage(Image(8, 8, Color::White()));
    Sprite sprite;
    sprite.texture = texture.get();
    sprite.pixelsPerUnit = 8.0f;
    SceneObject& camera = SceneObject::Create("Camera");
    camera.GetTransform().SetPosition({0, 0, -10});
    camera.AddComponent<Camera>().orthographic = true;
    SceneObject& parent = SceneObject::Create("Parent");
    auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        SceneObject& child = SceneObject::Create("Sprite");
        child.SetParent(&parent);
        child.GetTransform().SetLocalPosition(
            {float(i % 100) * 0.1f - 5.0f, float(i / 100) * 0.1f - 5.0f, 0});
        child.GetTransform().SetLocalScale({0.05f, 0.05f, 1});
        child.AddComponent<SpriteRenderer>().sprite = &sprite;
    }
    runtime.Run(2);

    double frames = 0.0;
    double wholeSeconds = 0.0;
    float x = 0.0f;
    for (auto _ : state) {
        x += 0.01f;
        parent.GetTransform().SetPosition({std::sin(x), 0, 0});
        auto start = std::chrono::steady_clock::now();
        clock.Advance(1.0 / 60.0);
        runtime.Step();
        double whole = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(whole - service.LastFrame().driverSeconds);
        wholeSeconds += whole;
        frames += 1.0;
    }
    state.counters["drawCalls"] = service.LastFrame().drawCalls;
    state.counters["sprites"] = service.LastFrame().sprites;
    state.counters["wholeFrameMs"] = frames > 0 ? wholeSeconds / frames * 1000.0 : 0.0;
}

// The peer's case: a 540x1170 window, 10,000 textured 8x8 sprites blended by their alpha over the whole
// screen, and the driver left to its default threads. The benchmark's time is the whole frame, the driver's
// work included, so it compares with another engine's frame drawing the same; the driver's share is a
// counter.
void SpriteFramePeer(benchmark::State& state) {
    FakeClock clock;
    MemoryFileSystem files;
    files.WriteAtomic("content/shaders/unlit.glsl", texturedShader);
    files.WriteAtomic("content/shaders/post.glsl", flatShader);
    SceneFrameSource source;
    Runtime runtime({&clock, &files, "/data", "content"});
    runtime.Scenes().SetSource(&source);
    runtime.Scenes().SetBuildList({{"Main", "Main"}});
    runtime.Scenes().LoadScene("Main");

    constexpr Vector2Int screen{540, 1170};
    DisplaySettings settings;
    settings.size = screen;
    settings.hidden = true;
    settings.vsync = false;
    settings.videoDriver = "offscreen";
    std::string error;
    std::optional<Display> display = Display::Open(settings, error);
    if (!display) {
        state.SkipWithError(error.c_str());
        return;
    }
    RenderService& service = RenderService::Get();
    service.AttachDisplay(*display);
    runtime.Step();

    // A soft dot: opaque in the middle, half transparent at the sides, clear in the corners.
    Image dot(8, 8, Color::Clear());
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            float dx = static_cast<float>(x) - 3.5f;
            float dy = static_cast<float>(y) - 3.5f;
            float alpha = Math::Clamp01(1.0f - (dx * dx + dy * dy) / 16.0f);
            dot.SetPixel(x, y, Color(1.0f, 0.8f, 0.4f, alpha));
        }
    }
    auto texture = TextureAsset::FromImage(std::move(dot));
    Sprite sprite;
    sprite.texture = texture.get();
    // One texel a screen pixel: the camera shows 1170 units from top to bottom.
    sprite.pixelsPerUnit = 1.0f;
    SceneObject& camera = SceneObject::Create("Camera");
    camera.GetTransform().SetPosition({0, 0, -10});
    Camera& view = camera.AddComponent<Camera>();
    view.orthographic = true;
    view.orthographicSize = static_cast<float>(screen.y) / 2.0f;
    SceneObject& parent = SceneObject::Create("Parent");
    auto count = static_cast<int>(state.range(0));
    // Spread evenly over the screen in a grid of 100 columns and as many rows as the count needs.
    int rows = (count + 99) / 100;
    for (int i = 0; i < count; ++i) {
        SceneObject& child = SceneObject::Create("Sprite");
        child.SetParent(&parent);
        float column = static_cast<float>(i % 100) / 100.0f;
        float row = static_cast<float>(i / 100) / static_cast<float>(rows);
        child.GetTransform().SetLocalPosition(
            {(column - 0.5f) * static_cast<float>(screen.x), (row - 0.5f) * static_cast<float>(screen.y), 0});
        child.AddComponent<SpriteRenderer>().sprite = &sprite;
    }
    runtime.Run(2);

    double frames = 0.0;
    double driverSeconds = 0.0;
    float x = 0.0f;
    for (auto _ : state) {
        x += 0.01f;
        parent.GetTransform().SetPosition({std::sin(x) * 4.0f, 0, 0});
        auto start = std::chrono::steady_clock::now();
        clock.Advance(1.0 / 60.0);
        runtime.Step();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        driverSeconds += service.LastFrame().driverSeconds;
        frames += 1.0;
    }
    state.counters["drawCalls"] = service.LastFrame().drawCalls;
    state.counters["sprites"] = service.LastFrame().sprites;
    state.counters["driverMs"] = frames > 0 ? driverSeconds / frames * 1000.0 : 0.0;
}

} // namespace

BENCHMARK(SpriteFramePeer)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

// The second argument draws (1) or runs without a display (0), which leaves out sorting and batching too.
BENCHMARK(SpriteFrame)->Args({10000, 1})->Args({10000, 0})->UseManualTime()->Unit(benchmark::kMillisecond);

namespace {

// The batcher's own share of the frame above, alone: 10,000 quads added and prepared, never submitted.
void SpriteFrameBatchingOnly(benchmark::State& state) {
    DisplaySettings settings;
    settings.size = {64, 64};
    settings.hidden = true;
    settings.videoDriver = "offscreen";
    std::string error;
    std::optional<Display> display = Display::Open(settings, error);
    if (!display) {
        state.SkipWithError(error.c_str());
        return;
    }
    {
        SpriteBatcher batcher(std::make_shared<Shader>(Shader::CompileOrStandIn(flatShader, "bench")));
        Texture texture(Image(8, 8, Color::White()));
        auto count = static_cast<int>(state.range(0));
        for (auto _ : state) {
            for (int i = 0; i < count; ++i) {
                SpriteQuad quad;
                quad.key.creation = static_cast<uint64_t>(i + 1);
                quad.transform[3] = Vector4(float(i % 100), float(i / 100), 0, 1);
                quad.texture = &texture;
                batcher.Add(quad);
            }
            batcher.Prepare();
            benchmark::DoNotOptimize(batcher.PreparedBatches());
        }
    }
}

} // namespace

BENCHMARK(SpriteFrameBatchingOnly)->Arg(10000)->Unit(benchmark::kMillisecond);
