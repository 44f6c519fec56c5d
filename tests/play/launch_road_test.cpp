#include "core/kick_starter.h"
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
#include "platform/render/render_service.h"
#include "platform/render/render_types.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/ui_types.h"
#include "save/save_system.h"
#include "support/runtime_fixture.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include <gtest/gtest.h>

namespace {

/// The real game on its real content, on a fake clock and a phone held upright, driven by touches alone.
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
        CopyContent();
        if (previousRun) {
            for (const std::string& file :
                 const_cast<Platform::MemoryFileSystem*>(previousRun)->List("/data")) {
                fixture.files.WriteAtomic(
                    file, const_cast<Platform::MemoryFileSystem*>(previousRun)->Read(file).bytes);
            }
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

    static constexpr Platform::Vector2Int Screen{720, 1560};

    /// The play scenes bring the player and the walkable area; these scenes have neither, and the packs
    /// are zipped by the build, so the music pack is not there.
    void ExpectSceneStarts(int count) {
        for (int i = 0; i < count; ++i) {
            fixture.log.Expect(Platform::LogLevel::Warning, "No Player found");
            fixture.log.Expect(Platform::LogLevel::Warning, "Could not initialise NavMesh");
        }
        fixture.log.Expect(Platform::LogLevel::Error, "Pack 'musicclip' cannot be loaded");
    }

    std::string Scene() const { return Tovel::SceneChanger::CurrentSceneName(); }

    void Run(double seconds) { fixture.Step(static_cast<int>(seconds * 60.0), 1.0 / 60.0); }

    /// Taps the middle of the screen, a little below the centre, where every screen takes a tap.
    void Tap() {
        Platform::Vector2 at{Screen.x * 0.5f, Screen.y * 0.4f};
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

    Testing::RuntimeFixture fixture;
    Platform::FakeDevice device;

private:
    Platform::InputState& Input() { return *Platform::InputService::Current(); }

    void CopyContent() {
        std::filesystem::path root = std::filesystem::path(QUORRIN_SOURCE_DIR) / "content";
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            std::string relative = std::filesystem::relative(entry.path(), root).generic_string();
            // Packs are zipped by the build; without them the music is simply not fetched.
            if (!entry.is_regular_file() || relative.rfind("packs/", 0) == 0) {
                continue;
            }
            std::ifstream file(entry.path(), std::ios::binary);
            std::stringstream bytes;
            bytes << file.rdbuf();
            fixture.files.WriteAtomic("content/" + relative, bytes.str());
        }
    }
};

// Not passing yet: the menu canvases and the translation lines are not found by the running game, and a tap
// during the splash can read past a string; see the flow notes.
TEST(LaunchRoad,
     DISABLED_FromTheSplashThroughTheTitleAndTheTutorialIntoTheTerminalAndStraightThereOnTheNextLaunch) {
    auto first = std::make_unique<Game>("ja");
    first->ExpectSceneStarts(4);
    EXPECT_TRUE(first->TapUntil([&] { return first->Scene() == "Title"; }, 30))
        << "the splash gives way to the title";

    auto* title = first->fixture.runtime().FindComponent<Quorrin::TitleManager>();
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(first->WaitFor([&] { return title->CanPlay(); }, 5));
    first->Tap();
    EXPECT_TRUE(first->WaitFor([&] { return first->Scene() == "CutScene_Tutorial"; }, 4))
        << "a first game starts with the opening passage";
    EXPECT_TRUE(first->WaitFor([&] { return first->Scene() == "Terminal"; }, 10));
    EXPECT_TRUE(first->Global(41)) << "the passage marks the tutorial done";
    first->Run(1);
    Platform::MemoryFileSystem saved;
    for (const std::string& file : first->fixture.files.List("/data")) {
        saved.WriteAtomic(file, first->fixture.files.Read(file).bytes);
    }
    first.reset();

    Game second("ja", &saved);
    second.ExpectSceneStarts(3);
    EXPECT_TRUE(second.TapUntil([&] { return second.Scene() == "Title"; }, 30));
    EXPECT_TRUE(second.Global(41)) << "the launch restored the progress in place";
    auto* again = second.fixture.runtime().FindComponent<Quorrin::TitleManager>();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(second.WaitFor([&] { return again->CanPlay(); }, 5));
    second.Tap();
    EXPECT_TRUE(second.WaitFor([&] { return second.Scene() == "Terminal"; }, 4))
        << "a later start goes straight to the Terminal";
}

} // namespace
