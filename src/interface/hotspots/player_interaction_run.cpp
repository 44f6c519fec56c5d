/*
 * Commits an interaction and carries it out over several frames. Use, examine and inventory
 * requests meet in ClickButton, which stops the routine under way, picks a button through
 * ChooseButton and starts UseObject. That routine walks or turns the player, then hands over to
 * RunButton, or to RunUnhandledItem when an inventory click found no button. The members `button`,
 * `hotspotMovingTo` and `inPreInteractionCutscene` hold the state of the interaction under way;
 * `button` must be set before the routine starts, because the routine reads it first.
 */
#include "actions/action_list.h"
#include "actions/action_list_asset.h"
#include "actions/action_parameter.h"
#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/cursor_manager.h"
#include "core/managers/inventory_manager.h"
#include "core/managers/settings_manager.h"
#include "core/scene_settings.h"
#include "core/state_handler.h"
#include "core/tovel_debug.h"
#include "data/inventory/inv_instance.h"
#include "data/inventory/inv_item.h"
#include "data/local_variables.h"
#include "data/runtime_inventory.h"
#include "interface/cursor/player_cursor.h"
#include "interface/hotspots/hotspot.h"
#include "interface/hotspots/player_interaction.h"
#include "interface/input/player_input.h"
#include "interface/player_menus.h"
#include "platform/scene/routine.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "save/constant_id.h"
#include "save/options.h"
#include "world/characters/marker.h"
#include "world/characters/player.h"
#include "world/navigation/navigation_engine.h"
#include "world/navigation_manager.h"

#include <fmt/format.h>

