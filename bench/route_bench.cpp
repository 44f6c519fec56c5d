// How long a character's route takes to find across a walkable area with two holes, as the area grows from
// 60 vertices to 6,000; and, beside it, how long the area takes to make ready for routes.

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

void Route(benchmark::State& state) {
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
    floor.AddComponent<Tovel::NavPolygon>().paths = Floor(static_cast<int>(state.range(0)));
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

    Platform::Vector3 from{-9.0f, 0.0f, 0.0f};
    Platform::Vector3 to{9.0f, 0.5f, 0.0f};
    size_t points = 0;
    for (auto _ : state) {
        std::vector<Platform::Vector3> route = polygonEngine->GetPointsArray(from, to);
        points = route.size();
        benchmark::DoNotOptimize(route.data());
    }
    if (points < 3) {
        state.SkipWithError("the route did not go round the pillars");
    }
    state.counters["points"] = static_cast<double>(points);
    state.counters["ready ms"] = readySeconds * 1000.0;
    Tovel::Resource::SetReferences(nullptr);
}

} // namespace

BENCHMARK(Route)->Arg(60)->Arg(600)->Arg(6000)->Unit(benchmark::kMicrosecond);
