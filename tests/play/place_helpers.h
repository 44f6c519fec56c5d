#pragma once
/// Playing the real game by touches: one place entered as the Terminal's gate would enter it, or the whole
/// island through the Terminal's own clock, radio, transmitter and gates. Every tap is found on the screen
/// as it is laid out, so the same steps play on any phone.

#include "play/game_fixture.h"

#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/scene_changer.h"
#include "core/scene_settings.h"
#include "core/state_handler.h"
#include "data/runtime_variables.h"
#include "game/features/get_disk.h"
#include "game/features/marker_placement.h"
#include "game/features/speaker_tab.h"
#include "game/flow/flow_helpers.h"
#include "game/flow/result_controller.h"
#include "interface/conversation.h"
#include "interface/dialog.h"
#include "interface/hotspots/hotspot.h"
#include "interface/input/player_input.h"
#include "interface/menus/menu_dialog_list.h"
#include "interface/speech/speech.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "world/cameras/main_camera.h"
#include "world/characters/char.h"
#include "world/characters/player.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace Testing {

/// Taps the conversation option shown in `slot` of the options menu, counted from the top.
inline bool TapOption(Game& game, int slot) {
    std::optional<Platform::Vector2> at = game.ElementOnScreen("Conversation", "Options", slot);
    if (at) {
        game.Tap(*at);
    }
    return at.has_value();
}

inline bool DiskScreenUp(Game& game) {
    return game.fixture.runtime().FindComponent<Quorrin::GetDiskCanvas>() != nullptr;
}

/// Taps on until `done` holds: the disk-obtained screen by its continue control, anything else (a line to
/// skip, a count to wait out) at the middle of the screen.
inline bool Advance(Game& game, const std::function<bool()>& done, double seconds) {
    for (double waited = 0; waited < seconds; waited += 0.5) {
        if (done()) {
            return true;
        }
        if (DiskScreenUp(game) && game.FindObject("GetDisk/Continue")) {
            game.TapObject("GetDisk/Continue");
        } else {
            game.Tap();
        }
        game.Run(0.5);
    }
    return done();
}

/// Waits for the picture view to open and its picture to fade in, then closes it by its control; true once
/// it has gone.
inline bool ClosePicture(Game& game) {
    if (!game.WaitFor([&] { return game.MenuIsOn("ImageView"); }, 3)) {
        ADD_FAILURE() << "no picture view";
        return false;
    }
    game.Run(2);
    if (!game.TapMenu("ImageView", "CloseButton")) {
        return false;
    }
    bool closed = game.WaitFor([&] { return !game.MenuIsOn("ImageView"); }, 3);
    EXPECT_TRUE(closed) << "the picture view stays open";
    game.Run(0.5);
    return closed;
}

/// Taps a point of the floor, in world units, and waits for the player to get there and the view to
/// catch up with her.
inline bool WalkTo(Game& game, Platform::Vector2 point) {
    game.Run(0.5);
    Platform::Vector3 at =
        Tovel::KickStarter::CameraMain()->WorldToScreenPoint(Platform::Vector3(point.x, point.y, 0.0f));
    game.Tap({at.x, at.y});
    if (!game.WaitFor([&] { return !Tovel::KickStarter::player()->GetPath(); }, 10)) {
        return false;
    }
    game.Run(2);
    return true;
}

/// Whether the frames of `a` are drawn over those of `b` (1), under them (-1), or only by the order in
/// which the two were made (0), as the renderer sorts them: by order, then nearer the camera in steps of
/// a thousandth.
inline int DrawnOver(Tovel::Char& a, Tovel::Char& b) {
    auto key = [](Tovel::Char& character) {
        Platform::SceneObject* frames =
            character.spriteChild ? character.spriteChild.Get() : &character.Owner();
        auto* frame = frames->GetComponentInChildren<Platform::SpriteRenderer>(Platform::IncludeInactive::No);
        EXPECT_NE(frame, nullptr) << character.Owner().name << " shows no frame";
        if (!frame) {
            return std::pair<int, long long>{0, 0};
        }
        float camera = Tovel::KickStarter::CameraMain()->GetTransform().Position().z;
        return std::pair<int, long long>{
            frame->sortingOrder, -std::llround((frame->GetTransform().Position().z - camera) * 1000.0)};
    };
    std::pair<int, long long> keyA = key(a);
    std::pair<int, long long> keyB = key(b);
    return keyA == keyB ? 0 : (keyA > keyB ? 1 : -1);
}

