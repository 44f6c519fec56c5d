/// Quorrin's entry point: reads the command line, opens the window, and steps the runtime until the window
/// closes.

#include "app/content_fault_screen.h"
#include "app/monkey.h"
#include "app/options.h"
#include "core/kick_starter.h"
#include "core/resource.h"
#include "game/flow/debugging/debug_menu_manager.h"
#include "game/flow/flow_helpers.h"
#include "game/flow/preload_splash.h"
#include "game/game_types.h"
#include "platform/assets/resources.h"
#include "platform/audio/audio_engine.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/audio_types.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/device/device.h"
#include "platform/device/device_service.h"
#include "platform/input/input_service.h"
#include "platform/input/sdl_input.h"
#include "platform/render/display.h"
#include "platform/render/render_service.h"
#include "platform/render/render_types.h"
#include "platform/render/screen_capture.h"
#include "platform/scene/content_faults.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene.h"
#include "platform/video/video_types.h"

#include <SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUORRIN_LEAK_CHECKED 1
#include <sanitizer/asan_interface.h>
#endif
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <future>
#include <string>
#include <thread>

#ifdef QUORRIN_LEAK_CHECKED
/// The sanitizer's settings built into the game, under any the environment gives. Its own record of the
/// thread-local blocks of libraries loaded later (the GL driver's compiler) stays off: the runtime guesses
/// a block's extent from the bytes before it, and one that happens to start 16 bytes into a page has the
/// heap's bookkeeping read as a range, which the leak checker's tracer then faults on at exit. The blocks
/// come from the heap and the thread's table of them holds them, so the check still reads what they point to.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
#endif

namespace {

constexpr float PortraitRatio = 9.0f / 19.5f;

/// A portrait window of the base ratio that fits the desktop's usable height.
Platform::Vector2Int FittedWindowSize() {
    SDL_Rect bounds{0, 0, 0, 0};
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || SDL_GetDisplayUsableBounds(0, &bounds) != 0 ||
        bounds.h <= 0) {
        return {540, 1170};
    }
    int height = static_cast<int>(static_cast<float>(bounds.h) * 0.92f);
    int width = static_cast<int>(static_cast<float>(height) * PortraitRatio);
    if (width > bounds.w) {
        width = bounds.w;
        height = static_cast<int>(static_cast<float>(width) / PortraitRatio);
    }
    return {width, height};
}

Platform::SdlWindowSize WindowSizeOf(Platform::Display& display) {
    Platform::Vector2Int points = display.WindowSize();
    Platform::Vector2Int pixels = display.DrawableSize();
    return {{static_cast<float>(points.x), static_cast<float>(points.y)},
            {static_cast<float>(pixels.x), static_cast<float>(pixels.y)}};
}

void PumpEvents(Platform::Display& display, Platform::InputState& input, Platform::DesktopSafeArea& safeArea,
                bool& quit) {
    std::vector<Platform::InputEvent> events;
    SDL_Event event;
    Platform::SdlWindowSize window = WindowSizeOf(display);
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            quit = true;
        }
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            // The pointer events queued after a resize are placed in the new size.
            window = WindowSizeOf(display);
            safeArea.SetScreenSize(window.pixels);
        }
        // A frame that matches the last is not presented again, so a window that lost its pixels asks.
        if (event.type == SDL_WINDOWEVENT &&
            (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SHOWN ||
             event.window.event == SDL_WINDOWEVENT_RESTORED)) {
            Platform::RenderService::Get().RedrawNextFrame();
        }
        events.clear();
        Platform::TranslateSdlEvent(event, window, events);
        for (Platform::InputEvent& translated : events) {
            input.Feed(std::move(translated));
        }
    }
    // A window destroyed from outside closes the game as a request to close it does.
    if (display.Lost()) {
        quit = true;
    }
}

