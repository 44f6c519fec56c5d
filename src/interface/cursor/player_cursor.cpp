/*
 * Keeps the choice of interaction icon and settles, at each UpdateCursor call, whether a cursor
 * shows and whether input cycles it. selectedCursor holds the choice, and changes to it go through
 * SetSelectedCursor, which can release a carried item and raises the event. UpdateCursor works in
 * a fixed order: system pointer visibility under Software rendering, then showCursor, then
 * cycling, then, under the other renderings, DrawCursor, which reads what the earlier steps set.
 * Items and the cursor mode affect one another: SetCursor lets go of the item, and TakeLastItem
 * sets the mode to -2.
 */
#include "interface/cursor/player_cursor.h"
#include "interface/menus/menu.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/cursor_manager.h"
#include "core/managers/menu_manager.h"
#include "core/managers/settings_manager.h"
#include "core/state_handler.h"
#include "core/tovel_debug.h"
#include "data/inventory/inv_instance.h"
#include "data/runtime_inventory.h"
#include "interface/hotspots/hotspot.h"
#include "interface/hotspots/player_interaction.h"
#include "interface/input/player_input.h"
#include "platform/input/input_service.h"
#include "platform/input/input_state.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/scene_object.h"

namespace Tovel {

void PlayerCursor::Describe(Platform::Type<PlayerCursor>& type) {}
DEFINE_TYPE(PlayerCursor)

Menu* PlayerCursor::LimitCursorToMenu() const {
    return limitCursorToMenu.Get();
}

void PlayerCursor::SetLimitCursorToMenu(Menu* menu) {
    limitCursorToMenu = menu;
}

void PlayerCursor::OnFirstFrame() {
    CursorManager* cursors = KickStarter::cursorManager();
    if (!cursors) {
        return;
    }
    // The warning is for a main cursor that may be shown: with the display at Never or the main
    // cursor disallowed, a missing texture does not matter.
    if (cursors->cursorDisplay != CursorDisplay::Never && cursors->allowMainCursor &&
        !cursors->pointerIcon.texture) {
        TovelDebug::LogWarning("Main cursor has no texture - please assign one in the Cursor Manager.");
    }
    if (cursors->cursorRendering == CursorRendering::CanvasUI) {
        if (Platform::SceneObject* canvasCursor = cursors->uiCursorTemplate.Get()) {
            Platform::SceneObject& made = Platform::Instantiate(*canvasCursor);
            made.name = canvasCursor->name;
        } else {
            TovelDebug::LogWarning("No canvas cursor template is assigned in the Cursor Manager - the cursor "
                                   "cannot be drawn on a canvas.");
        }
    }
    ResetSelectedCursor();
}

int PlayerCursor::GetSelectedCursorID() const {
    CursorManager* cursors = KickStarter::cursorManager();
    // The range test also covers an index left over from a longer icon list; -1 and -2 stop at the
    // sign test.
    if (!cursors || selectedCursor < 0 || selectedCursor >= static_cast<int>(cursors->cursorIcons.size())) {
        return -1;
    }
    return cursors->cursorIcons[static_cast<size_t>(selectedCursor)].id;
}

void PlayerCursor::SetSelectedCursor(int value) {
    if (value == selectedCursor) {
        return;
    }
    selectedCursor = value;
    SettingsManager* settings = KickStarter::settingsManager();
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    // -2 stands for the carried item itself, so it must not release it. A release comes before the
    // event, so listeners are called with the item already let go.
    if (value != -2 && settings && settings->CanSelectItems(false) && inventory) {
        inventory->SetNull();
    }
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnChangeCursorMode(value);
    }
}

void PlayerCursor::SetCursor(const CursorIcon& icon) {
    CursorManager* cursors = KickStarter::cursorManager();
    if (!cursors) {
        return;
    }
    // The item is let go here as well, since SetSelectedCursor returns early when this icon is
    // already chosen and asks CanSelectItems first.
    if (RuntimeInventory* inventory = KickStarter::runtimeInventory()) {
        inventory->SetNull();
    }
    for (size_t i = 0; i < cursors->cursorIcons.size(); ++i) {
        // Matching by address or ID lets the caller pass a copy of a listed icon. The first match
        // wins, and an icon not in the list leaves the choice as it was, though the item has been
        // let go.
        if (&cursors->cursorIcons[i] == &icon || cursors->cursorIcons[i].id == icon.id) {
            SetSelectedCursor(static_cast<int>(i));
            return;
        }
    }
}