/// Puts the player at `from` and taps `to` on the floor. Through every frame of her walk, of her and
/// `other` the one whose feet stand lower on the screen is drawn over the other; the walk must take her
/// from in front of them to behind them.
inline void ExpectTheNearerDrawnOverAsSheWalks(Game& game, Tovel::Char& other, Platform::Vector2 from,
                                               Platform::Vector2 to) {
    Tovel::Player& her = *Tovel::KickStarter::player();
    her.Teleport({from.x, from.y, 0.0f});
    game.Run(1);
    Platform::Vector3 at = Tovel::KickStarter::CameraMain()->WorldToScreenPoint({to.x, to.y, 0.0f});
    game.Tap({at.x, at.y});
    int before = 0;
    int behind = 0;
    for (int frame = 0; frame < 600 && (frame < 2 || her.GetPath()); ++frame) {
        float feet = her.GetTransform().Position().y;
        float theirs = other.GetTransform().Position().y;
        // Feet level with theirs may go either way.
        if (std::abs(feet - theirs) > 0.1f) {
            bool nearer = feet < theirs;
            (nearer ? before : behind) += 1;
            EXPECT_EQ(DrawnOver(her, other), nearer ? 1 : -1)
                << "her feet at " << feet << ", " << other.Owner().name << "'s at " << theirs;
        }
        game.Step();
    }
    EXPECT_GT(before, 0) << "she never stood in front of " << other.Owner().name;
    EXPECT_GT(behind, 0) << "she never got behind " << other.Owner().name;
    game.Run(1);
    EXPECT_EQ(DrawnOver(her, other),
              her.GetTransform().Position().y < other.GetTransform().Position().y ? 1 : -1)
        << "where she stopped";
}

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
        // A tap counts once the place has faded in, as a player gives it.
        game.WaitFor(
            [] {
                Tovel::MainCamera* camera = Tovel::KickStarter::mainCamera();
                return !camera || !camera->isFading();
            },
            5);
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

    /// Drags the view, as a player looks up or down a place taller than the window shows, until the middle of
    /// the object at `path` stands inside the window. Each drag starts at the window's left edge, in the
    /// dark beside the picture where no hotspot is; where the whole picture is in view nothing is dragged.
    void BringIntoView(const std::string& path) {
        Platform::Camera* camera = Tovel::KickStarter::CameraMain();
        ASSERT_NE(camera, nullptr);
        Platform::Vector2 size = Game::ScreenSize();
        for (int drag = 0; drag < 4; ++drag) {
            float y = camera->WorldToScreenPoint(Find(path).GetTransform().Position()).y;
            if (y >= size.y * 0.03f && y <= size.y * 0.97f) {
                return;
            }
            // A finger going down brings what is above into view.
            float start = y > size.y * 0.97f ? size.y * 0.95f : size.y * 0.05f;
            float travel = std::clamp(size.y * 0.5f - y, -size.y * 0.9f, size.y * 0.9f);
            game.Drag({size.x * 0.02f, start}, {size.x * 0.02f, start + travel});
            game.Run(1);
        }
    }

    /// Taps the middle of a hotspot's picking box where the main camera shows it, once it is in view, and
    /// waits out the walk to it. Where the chill over her head covers the middle, which takes a tap of its
    /// own, it taps the box beside the chill, as a player would.
    void TapHotspot(const std::string& path) {
        BringIntoView(path);
        Platform::Camera* camera = Tovel::KickStarter::CameraMain();
        ASSERT_NE(camera, nullptr);
        Platform::Vector3 at = Find(path).GetTransform().Position();
        Platform::SceneObject* chill = Tovel::KickStarter::player()->Owner().FindChild("SickIcon");
        auto* drawn = chill ? chill->GetComponent<Platform::SpriteRenderer>() : nullptr;
        auto* hotspot = Find(path).GetComponent<Tovel::Hotspot>();
        if (drawn && drawn->Enabled() && hotspot && drawn->WorldBounds().Contains({at.x, at.y})) {
            Platform::Rect area = hotspot->AreaBounds();
            Platform::Rect covered = drawn->WorldBounds();
            bool clear = false;
            for (float across : {0.15f, 0.85f, 0.5f}) {
                for (float up : {0.5f, 0.15f, 0.85f}) {
                    Platform::Vector2 point{area.xMin() + area.width * across,
                                            area.yMin() + area.height * up};
                    if (!clear && !covered.Contains(point) && hotspot->ContainsPoint(point)) {
                        at = {point.x, point.y, at.z};
                        clear = true;
                    }
                }
            }
        }
        Platform::Vector3 screen = camera->WorldToScreenPoint(at);
        game.ClearLineOver({screen.x, screen.y});
        game.LookBeforeTapping();
        game.Tap({screen.x, screen.y});
        game.Run(0.2);
        // A hotspot with a place to stand at is used once the player has walked there.
        game.WaitFor([] { return !Tovel::KickStarter::player()->GetPath(); }, 10);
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
                game.TapLine();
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

    /// Taps a conversation's option once its menu is up: the first on offer shows at the top of six slots,
    /// and an option that is off takes no slot.
    bool Choose(const std::string& conversation, int optionID) {
        auto* talk = Find(conversation).GetComponent<Tovel::Conversation>();
        Tovel::PlayerInput* input = Tovel::KickStarter::playerInput();
        if (!game.WaitFor([&] { return input->activeConversation.Get() == talk; }, 5)) {
            ADD_FAILURE() << conversation << " is not up";
            return false;
        }
        // A player reads the options first: the finger that tapped the talk on to them chooses only after a
        // moment.
        game.Run(Tovel::MenuDialogList::TapOnSeconds);
        int slot = 0;
        for (const Tovel::ButtonDialog& option : talk->options) {
            if (option.ID == optionID) {
                break;
            }
            slot += option.isOn ? 1 : 0;
        }
        ButtonOn(*talk, optionID);
        TapOption(game, slot);
        game.Run(0.3);
        bool chosen = input->activeConversation.Get() != talk;
        EXPECT_TRUE(chosen) << "option " << optionID << " of " << conversation << " took the tap";
        return chosen;
    }

    /// Waits out the disk-obtained screen's opening, then taps its continue control until it has gone.
    bool CloseDiskScreen() {
        if (!game.WaitFor([&] { return DiskScreenUp(game); }, 5)) {
            ADD_FAILURE() << "no disk screen";
            return false;
        }
        game.Run(3);
        for (int tap = 0; tap < 10 && DiskScreenUp(game); ++tap) {
            game.TapObject("GetDisk/Continue");
            game.Run(0.5);
        }
        return !DiskScreenUp(game);
    }

    // ---- The Terminal's controls ------------------------------------------------------------------------

    /// Starts the game from the title and waits for play in the Terminal: a first game through the opening
    /// passage, a later one straight there, either through Gen's greeting.
    bool Start() {
        game.Tap();
        if (!game.WaitForScene("Terminal", 60)) {
            ADD_FAILURE() << "the title's start leads to " << game.Scene();
            return false;
        }
        return Through();
    }

    bool InOptions() const {
        Tovel::StateHandler* state = Tovel::KickStarter::stateHandler();
        return state && state->gameState() == Tovel::GameState::DialogOptions;
    }

    /// Taps on through lines, disk screens and counts until play is back.
    bool Through(double seconds = 60) {
        game.Run(0.5);
        bool back = Advance(
            game, [&] { return InPlay(); }, seconds);
        EXPECT_TRUE(back) << "play is not back in " << game.Scene() << "; lines heard: " << Heard();
        game.Run(0.5);
        return back;
    }

    /// Taps a hotspot, taps on to its options and chooses one.
    bool Pick(const std::string& hotspot, const std::string& conversation, int optionID) {
        TapHotspot(hotspot);
        if (!Advance(
                game, [&] { return InOptions(); }, 20)) {
            ADD_FAILURE() << hotspot << " offers no options";
            return false;
        }
        return Choose(conversation, optionID);
    }

    /// Picks a hotspot's option, then taps on until play is back.
    bool Ask(const std::string& hotspot, const std::string& conversation, int optionID) {
        return Pick(hotspot, conversation, optionID) && Through();
    }

    /// The great clock's hands: 0 dawn, 1 day, 2 dusk, 3 night.
    bool SetClock(int timeSlot) { return Ask("Clock", "ClockHands", timeSlot); }
    /// The radio's dial, channels 1 to 5.
    bool Tune(int channel) { return Ask("Radio", "RadioDial", channel - 1); }
    /// Puts the next disk held on the transmitter's tray and sends it.
    bool Send() {
        int sent = Integer(2);
        bool through = Ask("Transmitter", "Transfer", 0);
        EXPECT_EQ(Integer(2), sent + 1) << "the VK counter counts the disk sent";
        return through;
    }

    /// Goes through a gate of the Terminal, or a place's way back, and waits for the scene it leads to;
    /// the lines that greet the player there are for the caller to read.
    bool Go(const std::string& door, const std::string& scene) {
        TapHotspot(door);
        if (!game.WaitForScene(scene, 10)) {
            ADD_FAILURE() << door << " leads to " << game.Scene() << ", not " << scene;
            return false;
        }
        game.Run(1);
        return true;
    }
    bool Leave() { return Go("ToTerminal", "Terminal") && Through(); }

    /// Opens a screen from the buttons over play, waits, plays `whileOpen` on it if given, and closes it by
    /// its own control, at `closePath` below the screen's canvas.
    bool Look(const std::string& button, const std::string& menu, const std::string& closePath,
              const std::function<void()>& whileOpen = {}) {
        if (!game.TapMenu("InGame", button) || !game.WaitFor([&] { return game.MenuIsOn(menu); }, 3)) {
            ADD_FAILURE() << button << " does not open " << menu;
            return false;
        }
        game.Run(2);
        if (whileOpen) {
            whileOpen();
        }
        Platform::Canvas* canvas = Tovel::PlayerMenus::GetMenuWithName(menu)->RuntimeCanvas();
        Platform::SceneObject* close = canvas ? &canvas->Owner() : nullptr;
        for (size_t at = 0; close && at != std::string::npos;) {
            size_t next = closePath.find('/', at);
            close = close->FindChild(closePath.substr(at, next == std::string::npos ? next : next - at));
            at = next == std::string::npos ? next : next + 1;
        }
        auto* rect = close ? close->GetComponent<Platform::RectTransform>() : nullptr;
        if (!rect) {
            ADD_FAILURE() << "no control " << closePath << " on " << menu;
            return false;
        }
        game.Tap(Game::RectOnScreen(*rect));
        bool closed = game.WaitFor([&] { return !game.MenuIsOn(menu) && InPlay(); }, 5);
        EXPECT_TRUE(closed) << menu << " stays open";
        game.Run(0.5);
        return closed;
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

/// Where a canvas rectangle lies on the screen, in pixels.
struct ScreenBox {
    float left;
    float right;
    float bottom;
    float top;
};

inline ScreenBox BoxOf(const Platform::RectTransform& rect) {
    std::array<Platform::Vector3, 4> corners = rect.WorldCorners();
    return {std::min(corners[0].x, corners[2].x), std::max(corners[0].x, corners[2].x),
            std::min(corners[0].y, corners[2].y), std::max(corners[0].y, corners[2].y)};
}

/// Where a character's face lies on the screen: the top quarter of their figure, less its sides.
inline ScreenBox FaceOf(Tovel::Char& character) {
    std::optional<Platform::Rect> figure = Quorrin::FigureOf(character);
    if (!figure) {
        ADD_FAILURE() << character.Owner().name << " has no figure";
        return {};
    }
    Platform::Camera* camera = Tovel::KickStarter::CameraMain();
    float middle = figure->center().x;
    Platform::Vector3 low = camera->WorldToScreenPoint(
        {middle - figure->width * 0.3f, figure->yMax() - figure->height * 0.25f, 0});
    Platform::Vector3 high = camera->WorldToScreenPoint({middle + figure->width * 0.3f, figure->yMax(), 0});
    return {low.x, high.x, low.y, high.y};
}

/// Opens the result, waits until it takes taps and taps its share button, giving the share half a second.
inline void ShareFromTheResult(Game& game) {
    Quorrin::ChangeScene("Result");
    ASSERT_TRUE(game.WaitForScene("Result", 3));
    auto* result = game.fixture.runtime().FindComponent<Quorrin::ResultController>();
    ASSERT_TRUE(game.WaitFor([&] { return result->IsPlayable(); }, 25));
    game.TapObject("Canvas/Share");
    game.Run(0.5);
}

/// Whether two boxes on the screen share no pixel.
inline bool Apart(const ScreenBox& one, const ScreenBox& other) {
    return one.right <= other.left || one.left >= other.right || one.top <= other.bottom ||
           one.bottom >= other.top;
}

/// Whether a box on the screen lies inside another, to half a pixel of rounding either way.
inline bool Inside(const ScreenBox& inner, const ScreenBox& outer) {
    return inner.left >= outer.left - 0.5f && inner.right <= outer.right + 0.5f &&
           inner.bottom >= outer.bottom - 0.5f && inner.top <= outer.top + 0.5f;
}

/// A question's words lie on its card, and the card inside the window.
inline void ExpectCardHoldsItsWords(const ScreenBox& card, const ScreenBox& words,
                                    Platform::Vector2Int screen) {
    EXPECT_TRUE(Inside(words, card)) << "the words " << words.left << ".." << words.right << " x "
                                     << words.bottom << ".." << words.top << " run off the card " << card.left
                                     << ".." << card.right << " x " << card.bottom << ".." << card.top;
    EXPECT_TRUE(Inside(card, {0.0f, float(screen.x), 0.0f, float(screen.y)}))
        << "the card runs off the window";
}

} // namespace Testing
