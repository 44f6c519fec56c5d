#pragma once
/// The real game for the play tests: the built content on a fake clock, a phone held upright, and touches.
/// A test taps what a player sees (an object in the scene by name, a menu's control by menu and element
/// name, or a point), waits on the fake clock for a scene or a condition, and reads or sets the game's
/// variables. With `QUORRIN_SHOTS=1` in the environment every screen the game shows is also written as a
/// picture to `build/shots/<test>_<width>x<height>/`, named by its order, its scene and the menus on it; a
/// screen that holds on (credits rolling, a result filling in) is pictured again as it goes on.

#include "core/kick_starter.h"
#include "core/managers/speech_manager.h"
#include "core/scene_changer.h"
#include "data/runtime_variables.h"
#include "data/variables/gvar.h"
#include "game/flow/title_manager.h"
#include "game/game_types.h"
#include "interface/dialog.h"
#include "interface/hotspots/hotspot.h"
#include "interface/input/player_input.h"
#include "interface/menus/menu.h"
#include "interface/menus/menu_element.h"
#include "interface/player_menus.h"
#include "interface/speech/speech.h"
#include "platform/assets/resources.h"
#include "platform/audio/audio_types.h"
#include "platform/device/device.h"
#include "platform/device/device_service.h"
#include "platform/input/input_service.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/render_service.h"
#include "platform/render/render_types.h"
#include "platform/render/screen_capture.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "save/constant_id.h"
#include "save/options.h"
#include "save/save_system.h"
#include "support/runtime_fixture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace Testing {

/// The windows the game is played in, in pixels: two phones upright and a landscape window.
inline constexpr std::array<Platform::Vector2Int, 3> WindowSizes{
    {Platform::Vector2Int{540, 1170}, Platform::Vector2Int{720, 1280}, Platform::Vector2Int{1170, 540}}};

/// A window's size as a case's name gives it, "540x1170".
inline std::string SizeName(Platform::Vector2Int size) {
    return std::to_string(size.x) + "x" + std::to_string(size.y);
}

/// The real game on its built content (packs and fonts too), on a fake clock and a phone held upright,
/// driven by touches alone. A second game can start on the data folder that an earlier one left.
class Game {
public:
    static constexpr Platform::Vector2Int Screen{720, 1560};
    static constexpr const char* DataFolder = "/data";
    /// Frames of 1/60 s each: every wait below counts these.
    static constexpr double FrameSeconds = 1.0 / 60.0;

    /// `language` is the device's ("ja", "en"); `screen` the phone's in pixels.
    explicit Game(const std::string& language, const Platform::MemoryFileSystem* previousRun = nullptr,
                  Platform::Vector2Int screen = Screen)
        : screen(screen) {
        Platform::TypeRegistry& types = Platform::TypeRegistry::Global();
        Quorrin::RegisterAllTypes(types);
        CopyFolder(QUORRIN_BUILT_CONTENT_DIR, "content");
        if (previousRun) {
            CopyData(const_cast<Platform::MemoryFileSystem&>(*previousRun), fixture.files, DataFolder);
        }
        device.locale.language = language;
        // A phone without a notch: the whole screen is safe.
        device.safeArea.area = {0, 0, static_cast<float>(screen.x), static_cast<float>(screen.y)};
        Platform::DeviceService::Install(fixture.runtime(), device.Services());
        Platform::InputService& input = Platform::InputService::Install(fixture.runtime());
        EXPECT_TRUE(Platform::InstallContent(fixture.runtime()));
        EXPECT_TRUE(input.LoadMap("managers/input"));
        Platform::AssetStore& store = *fixture.runtime().Service<Platform::AssetStore>();
        Platform::RegisterRenderKinds(store);
        Platform::RegisterAudioKinds(store);
        Platform::RenderService::Get().SetScreenSize(screen);
        const char* shots = std::getenv("QUORRIN_SHOTS");
        if (shots && std::string(shots) == "1") {
            StartShots();
        }
        EXPECT_TRUE(fixture.runtime().Scenes().LoadScene(0));
    }

    ~Game() {
        WriteLastLook();
        if (display) {
            Platform::RenderService::Get().DetachDisplay();
        }
    }

