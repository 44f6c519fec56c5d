// What the real game costs: a frame of its busiest scene without drawing, the autosave with a finished
// game's state, a change of scene drawn, and the draw calls of a frame of each play scene.
// The game runs on its built content, on a fake clock, with touches injected as a finger would give them.
#include "allocation_count.h"
#include "core/kick_starter.h"
#include "core/managers/inventory_manager.h"
#include "core/scene_changer.h"
#include "core/state_handler.h"
#include "data/runtime_documents.h"
#include "data/runtime_inventory.h"
#include "game/features/get_disk.h"
#include "game/game_types.h"
#include "platform/assets/resources.h"
#include "platform/audio/audio_types.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/device/device.h"
#include "platform/device/device_service.h"
#include "platform/input/input_service.h"
#include "platform/render/display.h"
#include "platform/render/render_service.h"
#include "platform/render/render_types.h"
#include "platform/scene/runtime.h"
#include "platform/scene/time.h"
#include "save/save_system.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double FrameSeconds = 1.0 / 60.0;
constexpr Platform::Vector2Int Phone{720, 1560};

/// The game from its launch scene, on the built content and a fresh data folder.
class RealGame {
public:
    explicit RealGame(bool draw) {
        dataFolder = std::filesystem::temp_directory_path() / ("quorrin_bench_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataFolder);
        std::filesystem::create_directories(dataFolder);
        Platform::RuntimeOptions options;
        options.clock = &clock;
        options.dataFolder = dataFolder.string();
        options.contentFolder = QUORRIN_BUILT_CONTENT_DIR;
        runtime = std::make_unique<Platform::Runtime>(options);
        device.locale.language = "en";
        device.safeArea.area = {0, 0, static_cast<float>(Phone.x), static_cast<float>(Phone.y)};
        Platform::DeviceService::Install(*runtime, device.Services());
        input = &Platform::InputService::Install(*runtime);
        Platform::TypeRegistry& types = Platform::TypeRegistry::Global();
        Quorrin::RegisterAllTypes(types);
        if (!Platform::InstallContent(*runtime)) {
            std::abort();
        }
        Platform::AssetStore& store = *runtime->Service<Platform::AssetStore>();
        Platform::RegisterRenderKinds(store);
        Platform::RegisterAudioKinds(store);
        input->LoadMap("managers/input");
        if (draw) {
            Platform::DisplaySettings settings;
            settings.size = Phone;
            settings.hidden = true;
            settings.videoDriver = "offscreen";
            std::string error;
            display = Platform::Display::Open(settings, error);
            if (!display || !Platform::RenderService::Get().AttachDisplay(*display)) {
                std::abort();
            }
        } else {
            Platform::RenderService::Get().SetScreenSize(Phone);
        }
        runtime->Scenes().LoadScene(0);
    }

    ~RealGame() {
        if (display) {
            Platform::RenderService::Get().DetachDisplay();
        }
        runtime.reset();
        std::filesystem::remove_all(dataFolder);
    }

    void Step() {
        clock.Advance(FrameSeconds);
        runtime->Step();
    }

    bool WaitFor(const std::function<bool()>& done, double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds / FrameSeconds); ++frame) {
            if (done()) {
                return true;
            }
            Step();
        }
        return done();
    }

    /// Steps until no save is under way. The worker writes in real time, while a frame on the fake clock
    /// takes microseconds, so this waits on the wall clock and lends the worker the processor meanwhile.
    bool FinishSaving() {
        Clock::time_point start = Clock::now();
        while (Tovel::KickStarter::saveSystem()->IsSaving()) {
            if (Clock::now() - start > std::chrono::seconds(30)) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Step();
        }
        return true;
    }

    void Tap(Platform::Vector2 at = {Phone.x * 0.5f, Phone.y * 0.4f}) {
        input->state.Feed(Platform::InputEvent::Touch(Platform::InputEventKind::TouchDown, 1, at));
        Step();
        input->state.Feed(Platform::InputEvent::Touch(Platform::InputEventKind::TouchUp, 1, at));
        Step();
    }

    static bool InPlay() {
        Tovel::StateHandler* state = Tovel::KickStarter::stateHandler();
        return state && state->gameState() == Tovel::GameState::Normal;
    }

    /// The game's state, for saying where a benchmark got stuck.
    static std::string StateName() {
        Tovel::StateHandler* state = Tovel::KickStarter::stateHandler();
        if (!state) {
            return "no state";
        }
        constexpr const char* names[] = {"normal", "cutscene", "options", "paused"};
        return names[static_cast<int>(state->gameState())];
    }

    static std::string Scene() { return Tovel::SceneChanger::CurrentSceneName(); }

    /// Taps through the launch to the title, as a player would, then enters `scene` as a gate does.
    bool EnterPlay(const std::string& scene) {
        for (int second = 0; second < 60 && Scene() != "Title"; ++second) {
            Tap();
            WaitFor([] { return false; }, 1.0);
        }
        return Enter(scene);
    }

    /// Goes to `scene` as a gate does, and taps through whatever it opens with (the Terminal's welcome,
    /// its disk screen) until play. The scene already open is not entered again: a gate refuses that.
    bool Enter(const std::string& scene) {
        if (Scene() != scene && !Tovel::KickStarter::sceneChanger()->ChangeScene(scene, true)) {
            return false;
        }
        if (!WaitFor([&] { return Scene() == scene; }, 10)) {
            return false;
        }
        WaitFor([] { return false; }, 1.0);
        for (int tap = 0; tap < 180 && !InPlay(); ++tap) {
            if (runtime->FindComponent<Quorrin::GetDiskCanvas>()) {
                Tap({Phone.x * 0.5f + 110.0f, 260.0f});
            } else {
                Tap();
            }
            WaitFor([] { return false; }, 0.5);
        }
        return WaitFor(InPlay, 1.0);
    }

    Platform::FakeClock clock;
    Platform::FakeDevice device;
    std::filesystem::path dataFolder;
    std::unique_ptr<Platform::Runtime> runtime;
    Platform::InputService* input = nullptr;
    std::optional<Platform::Display> display;
};

