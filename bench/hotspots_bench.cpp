// What finding the hotspot under a resting pointer costs a frame, by the number of hotspots in the scene.
#include "allocation_count.h"
#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/cursor_manager.h"
#include "core/managers/inventory_manager.h"
#include "core/managers/settings_manager.h"
#include "core/multi_scene_checker.h"
#include "core/scene_settings.h"
#include "core/state_handler.h"
#include "data/runtime_inventory.h"
#include "interface/cursor/player_cursor.h"
#include "interface/hotspots/hotspot.h"
#include "interface/hotspots/player_interaction.h"
#include "interface/input/player_input.h"
#include "platform/base/files.h"
#include "platform/input/input_service.h"
#include "platform/render/camera.h"
#include "platform/render/render_service.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "world/cameras/main_camera.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

/// A scene engine over `count` hotspots in a grid that fills the camera's view, with the mouse resting
/// over one of them, so every frame looks for the hotspot under the pointer.
class HotspotScene {
public:
    explicit HotspotScene(int count) {
        Platform::RuntimeOptions options;
        options.clock = &clock;
        options.files = &files;
        options.dataFolder = "/data";
        runtime = std::make_unique<Platform::Runtime>(options);
        Platform::InputService::Install(*runtime);
        Platform::RenderService::Get().SetScreenSize({1280, 720});
        settings.assumeInputsDefined = true;
        Tovel::KickStarter::SetSettingsManager(&settings);
        Tovel::KickStarter::SetInventoryManager(&inventory);
        Tovel::KickStarter::SetCursorManager(&cursors);
        auto& engine = Platform::SceneObject::Create("PersistentEngine");
        auto& stateHandler = engine.AddComponent<Tovel::StateHandler>();
        engine.AddComponent<Tovel::RuntimeInventory>();
        Tovel::KickStarter::SetPersistentEngine();
        auto& sceneEngine = Platform::SceneObject::Create("GameEngine");
        sceneEngine.AddComponent<Tovel::SceneSettings>();
        sceneEngine.AddComponent<Tovel::EventManager>();
        sceneEngine.AddComponent<Tovel::PlayerInput>();
        sceneEngine.AddComponent<Tovel::PlayerInteraction>();
        sceneEngine.AddComponent<Tovel::PlayerCursor>();
        Tovel::KickStarter::SetGameEngine(&sceneEngine);
        sceneEngine.AddComponent<Tovel::MultiSceneChecker>();
        stateHandler.Register(&sceneEngine.AddComponent<Tovel::KickStarter>());

        auto& view = Platform::SceneObject::Create("View");
        view.tag = "MainCamera";
        view.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        view.AddComponent<Platform::Camera>().orthographic = true;
        // Without one, every game-state read looks for it through the whole scene.
        view.AddComponent<Tovel::MainCamera>();

        // A grid over the 17.8 x 10 units in view, each hotspot a box of its own cell.
        int columns = 1;
        while (columns * columns < count) {
            ++columns;
        }
        float cell = 10.0f / static_cast<float>(columns);
        for (int i = 0; i < count; ++i) {
            auto& object = Platform::SceneObject::Create("Hotspot");
            float x = -5.0f + cell * (static_cast<float>(i % columns) + 0.5f);
            float y = -5.0f + cell * (static_cast<float>(i / columns) + 0.5f);
            object.GetTransform().SetPosition({x, y, 0.0f});
            auto& hotspot = object.AddComponent<Tovel::Hotspot>();
            hotspot.area = Platform::Shape2D::Box({cell, cell});
        }
        Platform::InputService::Current()->Feed(
            Platform::InputEvent::MouseMoved({700.0f, 400.0f}, {0.0f, 0.0f}));
    }

    void Frame() {
        clock.Advance(1.0 / 60.0);
        runtime->Step();
    }

    Platform::FakeClock clock;
    Platform::MemoryFileSystem files;
    Tovel::SettingsManager settings;
    Tovel::InventoryManager inventory;
    Tovel::CursorManager cursors;
    std::unique_ptr<Platform::Runtime> runtime;
};

void Hotspots(benchmark::State& state) {
    HotspotScene scene(static_cast<int>(state.range(0)));
    for (int i = 0; i < 3; ++i) {
        scene.Frame(); // first-frame calls, and the first pick, which selects the hotspot under the pointer
    }
    long before = Bench::allocations.load();
    for (auto _ : state) {
        scene.Frame();
    }
    double frames = static_cast<double>(state.iterations());
    state.counters["allocations_per_frame"] =
        static_cast<double>(Bench::allocations.load() - before) / frames;
    state.SetComplexityN(state.range(0));
}
BENCHMARK(Hotspots)->RangeMultiplier(10)->Range(100, 10000)->Complexity();

} // namespace