namespace Tovel {

namespace {

// Does nothing without an event manager. The call runs before Raise returns, so lambdas may
// capture locals by reference.
void Raise(auto&& call) {
    if (EventManager* events = KickStarter::eventManager()) {
        call(*events);
    }
}

/// A route for the player from the navigation engine; empty when it finds none.
std::vector<Platform::Vector3> PathTo(Player& player, Platform::Vector3 target) {
    NavigationManager* navigation = KickStarter::navigationManager();
    // Without an engine the target itself is the whole route, so callers see a found path of one
    // point and the player heads straight for it.
    if (!navigation || !navigation->navigationEngine) {
        return {target};
    }
    return navigation->navigationEngine->GetPointsArray(player.GetTransform().Position(), target, &player);
}

/// Walks the player along a route to `target`, or straight there when no route is found; answers where
/// the walk ends.
Platform::Vector3 WalkTo(Player& player, Hotspot& target, Platform::Vector3 destination, bool run) {
    std::vector<Platform::Vector3> path = PathTo(player, destination);
    if (path.empty()) {
        TovelDebug::LogWarning("Cannot calculate path to Hotspot " + target.Owner().name +
                               "'s marker.  Moving without pathfinding!");
        player.MoveToPoint(destination, run, false);
        return destination;
    }
    player.MoveAlongPoints(path, run, true);
    // The caller measures the remaining gap to the route's last point, which is where the walk
    // ends even if the engine stops it elsewhere than `destination`.
    return path.back();
}

} // namespace

// An iconID of -1 takes the hotspot's first use button; any other ID has to match an enabled
// button or goes to the unhandled-icon path in ChooseButton.
void PlayerInteraction::UseHotspot(Hotspot* target, int iconID) {
    ClickButton(InteractionType::Use, iconID, nullptr, target);
}

void PlayerInteraction::ExamineHotspot(Hotspot* target) {
    ClickButton(InteractionType::Examine, -1, nullptr, target);
}

void PlayerInteraction::UseInventoryOnHotspot(Hotspot* target, const InstancePtr& instance,
                                              bool checkCarrying) {
    if (!InvInstance::IsValid(instance)) {
        return;
    }
    SettingsManager* settings = KickStarter::settingsManager();
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    // Whether the item is carried is checked only under the CustomScript method and only when the
    // caller asks for it; in all other cases a valid instance goes straight on.
    if (settings && settings->interactionMethod == Tovel_InteractionMethod::CustomScript && checkCarrying &&
        inventory && !inventory->IsCarryingItem(instance.get())) {
        TovelDebug::LogWarning("Cannot use item " +
                               (instance->GetInvItem() ? instance->GetInvItem()->label : std::string()) +
                               " as the player is not carrying it.");
        return;
    }
    ClickButton(InteractionType::Inventory, -1, instance, target);
}

// The result points into the hotspot's own buttons, so it must not be used once the hotspot is
// gone. Null means no button matched. For an unhandled icon this does more than choose: it can run
// a list and drop the held item.
Button* PlayerInteraction::ChooseButton(InteractionType type, int iconID, const InstancePtr& instance,
                                        Hotspot& target) {
    switch (type) {
    case InteractionType::Inventory: {
        if (!InvInstance::IsValid(instance)) {
            return nullptr;
        }
        SettingsManager* settings = KickStarter::settingsManager();
        // Where items can be given, the mode must match as well as the ID: with item 4 held in
        // Give mode, a button for item 4 in another mode is passed over.
        bool canGive = settings && settings->CanGiveItems();
        for (Button& candidate : target.invButtons) {
            if (!candidate.isDisabled && candidate.invID == instance->ItemID() &&
                (!canGive || candidate.selectItemMode == instance->GetSelectItemMode())) {
                return &candidate;
            }
        }
        // With null here, ClickButton still goes on for an inventory click, and RunUnhandledItem
        // later picks a fallback list.
        return target.provideUnhandledInvInteraction ? &target.unhandledInvButton : nullptr;
    }
    case InteractionType::Examine:
        // Returned even when disabled; ClickButton turns a disabled choice into null.
        return &target.lookButton;
    case InteractionType::Use:
        if (iconID == -1) {
            return target.GetFirstUseButton();
        }
        for (Button& candidate : target.useButtons) {
            if (!candidate.isDisabled && candidate.iconID == iconID) {
                return &candidate;
            }
        }
        if (CursorManager* cursors = KickStarter::cursorManager();
            cursors && cursors->AllowUnhandledIcons()) {
            if (target.provideUnhandledUseInteraction && !target.unhandledUseButton.isDisabled) {
                // One button serves every unhandled icon, so it is stamped with the icon of this
                // click.
                target.unhandledUseButton.iconID = iconID;
                return &target.unhandledUseButton;
            }
            // The list runs here, with no walk or turn first, since the null returned below makes
            // ClickButton end without starting the routine.
            RunUnhandledHotspotInteraction(cursors->GetUnhandledInteraction(iconID), &target,
                                           cursors->passUnhandledHotspotAsParameter);
            if (RuntimeInventory* inventory = KickStarter::runtimeInventory()) {
                inventory->SetNull();
            }
        }
        return nullptr;
    }
    return nullptr;
}

void PlayerInteraction::ClickButton(InteractionType type, int iconID, const InstancePtr& instance,
                                    Hotspot* clickedHotspot) {
    // A call in an ignored frame is dropped whole: the routine under way, the selection and the
    // player's path stay as they were.
    if (ignoreInputThisFrame) {
        return;
    }
    inPreInteractionCutscene = false;
    // Only one interaction runs at a time. `hotspotMovingTo` is deliberately not cleared with the
    // routine, because UseObject compares it with the new target to recognise a second click on
    // the same hotspot.
    StopUseObject();
    lastClickedCursorID = iconID;
    if (clickedHotspot) {
        hotspot = clickedHotspot;
        lastHotspot = clickedHotspot;
    }
    Hotspot* target = hotspot.Get();
    if (!target) {
        TovelDebug::LogWarning("Cannot process Hotspot interaction, because no Hotspot was set!");
        return;
    }
    if (Player* player = KickStarter::player()) {
        player->EndPath();
    }
    // The icon of this click was already passed in as iconID, so moving the index here affects
    // later clicks and not this one.
    CycleAfterClick();
    if (PlayerInput* input = KickStarter::playerInput()) {
        input->ResetClick(PressTaker::Scene);
        // A committed click leaves the rest state behind, as the state handler expects after a reset.
        input->ResetMouseClick();
    }
    button = nullptr;
    Button* chosen = ChooseButton(type, iconID, instance, *target);
    if (chosen && chosen->isDisabled) {
        chosen = nullptr;
    }
    // A use or examine click without a button ends here and releases the player's head. An
    // inventory click continues with a null button, so that the routine can run the unhandled-item
    // handling.
    if (!chosen && type != InteractionType::Inventory) {
        if (Player* player = KickStarter::player()) {
            player->ClearHeadTurnTarget(false, HeadFacing::Hotspot);
        }
        return;
    }
    // Both are set before the event and the routine: UseObject takes its button from this member,
    // not from an argument.
    button = chosen;
    buttonOwner = target;
    Raise([&](EventManager& events) { events.Call_OnInteractHotspot(target, chosen); });
    useObject = StartRoutine(UseObject(instance, Platform::Ref<Hotspot>(target)));
}

// Two setups react. The cycling cursor over a chosen hotspot moves on one step with
// autoCycleWhenInteract, or else returns to its start; ChooseInteractionThenHotspot resets the
// cursor only with autoCycleWhenInteract.
void PlayerInteraction::CycleAfterClick() {
    SettingsManager* found = KickStarter::settingsManager();
    if (!found) {
        return;
    }
    SettingsManager& settings = *found;
    if (settings.interactionMethod == Tovel_InteractionMethod::ChooseHotspotThenInteraction &&
        settings.SelectInteractionMethod() == SelectInteractions::CyclingCursorAndClickingHotspot) {
        if (settings.autoCycleWhenInteract) {
            OffsetInteraction(true);
        } else {
            ResetInteractionIndex();
        }
    } else if (settings.interactionMethod == Tovel_InteractionMethod::ChooseInteractionThenHotspot &&
               settings.autoCycleWhenInteract) {
        if (PlayerCursor* cursor = KickStarter::playerCursor()) {
            cursor->ResetSelectedCursor();
        }
    }
}

void PlayerInteraction::ClickHotspotToInteract(Hotspot* clickedHotspot) {
    if (!clickedHotspot) {
        return;
    }
    // An active inventory entry wins over the use icon. A fresh instance with a count of 1 is made
    // for it and goes straight to ClickButton, so the carrying check of UseInventoryOnHotspot
    // plays no part.
    int itemID = clickedHotspot->GetActiveInvButtonID();
    if (itemID >= 0) {
        ClickButton(InteractionType::Inventory, -1, InvInstance::Make(itemID, 1), clickedHotspot);
        return;
    }
    // If no icon is active this passes -1, which ChooseButton reads as the first use button.
    ClickButton(InteractionType::Use, GetActiveUseButtonIconID(), nullptr, clickedHotspot);
}

// Walks without interacting: the interaction under way is dropped first, so its list cannot run on
// arrival. The click is used up even if there is no player or marker.
void PlayerInteraction::ClickHotspotToWalk(Marker* marker) {
    StopInteraction();
    if (PlayerInput* input = KickStarter::playerInput()) {
        input->ResetMouseClick();
        input->ResetClick(PressTaker::Scene);
    }
    Player* player = KickStarter::player();
    if (!player || !marker) {
        return;
    }
    std::vector<Platform::Vector3> path = PathTo(*player, marker->GetTransform().Position());
    // An empty route leaves the player where they are, unlike WalkTo, which then moves straight to
    // the target.
    if (!path.empty()) {
        player->MoveAlongPoints(path, false, true);
    }
}

// Stops the routine and forgets its handle but leaves the other interaction state, which
// ClickButton overwrites and StopInteraction clears.
void PlayerInteraction::StopUseObject() {
    StopRoutine(useObject);
    useObject = {};
}

// The player's path is not ended here; StopMovingToHotspot does that as well.
void PlayerInteraction::StopInteraction() {
    StopUseObject();
    button = nullptr;
    hotspotMovingTo.Reset();
    inPreInteractionCutscene = false;
}

void PlayerInteraction::StopMovingToHotspot() {
    // Read before StopInteraction resets it. It is null when no walk to a hotspot was under way,
    // and the event is raised all the same.
    Hotspot* movingTo = hotspotMovingTo.Get();
    if (Player* player = KickStarter::player()) {
        player->EndPath();
        player->ClearHeadTurnTarget(false, HeadFacing::Hotspot);
    }
    Raise([&](EventManager& events) { events.Call_OnHotspotStopMovingTo(movingTo); });
    // After the announcement, so listeners still see where the player was going.
    StopInteraction();
}

// The instance and the target are taken by value because the routine outlives the call that
// started it, and references to the caller's arguments could dangle after the first wait. The
// steps are: settle running and snapping, set the walking state, move or turn the player, clear
// the state, then run the list.
Platform::Task<> PlayerInteraction::UseObject(InstancePtr instance, Platform::Ref<Hotspot> target) {
    Button* chosen = button;
    SettingsManager& settings = *KickStarter::settingsManager();
    PlayerInput* input = KickStarter::playerInput();
    Hotspot* used = target.Get();
    bool doRun = false;
    bool doSnap = false;
    // A double click counts only on the hotspot the player is already walking to, so the first
    // click must have started a walk that has not finished.
    if (used == hotspotMovingTo.Get() && input && input->LastClickWasDouble()) {
        Raise([&](EventManager& events) { events.Call_OnDoubleClickHotspot(used); });
        if (settings.interactionMethod != Tovel_InteractionMethod::CustomScript &&
            (used->oneClick || settings.interactionMethod == Tovel_InteractionMethod::ContextSensitive)) {
            doRun = used->doubleClickingHotspot == DoubleClickingHotspot::MakesPlayerRun;
            doSnap = used->doubleClickingHotspot == DoubleClickingHotspot::TriggersInteractionInstantly;
        }
    }
    Player* locked = KickStarter::player();
    // The player's lock overrides the double click for running only: under AlwaysWalk, doRun is
    // cleared but doSnap still holds.
    if (locked && locked->runningLocked == PlayerMoveLock::AlwaysRun) {
        doRun = true;
    } else if (locked && locked->runningLocked == PlayerMoveLock::AlwaysWalk) {
        doRun = false;
    }
    // A player who may not move in any direction does not walk, though the list still runs.
    bool directionsLocked = locked && locked->AllDirectionsLocked();
    // A null button always gives DoNothing, so every branch for another action may use `chosen`
    // without a null check.
    PlayerAction action = chosen ? chosen->playerAction : PlayerAction::DoNothing;
    // A walk blocks only if the button says so, while a turn always does. With all directions
    // locked, a walking action falls to the last branch, so no hotspot is recorded as being walked
    // to.
    if ((action == PlayerAction::WalkTo || action == PlayerAction::WalkToMarker) && !directionsLocked) {
        inPreInteractionCutscene = chosen->isBlocking;
        hotspotMovingTo = used;
        movingToHotspotLabel = chosen->GetFullLabel(used, instance.get(), Options::GetLanguage());
    } else if (action == PlayerAction::TurnToFace) {
        inPreInteractionCutscene = true;
    } else {
        hotspotMovingTo.Reset();
    }
    Player* player = KickStarter::player();
    // During a walk that does not block, the hotspot stays selected; it is let go by
    // DeselectHotspot near the end of the routine.
    if (!player || inPreInteractionCutscene || action == PlayerAction::DoNothing) {
        used->Deselect();
    }

    // The hotspot may go while the player walks or turns: the interaction then ends without running.
    auto lost = [&] {
        // `used` and `chosen` are plain pointers into the hotspot, so this must be asked after
        // each wait, before either is touched again. On true the routine has to return at once.
        if (target) {
            return false;
        }
        hotspotMovingTo.Reset();
        inPreInteractionCutscene = false;
        button = nullptr;
        return true;
    };

    if (player && action != PlayerAction::DoNothing) {
        // In 3D the height between the two plays no part. On a flat screen the player turns only across
        // it: a sprite drawn facing left or right, as the game's are, would show the hotspot its side when
        // turned up or down the screen towards it.
        Platform::Vector3 lookVector = used->GetFacingPosition() - player->GetTransform().Position();
        if (SceneSettings::ActInScreenSpace()) {
            lookVector.z = 0.0f;
        } else {
            lookVector.y = 0.0f;
        }
        player->SetLookDirection(lookVector, false);
        if (action == PlayerAction::TurnToFace) {
            while (player->IsTurning()) {
                co_await Platform::FixedStep();
                if (lost()) {
                    co_return;
                }
            }
        } else {
            Marker* marker = used->walkToMarker.Get();
            Platform::Vector3 from = player->GetTransform().Position();
            // A marker is the destination for both walking actions. Without one, WalkTo heads for
            // the hotspot itself, and WalkToMarker keeps the player's own position, which makes
            // the distance 0.
            Platform::Vector3 destination =
                marker ? marker->GetTransform().Position()
                       : (action == PlayerAction::WalkTo ? used->GetTransform().Position() : from);
            float distance = Platform::Math::Distance(destination, from);
            // Short distances are not walked. With a proximity of 1.5, a WalkTo from 1.2 away
            // stays put; without a proximity the limit is 2.0, and exactly 2.0 does not walk.
            // WalkToMarker uses the destination threshold instead, and needs a marker.
            bool walks = directionsLocked ? false
                         : action == PlayerAction::WalkToMarker
                             ? marker && distance > settings.GetDestinationThreshold(0.1f)
                             : (chosen->setProximity ? distance > chosen->proximity : distance > 2.0f);
            if (walks) {
                Platform::Vector3 goal = WalkTo(*player, *used, destination, doRun);
                // The snap puts the player at the end of the route at once; the path just started
                // is ended by EndPath further down.
                if (doSnap) {
                    player->Teleport(goal, false);
                } else if (action == PlayerAction::WalkTo && !chosen->setProximity) {
                    // Without a proximity, WalkTo does not wait for arrival: after 0.6 seconds the
                    // routine goes on, and EndPath stops the player wherever they have got to.
                    co_await Platform::Seconds(0.6);
                    if (lost()) {
                        co_return;
                    }
                } else {
                    // Squared once so that the loop can compare it with the squared gap: a
                    // proximity of 1.5 gives 2.25, and a gap of (1, 0, 1) with square 2 ends the
                    // wait. Without a proximity the loop ends only with the path.
                    float stop = chosen->setProximity ? chosen->proximity * chosen->proximity : 0.0f;
                    while (player->IsMovingAlongPath()) {
                        Platform::Vector3 gap = goal - player->GetTransform().Position();
                        if (SceneSettings::IsEngine2D()) {
                            gap.z = 0.0f;
                        } else {
                            gap.y = 0.0f;
                        }
                        if (chosen->setProximity && Platform::Math::Dot(gap, gap) <= stop) {
                            break;
                        }
                        co_await Platform::FixedStep();
                        if (lost()) {
                            co_return;
                        }
                    }
                }
            }
            // This applies even if no walk was needed. The path is ended first, since a proximity
            // stop or the 0.6 second wait can leave it unfinished.
            if (chosen->faceAfter) {
                player->EndPath();
                // At a marker the player takes the marker's facing; otherwise it faces the hotspot.
                Platform::Vector3 after = lookVector;
                if (action == PlayerAction::WalkToMarker && marker) {
                    // Flattened so that a tilted marker does not make the player look up or down.
                    after = marker->ForwardDirection();
                    after.y = 0.0f;
                }
                player->SetLookDirection(after, doSnap);
                while (player->IsTurning()) {
                    co_await Platform::EndOfFrame();
                    if (lost()) {
                        co_return;
                    }
                }
            }
        }
        // The routine's own hotspot: `hotspotMovingTo` is none after a turn, and may be another by now.
        Raise([&](EventManager& events) { events.Call_OnHotspotReach(used, chosen); });
    }
    // Nothing above has moved or turned the player in this case, so they are slowed to a stop here
    // before the list runs.
    if (player && (!chosen || action == PlayerAction::DoNothing)) {
        MovementMethod method = settings.movementMethod;
        if (method == MovementMethod::PointAndClick || method == MovementMethod::StraightToCursor ||
            method == MovementMethod::None) {
            player->StartDecelerating();
        } else if (player->charState != CharState::Custom) {
            // A method that steers the player slows it at once, whatever it was doing.
            player->charState = CharState::Decelerate;
        }
    }
    if (player) {
        player->EndPath();
    }
    // The walking state and the selection are cleared before the list runs, so the list does not
    // find the player still on the way to this hotspot.
    hotspotMovingTo.Reset();
    DeselectHotspot(false);
    inPreInteractionCutscene = false;
    SettingsManager* closing = KickStarter::settingsManager();
    if (PlayerMenus* menus = KickStarter::playerMenus();
        menus && closing && closing->alwaysCloseInteractionMenus) {
        menus->CloseInteractionMenus();
    }
    // Null here means an inventory click with no matching button, as ClickButton lets no other
    // kind through without one.
    if (chosen) {
        RunButton(*used, *chosen, instance);
    } else {
        RunUnhandledItem(*used, instance);
    }
    button = nullptr;
    StateHandler* stateHandler = KickStarter::stateHandler();
    // Checked after the list has been started: if that took the game out of gameplay, the
    // selection is not refreshed.
    if (stateHandler && stateHandler->IsInGameplay()) {
        // The click that started the interaction must not also select again.
        IgnoreInputThisFrame();
        UpdateInteraction();
    }
}

// Looks for a list in order: the item's own, then the inventory manager's for giving or for other
// use. If there is none, the item is at most deselected, as the settings say.
void PlayerInteraction::RunUnhandledItem(Hotspot& target, const InstancePtr& instance) {
    SettingsManager& settings = *KickStarter::settingsManager();
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    // ClickButton does not check the instance, so an inventory click can arrive without a valid
    // item; there is then no list to look up.
    if (!InvInstance::IsValid(instance)) {
        if (inventory && (settings.inventoryDragDrop ||
                          (settings.CanSelectItems(false) && settings.inventoryDisableLeft))) {
            inventory->SetNull();
        }
        return;
    }
    InventoryManager* items = KickStarter::inventoryManager();
    InvItem* item = instance->GetInvItem();
    ActionListAsset* list = item ? item->unhandledActionList.Get() : nullptr;
    if (!list && items) {
        list = instance->GetSelectItemMode() == SelectItemMode::Give ? items->unhandledGive.Get()
                                                                     : items->unhandledHotspot.Get();
    }
    if (list) {
        // Deselecting is left to the callee on this path, and it looks only at
        // inventoryDisableUnhandled.
        RunUnhandledHotspotInteraction(list, &target, items && items->passUnhandledHotspotAsParameter);
        return;
    }
    if (inventory && (settings.inventoryDragDrop ||
                      (settings.CanSelectItems(false) && settings.inventoryDisableUnhandled))) {
        inventory->SetNull();
    }
}

namespace {

/// Hands the hotspot to a list's parameter: its object's variables, or its object, by constant ID too when
/// `byConstantID` (for an asset, which outlives the scene).
void PassHotspot(ActionParameter* parameter, Hotspot& hotspot, bool byConstantID) {
    // A null parameter is skipped, and so are parameters of types other than the two below,
    // without a warning.
    if (!parameter) {
        return;
    }
    Platform::SceneObject& object = hotspot.Owner();
    if (parameter->parameterType == ParameterType::ComponentVariable) {
        // The parameter's own intValue is passed back in, so only the component changes.
        parameter->SetValue(object.GetComponent<Variables>(), parameter->intValue);
    } else if (parameter->parameterType == ParameterType::SceneObject) {
        if (!byConstantID) {
            parameter->SetValue(&object);
            return;
        }
        ConstantID* id = object.GetComponent<ConstantID>();
        if (!id) {
            TovelDebug::LogWarning(
                fmt::format("Cannot set the value of parameter {} ('{}') as {} has no Constant ID component.",
                            parameter->ID, parameter->label, object.name));
        }
        // Without a Constant ID the object is still passed, with an ID of 0, after the warning.
        parameter->SetValue(&object, id ? id->constantID : 0);
    }
}

/// Hands the used item's ID, or -1 without one, to an item parameter.
void PassItem(ActionParameter* parameter, const std::shared_ptr<InvInstance>& instance) {
    if (parameter && parameter->parameterType == ParameterType::InventoryItem) {
        // Writing -1 replaces an ID left in the parameter by an earlier run.
        parameter->SetValue(InvInstance::IsValid(instance) ? instance->ItemID() : -1);
    }
}

} // namespace

void PlayerInteraction::RunUnhandledHotspotInteraction(ActionListAsset* list, Hotspot* target,
                                                       bool passHotspot) {
    SettingsManager* settings = KickStarter::settingsManager();
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    // The item is deselected even when there is no list to run.
    if (settings && settings->inventoryDisableUnhandled && inventory) {
        inventory->SetNull();
    }
    if (!list) {
        return;
    }
    // The hotspot goes to the first parameter by position, not by ID. The count is checked because
    // front() on an empty list is undefined. A first parameter of another type only logs a
    // warning, and the list still runs.
    if (passHotspot && target && list->NumParameters() > 0) {
        Parameters* parameters = list->GetParameters();
        ActionParameter& first = parameters->front();
        if (first.parameterType == ParameterType::SceneObject) {
            first.SetValue(&target->Owner());
        } else {
            TovelDebug::LogWarning(
                fmt::format("Cannot pass the hotspot '{}' to the ActionList asset '{}': its first parameter "
                            "must be a scene object.",
                            target->Owner().name, list->name));
        }
    }
    ActionListAsset::Run(list);
}

void PlayerInteraction::RunButton(Hotspot& target, Button& chosen, const InstancePtr& instance) {
    SettingsManager& settings = *KickStarter::settingsManager();
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    // Deselected before the list runs, so an item that the list itself selects is not cleared
    // afterwards. The routine's own copy of the pointer keeps the instance alive for the ID read
    // below.
    if (inventory && (settings.inventoryDragDrop || settings.inventoryDisableDefined) &&
        InvInstance::IsValid(instance)) {
        inventory->SetNull();
    }
    switch (target.interactionSource) {
    case InteractionSource::CustomScript:
        if (Platform::SceneObject* receiver = chosen.customScriptObject.Get();
            receiver && !chosen.customScriptFunction.empty()) {
            // With item 7 the function is called with 7; without a valid item it is called with no
            // argument.
            if (InvInstance::IsValid(instance)) {
                receiver->SendMessage(chosen.customScriptFunction,
                                      Platform::CallArgument::Of(instance->ItemID()));
            } else {
                receiver->SendMessage(chosen.customScriptFunction);
            }
        }
        break;
    case InteractionSource::InScene:
        if (Interaction* list = chosen.interaction.Get()) {
            // A negative ID means that no parameter is assigned. Both values must be set before
            // Interact, so that the run starts with them.
            if (chosen.parameterID >= 0) {
                PassHotspot(list->GetParameter(chosen.parameterID), target, false);
            }
            if (chosen.invParameterID >= 0) {
                PassItem(list->GetParameter(chosen.invParameterID), instance);
            }
            // Only an in-scene button has the fallback below: an unhandled use button with no
            // interaction runs the cursor's list for the icon that ClickButton stored in
            // lastClickedCursorID.
            list->Interact();
        } else if (&chosen == &target.unhandledUseButton) {
            CursorManager* cursors = KickStarter::cursorManager();
            if (cursors && cursors->AllowUnhandledIcons()) {
                RunUnhandledHotspotInteraction(cursors->GetUnhandledInteraction(lastClickedCursorID), &target,
                                               cursors->passUnhandledHotspotAsParameter);
            }
        }
        break;
    case InteractionSource::AssetFile:
        if (ActionListAsset* asset = chosen.assetFile.Get()) {
            if (chosen.invParameterID >= 0) {
                PassItem(asset->GetParameter(chosen.invParameterID), instance);
            }
            if (chosen.parameterID >= 0) {
                // An asset outlives the scene, so it keeps the hotspot by its constant ID too.
                PassHotspot(asset->GetParameter(chosen.parameterID), target, true);
            }
            ActionListAsset::Run(asset);
        }
        break;
    }
}

} // namespace Tovel
