#pragma once
/// Playing one place of the real game by touches: entering it as the Terminal's gate would, tapping its
/// hotspots, reading its lines and choosing options, with the clock and the radio set where the Terminal
/// would set them.

#include "play/game_fixture.h"

#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/scene_changer.h"
#include "core/scene_settings.h"
#include "core/state_handler.h"
#include "data/runtime_variables.h"
#include "game/features/get_disk.h"
#include "interface/conversation.h"
#include "interface/dialog.h"
#include "interface/hotspots/hotspot.h"
#include "interface/input/player_input.h"
#include "interface/speech/speech.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace Testing {

/// One place of the game, entered from the title road and played by touches.
class Place {
public:
    /// Each hotspot's picking box in its object's space, in units, from the painting's coordinates.
    using Areas = std::map<std::string, Platform::Vector2>;

    explicit Place(Game& game) : game(game) {
        // Nothing in the game declares a layer for walkable areas yet; the settings name "NavMesh".
        game.fixture.runtime().SetLayerNames(
            {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "", "NavMesh"});
        // The fake device's safe area is a landscape screen's unless told otherwise; this phone is upright.
        game.device.safeArea.area = {0, 0, static_cast<float>(Game::Screen.x),
                                     static_cast<float>(Game::Screen.y)};
        game.ExpectSceneStarts(2);
        EXPECT_TRUE(game.TapUntil([&] { return game.Scene() == "Title"; }, 30));
        EXPECT_NE(game.TitleReady(), nullptr);
    }

    /// Goes to the place as a gate would and waits for play, or only for its start.
    bool Enter(const std::string& scene, bool playToNormal = true) {
        ExpectStartOf(true);
        bool reload = game.Scene() == scene;
        if (!Tovel::KickStarter::sceneChanger()->ChangeScene(scene, true, reload)) {
            return false;
        }
        if (!game.WaitFor([&] { return game.Scene() == scene; }, 5)) {
            return false;
        }
        game.Run(0.5);
        GiveAreas();
        return !playToNormal || game.WaitFor([&] { return InPlay(); }, 5);
    }

    /// Leaves and enters again, so that the on-start list applies the variables set meanwhile.
    bool Reenter(const std::string& scene) { return Enter(scene); }

    /// Allows the warnings of a scene start that the game itself leads to, while the settings have no player
    /// and, for the scenes that are not play, no walkable area.
    void ExpectStartOf(bool playScene) {
        if (!Tovel::KickStarter::settingsManager()->player) {
            game.fixture.log.Expect(Platform::LogLevel::Warning, "No Player found");
            if (!playScene) {
                game.fixture.log.Expect(Platform::LogLevel::Warning, "Could not initialise NavMesh");
            }
        }
    }

    bool InConversation() const {
        Tovel::PlayerInput* input = Tovel::KickStarter::playerInput();
        return input && input->IsInConversation();
    }

    bool InPlay() const {
        Tovel::StateHandler* state = Tovel::KickStarter::stateHandler();
        return state && state->gameState() == Tovel::GameState::Normal;
    }

    void SetInteger(int id, int value) { Tovel::GlobalVariables::SetIntegerValue(id, value); }
    void SetBoolean(int id, bool value) { Tovel::GlobalVariables::SetBooleanValue(id, value); }
    int Integer(int id) const { return Tovel::GlobalVariables::GetIntegerValue(id); }

    Platform::SceneObject& Find(const std::string& path) {
        Platform::SceneObject* object = game.fixture.runtime().Find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }

    Platform::SpriteRenderer& Renderer(const std::string& path) {
        return *Find(path).GetComponent<Platform::SpriteRenderer>();
    }

    /// Taps the middle of a hotspot's picking box where the main camera shows it.
    void TapHotspot(const std::string& path) {
        Platform::Camera* camera = Tovel::KickStarter::CameraMain();
        ASSERT_NE(camera, nullptr);
        Platform::SceneObject& object = Find(path);
        Platform::Vector3 at = object.GetTransform().Position();
        if (auto* hotspot = object.GetComponent<Tovel::Hotspot>()) {
            at += Platform::Vector3(hotspot->area.offset, 0.0f);
        }
        Platform::Vector3 screen = camera->WorldToScreenPoint(at);
        game.Tap({screen.x, screen.y});
        game.Run(0.2);
    }