/// Keeps the game's log lines off the terminal while a benchmark runs: writing them would be timed too.
class QuietLog {
public:
    QuietLog() { Platform::Log::SetEcho(std::getenv("QUORRIN_BENCH_LOG") != nullptr); }
    ~QuietLog() { Platform::Log::SetEcho(true); }
};

double Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

/// A frame of the Terminal, the busiest scene, at rest in play: no drawing, no touch.
void GameFrame(benchmark::State& state) {
    QuietLog quiet;
    RealGame game(false);
    if (!game.EnterPlay("Terminal")) {
        state.SkipWithError(("the Terminal did not reach play: in " + RealGame::Scene()).c_str());
        return;
    }
    game.WaitFor([] { return false; }, 3.0);
    // Entering play autosaves, and a save that finishes gathers the save files again: a game still
    // saving is not at rest, so the frames are measured once the writing is done.
    if (!game.FinishSaving()) {
        state.SkipWithError("the autosave on entering play did not finish");
        return;
    }
    // QUORRIN_BENCH_TRACE=N marks N idle frames (one when N is not given) for a debugger to break on
    // their allocations: something that allocates now and then shows only over many frames.
    if (const char* trace = std::getenv("QUORRIN_BENCH_TRACE")) {
        int frames = std::max(1, std::atoi(trace));
        Bench::tracing = true;
        for (int frame = 0; frame < frames; ++frame) {
            game.Step();
        }
        Bench::tracing = false;
    }
    long before = Bench::allocations.load();
    int frames = 0;
    for (auto _ : state) {
        game.Step();
        ++frames;
    }
    state.counters["allocations/frame"] =
        static_cast<double>(Bench::allocations.load() - before) / static_cast<double>(frames);
}
BENCHMARK(GameFrame)->Unit(benchmark::kMicrosecond);

