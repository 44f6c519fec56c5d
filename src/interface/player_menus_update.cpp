// The per-frame update of the menus: each menu's rule for when it shows, its transition, its elements and
// its place on the screen, and the speech copies that have finished.

#include "interface/player_menus.h"

#include "actions/action_list_manager.h"
#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/scene_changer.h"
#include "core/state_handler.h"
#include "core/tovel_debug.h"
#include "data/inventory/inv_instance.h"
#include "data/runtime_documents.h"
#include "data/runtime_inventory.h"
#include "interface/dialog.h"
#include "interface/hotspots/detect_hotspots.h"
#include "interface/hotspots/hotspot.h"
#include "interface/hotspots/player_interaction.h"
#include "interface/input/player_input.h"
#include "interface/menus/menu.h"
#include "interface/menus/menu_interaction.h"
#include "interface/menus/menu_inventory_box.h"
#include "interface/speech/speech.h"
#include "platform/base/scratch.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "save/options.h"
#include "world/characters/char.h"
#include "world/characters/player.h"

#include <algorithm>

namespace Tovel {

// Runs in phases whose order matters: reset what the last update found, walk the defined menus,
// the speech copies and the custom menus, publish what was found, raise the hover event, then
// place the defined menus once more. During the walk the isMouseOver flags still hold the last
// update's answers.
void PlayerMenus::UpdateAllMenus() {
    int language = Options::GetLanguage();
    interactionMenuIsOn = AreInteractionMenusOn();
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    // While the pointer is on an open interaction menu the hovered item is kept. Clearing it would
    // take away the item that the menu may have been opened for.
    if (!(interactionMenuIsOn && isMouseOverInteractionMenu) && inventory) {
        // Remembered, so that the element refresh can tell when the pointer reaches another item.
        oldHoverInstance = inventory->HoverInstance();
        inventory->ClearHoverItem();
    }
    // The found values are gathered during the walk and copied to the published flags only after
    // it, so that menus early and late in the list read the same state.
    foundMouseOverMenu = false;
    pointerMenus.clear();
    foundMouseOverInventory = false;
    foundMouseOverInteractionMenu = false;
    foundCanKeyboardControl = false;
    elementIdentifier = -1;
    hotspotLabelOverride.clear();

    // Action lists and listeners run inside these calls and may add or remove menus: walk copies, and
    // skip any menu that has gone since.
    Platform::Scratch<Platform::Ref<Menu>> defined;
    for (const std::unique_ptr<Menu>& menu : menus) {
        defined->emplace_back(menu.get());
    }
    for (const Platform::Ref<Menu>& menu : *defined) {
        if (!menu) {
            continue;
        }
        UpdateMenu(*menu, language, false, menu->IsEnabled());
        // Only a menu that is fully off gives up the identifier. One that is still fading out
        // keeps it.
        if (menu && !menu->IsEnabled() && menu->IsOff() && menuIdentifier == menu->id) {
            menuIdentifier = -1;
        }
    }
    StateHandler* state = KickStarter::stateHandler();
    // Read after the defined menus have run, because one of them may just have paused or resumed
    // the game.
    bool paused = state && state->IsPaused();
    Platform::Scratch<Platform::Ref<Menu>> copies;
    for (const std::unique_ptr<Menu>& menu : dupSpeechMenus) {
        copies->emplace_back(menu.get());
    }
    for (const Platform::Ref<Menu>& menu : *copies) {
        if (menu) {
            // Copies have their elements refreshed even when not enabled, unlike the defined and
            // custom menus.
            UpdateMenu(*menu, language, false, true);
        }
        // A pause can turn a copy off while its line is still going. It is kept so that the first
        // update after the pause can turn it on again. UpdateMenu runs just before this test, so
        // only a copy it did not revive is removed.
        if (menu && menu->IsOff() && !paused) {
            RemoveSpeechCopy(menu.Get());
        }
    }
    Platform::Scratch<Platform::Ref<Menu>> custom;
    // Custom menus are held by reference, not owned. The walk uses a copy of the list because its
    // calls may change the original, and references to destroyed menus are dropped only once the
    // walk is over.
    custom->assign(customMenus.begin(), customMenus.end());
    for (const Platform::Ref<Menu>& menu : *custom) {
        if (!menu) {
            continue;
        }
        UpdateMenu(*menu, language, false, menu->IsEnabled());
        if (menu && !menu->IsEnabled() && menu->IsOff() && menuIdentifier == menu->id) {
            menuIdentifier = -1;
        }
    }
    std::erase_if(customMenus, [](const Platform::Ref<Menu>& menu) { return !menu; });
    CheckForDirectNav();

    // A step per update, not per second: ten updates from clear to full.
    if (ArePauseMenusOn(nullptr)) {
        pauseAlpha = std::min(pauseAlpha + 0.1f, 1.0f);
    } else {
        pauseAlpha = std::max(pauseAlpha - 0.1f, 0.0f);
    }
    // Published before the second placement pass below, so that pass already works with what this
    // update found, while the first one used the values of the update before.
    isMouseOverInventory = foundMouseOverInventory;
    isMouseOverMenu = foundMouseOverMenu;
    isMouseOverInteractionMenu = foundMouseOverInteractionMenu;
    canKeyboardControl = foundCanKeyboardControl;

    // The event is raised on change only: resting on the same element of the same menu raises
    // nothing further. Both identifiers are compared, since elements of different menus can share
    // a number.
    Menu* over = mouseOverMenu.Get();
    if (over && (elementIdentifier != lastElementIdentifier || menuIdentifier != lastMenuIdentifier)) {
        bool raisedBySlots =
            over->IsCanvasUI() && state && over->CanCurrentlyKeyboardControl(state->gameState());
        if (!raisedBySlots) {
            if (EventManager* events = KickStarter::eventManager()) {
                events->Call_OnMouseOverMenuElement(over, mouseOverElement.Get(), mouseOverElementSlot);
            }
        }
    }
    // Stored even when no event was raised, so that a change seen while no menu was under the
    // pointer is not reported late.
    lastElementIdentifier = elementIdentifier;
    lastMenuIdentifier = menuIdentifier;

    // Menus turned on during the walk were still off when their turn to be placed came, so they
    // get their position here, in the same update. Only the position is touched, with no
    // transition, rule or element refresh.
    for (const Platform::Ref<Menu>& menu : *defined) {
        if (menu) {
            UpdateMenu(*menu, language, true, menu->IsEnabled());
        }
    }
}

void PlayerMenus::RemoveSpeechCopy(Menu* menu) {
    for (auto it = dupSpeechMenus.begin(); it != dupSpeechMenus.end(); ++it) {
        if (it->get() != menu) {
            continue;
        }
        // The canvas object belongs to the scene, so it is destroyed explicitly, and while the
        // menu that knows it still exists.
        if (Platform::Canvas* canvas = menu->RuntimeCanvas()) {
            canvas->Owner().Destroy();
        }
        // Moving the menu out first means it is destroyed on return, when the list is already
        // whole again. Erasing invalidates the iterator, so the loop cannot go on.
        std::unique_ptr<Menu> removed = std::move(*it);
        dupSpeechMenus.erase(it);
        return;
    }
}

// Places the menu, moves its transition on, lets the appear rule turn it on or off, and only then
// refreshes its elements. The caller works out updateElements beforehand, so a menu that its rule
// turns on here has its elements refreshed from the next update.
void PlayerMenus::UpdateMenu(Menu& menu, int language, bool justPosition, bool updateElements) {
    // The appear rule can run listeners that destroy the menu; this reference tells whether it is
    // still there before the elements are touched.
    Platform::Ref<Menu> alive = &menu;
    UpdateMenuPosition(menu, false);
    if (justPosition) {
        return;
    }
    menu.HandleTransition();
    bool skipElements = false;
    ApplyAppearRule(menu, skipElements);
    if (alive && updateElements && !skipElements) {
        UpdateElements(menu, language);
    }
}

// Besides setting the flag it lists the menu, so that IsPointOverMenu can later test other points
// against the same set. Menus that ignore clicks enter neither.
void PlayerMenus::CheckPointerOver(Menu& menu) {
    if (menu.ignoreMouseClicks) {
        return;
    }
    pointerMenus.emplace_back(&menu);
    if (menu.IsPointInside(Pointer())) {
        foundMouseOverMenu = true;
    }
}

// Answers for the menus listed so far in the current or latest update. The references are tested
// because a listed menu may have been destroyed since.
bool PlayerMenus::IsPointOverMenu(Platform::Vector2 point) const {
    return std::any_of(pointerMenus.begin(), pointerMenus.end(),
                       [&](const Platform::Ref<Menu>& menu) { return menu && menu->IsPointInside(point); });
}

bool PlayerMenus::SubtitlesAllowed(const Menu& menu) const {
    if (menu.forceSubtitles) {
        return true;
    }
    // Without a record the player has not chosen, and lines show.
    return !Options::optionsData() || Options::AreSubtitlesOn();
}

// Runs for a menu on each update, and several cases call TurnOn or TurnOff every time, so both
// calls have to put up with being repeated. The game state is read once at the top: a change made
// by a listener during TurnOn counts from the next update.
void PlayerMenus::ApplyAppearRule(Menu& menu, bool& skipElements) {
    StateHandler* state = KickStarter::stateHandler();
    if (!state) {
        return;
    }
    GameState gameState = state->gameState();
    bool paused = gameState == GameState::Paused;
    bool gameplay = state->IsInGameplay();
    PlayerInput* input = KickStarter::playerInput();
    ActionListManager* lists = KickStarter::actionListManager();
    bool blocked = lists && lists->IsGameplayBlocked();
    switch (menu.appearType) {
    case AppearType::Manual:
        // A manual menu is not turned on or off here. It only takes part in the pointer test while
        // it is visible and unlocked.
        if (menu.IsVisible() && !menu.isLocked) {
            CheckPointerOver(menu);
        }
        break;
    case AppearType::MouseOver: {
        bool dragging = input && input->GetDragState() == DragState::Moveable;
        // A menu that pauses the game puts it in the Paused state itself. If that state were not
        // allowed here, the menu would close again right after opening.
        bool allowed = menu.pauseWhenEnabled ? (gameplay || paused) : gameplay;
        if (allowed && !menu.isLocked && !dragging && menu.IsPointInside(Pointer())) {
            if (menu.IsOff()) {
                menu.TurnOn();
            }
            CheckPointerOver(menu);
        } else if (!menu.pauseWhenEnabled && paused) {
            menu.ForceOff();
        } else {
            menu.TurnOff();
        }
        break;
    }
    case AppearType::DuringConversation:
        // The pointer is tested before the menu is switched, so a menu turned on in this update
        // starts to catch the pointer in the next.
        if (menu.IsEnabled() && !menu.isLocked) {
            CheckPointerOver(menu);
        }
        // Both are needed: a conversation can be active while the game is paused, and then the
        // menu is forced off.
        if (input && input->IsInConversation(false) && gameState == GameState::DialogOptions) {
            menu.TurnOn();
        } else if (paused) {
            menu.ForceOff();
        } else {
            menu.TurnOff();
        }
        break;
    case AppearType::OnInputKey:
        if (menu.IsEnabled() && !menu.isLocked) {
            CheckPointerOver(menu);
        }
        // The key acts as a toggle, and a menu without a key is never asked about.
        if (input && !menu.toggleKey.empty() && input->InputGetButtonDown(menu.toggleKey)) {
            if (!menu.IsEnabled()) {
                // During a pause another menu is likely to be showing, so the new one is cross
                // faded in instead of being laid over it.
                if (paused) {
                    CrossFade(&menu);
                } else {
                    menu.TurnOn();
                }
            } else {
                menu.TurnOff();
            }
        }
        break;
    case AppearType::OnInteraction:
        ApplyInteractionRule(menu, skipElements);
        break;
    case AppearType::OnHotspot:
        // Goes first so that the icons already fit the active hotspot when the menu is turned on
        // below.
        MatchContextInteraction(menu);
        if (!GetHotspotLabel().empty() && !menu.isLocked && gameState != GameState::Cutscene) {
            if (menu.IsOff()) {
                menu.TurnOn();
                if (menu.IsCanvasUI()) {
                    // The regular placement has already passed, and it skipped this menu because
                    // it was off. Forcing it here keeps the canvas from showing at its old place
                    // first.
                    UpdateMenuPosition(menu, true);
                }
            }
        } else {
            menu.TurnOff();
        }
        break;
    case AppearType::WhenSpeechPlays: {
        if (paused) {
            // A menu marked to show during a pause is left exactly as it is: its line is not
            // examined again until the pause ends.
            if (!menu.showWhenPaused) {
                menu.TurnOff();
            }
            break;
        }
        // A duplicated menu looks only at the line assigned to it, so several copies can show
        // different lines at once. One that is not duplicated follows whichever line is latest.
        std::shared_ptr<Speech> line = menu.GetsDuplicated() ? menu.GetSpeech() : nullptr;
        if (!menu.GetsDuplicated()) {
            Dialog* dialog = KickStarter::dialog();
            line = dialog ? dialog->GetLatestSpeech() : nullptr;
        }
        if (line && line->MenuCanShow(&menu) && SubtitlesAllowed(menu)) {
            menu.TurnOn();
        } else {
            menu.TurnOff();
        }
        break;
    }
    case AppearType::DuringGameplay:
        // Leaving gameplay does not always close the menu. Outside a pause or dialogue options it
        // goes off only if it is fully on and gameplay is blocked or cutscene mode is enforced;
        // otherwise it stays as it is.
        if (gameplay && !menu.isLocked) {
            if (menu.IsOff()) {
                menu.TurnOn();
            }
            if (menu.IsOn()) {
                CheckPointerOver(menu);
            }
        } else if (paused || gameState == GameState::DialogOptions ||
                   (menu.IsOn() && (blocked || state->EnforceCutsceneMode()))) {
            menu.TurnOff();
        }
        break;
    case AppearType::OnContainer:
        // During a pause only a blocking menu may stay, which lets a container menu that pauses
        // the game itself remain open.
        if (input && input->activeContainer && !menu.isLocked &&
            (gameplay || (paused && menu.IsBlocking()))) {
            if (menu.IsVisible()) {
                CheckPointerOver(menu);
            }
            menu.TurnOn();
        } else {
            menu.TurnOff();
        }
        break;
    case AppearType::WhileLoading: {
        SceneChanger* changer = KickStarter::sceneChanger();
        SettingsManager* settings = KickStarter::settingsManager();
        if ((changer && changer->IsLoading()) || (settings && settings->IsInLoadingScene())) {
            menu.TurnOn();
        } else {
            menu.TurnOff();
        }
        break;
    }
    case AppearType::DuringCutscene:
        if (gameState == GameState::Cutscene && !menu.isLocked) {
            if (menu.IsOff()) {
                menu.TurnOn();
            }
            // Sets the flag directly, without CheckPointerOver, so the menu is not listed for
            // IsPointOverMenu and its click setting plays no part.
            if (menu.IsOn() && menu.IsPointInside(Pointer())) {
                foundMouseOverMenu = true;
            }
        } else if (paused || (menu.IsOn() && !blocked)) {
            menu.TurnOff();
        }
        break;
    case AppearType::WhileInventorySelected: {
        RuntimeInventory* inventory = KickStarter::runtimeInventory();
        if (inventory && inventory->SelectedInstance() &&
            InvInstance::IsValid(inventory->SelectedInstance())) {
            menu.TurnOn();
        } else {
            menu.TurnOff();
        }
        break;
    }
    case AppearType::ExceptWhenPaused:
        // Locking such a menu while the game runs neither closes it nor opens it. Only a pause
        // turns it off.
        if (!paused && !menu.isLocked) {
            if (menu.IsOff()) {
                menu.TurnOn();
            }
            if (menu.IsOn()) {
                CheckPointerOver(menu);
            }
        } else if (paused) {
            menu.TurnOff();
        }
        break;
    case AppearType::DuringGameplayAndConversations:
        // When the state changes to a cutscene the menu goes off only once it is fully on and
        // gameplay is blocked. Until both hold it is left alone.
        if (!menu.isLocked && (gameState == GameState::Normal || gameState == GameState::DialogOptions)) {
            if (menu.IsOff()) {
                menu.TurnOn();
            }
            if (menu.IsOn()) {
                CheckPointerOver(menu);
            }
        } else if (paused || (menu.IsOn() && blocked)) {
            menu.TurnOff();
        }
        break;
    case AppearType::OnViewDocument: {
        RuntimeDocuments* documents = KickStarter::runtimeDocuments();
        // As with containers, a blocking menu may stay on during a pause, since the pause can be
        // its own.
        if (documents && documents->ActiveDocument() && !menu.isLocked && (!paused || menu.IsBlocking())) {
            if (menu.IsVisible()) {
                CheckPointerOver(menu);
            }
            menu.TurnOn();
        } else {
            menu.TurnOff();
        }
        break;
    }
    }
}

// Leaves the menu untouched unless the context sensitive method is in use, a hotspot is active and
// no item is selected.
void PlayerMenus::MatchContextInteraction(Menu& menu) {
    SettingsManager* settings = KickStarter::settingsManager();
    PlayerInteraction* interaction = KickStarter::playerInteraction();
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    Hotspot* hotspot = interaction ? interaction->GetActiveHotspot() : nullptr;
    if (!settings || settings->interactionMethod != Tovel_InteractionMethod::ContextSensitive ||
        menu.isLocked || !hotspot || (inventory && InvInstance::IsValid(inventory->SelectedInstance()))) {
        return;
    }
    // With one interaction per hotspot, the menu shows the icon of the one a click would run.
    menu.HideInteractions();
    if (hotspot->HasContextUse()) {
        // Use and look are matched independently, so a hotspot that offers both has both icons
        // shown.
        if (Button* use = hotspot->GetFirstUseButton()) {
            menu.MatchUseInteraction(use->iconID);
        }
    }
    if (hotspot->HasContextLook()) {
        menu.MatchLookInteraction();
    }
    menu.Recalculate();
}

// Expects a state handler to exist and uses it without a test; its caller, ApplyAppearRule,
// returns early when there is none. Reasons to close are tried from the strongest to the weakest,
// and several of them end the method.
void PlayerMenus::ApplyInteractionRule(Menu& menu, bool& skipElements) {
    StateHandler* state = KickStarter::stateHandler();
    PlayerInteraction* interaction = KickStarter::playerInteraction();
    PlayerInput* input = KickStarter::playerInput();
    SettingsManager* settings = KickStarter::settingsManager();
    RuntimeInventory* inventory = KickStarter::runtimeInventory();

    // A menu opened for a hotspot closes once the player has walked out of that hotspot's reach.
    if (settings && settings->hotspotDetection == HotspotDetection::PlayerVicinity &&
        settings->closeInteractionMenusIfPlayerLeavesVicinity && menu.TargetHotspot()) {
        Player* player = KickStarter::player();
        DetectHotspots* detector = player ? player->hotspotDetector.Get() : nullptr;
        if (detector && !detector->IsHotspotInTrigger(menu.TargetHotspot())) {
            menu.TurnOff();
            // Tells UpdateMenu to leave the elements alone, so that a menu being closed for
            // distance is not refreshed for a hotspot out of reach.
            skipElements = true;
            return;
        }
    }

    GameState gameState = state->gameState();
    bool paused = gameState == GameState::Paused;
    // An item menu opened from within a pause, for example over a paused inventory, may stay
    // although it does not pause the game itself. The state at the moment it was turned on is what
    // tells the two apart.
    bool forItemWhilePaused =
        menu.TargetInvInstance() && menu.GetGameStateWhenTurnedOn() == GameState::Paused;
    bool allowed = menu.IsEnabled() &&
                   (state->IsInGameplay() || menu.pauseWhenEnabled || (paused && forItemWhilePaused));
    Hotspot* underPointer = interaction ? interaction->GetActiveHotspot() : nullptr;
    if (!allowed) {
        // In a pause the menu is forced off unless it belongs to such an item. Outside a pause it
        // is turned off only when no hotspot is active, so with one active it is left as it is.
        if (paused) {
            if (!forItemWhilePaused) {
                menu.ForceOff();
            }
        } else if (!underPointer) {
            menu.TurnOff();
        }
        return;
    }
    bool inside = menu.IsPointInside(Pointer());
    // With the pointer on the menu none of the closing rules below are reached. A menu that
    // ignores clicks does not stop here, which is why the table further down still asks whether
    // the pointer is inside.
    if (!menu.ignoreMouseClicks && inside) {
        foundMouseOverInteractionMenu = true;
        return;
    }
    if (!settings) {
        return;
    }
    bool hovered = inventory && InvInstance::IsValid(inventory->HoverInstance());
    // In this mode leaving the menu with the pointer is not enough to close it; it takes a click
    // outside. The method ends here either way, so the table below serves the other modes.
    if (settings->CanClickOffInteractionMenu()) {
        interactionMenuPauses = menu.pauseWhenEnabled;
        if (input && input->GetMouseState() == MouseState::SingleClick &&
            ShouldCloseInteractionMenu(underPointer != nullptr, hovered)) {
            // The click is used up by closing the menu. Left in place, it could also act on
            // whatever lies under the pointer.
            input->ResetMouseClick();
            input->TakePressAboveScene();
            menu.TurnOff();
        }
        return;
    }

    bool chooseHotspotFirst =
        settings->interactionMethod == Tovel_InteractionMethod::ChooseHotspotThenInteraction;
    SelectInteractions selectMethod = settings->SelectInteractionMethod();
    bool cycling = selectMethod == SelectInteractions::CyclingMenuAndClickingHotspot;
    std::shared_ptr<InvInstance> selected = inventory ? inventory->SelectedInstance() : nullptr;
    bool turnOff = false;
    // A table of cases in order of precedence: neighbours that agree are kept apart to read as cases.
    // NOLINTBEGIN(bugprone-branch-clone)
    if (!inside && !underPointer && !hovered &&
        !(chooseHotspotFirst &&
          settings->cancelInteractions != CancelInteractions::CursorLeavesMenuOrHotspot)) {
        // The pointer is on nothing at all. This closes the menu, except where a hotspot is chosen
        // first and the cancel setting is something other than leaving the menu or hotspot.
        turnOff = true;
    } else if (!inside && chooseHotspotFirst &&
               settings->cancelInteractions == CancelInteractions::CursorLeavesMenu &&
               selectMethod == SelectInteractions::ClickingMenu && !menu.IsFadingIn()) {
        // Here leaving the menu alone is enough, even with the pointer still on the hotspot. The
        // fade-in is exempt because the pointer is usually not on the menu yet when it opens, and
        // it would close at once.
        turnOff = true;
    } else if (!underPointer && !hovered && chooseHotspotFirst && cycling) {
        turnOff = true;
    } else if (cycling && (underPointer || hovered)) {
        // While cycling, the hotspot or item under the pointer is what gets clicked to run an
        // interaction, so the menu has to stay.
        turnOff = false;
    } else if (!underPointer || settings->inputMethod == InputMethod::TouchScreen) {
        turnOff = false;
    } else if (!InvInstance::IsValid(selected)) {
        // From here on a hotspot is active and the input is not touch. With nothing selected, the
        // menu closes if the pointer has come upon an item.
        turnOff = hovered;
    } else {
        // The selected item keeps its menu only while the pointer is on that same instance. The
        // inventory needs no test, because hovered is true only when there is one.
        turnOff = !hovered || selected != inventory->HoverInstance();
    }
    // NOLINTEND(bugprone-branch-clone)
    if (turnOff) {
        menu.TurnOff();
    }
}

// Away from touch screens any click outside the menu closes it, as it does when settings are
// missing. On touch, the setting is asked only if the tap landed on a hotspot or an item.
bool PlayerMenus::ShouldCloseInteractionMenu(bool hotspotUnderPointer, bool itemHovered) const {
    SettingsManager* settings = KickStarter::settingsManager();
    if (!settings || settings->inputMethod != InputMethod::TouchScreen) {
        return true;
    }
    // A tap on empty ground closes the menu; a tap on another hotspot or item only where the settings say.
    if (!hotspotUnderPointer && !itemHovered) {
        return true;
    }
    return settings->closeInteractionMenuIfTapHotspot;
}

// A menu that is off is not moved unless force is set, which ApplyAppearRule uses for a canvas it
// has just turned on. If no point can be worked out, the menu stays where it was.
void PlayerMenus::UpdateMenuPosition(Menu& menu, bool force) {
    if (!menu.IsEnabled() && !force) {
        return;
    }
    PlayerInput* input = KickStarter::playerInput();
    if (!input) {
        return;
    }
    if (menu.appearType == AppearType::WhenSpeechPlays && !menu.GetsDuplicated()) {
        Dialog* dialog = KickStarter::dialog();
        std::shared_ptr<Speech> latest = dialog ? dialog->GetLatestSpeech() : nullptr;
        // The latest line belongs to some other menu. Returning keeps this one in place while it
        // fades, where it would otherwise jump to the new speaker.
        if (latest && !latest->MenuCanShow(&menu)) {
            return;
        }
    }
    Platform::Camera* camera = KickStarter::CameraMain();
    Platform::Vector2 screen = PlayerInput::ScreenSize();
    // The two branches use different units. A canvas menu is given points in pixels from the
    // bottom of the screen, the others a fraction of the screen measured from its top left.
    if (menu.IsCanvasUI()) {
        switch (menu.uiPositionType) {
        case UIPositionType::FollowCursor:
            menu.SetCentre(input->GetMousePosition());
            break;
        case UIPositionType::OnHotspot: {
            Platform::Vector2 point;
            if (OnHotspotPoint(menu, point)) {
                menu.SetCentre(point);
            }
            break;
        }
        case UIPositionType::AboveSpeakingCharacter:
        case UIPositionType::AbovePlayer: {
            Char* speaker = nullptr;
            if (menu.uiPositionType == UIPositionType::AbovePlayer) {
                speaker = KickStarter::player();
            } else if (menu.IsDuplicate() && menu.GetSpeech()) {
                // A copy that does not move with its character is placed once and then left alone.
                if (!menu.moveWithCharacter && menu.HasMoved()) {
                    break;
                }
                speaker = menu.GetSpeech()->speaker();
            } else if (Dialog* dialog = KickStarter::dialog()) {
                speaker = dialog->GetSpeakingCharacter();
            }
            if (speaker && camera) {
                // A world-space canvas goes to the point itself, a screen canvas to where the camera shows
                // it.
                menu.SetCentre3D(speaker->GetSpeechWorldPosition());
                // Marked only when a speaker and a camera were there to place it by, so a copy
                // that could not be placed is tried again on the next update.
                menu.SetHasMoved();
            }
            break;
        }
        default:
            break;
        }
        return;
    }
    // The size has to be settled before the centre is set below, or the menu would be centred by
    // its old size.
    if (menu.sizeType == Tovel_SizeType::Automatic && menu.autoSizeEveryFrame) {
        menu.Recalculate();
    }
    // A manual position of 50, 50 adds nothing. 60, 50 gives an offset of 0.1, a tenth of the
    // screen to the right, and 50, 40 moves the menu up by a tenth, since y grows downwards here.
    Platform::Vector2 offset = (menu.manualPosition - Platform::Vector2(50.0f, 50.0f)) / 100.0f;
    auto relative = [&](Platform::Vector2 bottomLeft) {
        // On a screen of 1920 by 1080 the point 960, 270 from the bottom left becomes 0.5, 0.75
        // from the top left. The lower bound of 1 keeps a screen of no size from causing a
        // division by zero.
        return Platform::Vector2(bottomLeft.x / std::max(screen.x, 1.0f),
                                 1.0f - bottomLeft.y / std::max(screen.y, 1.0f));
    };
    switch (menu.positionType) {
    case Tovel_PositionType::FollowCursor:
        menu.SetCentre(relative(input->GetMousePosition()) + offset);
        break;
    case Tovel_PositionType::OnHotspot: {
        Platform::Vector2 point;
        if (OnHotspotPoint(menu, point)) {
            menu.SetCentre(relative(point) + offset);
        }
        break;
    }
    case Tovel_PositionType::AboveSpeakingCharacter:
    case Tovel_PositionType::AbovePlayer: {
        Char* speaker = nullptr;
        if (menu.positionType == Tovel_PositionType::AbovePlayer) {
            speaker = KickStarter::player();
        } else if (menu.IsDuplicate() && menu.GetSpeech()) {
            // There is no check for an earlier placement here, unlike on a canvas, so the copy
            // follows its speaker on each update.
            speaker = menu.GetSpeech()->speaker();
        } else if (Dialog* dialog = KickStarter::dialog()) {
            speaker = dialog->GetSpeakingCharacter();
        }
        if (speaker && camera) {
            Platform::Vector3 point = camera->WorldToScreenPoint(speaker->GetSpeechWorldPosition());
            menu.SetCentre(relative({point.x, point.y}) + offset);
        }
        break;
    }
    default:
        break;
    }
}

// Gives the point in pixels from the bottom left of the screen. On false the point is left unset
// and must not be used. With the pointer off the menus a hotspot gives the place; over a menu, an
// inventory or crafting slot does.
bool PlayerMenus::OnHotspotPoint(const Menu& menu, Platform::Vector2& point) const {
    PlayerInteraction* interaction = KickStarter::playerInteraction();
    bool forItem = InvInstance::IsValid(menu.TargetInvInstance());
    if (!isMouseOverMenu) {
        // Under keyboard control, or for an item, there is no hotspot to go by, so the menu keeps
        // its place.
        if (canKeyboardControl || forItem) {
            return false;
        }
        // The menu's own target comes first, then the active hotspot. The last one is used only
        // while an interaction menu is on, so that the menu does not lose its place when the
        // pointer leaves the hotspot on its way to it.
        Hotspot* hotspot = menu.TargetHotspot();
        if (!hotspot && interaction) {
            hotspot = interaction->GetActiveHotspot();
        }
        if (!hotspot && interaction && interactionMenuIsOn) {
            hotspot = interaction->GetLastOrActiveHotspot();
        }
        if (!hotspot) {
            return false;
        }
        if (menu.IsCanvasUI() && !menu.RuntimeCanvas()) {
            TovelDebug::LogWarning("Cannot move UI menu " + menu.title + " as no Canvas is assigned!");
            return false;
        }
        Platform::Camera* camera = KickStarter::CameraMain();
        if (!camera) {
            return false;
        }
        Platform::Vector3 onScreen = camera->WorldToScreenPoint(hotspot->GetIconPosition());
        point = {onScreen.x, onScreen.y};
        return true;
    }
    // Over a menu, a menu for an item sits on the slot that shows that item.
    if (menu.TargetHotspot() && !forItem) {
        // A menu opened for a hotspot keeps its place while the pointer is over a menu, and is not
        // pulled to an inventory slot.
        return false;
    }
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    std::shared_ptr<InvInstance> item =
        forItem ? menu.TargetInvInstance() : (inventory ? inventory->HoverInstance() : nullptr);
    // Crafting goes first when both are set. The holding menu is remembered separately, because
    // the slot centre below is asked from the menu and not from the element.
    MenuElement* element = activeCrafting ? activeCrafting.Get() : activeInventoryBox.Get();
    Menu* holder = activeInventoryBoxMenu.Get();
    if (!element || !holder || holder->IsCanvasUI() || !InvInstance::IsValid(item)) {
        return false;
    }
    for (int slot = 0; slot < element->GetNumSlots(); slot++) {
        auto* box = dynamic_cast<MenuInventoryBox*>(element);
        auto* crafting = dynamic_cast<MenuCrafting*>(element);
        // The element came from the active crafting or the active inventory box, so when it is not
        // a box the crafting cast holds.
        std::shared_ptr<InvInstance> shown = box ? box->GetInstance(slot) : crafting->GetInstance(slot);
        // Compares instances, not kinds of item, so of two slots with the same kind of item only
        // the one showing this very instance matches.
        if (shown == item) {
            // Slot centres are measured from the top of the screen; positions here from the bottom.
            Platform::Vector2 centre = holder->GetSlotCentre(*element, slot);
            // On a screen 1080 high a slot centre 300 from the top becomes 780 from the bottom.
            // UpdateMenuPosition turns that back into 300 of 1080 from the top for menus that are
            // not on a canvas.
            point = {centre.x, PlayerInput::ScreenSize().y - centre.y};
            return true;
        }
    }
    return false;
}

} // namespace Tovel
