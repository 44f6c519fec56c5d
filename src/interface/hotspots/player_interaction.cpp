/*
 * Turns the mouse or touch state of a frame into a selected hotspot and, when the input commits,
 * into an interaction with it. UpdateInteraction rules out frames whose input belongs elsewhere
 * and passes the rest to HandleInteractionMenu, which branches on the interaction method to
 * ChooseHotspotThenInteractionClick or ContextSensitiveClick. Both look for a hotspot with
 * CheckForHotspots, store it in `hotspot` and `lastHotspot`, and may go on to HandleInteraction,
 * which picks the kind of click. The selected inventory item lives in RuntimeInventory and changes
 * what a click or a release means. Labels, head turning and item drops read `hotspot`, so they
 * depend on detection having run first.
 */
#include "interface/hotspots/player_interaction.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/cursor_manager.h"
#include "core/managers/settings_manager.h"
#include "core/state_handler.h"
#include "core/tovel_debug.h"
#include "data/inventory/inv_instance.h"
#include "data/inventory/inventory_settings.h"
#include "data/runtime_inventory.h"
#include "data/runtime_languages.h"
#include "interface/cursor/player_cursor.h"
#include "interface/hotspots/detect_hotspots.h"
#include "interface/hotspots/highlight.h"
#include "interface/hotspots/hotspot.h"
#include "interface/input/player_input.h"
#include "interface/menus/menu.h"
#include "interface/player_menus.h"
#include "platform/render/camera.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/event_system.h"
#include "save/options.h"
#include "world/cameras/main_camera.h"
#include "world/characters/player.h"

namespace Tovel {

namespace {

// Dereferences the manager at once, so a settings manager must exist before this is called.
// UpdateInteraction checks that before it reaches its helpers.
SettingsManager& Settings() {
    return *KickStarter::settingsManager();
}

// A true result also proves that the runtime inventory exists, which is why callers may use
// SelectedInstance() straight after it without another null check.
bool ItemSelected() {
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    return inventory && InvInstance::IsValid(inventory->SelectedInstance());
}

} // namespace

void PlayerInteraction::Describe(Platform::Type<PlayerInteraction>& type) {}
DEFINE_TYPE(PlayerInteraction)

void PlayerInteraction::OnEnable() {
    EventManager::OnInitialiseScene->Subscribe(this, &PlayerInteraction::OnInitialiseScene);
    EventManager::OnInventoryInteract->Subscribe(this, &PlayerInteraction::OnUseInventory);
    EventManager::OnInventoryCombine->Subscribe(this, &PlayerInteraction::OnCombineInventory);
    EventManager::OnEnterGameState->Subscribe(this, &PlayerInteraction::OnEnterGameState);
}

// Mirrors OnEnable pair for pair. A subscription added there needs its counterpart here, or the
// event would stay bound while the component is disabled.
void PlayerInteraction::OnDisable() {
    EventManager::OnInitialiseScene->Unsubscribe(this, &PlayerInteraction::OnInitialiseScene);
    EventManager::OnInventoryInteract->Unsubscribe(this, &PlayerInteraction::OnUseInventory);
    EventManager::OnInventoryCombine->Unsubscribe(this, &PlayerInteraction::OnCombineInventory);
    EventManager::OnEnterGameState->Unsubscribe(this, &PlayerInteraction::OnEnterGameState);
}

// Drops the pending `button` on each path. The player is halted as well only if the setting asks
// for it: a walk to a hotspot ends through StopMovingToHotspot, other movement through EndPath.
void PlayerInteraction::OnUseInventory(InvItem*, int) {
    SettingsManager* settings = KickStarter::settingsManager();
    if (!settings || !settings->inventoryInteractionsHaltPlayer) {
        button = nullptr;
        return;
    }
    if (hotspotMovingTo) {
        StopMovingToHotspot();
    } else if (Player* player = KickStarter::player()) {
        player->EndPath();
    }
    button = nullptr;
}

void PlayerInteraction::OnCombineInventory(InvItem* a, InvItem*) {
    // Combining has the same effect on the player as using. The arguments carry no meaning here,
    // since OnUseInventory reads neither of them.
    OnUseInventory(a, -1);
}

void PlayerInteraction::OnEnterGameState(GameState state) {
    Hotspot* selected = hotspot.Get();
    // Only a hotspot that stayed selected through the other state is of interest. On the return to
    // Normal its selection is announced again and its highlight and icon animation are restarted.
    if (state != GameState::Normal || !selected) {
        return;
    }
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnChangeHotspot(selected, true);
    }
    Highlight* light = selected->highlight.Get();
    if (light && light->highlightWhenSelected) {
        light->HighlightOn();
    }
    selected->RestartIconAnimation();
}

void PlayerInteraction::OnInitialiseScene() {
    StopMovingToHotspot();
}

// ---- The frame --------------------------------------------------------------------------------------------

