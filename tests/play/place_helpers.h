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
        EXPECT_TRUE(game.TapUntil([&] { return game.Scene() == "Title"; }, 30));
        EXPECT_NE(game.TitleReady(), nullptr);
    }

    /// Goes to the place as a gate would and waits for play, or only for its start.
    bool Enter(const std::string& scene, bool playToNormal = true) {
        bool reload = game.Scene() == scene;
        if (!Tovel::KickStarter::sceneChanger()->ChangeScene(scene, true, reload)) {
            return false;
        }
        if (!game.WaitFor([&] { return game.Scene() == scene; }, 5)) {
            return false;
        }
        game.Run(0.5);
        return !playToNormal || game.WaitFor([&] { return InPlay(); }, 5);
    }

    /// Leaves and enters again, so that the on-start list applies the variables set meanwhile.
    bool Reenter(const std::string& scene) { return Enter(scene); }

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
        Platform::Vector3 at = Find(path).GetTransform().Position();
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

    /// Taps a conversation's option once its menu is up. The options stack up from the foot of the screen,
    /// the first on offer at the top of six slots; an option that is off takes no slot.
    bool Choose(const std::string& conversation, int optionID) {
        auto* talk = Find(conversation).GetComponent<Tovel::Conversation>();
        Tovel::PlayerInput* input = Tovel::KickStarter::playerInput();
        if (!game.WaitFor([&] { return input->activeConversation.Get() == talk; }, 5)) {
            ADD_FAILURE() << conversation << " is not up";
            return false;
        }
        game.Run(0.5);
        int slot = 0;
        for (const Tovel::ButtonDialog& option : talk->options) {
            if (option.ID == optionID) {
                break;
            }
            slot += option.isOn ? 1 : 0;
        }
        ButtonOn(*talk, optionID);
        game.Tap({Game::Screen.x * 0.5f, 170.0f + static_cast<float>(5 - slot) * 126.0f});
        game.Run(0.3);
        bool chosen = input->activeConversation.Get() != talk;
        EXPECT_TRUE(chosen) << "option " << optionID << " of " << conversation << " took the tap";
        return chosen;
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
    static void ButtonOn(Tovel::Conversation& talk, int optionID) {
        Tovel::ButtonDialog* option = talk.GetOptionWithID(optionID);
        EXPECT_TRUE(option && option->isOn) << "option " << optionID << " is on offer";
    }

    Game& game;
};

} // namespace Testing