/// Writes the frame just drawn to a PNG file; false, with the reason printed, when there is no picture or
/// the file cannot be written, so that a tool waiting for the file learns of it from the exit code.
bool WriteScreenshot(const std::string& path) {
    Platform::DiskFileSystem files;
    std::string error;
    if (!Platform::ScreenCapture::Write(Platform::ScreenCapture::Capture(), files, path, 90, &error)) {
        std::fprintf(stderr, "error: the screenshot was not written to %s: %s\n", path.c_str(),
                     error.c_str());
        return false;
    }
    return true;
}

/// Puts the game at the stage of the story that `--preset` and `--scene` ask for, once the launch scene has
/// handed over and the game data exists; true once that is done (or reported impossible).
bool StartStageWhenReady(Platform::Runtime& runtime, const App::Options& options) {
    Platform::Scene* scene = runtime.Scenes().ActiveScene();
    if (scene && scene->BuildIndex() == 0) {
        // Such a start serves tools that never touch the screen: the launch's panels that wait for a touch go
        // on by themselves after a moment.
        if (auto* splash = runtime.FindComponent<Quorrin::PreloadSplash>(true)) {
            for (auto& panel : splash->explanations) {
                panel.duration = std::min(panel.duration, 2.0f);
            }
        }
    }
    if (!scene || scene->BuildIndex() == 0 || !Tovel::KickStarter::runtimeVariables()) {
        return false;
    }
    if (!options.preset.empty()) {
        auto* preset = Platform::Resources::Load<Quorrin::Debugging::PresetData>(options.preset);
        if (!preset) {
            Platform::Log::Error("There is no debug preset '{}' in the game's content.", options.preset);
            return true;
        }
        Quorrin::Debugging::ApplyPreset(*preset);
        Platform::Log::Info("Playing from the debug preset '{}'.", options.preset);
    }
    if (!options.scene.empty()) {
        // An unknown name is refused and logged by the scene change itself.
        Quorrin::ChangeScene(options.scene);
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    App::Options options;
    if (std::optional<int> exitCode = App::ParseOptions(argc, argv, options)) {
        return *exitCode;
    }

#if defined(__GLIBC__)
    // Pictures come and go with the scenes in blocks of megabytes: each goes straight back to the system
    // when freed, rather than into a heap grown to fit the largest scene so far.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
    // The rasteriser's threads and the loading workers each take a heap of their own by default, and each
    // keeps what it freed: two heaps serve them all, their freed blocks reused by whichever thread is next.
    mallopt(M_ARENA_MAX, 2);
#endif
    Platform::DesktopDevice device("Quorrin", "Quorrin", options.dataDir);
    Platform::RuntimeOptions runtimeOptions;
    runtimeOptions.dataFolder = device.dataFolder.Path();
    // Content lives beside the executable, whatever the working folder.
    runtimeOptions.contentFolder = options.contentDir.empty()
                                       ? Platform::Path::Join(Platform::Path::ExecutableFolder(), "content")
                                       : options.contentDir;
    // The monkey plays on game time alone, as fast as the frames run, and so the same way every time.
    Platform::FakeClock monkeyClock;
    std::optional<App::Monkey> monkey;
    if (options.monkeySeed) {
        monkey.emplace(*options.monkeySeed, options.monkeyPatience);
        runtimeOptions.clock = &monkeyClock;
    }
    // Made before the runtime and so gone after it: everything the runtime holds on the GPU is freed while
    // the window's context still exists.
    std::optional<Platform::Display> display;
    Platform::Runtime runtime(runtimeOptions);
    Platform::DeviceService::Install(runtime, device.Services());
    Platform::InputService& input = Platform::InputService::Install(runtime);
    Platform::TypeRegistry& types = Platform::TypeRegistry::Global();
    Quorrin::RegisterAllTypes(types);
    // Content that cannot be read is shown on the screen, with where it fails, once the window is open; a
    // content folder that is not there at all is said here, as there is nothing to show it with.
    bool contentRead = Platform::InstallContent(runtime);
    if (!contentRead && !Platform::ContentFaults::First()) {
        std::fprintf(stderr, "error: the game's content could not be read from %s; reinstall the game\n",
                     runtimeOptions.contentFolder.c_str());
        return 1;
    }
    Platform::AssetStore& store = *runtime.Service<Platform::AssetStore>();
    Platform::RegisterRenderKinds(store);
    Platform::RegisterAudioKinds(store);
    Platform::RegisterVideoKinds(store);
    contentRead = contentRead && input.LoadMap("managers/input");
    if (!contentRead && !Platform::ContentFaults::First()) {
        std::fprintf(stderr, "error: the game's input map could not be read; reinstall the game\n");
        return 1;
    }

    // The game's managers wait on their files while the window and the sound device open: the two go at
    // once, and neither touches what the other does. The window library is not safe to start from two
    // threads, so the sound device, which the game hands to it, opens on this thread after the window.
    // No sound device gives a warning and a silent game; managers that cannot be read are reported, and
    // refused, when the launch scene asks for them. The renderer is made first, so that no service is added
    // while the managers read.
    Platform::RenderService& render = Platform::RenderService::Get();
    std::future<void> managers = std::async(std::launch::async, [] { Tovel::Resource::GetReferences(); });
    Platform::DisplaySettings settings;
    settings.title = "Quorrin";
    settings.size =
        options.width > 0 ? Platform::Vector2Int{options.width, options.height} : FittedWindowSize();
    std::string error;
    display = Platform::Display::Open(settings, error);
    // The renderer builds its shader and its screen picture while the managers may still be reading.
    if (display) {
        render.AttachDisplay(*display);
    }
    auto sound = std::make_unique<Platform::AudioEngine>(Platform::AudioSettings{});
    managers.get();
    Platform::AudioService::Install(runtime, std::move(sound));
    if (!display) {
        std::fprintf(stderr, "error: %s\n", error.c_str());
        return 1;
    }
#if defined(__GLIBC__)
    // The workers that read and decode at launch and at each scene change leave freed blocks in heaps of
    // their own, still resident until given back: given back once the launch is done and as each scene
    // goes (its pictures freed just before), so that the next scene is built on what is really in use.
    malloc_trim(0);
    runtime.Scenes().sceneUnloaded.Subscribe([](Platform::Scene&) { malloc_trim(0); });
#endif
    Platform::Vector2Int drawable = display->DrawableSize();
    device.safeArea.SetScreenSize({static_cast<float>(drawable.x), static_cast<float>(drawable.y)});
    // The launch scene is the first in the build.
    if (contentRead && (runtime.Scenes().BuildList().empty() || !runtime.Scenes().LoadScene(0))) {
        std::fprintf(stderr, "error: the game's content has no launch scene\n");
        return 1;
    }

    using Clock = std::chrono::steady_clock;
    bool quit = false;
    int frame = 0;
    bool stageStarted = options.preset.empty() && options.scene.empty();
    bool faultShown = false;
    while (!quit && !runtime.QuitRequested()) {
        Clock::time_point started = Clock::now();
        PumpEvents(*display, input.state, device.safeArea, quit);
        if (monkey) {
            Platform::Vector2Int screen = display->DrawableSize();
            monkey->Play(input.state, {static_cast<float>(screen.x), static_cast<float>(screen.y)});
            monkeyClock.Advance(1.0 / 60.0);
        }
        runtime.Step();
        ++frame;
        if (!faultShown && App::ContentFaultScreen::ShowIfContentFailed(runtime)) {
            faultShown = true;
            stageStarted = true;
        }
        if (monkey) {
            monkey->Watch(frame);
        }
        if (!stageStarted) {
            stageStarted = StartStageWhenReady(runtime, options);
        }
        if (options.frames > 0 && frame >= options.frames) {
            return options.screenshot.empty() || WriteScreenshot(options.screenshot) ? 0 : 1;
        }
        // Hold the target frame rate when the driver does not wait for the screen.
        int target = runtime.time.targetFrameRate;
        if (target > 0 && !monkey) {
            auto frameTime = std::chrono::microseconds(1000000 / target);
            auto spent = Clock::now() - started;
            if (spent < frameTime) {
                std::this_thread::sleep_for(frameTime - spent);
            }
        }
    }
    return 0;
}