void PlayerInteraction::UpdateInteraction() {
    SettingsManager* settings = KickStarter::settingsManager();
    StateHandler* stateHandler = KickStarter::stateHandler();
    PlayerInput* input = KickStarter::playerInput();
    // These three are checked once here for the whole frame. Helpers further down, such as
    // RightClickWithItem and HandleInteractionMenu, use the input without testing it.
    if (!settings || !stateHandler || !input) {
        // The flag lasts for one frame, so this early exit has to clear it just as the normal end
        // of the method does.
        ignoreInputThisFrame = false;
        return;
    }
    if (!stateHandler->IsInGameplay()) {
        // A pausing interaction menu still takes its clicks while the game is paused under it.
        PlayerMenus* menus = KickStarter::playerMenus();
        // The last two conditions repeat the test in HandleInteractionMenu, so a paused frame can
        // enter the ChooseHotspotThenInteractionClick branch there but not the direct call to
        // ContextSensitiveClick.
        if (stateHandler->IsPaused() && menus && menus->IsPausingInteractionMenuOn() &&
            settings->interactionMethod == Tovel_InteractionMethod::ChooseHotspotThenInteraction &&
            settings->SelectInteractionMethod() != SelectInteractions::CyclingCursorAndClickingHotspot) {
            HandleInteractionMenu();
        }
    } else if (input->GetDragState() == DragState::Moveable) {
        // While a moveable object is being dragged the pointer belongs to the drag, so no hotspot
        // stays selected under it.
        DeselectHotspot(true);
    } else {
        // Runs ahead of the hotspot handling, so an item that it puts away is already gone when
        // ItemSelected() is asked later in the same frame.
        RightClickWithItem();
        // All three conditions are needed: a locked cursor blocks interaction only in first person
        // and only if the setting demands an unlocked one.
        bool lockedAway = input->IsCursorLocked() && settings->onlyInteractWhenCursorUnlocked &&
                          settings->movementMethod == MovementMethod::FirstPerson;
        if (lockedAway || CanvasUIBlocksClick()) {
            DeselectHotspot(true);
        } else if (!input->IsCursorReadable()) {
            // With no readable cursor the current selection is left as it is, neither renewed nor
            // cleared. Touch screens with vicinity detection highlight the detector's hotspots
            // instead.
            DetectHotspots* detector = PlayersDetector();
            if (detector && settings->hotspotDetection == HotspotDetection::PlayerVicinity &&
                settings->inputMethod == InputMethod::TouchScreen) {
                detector->HighlightAll();
            }
        } else {
            HandleInteractionMenu();
            // Comes after HandleInteractionMenu so that the head follows the hotspot selected in
            // this frame, not the one from the frame before.
            FaceHotspots();
        }
    }
    ignoreInputThisFrame = false;
}

bool PlayerInteraction::CanvasUIBlocksClick() const {
    SettingsManager& settings = Settings();
    PlayerInput* input = KickStarter::playerInput();
    Platform::EventSystem* events = Platform::EventSystem::Current();
    // Canvas UI matters only when hotspots are found under the pointer. With another detection
    // method, or without input or an event system, the answer is that nothing blocks.
    if (!settings.canvasUIClicksAlwaysBlocks || settings.hotspotDetection != HotspotDetection::MouseOver ||
        !input || !events) {
        return false;
    }
    // A finger that has only just landed may not have moved the pointer there yet.
    Platform::Vector2 point = input->GetMousePosition();
    if (input->InputTouchCount() > 0 && input->InputTouchPhase(0) == TouchPhaseState::Began) {
        point = input->InputTouchPosition(0);
    }
    return events->IsPointerOverUi(point);
}

void PlayerInteraction::FaceHotspots() {
    SettingsManager& settings = Settings();
    Player* player = KickStarter::player();
    if (!settings.playerFacesHotspots || !player) {
        return;
    }
    Hotspot* selected = hotspot.Get();
    // While the player is walking to a hotspot or in the cutscene before an interaction, `hotspot`
    // may already be empty. The head keeps its target until that is over.
    bool underWay = hotspotMovingTo || inPreInteractionCutscene;
    if (settings.interactionMethod == Tovel_InteractionMethod::ChooseHotspotThenInteraction &&
        settings.onlyFaceHotspotOnSelect) {
        // The head turns when a hotspot is chosen (`FaceOnSelect`), and turns back once nothing is.
        PlayerMenus* menus = KickStarter::playerMenus();
        if (!underWay && !selected && !(menus && menus->IsInteractionMenuOn())) {
            player->ClearHeadTurnTarget(false, HeadFacing::Hotspot);
        }
        return;
    }
    // A selected hotspot whose playerTurnsHead is off matches neither branch, so the head target
    // stays as it was. It is cleared only when nothing is selected and nothing is under way.
    if (selected && selected->playerTurnsHead) {
        player->SetHeadTurnTarget(&selected->GetTransform(), selected->GetIconPosition(true), false,
                                  HeadFacing::Hotspot);
    } else if (!selected && !underWay) {
        player->ClearHeadTurnTarget(false, HeadFacing::Hotspot);
    }
}

