/*
 * Draws one status window per call and does nothing unless the settings ask for it in builds as
 * well as the editor. Services are fetched afresh through KickStarter on each call, and one that
 * is absent simply leaves its lines out. The only state kept between calls is the window's
 * rectangle, one per runtime, which is read, resized, handed to the GUI and written back.
 */
#include "core/status_box.h"

#include "actions/action_list_asset_manager.h"
#include "actions/action_list_manager.h"
#include "core/kick_starter.h"
#include "core/managers/menu_manager.h"
#include "core/managers/settings_manager.h"
#include "core/scene_changer.h"
#include "core/state_handler.h"
#include "interface/input/player_input.h"
#include "platform/gui/gui.h"
#include "platform/object/enum.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "save/options.h"
#include "world/cameras/main_camera.h"
#include "world/characters/player.h"

namespace Tovel {

namespace {

constexpr int WindowID = 10;
constexpr float WindowWidth = 260.0f;
constexpr float FittedHeight = 21.0f;

} // namespace

void StatusBox::DrawDebugWindow() {
    SettingsManager* settings = KickStarter::settingsManager();
    if (!settings || settings->showActiveActionLists != DebugWindowDisplays::EditorAndBuild) {
        return;
    }
    // The place survives drags for the run; the height starts small each frame so the window fits its lines.
    static Platform::PerRuntime<Platform::Rect> place;
    Platform::Rect& rect = place.Get();
    // A zero width stands for a place that was never set. Of the values given here only the
    // position 0, 0 lasts, since the 500 height is replaced by 21 just below.
    if (rect.width == 0.0f) {
        rect = {0.0f, 0.0f, WindowWidth, 500.0f};
    }
    rect.height = FittedHeight;
    rect.width = WindowWidth;
    MenuManager* menus = KickStarter::menuManager();
    // One more than the menus' own depth: a global depth of 4 gives 5, and no menu manager gives
    // 1.
    Platform::Gui::SetDepth((menus ? menus->globalDepth : 0) + 1);
    // The name rect refers into the per-runtime place, so this assignment is what stores a dragged
    // position for the next frame.
    rect = Platform::Gui::Window(WindowID, rect, "Tovel status", [](Platform::GuiWindow& window) {
        if (StateHandler* state = KickStarter::stateHandler()) {
            window.Label("Current game state: " + Platform::EnumName(state->gameState()));
        }
        Options::DrawStatus(window);
        if (SceneChanger* scenes = KickStarter::sceneChanger()) {
            scenes->DrawStatus(window);
        }
        if (Player* player = KickStarter::player()) {
            window.Button("Current player: " + player->Owner().name);
        }
        if (MainCamera* camera = KickStarter::mainCamera()) {
            camera->DrawStatus(window);
        }
        if (PlayerInput* input = KickStarter::playerInput()) {
            input->DrawStatus(window);
        }
        window.Space(10.0f);
        // Kept in a variable because it is needed again for the closing line, which comes after
        // the asset lists.
        ActionListManager* lists = KickStarter::actionListManager();
        if (lists) {
            lists->DrawStatus(window);
        }
        if (ActionListAssetManager* assets = KickStarter::actionListAssetManager()) {
            assets->DrawStatus(window);
        }
        if (lists && lists->IsGameplayBlocked()) {
            window.Space(10.0f);
            window.Label("Gameplay is blocked");
        }
    });
}

} // namespace Tovel