    /// Draws every frame to a hidden screen, by default a quarter of the phone's size. Pictures of the
    /// screens need one of the phone's own size, which the shots flag opens by itself.
    bool OpenDisplay(std::optional<Platform::Vector2Int> size = std::nullopt) {
        if (display) {
            return true;
        }
        Platform::DisplaySettings settings;
        settings.size = size.value_or(Platform::Vector2Int{screen.x / 4, screen.y / 4});
        settings.hidden = true;
        settings.videoDriver = "offscreen";
        std::string error;
        display = Platform::Display::Open(settings, error);
        if (!display) {
            ADD_FAILURE() << error;
            return false;
        }
        device.safeArea.area = {0, 0, static_cast<float>(settings.size.x),
                                static_cast<float>(settings.size.y)};
        return Platform::RenderService::Get().AttachDisplay(*display);
    }

    // ---- Time --------------------------------------------------------------------------------------------

    /// Steps `frames` frames on the fake clock.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            fixture.Step(1, FrameSeconds);
            NoteScreen();
            bool up = LineInPlayUp();
            if (!up && framesSinceLineInPlay == 0) {
                // Gone within a moment of a finger going down it was tapped away, else it went by itself.
                lineInPlayWentByItself = framesSincePress > LineInPlayGoneFrames / 3;
            }
            framesSinceLineInPlay = up ? 0 : framesSinceLineInPlay + 1;
            ++framesSincePress;
            ++framesSinceLift;
        }
    }
    void Run(double seconds) { Step(static_cast<int>(seconds / FrameSeconds + 0.5)); }

    /// Steps a frame at a time until `done` holds, for at most `seconds`; true once it holds.
    bool WaitFor(const std::function<bool()>& done, double seconds) {
        int frames = static_cast<int>(seconds / FrameSeconds + 0.5);
        for (int i = 0; i < frames; ++i) {
            if (done()) {
                return true;
            }
            Step();
        }
        return done();
    }
    /// Waits until `scene` is the active scene.
    bool WaitForScene(const std::string& scene, double seconds) {
        return WaitFor([&] { return Scene() == scene; }, seconds);
    }

    std::string Scene() const { return Tovel::SceneChanger::CurrentSceneName(); }

    // ---- Touches -----------------------------------------------------------------------------------------

    /// Whether the touches below are given as a desktop window gives them, by the mouse's left button, rather
    /// than by a finger. Set before the first touch: once a finger has touched, the mouse no longer stands in
    /// for one.
    bool byMouse = false;
    /// Whether a tap's press and lift come within one frame, as a quick click on a desktop window gives them,
    /// rather than a frame apart.
    bool quickTaps = false;

    /// Taps a point in pixels from the bottom left.
    void Tap(Platform::Vector2 at) {
        if (quickTaps) {
            FeedPress(at);
            FeedRelease(at);
            Step();
            return;
        }
        Press(at);
        Release(at);
    }
    /// Puts a finger down at a point, for a frame; it stays down until `Release`.
    void Press(Platform::Vector2 at) {
        FeedPress(at);
        Step();
    }
    void Release(Platform::Vector2 at) {
        FeedRelease(at);
        Step();
    }
    /// Moves the finger that is down, or the mouse, to a point.
    void MoveTo(Platform::Vector2 at) {
        if (byMouse) {
            Input().Feed(Platform::InputEvent::MouseMoved(at, at - pointer));
        } else {
            Input().Feed(Platform::InputEvent::Touch(Platform::InputEventKind::TouchMove, 1, at));
        }
        pointer = at;
    }
    /// Drags a finger from `from` to `to` in even steps over `frames` frames, holds it still there for a
    /// third of a second, and lifts it: the list under it comes to rest where it was left, without a fling.
    void Drag(Platform::Vector2 from, Platform::Vector2 to, int frames = 20) {
        Press(from);
        for (int i = 1; i <= frames; ++i) {
            Platform::Vector2 at = from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames));
            MoveTo(at);
            Step();
        }
        Step(20);
        Release(to);
    }
    /// Taps the middle of the screen, a little below the centre: where nothing but the scene itself is.
    void Tap() { TapAt({0.5f, 0.4f}); }

    /// Taps a line away where a player does, on the speech box, or the middle of the screen while no box
    /// shows. A line that play goes on under ends only so; one that waits ends by any tap.
    void TapLine() {
        Platform::SceneObject* box = FindObject("Subtitles/Boundary/Box");
        auto* rect = box ? box->GetComponent<Platform::RectTransform>() : nullptr;
        if (rect && MenuIsOn("Subtitles")) {
            Tap(RectOnScreen(*rect));
        } else {
            Tap();
        }
    }

    /// Taps away a line whose box stands over a point, as a player does before tapping what it covers: a tap
    /// on the box goes no further. A line said as play goes on is read away on its box wherever it stands,
    /// as a player reads it before turning to something else. Then looks, as a player does before tapping
    /// there again: a quick second tap on the spot where a box stood as it moved away is still meant for the
    /// line, and so for a moment is one where a line said as play goes on stood as it went by itself.
    void ClearLineOver(Platform::Vector2 at) {
        Platform::SceneObject* box = FindObject("Subtitles/Boundary/Box");
        auto* rect = box ? box->GetComponent<Platform::RectTransform>() : nullptr;
        Platform::Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
        std::optional<Platform::CameraView> camera = canvas ? canvas->EventCamera() : std::nullopt;
        auto covers = [&] {
            return rect->ContainsScreenPoint(at, camera ? &*camera : nullptr);
        };
        bool readAway = false;
        // A line still coming takes a first tap to show whole, and a second to go.
        for (int taps = 0; taps < 4 && rect && MenuIsOn("Subtitles") && (covers() || LineInPlayUp());
             ++taps) {
            Tap(covers() ? at : RectOnScreen(*rect));
            readAway = true;
            Run(0.3);
            if (!MenuIsOn("Subtitles") || !covers()) {
                Run(0.5);
            }
        }
        if (!readAway && lineInPlayWentByItself) {
            Step(std::max(0, LineInPlayGoneFrames - framesSinceLineInPlay));
        }
    }

    /// Waits, as a player who looks for what to tap next does, until a touch would no longer be taken for
    /// the finger tapping on through whatever took the last one, such as the line that ended a talk.
    void LookBeforeTapping() {
        Tovel::PlayerInput* input = Tovel::KickStarter::playerInput();
        int frames = input ? static_cast<int>(std::ceil(input->repeatTapSeconds / FrameSeconds)) + 1 : 0;
        Step(std::max(0, frames - framesSinceLift));
    }

    /// Taps a point given as a fraction of the screen from the bottom left.
    void TapAt(Platform::Vector2 fraction) {
        Platform::Vector2 size = ScreenSize();
        Tap({fraction.x * size.x, fraction.y * size.y});
    }

    /// The screen as the game sees it: the phone's, or the hidden display's once one is open.
    static Platform::Vector2 ScreenSize() {
        return Platform::Vector2(Platform::RenderService::Get().ScreenSize());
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

    /// The active object at `path`: a name that the scenes search for, then child names below it
    /// ("Canvas/End"); null when there is none.
    Platform::SceneObject* FindObject(const std::string& path) {
        size_t slash = path.find('/');
        Platform::SceneObject* object = fixture.runtime().Find(path.substr(0, slash));
        while (object && slash != std::string::npos) {
            size_t next = path.find('/', slash + 1);
            object = object->FindChild(path.substr(slash + 1, next - slash - 1));
            slash = next;
        }
        return object && object->ActiveInHierarchy() ? object : nullptr;
    }

    /// Where the active object at `path` shows on the screen: a control's middle, a hotspot's middle through
    /// the main camera, or else the object's position through it. Empty, with the test failed, when it is
    /// not there to tap.
    std::optional<Platform::Vector2> ObjectOnScreen(const std::string& path) {
        Platform::SceneObject* object = FindObject(path);
        if (!object) {
            ADD_FAILURE() << "no active object '" << path << "' in " << Scene();
            return std::nullopt;
        }
        Platform::Vector2 at;
        if (auto* rect = object->GetComponent<Platform::RectTransform>()) {
            at = RectOnScreen(*rect);
        } else if (Platform::Camera* camera = Platform::Camera::Main()) {
            Platform::Vector3 world = object->GetTransform().Position();
            if (auto* hotspot = object->GetComponent<Tovel::Hotspot>()) {
                world = hotspot->GetIconPosition();
            }
            Platform::Vector3 point = camera->WorldToScreenPoint(world);
            at = {point.x, point.y};
        } else {
            ADD_FAILURE() << "no main camera in " << Scene() << " to find '" << path << "' through";
            return std::nullopt;
        }
        if (at.x < 0 || at.y < 0 || at.x > ScreenSize().x || at.y > ScreenSize().y) {
            ADD_FAILURE() << "'" << path << "' is off the screen, at " << at.x << ", " << at.y;
            return std::nullopt;
        }
        return at;
    }
    /// Taps the active object at `path` where it shows; false, with the test failed, when it is not there.
    /// A thing of the place is tapped as a player who looks for it first does.
    bool TapObject(const std::string& path) {
        std::optional<Platform::Vector2> at = ObjectOnScreen(path);
        if (at && FindObject(path)->GetComponent<Tovel::Hotspot>()) {
            LookBeforeTapping();
        }
        if (at) {
            Tap(*at);
        }
        return at.has_value();
    }

    /// The middle of a menu element's control on the screen. Empty, with the test failed, when the menu
    /// or the element is missing or has no control on its canvas.
    std::optional<Platform::Vector2> ElementOnScreen(const std::string& menuName, const std::string& element,
                                                     int slot = 0) {
        Tovel::Menu* menu = Tovel::PlayerMenus::GetMenuWithName(menuName);
        Tovel::MenuElement* found = menu ? menu->GetElementWithName(element) : nullptr;
        Platform::RectTransform* rect = found ? ControlOf(*menu, *found, slot) : nullptr;
        if (!rect) {
            ADD_FAILURE() << "no control for element '" << element << "' of menu '" << menuName << "'";
            return std::nullopt;
        }
        return RectOnScreen(*rect);
    }
    /// Taps a menu element's control; false, with the test failed, when it is not there.
    bool TapMenu(const std::string& menuName, const std::string& element, int slot = 0) {
        std::optional<Platform::Vector2> at = ElementOnScreen(menuName, element, slot);
        if (at) {
            Tap(*at);
        }
        return at.has_value();
    }
    bool MenuIsOn(const std::string& menuName) {
        Tovel::Menu* menu = Tovel::PlayerMenus::GetMenuWithName(menuName);
        return menu && menu->IsOn();
    }
    bool MenuIsLocked(const std::string& menuName) {
        Tovel::Menu* menu = Tovel::PlayerMenus::GetMenuWithName(menuName);
        return menu && menu->isLocked;
    }

    /// An element's control on its menu's canvas: the slot's own where the element kind tells it, else the
    /// control with the element's linked constant ID.
    static Platform::RectTransform* ControlOf(const Tovel::Menu& menu, const Tovel::MenuElement& element,
                                              int slot) {
        if (Platform::RectTransform* rect = element.GetCanvasRect(slot)) {
            return rect;
        }
        if (Platform::SceneObject* control = element.GetObjectToSelect(slot)) {
            return control->GetComponent<Platform::RectTransform>();
        }
        Platform::Canvas* canvas = menu.RuntimeCanvas();
        if (!canvas) {
            return nullptr;
        }
        for (auto* id :
             canvas->Owner().GetComponentsInChildren<Tovel::ConstantID>(Platform::IncludeInactive::Yes)) {
            if (id->constantID == element.linkedUiID) {
                return id->Owner().GetComponent<Platform::RectTransform>();
            }
        }
        return nullptr;
    }

    /// The middle of a canvas rectangle in screen pixels.
    static Platform::Vector2 RectOnScreen(const Platform::RectTransform& rect) {
        std::array<Platform::Vector3, 4> corners = rect.WorldCorners();
        Platform::Vector3 middle = (corners[0] + corners[2]) * 0.5f;
        Platform::Canvas* canvas = rect.GetCanvas();
        std::optional<Platform::CameraView> camera = canvas ? canvas->EventCamera() : std::nullopt;
        if (camera) {
            middle = camera->WorldToScreenPoint(middle);
        }
        return {middle.x, middle.y};
    }

    // ---- Variables ---------------------------------------------------------------------------------------

    static Tovel::GVar* Variable(int id) {
        Tovel::GVar* variable = Tovel::GlobalVariables::GetVariable(id);
        EXPECT_NE(variable, nullptr) << "global variable " << id;
        return variable;
    }
    static bool Global(int id) {
        Tovel::GVar* variable = Variable(id);
        return variable && variable->BooleanValue();
    }
    static int GlobalInt(int id) {
        Tovel::GVar* variable = Variable(id);
        return variable ? variable->IntegerValue() : 0;
    }
    static void SetGlobal(int id, int value) {
        if (Tovel::GVar* variable = Variable(id)) {
            variable->SetIntegerValue(value);
        }
    }
    static void SetGlobal(int id, bool value) {
        if (Tovel::GVar* variable = Variable(id)) {
            variable->SetBooleanValue(value);
        }
    }

    // ---- Screens ---------------------------------------------------------------------------------------

    /// Pictures the screen as it is now, when shots are on, with `note` after the screen's name: for a
    /// moment within a screen that no change of menu marks, a list scrolled, say.
    void Picture(const std::string& note) {
        if (!shotFolder.empty()) {
            WriteShot(Platform::ScreenCapture::Capture(), note);
        }
    }

    /// Whether the launch's touch prompt has come wholly in and stands: a touch now goes on, one given while
    /// it still fades in does not.
    bool PromptStands() {
        Platform::SceneObject* panel = FindObject("Splash/Touch");
        return panel && panel->GetComponent<Platform::UiImage>()->color.a >= 1.0f;
    }
    /// Waits for the launch's touch prompt to stand and gives it the touch it waits for, by a finger or a
    /// click as set, then waits for the title; true once the title is up within `seconds`.
    bool TouchThePrompt(double seconds) {
        if (WaitFor([&] { return PromptStands() || Scene() == "Title"; }, seconds) && Scene() != "Title") {
            Step(2);
            Tap();
        }
        return WaitForScene("Title", seconds);
    }

    /// Waits out the title's reveal, which takes taps only once its buttons are in.
    Quorrin::TitleManager* TitleReady() {
        auto* title = fixture.runtime().FindComponent<Quorrin::TitleManager>();
        if (!title || !WaitFor([&] { return title->CanPlay(); }, 5)) {
            return nullptr;
        }
        return title;
    }

    /// The scene and the menus on it, "Title+TitleButtons"; a change of it is a change of screen.
    std::string ScreenName() const {
        std::string name = Scene();
        for (Tovel::Menu* menu : Tovel::PlayerMenus::GetMenus(false)) {
            if (menu->IsEnabled() && !menu->isLocked && menu->title != "Dummy") {
                name += "+" + menu->title;
            }
        }
        return name;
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
    const Platform::Vector2Int screen;
    /// Where the mouse was last moved to, for the next move's distance.
    Platform::Vector2 pointer{0.0f};

private:
    /// A screen is pictured once it has held for this long, so that fades have settled; one left sooner
    /// is pictured as it was when it went. One that holds on is pictured again every `ShotHoldFrames`,
    /// and as it was when it went, if that is `ShotLastLookFrames` or more after its latest picture.
    static constexpr int ShotSettleFrames = 45;
    static constexpr int ShotHoldFrames = 600;
    static constexpr int ShotLastLookFrames = 120;
    static constexpr int ShotRefreshFrames = 20;

    Platform::InputState& Input() { return *Platform::InputService::Current(); }

    void FeedPress(Platform::Vector2 at) {
        framesSincePress = 0;
        if (byMouse) {
            Input().Feed(Platform::InputEvent::MouseMoved(at, at - pointer));
            Input().Feed(Platform::InputEvent::Mouse(Platform::InputEventKind::MouseDown,
                                                     Platform::MouseButton::Left, at));
        } else {
            Input().Feed(Platform::InputEvent::Touch(Platform::InputEventKind::TouchDown, 1, at));
        }
        pointer = at;
    }
    void FeedRelease(Platform::Vector2 at) {
        framesSinceLift = 0;
        if (byMouse) {
            Input().Feed(Platform::InputEvent::Mouse(Platform::InputEventKind::MouseUp,
                                                     Platform::MouseButton::Left, at));
        } else {
            Input().Feed(Platform::InputEvent::Touch(Platform::InputEventKind::TouchUp, 1, at));
        }
    }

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

    void StartShots() {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = test ? fmt::format("{}.{}", test->test_suite_name(), test->name()) : "game";
        // Each phone's pictures go to a folder of their own.
        name += fmt::format("_{}x{}", screen.x, screen.y);
        shotFolder = std::filesystem::path(QUORRIN_SOURCE_DIR) / "build" / "shots" / name;
        // A test that launches the game twice numbers on through both runs.
        if (ShotState().test != name) {
            ShotState() = {name, 0};
            std::filesystem::remove_all(shotFolder);
            std::filesystem::create_directories(shotFolder);
        }
        OpenDisplay(screen);
    }

    /// Whether a line said as play goes on is up.
    static bool LineInPlayUp() {
        Tovel::Dialog* dialog = Tovel::KickStarter::dialog();
        std::shared_ptr<Tovel::Speech> line = dialog ? dialog->GetLatestSpeech() : nullptr;
        return line && line->isAlive && line->isBackground;
    }

    void NoteScreen() {
        if (shotFolder.empty()) {
            return;
        }
        std::string now = ScreenName();
        if (now != pendingShot) {
            // The frame just drawn shows the new screen already; the old one is pictured as last seen.
            WriteLastLook();
            pendingShot = now;
            heldFrames = 0;
            pictured = -1;
        } else if (++heldFrames == ShotSettleFrames ||
                   (heldFrames > ShotSettleFrames && (heldFrames - ShotSettleFrames) % ShotHoldFrames == 0)) {
            WriteShot(Platform::ScreenCapture::Capture(),
                      heldFrames == ShotSettleFrames ? "" : fmt::format("{}s", heldFrames / 60));
            pictured = heldFrames;
        }
        // Reading the screen back is slow, so the last look of a screen is taken every few frames.
        if (heldFrames % ShotRefreshFrames == 0) {
            lastPicture = Platform::ScreenCapture::Capture();
            lastPictureAt = heldFrames;
        }
    }

    /// Pictures the pending screen as last seen, if it went before its first picture or long after its
    /// latest.
    void WriteLastLook() {
        if (pendingShot.empty() || lastPictureAt < 0) {
            return;
        }
        if (pictured < 0 && heldFrames > 0) {
            WriteShot(lastPicture);
        } else if (pictured >= 0 && lastPictureAt - pictured >= ShotLastLookFrames) {
            WriteShot(lastPicture, "last");
        }
        lastPictureAt = -1;
    }

    void WriteShot(const Platform::Image& picture, const std::string& note = "") {
        std::string file = note.empty()
                               ? fmt::format("{:03}_{}.png", ++ShotState().count, pendingShot)
                               : fmt::format("{:03}_{}_{}.png", ++ShotState().count, pendingShot, note);
        Platform::DiskFileSystem disk;
        std::string error;
        if (!Platform::ScreenCapture::Write(picture, disk, (shotFolder / file).string(), 90, &error)) {
            ADD_FAILURE() << "the picture " << file << " was not written: " << error;
        }
    }

    /// Frames since a line said as play goes on was last up, and how many after it has gone a tap where it
    /// stood is still its own, with a frame to spare.
    static constexpr int LineInPlayGoneFrames = 96;
    int framesSinceLineInPlay = LineInPlayGoneFrames;
    /// Whether the last such line went by itself, and the frames since a finger last went down.
    bool lineInPlayWentByItself = false;
    int framesSincePress = 0;
    /// Frames since a finger last lifted.
    int framesSinceLift = 0;

    std::filesystem::path shotFolder;
    std::string pendingShot;
    /// Frames the pending screen has held, and the frame of its latest picture (-1 before the first).
    int heldFrames = 0;
    int pictured = -1;
    /// The pending screen's latest frame read back, and the held frame it was read at (-1 for none).
    Platform::Image lastPicture;
    int lastPictureAt = -1;

    struct Shots {
        std::string test;
        int count = 0;
    };
    static Shots& ShotState() {
        static Shots shots;
        return shots;
    }
};

} // namespace Testing