bool PlayerInteraction::IsInvokingDefaultInteraction() {
    SettingsManager& settings = Settings();
    PlayerInput* input = KickStarter::playerInput();
    // The button is read last: a simulated press is spent by the first read.
    return settings.interactionMethod == Tovel_InteractionMethod::ChooseInteractionThenHotspot &&
           settings.allowDefaultinteractions && input && input->InputGetButtonDown("DefaultInteraction");
}

// Handles a right click made while an item is selected. It works on the `hotspot` left from
// before, since detection for this frame has not run yet.
void PlayerInteraction::RightClickWithItem() {
    PlayerInput* input = KickStarter::playerInput();
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    if (!inventory || !ItemSelected() || input->GetMouseState() != MouseState::RightClick) {
        return;
    }
    // A right click over a menu is left to that menu and must not put the item away.
    if (PlayerMenus* menus = KickStarter::playerMenus(); menus && menus->IsMouseOverMenu()) {
        return;
    }
    SettingsManager& settings = Settings();
    Tovel_InteractionMethod method = settings.interactionMethod;
    // Where items are part of the cursor cycle, the item is not to be dropped or examined by this
    // click, so the right-click setting below is not consulted.
    if (method == Tovel_InteractionMethod::ChooseHotspotThenInteraction &&
        settings.selectInteractions == SelectInteractions::CyclingCursorAndClickingHotspot &&
        settings.cycleInventoryCursors) {
        return;
    }
    // Here the item is put away whatever GetRightClickInventory says, and the click is not reset
    // as it is in the DeselectsItem case.
    if (method == Tovel_InteractionMethod::ChooseInteractionThenHotspot && settings.cycleInventoryCursors) {
        inventory->SetNull();
        return;
    }
    CursorManager* cursors = KickStarter::cursorManager();
    bool cyclesModes = cursors && cursors->lookUseCursorAction == LookUseCursorAction::RightClickCyclesModes;
    switch (settings.GetRightClickInventory()) {
    case RightClickInventory::DeselectsItem:
        input->ResetMouseClick();
        inventory->SetNull();
        break;
    case RightClickInventory::ExaminesItem:
        // Skipped when the right click is bound to cycling the cursor modes, as one click would
        // otherwise do both.
        if (method == Tovel_InteractionMethod::ContextSensitive && !cyclesModes) {
            input->ResetMouseClick();
            inventory->SelectedInstance()->Examine();
        }
        break;
    case RightClickInventory::ExaminesHotspot:
        if (method == Tovel_InteractionMethod::ContextSensitive && hotspot) {
            hotspot->RunExamineInteraction();
        }
        break;
    case RightClickInventory::DoesNothing:
        break;
    }
}

void PlayerInteraction::HandleInteractionMenu() {
    SettingsManager& settings = Settings();
    if (settings.interactionMethod == Tovel_InteractionMethod::CustomScript) {
        return;
    }
    PlayerInput* input = KickStarter::playerInput();
    PlayerMenus* menus = KickStarter::playerMenus();
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    // Runs before the menu tests below, so a release outside an interaction menu closes it first
    // and those tests see the menus after the closing.
    if (menus && input->GetMouseState() == MouseState::LetGo && !menus->IsMouseOverInteractionMenu() &&
        settings.ReleaseClickInteractions()) {
        menus->CloseInteractionMenus();
    }
    bool overMenu = menus && menus->IsMouseOverMenu();
    // An interaction menu usually belongs to the selected hotspot, so pointing at it must not
    // deselect that hotspot. Hovering over an inventory item cancels this exception, as does any
    // other menu under the pointer.
    bool keepsHotspot = overMenu && menus->IsMouseOverInteractionMenu() &&
                        !(inventory && InvInstance::IsValid(inventory->HoverInstance()));
    MainCamera* mainCamera = KickStarter::mainCamera();
    // Without a MainCamera this test counts as passed, whereas a missing CameraMain() below ends
    // hotspot handling for the frame.
    bool outsideView = mainCamera && !mainCamera->IsPointInCamera(input->GetMousePosition());
    if ((overMenu && !keepsHotspot) || !KickStarter::CameraMain() || outsideView ||
        input->ActiveArrowsDisablingHotspots()) {
        DeselectHotspot(false);
        return;
    }
    if (settings.interactionMethod == Tovel_InteractionMethod::ChooseHotspotThenInteraction &&
        settings.SelectInteractionMethod() != SelectInteractions::CyclingCursorAndClickingHotspot) {
        // Over the interaction menu detection is skipped altogether; otherwise a hotspot lying
        // behind the menu could replace the one the menu is for.
        if (!(menus && menus->IsMouseOverInteractionMenu())) {
            ChooseHotspotThenInteractionClick();
        }
        return;
    }
    ContextSensitiveClick();
}

void PlayerInteraction::ChooseHotspotThenInteractionClick() {
    PlayerInput* input = KickStarter::playerInput();
    // Without double tapping this runs each time, click or not, since hovering alone may select a
    // hotspot. With it, only a single click is processed, because a finger has no hover.
    if (!CanDoDoubleTap()) {
        ChooseHotspotThenInteractionClickProcess(false);
    } else if (input->GetMouseState() == MouseState::SingleClick) {
        ChooseHotspotThenInteractionClickProcess(true);
    }
}