void PlayerCursor::SetCursorFromID(int ID) {
    CursorManager* cursors = KickStarter::cursorManager();
    if (!cursors) {
        return;
    }
    for (const CursorIcon& icon : cursors->cursorIcons) {
        if (icon.id == ID) {
            SetCursor(icon);
        }
    }
}

void PlayerCursor::SetSelectedCursorID(int ID) {
    SettingsManager* settings = KickStarter::settingsManager();
    if (settings && settings->interactionMethod == Tovel_InteractionMethod::CustomScript) {
        // The ID is just kept: DrawCursor reads it in its CustomScript branch, and selectedCursor
        // does not change.
        manualCursorID = ID;
        return;
    }
    TovelDebug::LogWarning(
        "The cursor ID can only be set manually if the 'Interaction method' is set to 'Custom "
        "Script'");
}

// A single-interaction hotspot leaves nothing to choose, so both cycling methods stop on it.
bool PlayerCursor::HoveredHotspotIsSingleInteraction() const {
    PlayerInteraction* interaction = KickStarter::playerInteraction();
    Hotspot* hovered = interaction ? interaction->GetActiveHotspot() : nullptr;
    return hovered && hovered->IsSingleInteraction();
}

void PlayerCursor::CycleCursors() {
    CursorManager* cursors = KickStarter::cursorManager();
    if (!cursors || HoveredHotspotIsSingleInteraction()) {
        return;
    }
    int count = static_cast<int>(cursors->cursorIcons.size());
    // -1 and -2 both start at index 0. With icons 0, 1 and 2 where 1 is dontCycle, the choice runs
    // 0, 2, then past the end.
    int next = selectedCursor < 0 ? 0 : selectedCursor + 1;
    while (next < count && cursors->cursorIcons[static_cast<size_t>(next)].dontCycle) {
        ++next;
    }
    if (next >= count) {
        SettingsManager* settings = KickStarter::settingsManager();
        RuntimeInventory* inventory = KickStarter::runtimeInventory();
        // The last item is tried only when cycling past an icon, not from -1 or -2. If there is
        // none to take, the choice falls back to -1.
        if (selectedCursor >= 0 && settings && settings->cycleInventoryCursors && inventory &&
            TakeLastItem(*inventory)) {
            return;
        }
        SetSelectedCursor(-1);
        return;
    }
    SetSelectedCursor(next);
}

void PlayerCursor::CycleCursorsBack() {
    CursorManager* cursors = KickStarter::cursorManager();
    if (!cursors || HoveredHotspotIsSingleInteraction()) {
        return;
    }
    int count = static_cast<int>(cursors->cursorIcons.size());
    SettingsManager* settings = KickStarter::settingsManager();
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    // Backwards, the item lies before -1, so it is tried first; without one, the search starts
    // from the last icon.
    if (selectedCursor == -1 && settings && settings->cycleInventoryCursors && inventory &&
        TakeLastItem(*inventory)) {
        return;
    }
    // An empty icon list gives count - 1 = -1, so the loop does not run and the choice ends at -1;
    // index 0 also steps to -1.
    int previous = selectedCursor < 0 ? count - 1 : selectedCursor - 1;
    while (previous >= 0 && cursors->cursorIcons[static_cast<size_t>(previous)].dontCycle) {
        --previous;
    }
    SetSelectedCursor(previous >= 0 ? previous : -1);
}

bool PlayerCursor::TakeLastItem(RuntimeInventory& inventory) {
    inventory.ReselectLastItem();
    if (!InvInstance::IsValid(inventory.SelectedInstance())) {
        return false;
    }
    if (PlayerInput* input = KickStarter::playerInput()) {
        input->ResetMouseClick();
    }
    // -2 is the one value that SetSelectedCursor takes without releasing the item just selected.
    SetSelectedCursor(-2);
    return true;
}

bool PlayerCursor::CanCurrentlyCycleCursor() const {
    StateHandler* stateHandler = KickStarter::stateHandler();
    CursorManager* cursors = KickStarter::cursorManager();
    SettingsManager* settings = KickStarter::settingsManager();
    if (!stateHandler || !cursors || !settings) {
        return false;
    }
    if (stateHandler->IsInGameplay()) {
        return true;
    }
    return stateHandler->IsPaused() && cursors->allowCursorCyclingWhenPaused &&
           (settings->interactionMethod == Tovel_InteractionMethod::ContextSensitive ||
            settings->inventoryInteractions == InventoryInteractions::Multiple);
}

