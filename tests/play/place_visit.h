#pragma once
/// A visit to one place of the game: the real content, entered straight from the Terminal's gate with the
/// hour and the channel that the Terminal's clock and radio would have left, and played by touches.

#include "play/game_fixture.h"
#include "play/game_ids.h"
#include "play/place_helpers.h"

#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "data/runtime_variables.h"
#include "interface/dialog.h"
#include "interface/menus/menu_dialog_list.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "world/characters/player.h"

#include <initializer_list>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

namespace Testing {

class PlaceVisit : public ::testing::Test {
protected:
    /// A visit on a phone of `screen` pixels.
    explicit PlaceVisit(Platform::Vector2Int screen = Game::Screen) : game("ja", nullptr, screen) {}

    /// Enters `scene` as its gate would, at `timeSlot` with the radio on `channel` and the Booleans `done`
    /// set, as the story's progress would have left them.
    void Enter(const std::string& scene, int timeSlot, int channel = 1,
               std::initializer_list<int> done = {}) {
        // The whole phone is safe to draw on: the main camera fits its view to this.
        game.device.safeArea.area = {0, 0, static_cast<float>(game.screen.x),
                                     static_cast<float>(game.screen.y)};
        ASSERT_TRUE(game.fixture.runtime().Scenes().LoadScene(scene));
        // Set before the opening list's first wait is over: the launch that ran before reset them.
        game.fixture.Step();
        Tovel::GlobalVariables::SetIntegerValue(GameIds::TimeSlot, timeSlot);
        Tovel::GlobalVariables::SetIntegerValue(GameIds::RadioChannel, channel);
        for (int id : done) {
            Tovel::GlobalVariables::SetBooleanValue(id, true);
        }
        game.Run(1);
    }

    bool Playing() const {
        Tovel::StateHandler* state = Tovel::KickStarter::stateHandler();
        return state && state->IsInGameplay();
    }

    bool WaitForPlay() {
        return game.WaitFor([&] { return Playing(); }, 10);
    }

    /// A scene object by its path from a root, "Sky/Dawn".
    Platform::SceneObject* Find(const std::string& path) {
        size_t slash = path.find('/');
        Platform::SceneObject* object = game.fixture.runtime().Find(path.substr(0, slash));
        while (object && slash != std::string::npos) {
            size_t next = path.find('/', slash + 1);
            object = object->FindChild(path.substr(slash + 1, next - slash - 1));
            slash = next;
        }
        return object;
    }

    /// Taps the middle of a scene object, through the camera the player sees.
    void TapObject(const std::string& path) {
        Platform::SceneObject* object = Find(path);
        ASSERT_NE(object, nullptr) << path;
        // A tap just after a line closes is still that line's.
        game.Run(0.5);
        Platform::Vector3 at =
            Tovel::KickStarter::CameraMain()->WorldToScreenPoint(object->GetTransform().Position());
        game.ClearLineOver({at.x, at.y});
        game.LookBeforeTapping();
        game.Tap({at.x, at.y});
    }

    /// Taps a point of the floor, in world units, and waits for the player to get there.
    void WalkTo(Platform::Vector2 point) { ASSERT_TRUE(Testing::WalkTo(game, point)); }

    bool LineShows(int lineID) const { return Tovel::KickStarter::dialog()->LineIsPlaying(lineID); }

    /// Waits for a line, then taps it away on its box: a tap while it still scrolls only shows it whole.
    bool Hear(int lineID) {
        if (!game.WaitFor([&] { return LineShows(lineID); }, 10)) {
            return false;
        }
        for (int taps = 0; taps < 4 && LineShows(lineID); ++taps) {
            game.Run(0.5);
            game.TapLine();
            game.Run(0.2);
        }
        return !LineShows(lineID);
    }

    /// Taps the conversation menu's option at `slot` on screen, counted from the top, once it shows.
    bool Choose(int slot) {
        if (!game.WaitFor(
                [&] {
                    return Tovel::KickStarter::stateHandler()->gameState() == Tovel::GameState::DialogOptions;
                },
                5)) {
            return false;
        }
        // A player reads the options first: the finger that tapped the talk on to them chooses only after a
        // moment.
        game.Run(Tovel::MenuDialogList::TapOnSeconds);
        return TapOption(game, slot);
    }

    bool Shown(const std::string& path) {
        Platform::SceneObject* object = Find(path);
        auto* renderer = object ? object->GetComponent<Platform::SpriteRenderer>() : nullptr;
        return renderer && renderer->Enabled();
    }

    static int Global(int id) { return Tovel::GlobalVariables::GetIntegerValue(id); }

    Game game;
};

/// A visit on one of several windows to a case of a table: the case, and the window's size in pixels.
template <class Case>
class PlaceInWindow : public PlaceVisit,
                      public ::testing::WithParamInterface<std::tuple<Case, Platform::Vector2Int>> {
protected:
    PlaceInWindow() : PlaceVisit(std::get<1>(this->GetParam())) {}
};

} // namespace Testing