void PlayerInteraction::ChooseHotspotThenInteractionClickProcess(bool doubleTap) {
    PlayerInput* input = KickStarter::playerInput();
    PlayerMenus* menus = KickStarter::playerMenus();
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    SettingsManager& settings = Settings();
    MouseState state = input->GetMouseState();
    Hotspot* found = CheckForHotspots();
    if (!found) {
        if (hotspot) {
            DeselectHotspot(false);
        }
        return;
    }
    // A hotspot with a single interaction needs no menu to choose from, so it takes the direct
    // route. ContextSensitiveClick does its own detection, which is why nothing has been stored in
    // `hotspot` yet.
    if (found->IsSingleInteraction()) {
        ContextSensitiveClick();
        return;
    }
    // Holding the button to drag the player steers the character; hotspots passed on the way must
    // not become selected.
    if (state == MouseState::HeldDown && input->GetDragState() == DragState::Player) {
        DeselectHotspot(false);
        return;
    }
    bool justSelected = false;
    if (found != hotspot.Get()) {
        // Has to be read before DeselectHotspot, which empties `hotspot`.
        bool hadHotspot = !hotspot.Empty();
        DeselectHotspot(false);
        if (menus) {
            menus->DisableHotspotMenus();
            // Old menus stay open if only script may close them, or if they are closed by clicking
            // off them and this frame has no single click. Otherwise they close when the selection
            // moved from another hotspot, or on touch screens in any case.
            bool keepsMenus = settings.cancelInteractions == CancelInteractions::ViaScriptOnly ||
                              (state != MouseState::SingleClick && settings.CanClickOffInteractionMenu());
            if (!keepsMenus && (hadHotspot || settings.inputMethod == InputMethod::TouchScreen)) {
                menus->CloseInteractionMenus();
            }
        }
        hotspot = found;
        lastHotspot = found;
        found->Select();
        justSelected = true;
    }
    bool itemHovered = inventory && InvInstance::IsValid(inventory->HoverInstance());
    bool opensOnHover = settings.MouseOverForInteractionMenu();
    if (state != MouseState::SingleClick) {
        // Without a single click the method goes on only for a dropped item or a menu that opens
        // on hover. Example: the pointer reaches a new hotspot with no item held and hover opening
        // on. justSelected is true, so the menu opens; on the next frame it is false and the
        // method returns here.
        bool dropping = settings.InventoryDragDrop() && IsDroppingInventory();
        bool hoverOpens = justSelected && opensOnHover && !itemHovered && !ItemSelected();
        if (!dropping && !hoverOpens) {
            if (state == MouseState::RightClick) {
                found->Deselect();
            }
            return;
        }
    } else if (!itemHovered && opensOnHover && !ItemSelected() &&
               settings.SelectInteractionMethod() == SelectInteractions::ClickingMenu &&
               settings.cancelInteractions != CancelInteractions::ClickOffMenu) {
        return;
    }
    // In double-tap mode the first tap only selects. A held item is then not used, and no menu
    // opens, until a second tap finds the hotspot already selected and justSelected stays false.
    bool firstTap = justSelected && doubleTap;
    if (ItemSelected()) {
        if (!(firstTap && !settings.InventoryDragDrop())) {
            HandleInteraction();
        }
        return;
    }
    FaceOnSelect(*found);
    // Once a cycling menu is open, a click on the hotspot runs the interaction instead of opening
    // the menu again, so this test must come before SetInteractionMenus.
    if (menus && menus->IsInteractionMenuOn() && state == MouseState::SingleClick &&
        settings.SelectInteractionMethod() == SelectInteractions::CyclingMenuAndClickingHotspot) {
        ClickHotspotToInteract(found);
        return;
    }
    if (firstTap || settings.GetSeeInteractions() == SeeInteractions::ViaScriptOnly || !menus) {
        return;
    }
    menus->SetInteractionMenus(true, found, nullptr);
    // Only a menu opened by a click interrupts what is going on. One opened by hovering leaves the
    // player walking and a running interaction alone.
    if (settings.GetSeeInteractions() == SeeInteractions::ClickOnHotspot) {
        if (settings.stopPlayerOnClickHotspot && KickStarter::player()) {
            StopMovingToHotspot();
        }
        StopInteraction();
        if (inventory) {
            inventory->SetNull();
        }
    }
}

// Sets the head target at the moment of choosing. With onlyFaceHotspotOnSelect on, FaceHotspots
// never sets one and only clears it, so the two work as a pair.
void PlayerInteraction::FaceOnSelect(Hotspot& target) {
    SettingsManager& settings = Settings();
    Player* player = KickStarter::player();
    if (settings.playerFacesHotspots && player && settings.onlyFaceHotspotOnSelect &&
        target.playerTurnsHead) {
        player->SetHeadTurnTarget(&target.GetTransform(), target.GetIconPosition(true), false,
                                  HeadFacing::Hotspot);
    }
}