bool PlayerCursor::CanCycleContextSensitiveMode() const {
    CursorManager* cursors = KickStarter::cursorManager();
    SettingsManager* settings = KickStarter::settingsManager();
    return cursors && settings &&
           cursors->lookUseCursorAction == LookUseCursorAction::RightClickCyclesModes &&
           settings->interactionMethod == Tovel_InteractionMethod::ContextSensitive;
}

// Two icons need two draws at different offsets, which only Software rendering does: the others
// hand over one picture.
bool PlayerCursor::CanDisplayIconsSideBySide() const {
    CursorManager* cursors = KickStarter::cursorManager();
    SettingsManager* settings = KickStarter::settingsManager();
    return cursors && settings &&
           cursors->lookUseCursorAction == LookUseCursorAction::DisplayBothSideBySide &&
           cursors->cursorRendering == CursorRendering::Software &&
           settings->interactionMethod == Tovel_InteractionMethod::ContextSensitive;
}

void PlayerCursor::ShowCycleCursor(int useCursorID) {
    CursorManager* cursors = KickStarter::cursorManager();
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    if (inventory && InvInstance::IsValid(inventory->SelectedInstance())) {
        SetSelectedCursor(-2);
        bool changesCursor =
            cursors && (cursors->inventoryHandling == InventoryHandling::ChangeCursor ||
                        cursors->inventoryHandling == InventoryHandling::ChangeCursorAndHotspotLabel);
        if (changesCursor) {
            DrawInventoryCursor();
        }
        return;
    }
    if (useCursorID >= 0 && cursors) {
        // The selection is an index: the icon with that ID is found where it stands in the list.
        SetSelectedCursor(cursors->GetIntFromID(useCursorID));
        if (selectedCursor >= 0 && selectedCursor < static_cast<int>(cursors->cursorIcons.size())) {
            DrawIcon({0.0f, 0.0f}, cursors->cursorIcons[static_cast<size_t>(selectedCursor)], false);
        }
        return;
    }
    // -1 goes back to no choice; a value below -1 leaves selectedCursor unchanged.
    if (useCursorID == -1) {
        SetSelectedCursor(-1);
    }
}

void PlayerCursor::UpdateShowCursor() {
    StateHandler* stateHandler = KickStarter::stateHandler();
    CursorManager* cursors = KickStarter::cursorManager();
    PlayerInput* input = KickStarter::playerInput();
    if (forceOffCursor || !stateHandler || !cursors) {
        showCursor = false;
        return;
    }
    GameState state = stateHandler->gameState();
    SettingsManager* settings = KickStarter::settingsManager();
    bool touch = settings && settings->inputMethod == InputMethod::TouchScreen;
    if (state == GameState::Cutscene) {
        // A cutscene shows the cursor for the wait icon, so without its texture the cursor stays
        // off.
        showCursor = static_cast<bool>(cursors->waitIcon.texture);
    } else if ((state == GameState::DialogOptions || state == GameState::Paused) && !touch) {
        MenuManager* menus = KickStarter::menuManager();
        bool keys = menus && (state == GameState::DialogOptions ? menus->keyboardControlWhenDialogOptions
                                                                : menus->keyboardControlWhenPaused);
        // Keyboard control of menus hides the pointer. Each of the two states has its own setting,
        // and without a menu manager the cursor shows.
        showCursor = !keys;
    } else if (state == GameState::Paused && (cursors->cursorDisplay == CursorDisplay::Always ||
                                              cursors->cursorDisplay == CursorDisplay::OnlyWhenPaused)) {
        // Reached under touch input only, as the branch above takes every other pause.
        showCursor = true;
    } else if (input && input->GetDragState() == DragState::Moveable &&
               cursors->hideCursorWhenDraggingMoveables) {
        showCursor = false;
    } else {
        // DialogOptions gets this far under touch input only, and shows the cursor.
        showCursor = stateHandler->IsInGameplay() || state == GameState::DialogOptions;
    }
}

