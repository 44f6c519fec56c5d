// How long a character's route takes to find, and how long the walkable area takes to make ready for routes,
// as the area grows from 60 vertices to 6,000: along a winding corridor whose every tooth adds two corners
// a route must bend round, so the search graph grows with the area; and across an oval with two pillars,
// whose long outline has no inward corner, so only the pillars' corners take part at every size.

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/references.h"
#include "core/managers/settings_manager.h"
#include "core/resource.h"
#include "core/scene_settings.h"
#include "core/tovel_types.h"
#include "platform/base/files.h"
#include "platform/object/type.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/time.h"
#include "world/navigation/navigation_engine_polygon_collider.h"
#include "world/navigation/navigation_mesh.h"
#include "world/navigation_manager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <numbers>

namespace {

class EmptySceneSource final : public Platform::SceneSource {
public:
    std::shared_ptr<Platform::SceneDocument> Read(const std::string&, std::string&) override {
        return std::make_shared<Platform::SceneDocument>();
    }
    bool Build(const Platform::SceneDocument&, Platform::Scene&, std::string&) override { return true; }
};

Platform::Path2D Box(float minX, float minY, float maxX, float maxY) {
    return {{minX, minY}, {maxX, minY}, {maxX, maxY}, {minX, maxY}};
}

/// An oval floor with two square pillars in the way, of `vertices` vertices in all: the oval takes all but
/// the pillars' eight.
std::vector<Platform::Path2D> Floor(int vertices) {
    Platform::Path2D outline;
    const int sides = vertices - 8;
    for (int i = 0; i < sides; i++) {
        float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(sides);
        outline.push_back({10.0f * std::cos(angle), 6.0f * std::sin(angle)});
    }
    return {outline, Box(-4.0f, -2.5f, -2.0f, 2.5f), Box(2.0f, -2.5f, 4.0f, 2.5f)};
}

float CombLength(int vertices) {
    return 0.5f * static_cast<float>((vertices - 4) / 4) + 0.25f;
}

/// A corridor 1 high whose teeth, a quarter wide and three quarters high, stand alternately from the floor
/// and hang from the ceiling with a quarter between them, of `vertices` vertices in all: each tooth adds
/// four, of which its tip's two are inward corners, and no line runs past more than a tooth or two.
std::vector<Platform::Path2D> Comb(int vertices) {
    const int teeth = (vertices - 4) / 4;
    const float length = CombLength(vertices);
    Platform::Path2D outline{{0.0f, 0.0f}};
    for (int i = 0; i < teeth; i += 2) {
        float left = 0.5f * static_cast<float>(i) + 0.25f;
        outline.insert(outline.end(),
                       {{left, 0.0f}, {left, 0.75f}, {left + 0.25f, 0.75f}, {left + 0.25f, 0.0f}});
    }
    outline.insert(outline.end(), {{length, 0.0f}, {length, 1.0f}});
    for (int i = teeth % 2 == 0 ? teeth - 1 : teeth - 2; i > 0; i -= 2) {
        float left = 0.5f * static_cast<float>(i) + 0.25f;
        outline.insert(outline.end(),
                       {{left + 0.25f, 1.0f}, {left + 0.25f, 0.25f}, {left, 0.25f}, {left, 1.0f}});
    }
    outline.push_back({0.0f, 1.0f});
    return {outline};
}

void RunRoute(benchmark::State& state, std::vector<Platform::Path2D> paths, Platform::Vector3 from,
              Platform::Vector3 to) {
    if (!Platform::TypeRegistry::Global().Find("NavigationEngine_PolygonCollider")) {
        Tovel::RegisterTovelTypes(Platform::TypeRegistry::Global());
    }
    Platform::FakeClock clock;
    Platform::MemoryFileSystem files;
    EmptySceneSource source;
    Platform::RuntimeOptions options;
    options.clock = &clock;
    options.files = &files;
    Platform::Runtime runtime(options);
    runtime.SetLayerNames({"Default", "Ignore Raycast", "NavMesh"});
    runtime.Scenes().SetSource(&source);
    runtime.Scenes().SetBuildList({{"Main", "Main"}});
    runtime.Scenes().LoadScene("Main");
    runtime.Run(1);

    Tovel::References references;
    Tovel::SettingsManager settings;
    settings.spawnPersistentEngineTemplate = false;
    settings.movementMethod = Tovel::MovementMethod::PointAndClick;
    references.settingsManager = &settings;
    Tovel::Resource::SetReferences(&references);
    Tovel::KickStarter::SetPersistentEngine();
    Platform::SceneObject& engine = Platform::SceneObject::Create("GameEngine");
    engine.AddComponent<Tovel::EventManager>();
    engine.AddComponent<Tovel::SceneSettings>();
    Tovel::NavigationManager& navigation = engine.AddComponent<Tovel::NavigationManager>();
    Tovel::KickStarter::SetGameEngine(&engine);

    Platform::SceneObject& floor = Platform::SceneObject::Create("Floor");
    floor.AddComponent<Tovel::NavPolygon>().paths = std::move(paths);
    Tovel::NavigationMesh& mesh = floor.AddComponent<Tovel::NavigationMesh>();
    mesh.accuracy = 1.0f;
    auto readyStart = std::chrono::steady_clock::now();
    navigation.OnAwake(&mesh);
    double readySeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - readyStart).count();
    auto* polygonEngine =
        dynamic_cast<Tovel::NavigationEngine_PolygonCollider*>(navigation.navigationEngine.get());
    if (!polygonEngine) {
        state.SkipWithError("no polygon navigation engine");
        return;
    }

    size_t points = 0;
    for (auto _ : state) {
        std::vector<Platform::Vector3> route = polygonEngine->GetPointsArray(from, to);
        points = route.size();
        benchmark::DoNotOptimize(route.data());
    }
    if (points < 3) {
        state.SkipWithError("the route did not go round what stands in the way");
    }
    state.counters["points"] = static_cast<double>(points);
    state.counters["ready ms"] = readySeconds * 1000.0;
    Tovel::Resource::SetReferences(nullptr);
}

void Route(benchmark::State& state) {
    int vertices = static_cast<int>(state.range(0));
    // Past three tenths of the teeth, so that the route stays within the nodes a route may have.
    float gap = 0.5f * std::floor(0.3f * static_cast<float>((vertices - 4) / 4)) + 0.125f;
    RunRoute(state, Comb(vertices), {0.125f, 0.5f, 0.0f}, {gap, 0.5f, 0.0f});
}

void RouteLongOutline(benchmark::State& state) {
    RunRoute(state, Floor(static_cast<int>(state.range(0))), {-9.0f, 0.0f, 0.0f}, {9.0f, 0.5f, 0.0f});
}

} // namespace

BENCHMARK(Route)->Arg(60)->Arg(600)->Arg(6000)->Unit(benchmark::kMicrosecond);
BENCHMARK(RouteLongOutline)->Arg(60)->Arg(600)->Arg(6000)->Unit(benchmark::kMicrosecond);