bool PlayerInteraction::CanDoDoubleTap() const {
    SettingsManager& settings = Settings();
    // A selected item under drag-and-drop switches double tapping off, because the drop is a
    // single release and there is no second tap to wait for.
    return settings.inputMethod == InputMethod::TouchScreen && settings.doubleTapHotspots &&
           !(settings.InventoryDragDrop() && ItemSelected());
}

void PlayerInteraction::ContextSensitiveClick() {
    PlayerInput* input = KickStarter::playerInput();
    MouseState state = input->GetMouseState();
    // IsInvokingDefaultInteraction stands last so that the button is not read, and a simulated
    // press not spent, unless the hotspot could use it.
    if (Hotspot* selected = hotspot.Get();
        selected && selected->provideUseInteraction && IsInvokingDefaultInteraction()) {
        ClickButton(InteractionType::Use, -1, nullptr);
        return;
    }
    // Detection runs only on a tap in this mode, so a finger that is merely resting or gone does
    // not change the selection. A tap on nothing still deselects.
    if (CanDoDoubleTap()) {
        if (state == MouseState::SingleClick || state == MouseState::DoubleClick) {
            ContextSensitiveClickProcess(true, CheckForHotspots());
        } else if (state == MouseState::RightClick) {
            HandleInteraction();
        }
        return;
    }
    ContextSensitiveClickProcess(false, CheckForHotspots());
    // Read again because ContextSensitiveClickProcess may have replaced or emptied `hotspot`.
    Hotspot* selected = hotspot.Get();
    // A tap on a menu (an interaction menu over the hotspot, say) is the menu's, not the hotspot's.
    PlayerMenus* menus = KickStarter::playerMenus();
    if (!selected || (menus && menus->IsMouseOverMenu())) {
        return;
    }
    SettingsManager& settings = Settings();
    // Example: in the context-sensitive method with IsRequiredToUse, a SingleClick selects the
    // hotspot but does not commit, while a DoubleClick does. A right click or a dropped item
    // commits either way.
    bool doubleRequired =
        selected->doubleClickingHotspot == DoubleClickingHotspot::IsRequiredToUse &&
        (settings.interactionMethod == Tovel_InteractionMethod::ContextSensitive ||
         (settings.interactionMethod == Tovel_InteractionMethod::ChooseHotspotThenInteraction &&
          selected->IsSingleInteraction()));
    bool commits = (state == MouseState::SingleClick && !doubleRequired) ||
                   state == MouseState::DoubleClick || state == MouseState::RightClick ||
                   IsDroppingInventory();
    if (!commits) {
        return;
    }
    bool cyclingCursors =
        settings.interactionMethod == Tovel_InteractionMethod::ChooseHotspotThenInteraction &&
        settings.SelectInteractionMethod() == SelectInteractions::CyclingCursorAndClickingHotspot;
    // When cursors are cycled, the click runs the interaction currently cycled to. Right clicks,
    // and items that are not part of the cycle, go to HandleInteraction instead.
    if (cyclingCursors && state != MouseState::RightClick &&
        (!ItemSelected() || settings.cycleInventoryCursors)) {
        ClickHotspotToInteract(selected);
        return;
    }
    HandleInteraction();
}

// Updates the selection from `found`. Only with `doubleTap` does it also commit; without it the
// caller, ContextSensitiveClick, decides about that afterwards.
void PlayerInteraction::ContextSensitiveClickProcess(bool doubleTap, Hotspot* found) {
    PlayerInput* input = KickStarter::playerInput();
    if (hotspot && !found) {
        DeselectHotspot(false);
        return;
    }
    if (!found) {
        return;
    }
    if (input->GetMouseState() == MouseState::HeldDown && input->GetDragState() == DragState::Player) {
        DeselectHotspot(false);
        return;
    }
    if (found != hotspot.Get()) {
        // The old hotspot must be deselected before the assignment, since DeselectHotspot works on
        // `hotspot` and empties it.
        DeselectHotspot(false);
        hotspot = found;
        lastHotspot = found;
        found->Select();
        SettingsManager& settings = Settings();
        if (settings.interactionMethod == Tovel_InteractionMethod::ChooseHotspotThenInteraction &&
            settings.SelectInteractionMethod() == SelectInteractions::CyclingCursorAndClickingHotspot) {
            found->RestoreInteraction();
        }
    } else if (doubleTap) {
        // The second tap on the selected hotspot commits.
        HandleInteraction();
    }
}