/// The autosave with a finished game's state: every disk, item and memo held. The benchmark's time is the
/// main thread's share: the request and every frame until the finished save is taken in, since the save
/// gathers the game on a frame after the request; those frames' usual work is in it too, a few hundredths
/// of a millisecond each. The whole save, from the request until it is written, is a counter beside it.
void Autosave(benchmark::State& state) {
    QuietLog quiet;
    RealGame game(false);
    if (!game.EnterPlay("Gate")) {
        state.SkipWithError("the Gate did not reach play");
        return;
    }
    Tovel::InventoryManager* inventory = Tovel::KickStarter::inventoryManager();
    for (const auto& item : inventory->items) {
        Tovel::KickStarter::runtimeInventory()->Add(item->id);
    }
    for (const auto& document : inventory->documents) {
        Tovel::KickStarter::runtimeDocuments()->AddToCollection(*document);
    }
    game.FinishSaving();
    double wholeSeconds = 0.0;
    double longestWhole = 0.0;
    int saves = 0;
    int frames = 0;
    for (auto _ : state) {
        Clock::time_point request = Clock::now();
        double mainThread = 0.0;
        Tovel::SaveSystem::SaveAutoSave();
        game.Step();
        mainThread += Since(request);
        // The frames go on while the worker writes, a millisecond apart, and the worker has the processor
        // between them.
        while (Tovel::KickStarter::saveSystem()->IsSaving() && Since(request) < 30.0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Clock::time_point frame = Clock::now();
            game.Step();
            mainThread += Since(frame);
            ++frames;
        }
        double whole = Since(request);
        state.SetIterationTime(mainThread);
        wholeSeconds += whole;
        longestWhole = std::max(longestWhole, whole);
        ++saves;
    }
    state.counters["whole save ms"] = saves > 0 ? wholeSeconds / saves * 1000.0 : 0.0;
    state.counters["longest whole save ms"] = longestWhole * 1000.0;
    state.counters["frames a save"] = saves > 0 ? static_cast<double>(frames) / saves + 1.0 : 0.0;
}
BENCHMARK(Autosave)->UseManualTime()->Unit(benchmark::kMillisecond);

/// From the Terminal's gate to the Pier and back, drawn to a hidden phone-sized screen: the wall time of the
/// frames from the request until the new scene is active and has drawn its first frame, which uploads its
/// pictures, and the longest single frame among them.
void SceneChange(benchmark::State& state) {
    QuietLog quiet;
    RealGame game(true);
    if (!game.EnterPlay("Terminal")) {
        state.SkipWithError("the Terminal did not reach play");
        return;
    }
    double longest = 0.0;
    bool toPier = true;
    auto timedStep = [&]() {
        Clock::time_point start = Clock::now();
        game.Step();
        double took = Since(start);
        longest = std::max(longest, took);
        return took;
    };
    for (auto _ : state) {
        std::string next = toPier ? "Pier" : "Terminal";
        toPier = !toPier;
        double spent = 0.0;
        Tovel::KickStarter::sceneChanger()->ChangeScene(next, true);
        for (int frame = 0; frame < 600 && RealGame::Scene() != next; ++frame) {
            spent += timedStep();
        }
        // The frame on which the scene became active may have drawn the old one; the next is all new.
        spent += timedStep();
        state.SetIterationTime(spent);
        state.PauseTiming();
        game.WaitFor(RealGame::InPlay, 10);
        state.ResumeTiming();
    }
    state.counters["longest frame ms"] = longest * 1000.0;
}
BENCHMARK(SceneChange)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

/// The draw calls of a frame of each play scene at rest, drawn to a hidden phone-sized screen.
void DrawCalls(benchmark::State& state) {
    QuietLog quiet;
    RealGame game(true);
    if (!game.EnterPlay("Terminal")) {
        state.SkipWithError("the Terminal did not reach play");
        return;
    }
    int most = 0;
    for (auto _ : state) {
        for (const char* scene : {"Terminal", "Pier", "Alley", "Greenhouse", "Lighthouse", "Gate"}) {
            if (!game.Enter(scene)) {
                std::string why = std::string(scene) + " did not reach play: in " + RealGame::Scene() + ", " +
                                  RealGame::StateName();
                state.SkipWithError(why.c_str());
                return;
            }
            game.WaitFor([] { return false; }, 2.0);
            int calls = Platform::RenderService::Get().LastFrame().drawCalls;
            most = std::max(most, calls);
            state.counters[std::string(scene) + " draw calls"] = calls;
        }
    }
    state.counters["most draw calls"] = most;
}
BENCHMARK(DrawCalls)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