void PlayerCursor::UpdateCycling() {
    SettingsManager* settings = KickStarter::settingsManager();
    CursorManager* cursors = KickStarter::cursorManager();
    PlayerInput* input = KickStarter::playerInput();
    PlayerInteraction* interaction = KickStarter::playerInteraction();
    if (!settings || !cursors || !input || !CanCurrentlyCycleCursor()) {
        return;
    }
    bool rightClick = input->GetMouseState() == MouseState::RightClick;
    switch (settings->interactionMethod) {
    case Tovel_InteractionMethod::ChooseHotspotThenInteraction:
        // This method steps through the interactions, not the icon list; ShowCycleCursor later
        // turns the active one into the cursor.
        if (settings->selectInteractions == SelectInteractions::CyclingCursorAndClickingHotspot &&
            interaction) {
            if (rightClick || input->InputGetButtonDown("CycleCursors")) {
                interaction->SetNextInteraction();
            } else if (input->InputGetButtonDown("CycleCursorsBack")) {
                interaction->SetPreviousInteraction();
            }
        }
        break;
    case Tovel_InteractionMethod::ChooseInteractionThenHotspot:
        // cycleCursors governs the right click alone; the two buttons cycle whatever it says.
        if ((cursors->cycleCursors && rightClick) || input->InputGetButtonDown("CycleCursors")) {
            CycleCursors();
        } else if (input->InputGetButtonDown("CycleCursorsBack")) {
            CycleCursorsBack();
        }
        break;
    case Tovel_InteractionMethod::ContextSensitive:
        if (CanCycleContextSensitiveMode() && rightClick && interaction) {
            Hotspot* hovered = interaction->GetActiveHotspot();
            RuntimeInventory* inventory = KickStarter::runtimeInventory();
            // The conditional yields a temporary shared pointer, which this reference keeps alive
            // to the end of the block.
            const auto& item = inventory ? inventory->HoverInstance() : nullptr;
            bool itemFlips = !hovered && InvInstance::IsValid(item) &&
                             !InvInstance::IsValid(inventory->SelectedInstance()) &&
                             item->GetInvItem()->lookActionList;
            // Switching makes sense only where there is something to switch to: a hotspot needs
            // both use and look, and a hovered item needs a look action, with no hotspot and no
            // selected item in the way. The click is reset so that it is spent on the switch.
            if ((hovered && hovered->HasContextUse() && hovered->HasContextLook()) || itemFlips) {
                input->ResetMouseClick();
                contextCycleExamine = !contextCycleExamine;
            }
        }
        break;
    case Tovel_InteractionMethod::CustomScript:
        break;
    }
}

void PlayerCursor::UpdateCursor() {
    CursorManager* cursors = KickStarter::cursorManager();
    Platform::InputState* device = Platform::InputService::Current();
    if (cursors && device && cursors->cursorRendering == CursorRendering::Software) {
        SettingsManager* settings = KickStarter::settingsManager();
        PlayerInput* input = KickStarter::playerInput();
        RuntimeInventory* inventory = KickStarter::runtimeInventory();
        StateHandler* stateHandler = KickStarter::stateHandler();
        bool dragging = input && input->GetDragState() == DragState::Moveable;
        bool frameworkDraws = cursors->allowMainCursor && cursors->pointerIcon.texture;
        bool itemReplaces = inventory && InvInstance::IsValid(inventory->SelectedInstance()) &&
                            cursors->inventoryHandling != InventoryHandling::ChangeHotspotLabel &&
                            cursors->inventoryHandling != InventoryHandling::DoNothing;
        bool mouse = settings && settings->inputMethod == InputMethod::MouseAndKeyboard;
        bool cutscene = stateHandler && stateHandler->IsInCutscene();
        // The system pointer shows under Software rendering when nothing takes its place, and
        // canShowHardwareCursor comes from the latest DrawCursor call. An item handled by
        // ChangeHotspotLabel or DoNothing keeps the pointer.
        device->SetCursorVisible(canShowHardwareCursor && !dragging && settings && !frameworkDraws &&
                                 !itemReplaces && mouse && !cutscene);
    }
    // Both run before DrawCursor below, so that it draws this call's visibility and choice.
    UpdateShowCursor();
    UpdateCycling();
    // Software drawing is immediate-mode GUI work, so DrawCursor is not called from here for it;
    // the other renderings hand over a picture and can do so in the update.
    if (cursors && cursors->cursorRendering != CursorRendering::Software) {
        if (device && cursors->cursorRendering == CursorRendering::Hardware) {
            device->SetCursorVisible(showCursor);
        }
        DrawCursor();
    }
}

} // namespace Tovel