void PlayerInteraction::HandleInteraction() {
    Hotspot* selected = hotspot.Get();
    PlayerInput* input = KickStarter::playerInput();
    // A right click in double-tap mode can arrive with nothing selected.
    if (!selected || !input) {
        return;
    }
    MouseState state = input->GetMouseState();
    SettingsManager& settings = Settings();
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    // Stays null unless a valid item is selected, so below a plain test of `item` answers that
    // question. It keeps the chosen instance at hand even after SetNull has emptied the selection.
    InstancePtr item = inventory && ItemSelected() ? inventory->SelectedInstance() : InstancePtr();
    bool click = state == MouseState::SingleClick || state == MouseState::DoubleClick;
    switch (settings.interactionMethod) {
    case Tovel_InteractionMethod::ContextSensitive: {
        CursorManager* cursors = KickStarter::cursorManager();
        PlayerCursor* cursor = KickStarter::playerCursor();
        bool cyclesModes =
            cursors && cursors->lookUseCursorAction == LookUseCursorAction::RightClickCyclesModes;
        bool lookMode = cyclesModes && cursor && cursor->ContextCycleExamine();
        // Example: a hotspot with both look and use gives Examine in look mode and Use otherwise.
        // With look only, outside look mode, it is examined if leftClickExamine is on; if not, the
        // player walks to its marker, provided it has one.
        if (click && !item) {
            // An order of preference: examining comes before using in look mode, after it otherwise.
            if (lookMode && selected->HasContextLook()) { // NOLINT(bugprone-branch-clone)
                ClickButton(InteractionType::Examine, -1, nullptr);
            } else if (selected->HasContextUse()) {
                ClickButton(InteractionType::Use, -1, nullptr);
            } else if (selected->HasContextLook() && cursors && cursors->leftClickExamine) {
                ClickButton(InteractionType::Examine, -1, nullptr);
            } else if (Marker* marker = selected->walkToMarker.Get()) {
                ClickHotspotToWalk(marker);
            }
        } else if (click) {
            ClickButton(InteractionType::Inventory, -1, item);
        } else if (state == MouseState::RightClick && !item && selected->HasContextLook() && !cyclesModes) {
            ClickButton(InteractionType::Examine, -1, nullptr);
        } else if (settings.InventoryDragDrop() && IsDroppingInventory()) {
            ClickButton(InteractionType::Inventory, -1, item);
            if (inventory) {
                inventory->SetNull();
            }
        }
        break;
    }
    case Tovel_InteractionMethod::ChooseHotspotThenInteraction:
        // If an item is held but items cannot be selected, neither branch applies and the click
        // does nothing: the second one requires empty hands.
        if (item && settings.CanSelectItems(false)) {
            if (click) {
                ClickButton(InteractionType::Inventory, -1, item);
            } else if (settings.InventoryDragDrop() && IsDroppingInventory()) {
                ClickButton(InteractionType::Inventory, -1, item);
                if (inventory) {
                    inventory->SetNull();
                }
            }
        } else if (!item && selected->IsSingleInteraction()) {
            ClickButton(InteractionType::Use, -1, nullptr);
        }
        break;
    case Tovel_InteractionMethod::ChooseInteractionThenHotspot:
        if (state == MouseState::SingleClick) {
            ChooseInteractionThenHotspotClick(*selected, item);
        } else if (settings.InventoryDragDrop() && IsDroppingInventory()) {
            ClickButton(InteractionType::Inventory, -1, item);
            if (inventory) {
                inventory->SetNull();
            }
        }
        break;
    case Tovel_InteractionMethod::CustomScript:
        break;
    }
}

void PlayerInteraction::ChooseInteractionThenHotspotClick(Hotspot& selected, const InstancePtr& item) {
    SettingsManager& settings = Settings();
    PlayerCursor* cursor = KickStarter::playerCursor();
    CursorManager* cursors = KickStarter::cursorManager();
    if (!cursor || !cursors) {
        return;
    }
    int chosen = cursor->GetSelectedCursor();
    if (item) {
        // With an item in hand the click counts only while the selected cursor is -2; any other
        // selection ends it here.
        if (chosen != -2) {
            return;
        }
        bool handles = selected.HasInventoryInteraction(item.get());
        // Decides whether the cursor is reset before the interaction runs. Example: with
        // inventoryDisableDefined on and inventoryDisableUnhandled off, without drag-and-drop, an
        // item the hotspot handles resets the cursor and an unhandled one leaves it.
        if (settings.InventoryDragDrop() || (handles && settings.inventoryDisableDefined) ||
            (!handles && settings.inventoryDisableUnhandled)) {
            cursor->ResetSelectedCursor();
        }
        ClickButton(InteractionType::Inventory, -1, item);
        return;
    }
    if (!selected.provideUseInteraction) {
        return;
    }
    Marker* marker = selected.walkToMarker.Get();
    // The order sets the priority: a hotspot with a single interaction is used even in walk mode,
    // and the cursor's own choice matters only after both tests have failed.
    if (selected.IsSingleInteraction()) {
        ClickButton(InteractionType::Use, -1, nullptr);
    } else if (cursor->IsInWalkMode()) {
        if (marker) {
            ClickHotspotToWalk(marker);
        }
    } else if (chosen < 0) {
        if (cursors->allowWalkCursor && marker) {
            ClickHotspotToWalk(marker);
        }
    } else if (chosen < static_cast<int>(cursors->cursorIcons.size())) {
        // A selection past the icons names none: the click does nothing.
        ClickButton(InteractionType::Use, cursors->cursorIcons[static_cast<size_t>(chosen)].id, nullptr);
    }
}