    /// Reads `count` lines one after another, tapping each through to its end; true if exactly that many came
    /// before play or a choice was back, or two quiet seconds passed.
    bool Talk(int count) {
        int seen = 0;
        int idle = 0;
        for (int step = 0; step < 150; ++step) {
            // Looked up each time: the lines may lead on to another scene.
            Tovel::Dialog* dialog = Tovel::KickStarter::dialog();
            std::shared_ptr<Tovel::Speech> line = dialog ? dialog->GetLatestSpeech() : nullptr;
            if (line && line->isAlive && line != lastLine) {
                lastLine = line;
                heard.push_back(line->LineID());
                ++seen;
            }
            if (line && line->isAlive) {
                game.Tap();
            } else if (seen >= count && (InPlay() || InConversation() || ++idle >= 10)) {
                break;
            }
            game.Run(0.2);
        }
        EXPECT_EQ(seen, count) << "lines heard so far: " << Heard();
        return seen == count;
    }

    std::string Heard() const {
        std::string list;
        for (int id : heard) {
            list += std::to_string(id) + " ";
        }
        return list;
    }

    /// Chooses a conversation option once the conversation is up. Nothing draws its options yet, so the
    /// choice goes to the conversation, by the option's ID, as the option's button would.
    bool Choose(const std::string& conversation, int optionID) {
        auto* talk = Find(conversation).GetComponent<Tovel::Conversation>();
        Tovel::PlayerInput* input = Tovel::KickStarter::playerInput();
        if (!game.WaitFor([&] { return input->activeConversation.Get() == talk; }, 5)) {
            ADD_FAILURE() << conversation << " is not up";
            return false;
        }
        ButtonOn(*talk, optionID);
        talk->RunOptionWithID(optionID);
        game.Run(0.3);
        return true;
    }

    /// Waits out the disk-obtained screen's opening, then taps its continue control until it has gone.
    bool CloseDiskScreen() {
        auto open = [&] {
            return game.fixture.runtime().FindComponent<Quorrin::GetDiskCanvas>() != nullptr;
        };
        if (!game.WaitFor(open, 5)) {
            ADD_FAILURE() << "no disk screen";
            return false;
        }
        game.Run(3);
        for (int tap = 0; tap < 10 && open(); ++tap) {
            game.Tap({Game::Screen.x * 0.5f + 110, 260});
            game.Run(0.5);
        }
        return !open();
    }

    /// The line IDs read so far, in order.
    std::vector<int> heard;
    std::shared_ptr<Tovel::Speech> lastLine;

private:
    /// The boxes by place, from the painting's coordinates (art/README.md).
    static const Areas& AreasOf(const std::string& scene) {
        static const std::map<std::string, Areas> places = {
            {"Greenhouse",
             {{"Shion", {4, 11}},
              {"Primrose", {2.6f, 9.4f}},
              {"Bench", {7.8f, 6.7f}},
              {"Pane", {2.8f, 3.75f}},
              {"ToTerminal", {6, 3}}}},
            {"Lighthouse",
             {{"Noro", {4, 11}},
              {"Desk", {3.4f, 2.1f}},
              {"Wireless", {2.2f, 1.9f}},
              {"Stairs", {3, 4}},
              {"Lens", {3.4f, 4.7f}},
              {"ToTerminal", {5, 3}}}},
        };
        static const Areas none;
        auto found = places.find(scene);
        return found == places.end() ? none : found->second;
    }

    static void ButtonOn(Tovel::Conversation& talk, int optionID) {
        Tovel::ButtonDialog* option = talk.GetOptionWithID(optionID);
        EXPECT_TRUE(option && option->isOn) << "option " << optionID << " is on offer";
    }

    /// Content cannot yet describe a hotspot's picking area; until it can, each place's hotspots get the
    /// boxes the painting gives them.
    void GiveAreas() {
        for (const auto& [name, size] : AreasOf(game.Scene())) {
            Platform::SceneObject* object = game.fixture.runtime().Find(name);
            if (!object) {
                continue;
            }
            if (auto* hotspot = object->GetComponent<Tovel::Hotspot>()) {
                Platform::Vector2 offset{0.0f, name == "Shion" || name == "Noro" ? size.y * 0.5f : 0.0f};
                hotspot->area = Platform::Shape2D::Box(size, offset);
            }
        }
    }

    Game& game;
};

} // namespace Testing
