#pragma once
/// The real game for the road tests: the built content on a fake clock, a phone held upright, and touches.

#include "core/kick_starter.h"
#include "core/managers/speech_manager.h"
#include "core/scene_changer.h"
#include "core/tovel_types.h"
#include "data/runtime_variables.h"
#include "data/variables/gvar.h"
#include "game/flow/title_manager.h"
#include "game/game_types.h"
#include "platform/animation/animation_types.h"
#include "platform/assets/resources.h"
#include "platform/audio/audio_types.h"
#include "platform/device/device.h"
#include "platform/device/device_service.h"
#include "platform/input/input_service.h"
#include "platform/physics/physics_types.h"
#include "platform/render/display.h"
#include "platform/render/render_service.h"
#include "platform/render/render_types.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/ui_types.h"
#include "save/options.h"
#include "save/save_system.h"
#include "support/driver_pin.h"
#include "support/runtime_fixture.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include <gtest/gtest.h>
#include <optional>

namespace Testing {

/// The real game on its built content (packs and fonts too), on a fake clock and a phone held upright,
/// driven by touches alone. A second game can start on the data folder that an earlier one left.
class Game {
public:
    explicit Game(const std::string& language, const Platform::MemoryFileSystem* previousRun = nullptr) {
        Platform::TypeRegistry& types = Platform::TypeRegistry::Global();
        Platform::RegisterRenderTypes(types);
        Platform::RegisterAudioTypes(types);
        Platform::RegisterPhysicsTypes(types);
        Platform::RegisterAnimationTypes(types);
        Platform::RegisterUiTypes(types);
        Tovel::RegisterTovelTypes(types);
        Quorrin::RegisterGameTypes(types);
        CopyFolder(QUORRIN_BUILT_CONTENT_DIR, "content");
        if (previousRun) {
            CopyData(const_cast<Platform::MemoryFileSystem&>(*previousRun), fixture.files, DataFolder);
        }
        device.locale.language = language;
        Platform::DeviceService::Install(fixture.runtime(), device.Services());
        Platform::InputService::Install(fixture.runtime());
        EXPECT_TRUE(Platform::InstallContent(fixture.runtime()));
        Platform::AssetStore& store = *fixture.runtime().Service<Platform::AssetStore>();
        Platform::RegisterRenderKinds(store);
        Platform::RegisterAudioKinds(store);
        Platform::RenderService::Get().SetScreenSize(Screen);
        EXPECT_TRUE(fixture.runtime().Scenes().LoadScene(0));
    }

    ~Game() {
        if (display) {
            Platform::RenderService::Get().DetachDisplay();
        }
    }

    /// Draws every frame to a hidden screen, by default a quarter of the phone's size.
    bool OpenDisplay(Platform::Vector2Int size = {Screen.x / 4, Screen.y / 4}) {
        Platform::DisplaySettings settings;
        settings.size = size;
        settings.hidden = true;
        settings.videoDriver = "offscreen";
        std::string error;
        display = Platform::Display::Open(settings, error);
        if (!display) {
            ADD_FAILURE() << error;
            return false;
        }
        PinGlDriver();
        return Platform::RenderService::Get().AttachDisplay(*display);
    }

    static constexpr Platform::Vector2Int Screen{720, 1560};
    static constexpr const char* DataFolder = "/data";

    /// The scenes before the Terminal bring neither the player nor a walkable area.
    void ExpectSceneStarts(int count) {
        for (int i = 0; i < count; ++i) {
            fixture.log.Expect(Platform::LogLevel::Warning, "No Player found");
            fixture.log.Expect(Platform::LogLevel::Warning, "Could not initialise NavMesh");
        }
    }

    std::string Scene() const { return Tovel::SceneChanger::CurrentSceneName(); }

    void Run(double seconds) { fixture.Step(static_cast<int>(seconds * 60.0), 1.0 / 60.0); }

    /// Taps a point given as a fraction of the screen from the bottom left.
    void TapAt(Platform::Vector2 fraction) {
        Platform::Vector2Int size = Platform::RenderService::Get().ScreenSize();
        Tap({fraction.x * size.x, fraction.y * size.y});
    }

    /// Taps a point in pixels from the bottom left; the canvases' units are pixels on this screen.
    void Tap(Platform::Vector2 at = {Screen.x * 0.5f, Screen.y * 0.4f}) {
        Input().Feed(Platform::InputEvent::Touch(Platform::InputEventKind::TouchDown, 1, at));
        fixture.Step();
        Input().Feed(Platform::InputEvent::Touch(Platform::InputEventKind::TouchUp, 1, at));
        fixture.Step();
    }

    /// Taps once a second until `done` holds, for at most `seconds`.
    bool TapUntil(const std::function<bool()>& done, double seconds) {
        for (double waited = 0; waited < seconds; waited += 1.0) {
            if (done()) {
                return true;
            }
            Tap();
            Run(1.0);
        }
        return done();
    }

    bool WaitFor(const std::function<bool()>& done, double seconds) {
        for (double waited = 0; waited < seconds; waited += 0.1) {
            if (done()) {
                return true;
            }
            Run(0.1);
        }
        return done();
    }

    bool Global(int id) {
        Tovel::GVar* variable = Tovel::GlobalVariables::GetVariable(id);
        return variable && variable->BooleanValue();
    }

    /// Waits out the title's reveal, which takes taps only once its buttons are in.
    Quorrin::TitleManager* TitleReady() {
        auto* title = fixture.runtime().FindComponent<Quorrin::TitleManager>();
        if (!title || !WaitFor([&] { return title->CanPlay(); }, 5)) {
            return nullptr;
        }
        return title;
    }

    static void CopyData(Platform::MemoryFileSystem& from, Platform::MemoryFileSystem& to,
                         const std::string& folder) {
        for (const std::string& name : from.List(folder)) {
            std::string path = Platform::Path::Join(folder, name);
            if (from.Exists(path)) {
                to.WriteAtomic(path, from.Read(path).bytes);
            } else {
                CopyData(from, to, path);
            }
        }
    }

    Testing::RuntimeFixture fixture;
    Platform::FakeDevice device;
    std::optional<Platform::Display> display;

private:
    Platform::InputState& Input() { return *Platform::InputService::Current(); }

    void CopyFolder(const std::filesystem::path& root, const std::string& into) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file()) {
                continue;
            }
            std::ifstream file(entry.path(), std::ios::binary);
            std::stringstream bytes;
            bytes << file.rdbuf();
            std::string relative = std::filesystem::relative(entry.path(), root).generic_string();
            fixture.files.WriteAtomic(into + "/" + relative, bytes.str());
        }
    }
};

} // namespace Testing