// Tells whether the input of this frame lets go of the selected item. A true result implies that a
// valid item is selected, which HandleInteraction relies on when it passes `item` along.
bool PlayerInteraction::IsDroppingInventory() const {
    SettingsManager& settings = Settings();
    StateHandler* stateHandler = KickStarter::stateHandler();
    PlayerInput* input = KickStarter::playerInput();
    if (!settings.CanSelectItems(false) || !stateHandler || !input || !ItemSelected()) {
        return false;
    }
    GameState state = stateHandler->gameState();
    if (state == GameState::Cutscene || state == GameState::DialogOptions) {
        return false;
    }
    MouseState mouse = input->GetMouseState();
    // The mouse is back to Normal once the button is up. The drop counts while the drag state is
    // still Inventory, or when it has already gone to None and a click is allowed.
    if (settings.InventoryDragDrop() && mouse == MouseState::Normal) {
        return input->GetDragState() == DragState::Inventory ||
               (input->GetDragState() == DragState::None && input->CanClick());
    }
    if (mouse == MouseState::RightClick) {
        // A right click counts as a drop under either of two setups: it deselects the item and
        // inventory interactions are Single, or items are cycled as cursors in the
        // interaction-first method.
        if (settings.GetRightClickInventory() == RightClickInventory::DeselectsItem &&
            settings.GetInventoryInteractions() == InventoryInteractions::Single) {
            return true;
        }
        return settings.interactionMethod == Tovel_InteractionMethod::ChooseInteractionThenHotspot &&
               settings.cycleInventoryCursors;
    }
    // A plain click gives the item up only if the settings disable it on a left click.
    return mouse == MouseState::SingleClick && settings.inventoryDisableLeft;
}

bool PlayerInteraction::DoesHotspotHaveInventoryInteraction() const {
    Hotspot* selected = hotspot.Get();
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    return selected && inventory && ItemSelected() &&
           selected->HasEnabledInvInteraction(inventory->SelectedInstance()->ItemID());
}

void PlayerInteraction::UpdateInventory() {
    // An item released over a hotspot is left to HandleInteraction, and one sent along with a
    // walking player stays selected. What remains is a drop on nothing, which puts the item away.
    if (hotspot || hotspotMovingTo || !IsDroppingInventory()) {
        return;
    }
    // Without drag-and-drop, a tap on a canvas control (an inventory slot, say) is not a drop on nothing.
    PlayerInput* input = KickStarter::playerInput();
    Platform::EventSystem* events = Platform::EventSystem::Current();
    if (!Settings().InventoryDragDrop() && input && events &&
        events->IsPointerOverUi(input->GetMousePosition())) {
        return;
    }
    if (RuntimeInventory* inventory = KickStarter::runtimeInventory()) {
        inventory->SetNull();
    }
}

void PlayerInteraction::UpdateInteractionLabel() {
    interactionLabel = GetInteractionLabel(Options::GetLanguage());
}

// Works down an order of priority: the selected hotspot, the held item, the chosen cursor, then
// the walk prefix. The first one that applies decides, and an empty string means there is nothing
// to show.
std::string PlayerInteraction::GetInteractionLabel(int languageNumber) {
    StateHandler* stateHandler = KickStarter::stateHandler();
    SettingsManager* settings = KickStarter::settingsManager();
    if (!stateHandler || !settings) {
        return "";
    }
    GameState state = stateHandler->gameState();
    // Cutscenes hide the label outright. During dialogue options it is hidden only if neither
    // inventory interactions nor gameplay are allowed in conversations.
    if (state == GameState::Cutscene ||
        (state == GameState::DialogOptions && !settings->allowInventoryInteractionsDuringConversations &&
         !settings->allowGameplayDuringConversations)) {
        return "";
    }
    if (Hotspot* selected = hotspot.Get()) {
        return selected->GetFullLabel(languageNumber, -1);
    }
    CursorManager* cursors = KickStarter::cursorManager();
    PlayerCursor* cursor = KickStarter::playerCursor();
    if (!cursors) {
        return "";
    }
    if (ItemSelected()) {
        bool changesLabel = cursors->inventoryHandling == InventoryHandling::ChangeHotspotLabel ||
                            cursors->inventoryHandling == InventoryHandling::ChangeCursorAndHotspotLabel;
        // A held item ends the search even when its label is not shown: the result is empty and
        // the cursor and walk labels below are not tried.
        if (cursors->onlyShowInventoryLabelOverHotspots || !changesLabel) {
            return "";
        }
        return KickStarter::runtimeInventory()->SelectedInstance()->GetHotspotPrefixLabel(languageNumber,
                                                                                          true);
    }
    // Without a cursor object the id becomes -1, which fails the test below just like a cursor
    // with no valid id.
    int cursorID = cursor ? cursor->GetSelectedCursorID() : -1;
    if (settings->interactionMethod == Tovel_InteractionMethod::ChooseInteractionThenHotspot &&
        cursorID >= 0 && !cursors->onlyShowCursorLabelOverHotspots) {
        return cursors->GetLabelFromID(cursorID, languageNumber);
    }
    if (cursor && cursor->IsInWalkMode() && cursors->addWalkPrefix) {
        RuntimeLanguages* languages = KickStarter::runtimeLanguages();
        // With no language manager the untranslated prefix is used, so the label does not vanish.
        return languages ? languages->GetTranslation(cursors->walkPrefix.label, cursors->walkPrefix.lineID,
                                                     languageNumber)
                         : cursors->walkPrefix.label;
    }
    return "";
}

void PlayerInteraction::SetActiveHotspot(Hotspot* value) {
    // Both fields are set before the detection method is checked, so the warning does not prevent
    // the change.
    manualHotspot = value;
    hotspot = value;
    if (Settings().hotspotDetection != HotspotDetection::CustomScript) {
        TovelDebug::LogWarning(
            "The 'Hotspot detection method' setting must be set to 'Custom Script' in order "
            "for Hotspots to be set active manually.");
    }
}

// Empties `hotspot` but leaves `lastHotspot` alone, so GetLastOrActiveHotspot can still name the
// hotspot afterwards. The hotspot is told before the reference is dropped.
void PlayerInteraction::DeselectHotspot(bool isInstant) {
    if (Hotspot* selected = hotspot.Get()) {
        if (isInstant) {
            selected->DeselectInstant();
        } else {
            selected->Deselect();
        }
    }
    hotspot.Reset();
}

void PlayerInteraction::ClickInteractionIcon(Menu* menu, int iconID) {
    if (Settings().interactionMethod == Tovel_InteractionMethod::ContextSensitive) {
        TovelDebug::LogWarning(
            "This element is not compatible with the Context-Sensitive interaction method.");
    }
    SettingsManager& settings = Settings();
    switch (settings.interactionMethod) {
    case Tovel_InteractionMethod::ChooseInteractionThenHotspot:
        // In this method an icon only picks the cursor; the interaction follows later, when a
        // hotspot is clicked.
        if (PlayerCursor* cursor = KickStarter::playerCursor()) {
            cursor->SetCursorFromID(iconID);
        }
        return;
    case Tovel_InteractionMethod::ChooseHotspotThenInteraction:
        break;
    default:
        return;
    }
    SelectInteractions selection = settings.SelectInteractionMethod();
    // Icons of a cycling menu normally react to the cycling and not to clicks. They are accepted
    // only from a canvas menu that ignores mouse clicks.
    bool clickable = selection == SelectInteractions::ClickingMenu ||
                     (selection == SelectInteractions::CyclingMenuAndClickingHotspot && menu &&
                      menu->IsCanvasUI() && menu->ignoreMouseClicks);
    if (!menu || !clickable) {
        return;
    }
    // The menu's item takes precedence over its hotspot. The hotspot is passed on explicitly, so
    // the interaction goes to the one the menu was opened for even if `hotspot` now holds another
    // or none.
    if (const InstancePtr& item = menu->TargetInvInstance(); InvInstance::IsValid(item)) {
        item->Use(iconID);
    } else if (Hotspot* target = menu->TargetHotspot()) {
        ClickButton(InteractionType::Use, iconID, nullptr, target);
    }
    StateHandler* stateHandler = KickStarter::stateHandler();
    // Evaluated after the interaction was started, so the menu is turned off here only if the game
    // is still in gameplay at that point.
    if (settings.alwaysCloseInteractionMenus && stateHandler && stateHandler->IsInGameplay()) {
        menu->TurnOff();
    }
}

// Looking up the active hotspot also records it in `lastHotspot`, which covers one set through
// SetActiveHotspot, as that method does not write the field.
Hotspot* PlayerInteraction::GetLastOrActiveHotspot() {
    if (Hotspot* selected = hotspot.Get()) {
        lastHotspot = selected;
        return selected;
    }
    return lastHotspot.Get();
}

namespace {

// Gives the icon position as a fraction of the screen, with y counted from the top. A missing
// target or camera gives (0, 0), which callers cannot tell from the top left corner.
Platform::Vector2 ScreenCentreOf(Hotspot* target) {
    Platform::Camera* camera = KickStarter::CameraMain();
    if (!target || !camera) {
        return Platform::Vector2(0.0f);
    }
    Platform::Vector3 screen = camera->WorldToScreenPoint(target->GetIconPosition());
    Platform::Vector2 size = PlayerInput::ScreenSize();
    // Screen points count y from the bottom, hence the flip. Example: on a 1920 by 1080 screen the
    // point (480, 270) becomes (0.25, 0.75). Nothing is clamped, so a hotspot off screen yields
    // values outside 0 to 1.
    return Platform::Vector2(screen.x / size.x, 1.0f - screen.y / size.y);
}

} // namespace

Platform::Vector2 PlayerInteraction::GetHotspotScreenCentre() const {
    return ScreenCentreOf(hotspot.Get());
}

// Keeps giving a position after the hotspot has been deselected, because `lastHotspot` outlasts
// the selection.
Platform::Vector2 PlayerInteraction::GetLastHotspotScreenCentre() const {
    return ScreenCentreOf(lastHotspot.Get());
}

} // namespace Tovel
