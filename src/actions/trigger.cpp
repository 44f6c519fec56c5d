/*
 * Runs an action list when an object enters, stays in or leaves an area. Physics contacts arrive
 * through `OnContact`, while position mode tests the watched objects in `_Update`; both ask
 * `IsObjectCorrect` before they call `Interact`. `Interact` announces the run, hands the object to
 * a parameter and only then starts the list. Position mode works from `positionDetectObjects`,
 * which `InitTrigger` rebuilds from the stored settings and which player events and the add and
 * remove calls keep current in between.
 */
#include "actions/trigger.h"

#include "actions/action_list_asset.h"
#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/state_handler.h"
#include "core/tovel_debug.h"
#include "interface/hotspots/player_interaction.h"
#include "platform/base/log.h"
#include "platform/base/strings.h"
#include "platform/physics/physics.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "save/save_system.h"
#include "world/characters/player.h"

namespace Tovel {

void Tovel_Trigger::Describe(Platform::Type<Tovel_Trigger>& type) {
    FIELDS(type, detects, obToDetect, detectComponent, triggerType, cancelInteractions, triggerReacts,
           detectionMethod, detectsPlayer, detectsAllPlayers, obsToDetect, sceneObjectParameterID);
}
DEFINE_TYPE(Tovel_Trigger)

void Tovel_Trigger::OnEnable() {
    // In position mode this makes new entries, so whatever was inside before the trigger was
    // disabled is forgotten.
    InitTrigger();
    EventManager::OnPlayerSpawn->Subscribe(this, &Tovel_Trigger::OnPlayerSpawn);
    EventManager::OnPlayerRemove->Subscribe(this, &Tovel_Trigger::OnPlayerRemove);
}

void Tovel_Trigger::OnFirstFrame() {
    // The state handler may have come up after this object was enabled.
    Register();
}

void Tovel_Trigger::OnDisable() {
    if (StateHandler* state = KickStarter::stateHandler()) {
        state->Unregister(this);
    }
    EventManager::OnPlayerSpawn->Unsubscribe(this, &Tovel_Trigger::OnPlayerSpawn);
    EventManager::OnPlayerRemove->Unsubscribe(this, &Tovel_Trigger::OnPlayerRemove);
}

void Tovel_Trigger::Register() {
    if (StateHandler* state = KickStarter::stateHandler()) {
        state->Register(this);
    }
}

void Tovel_Trigger::_Update() {
    // Collision mode is driven by `OnContact` alone.
    if (detectionMethod != TriggerDetectionMethod::TransformPosition) {
        return;
    }
    // By index, since a fired list may add watched objects; `Process` touches its entry no more once it
    // has fired.
    for (size_t i = 0; i < positionDetectObjects.size(); i++) {
        positionDetectObjects[i].Process(*this);
    }
}

void Tovel_Trigger::InitTrigger() {
    Register();
    _collider2D = Owner().GetComponent<Platform::Collider2D>();
    _collider = Owner().GetComponent<Platform::Collider>();
    if (detectionMethod == TriggerDetectionMethod::TransformPosition) {
        // Enabling, turning on and turning off all come through here. Without the clear each
        // object would be listed again and could fire the list several times for one crossing.
        positionDetectObjects.clear();
        for (const Platform::Ref<Platform::SceneObject>& object : obsToDetect) {
            if (object) {
                positionDetectObjects.emplace_back(object.Get());
            }
        }
        if (detectsPlayer) {
            if (WatchesEveryPlayer()) {
                // Covers the players present now; `OnPlayerSpawn` adds those who appear later.
                for (Player* player : Platform::Runtime::Current().FindComponents<Player>()) {
                    positionDetectObjects.emplace_back(*player);
                }
            } else {
                // A single entry with player ID -1 stands for whoever is the current player.
                // `Process` looks that player up on each pass, so switching players needs no
                // rebuild.
                positionDetectObjects.emplace_back(-1);
            }
        }
    }
    // Applies to position mode as well, since `CheckForPoint` needs a collider to test against.
    if (!_collider2D && !_collider) {
        TovelDebug::LogWarning(
            "Trigger '" + Owner().name + " cannot detect collisions because it has no Collider!", this);
    }
}

// Without a settings manager, or where player switching is not allowed, this is false and the
// trigger follows just the current player.
bool Tovel_Trigger::WatchesEveryPlayer() const {
    SettingsManager* settings = KickStarter::settingsManager();
    return detectsAllPlayers && settings && settings->playerSwitching == PlayerSwitching::Allow;
}

void Tovel_Trigger::OnPlayerSpawn(Player* player) {
    if (!player || detectionMethod != TriggerDetectionMethod::TransformPosition || !detectsPlayer ||
        !detectsAllPlayers) {
        return;
    }
    // The player may already be listed, by `InitTrigger` or as one of `obsToDetect`, and a second
    // entry would fire the list twice.
    for (const PositionDetectObject& entry : positionDetectObjects) {
        if (entry.IsForObject(&player->Owner())) {
            return;
        }
    }
    positionDetectObjects.emplace_back(*player);
}

void Tovel_Trigger::OnPlayerRemove(Player* player) {
    if (!player || detectionMethod != TriggerDetectionMethod::TransformPosition || !detectsPlayer ||
        !detectsAllPlayers) {
        return;
    }
    // The record of having been inside goes with the entry, so a player removed while inside the
    // area does not set off a leave trigger.
    std::erase_if(positionDetectObjects,
                  [&](const PositionDetectObject& entry) { return entry.IsForObject(&player->Owner()); });
}

// `reportType` uses the same numbers as `triggerType`: 0 for entering, 1 for staying and 2 for
// leaving.
void Tovel_Trigger::OnContact(int reportType, Platform::SceneObject& other) {
    if (detectionMethod != TriggerDetectionMethod::RigidbodyCollision || reportType != triggerType) {
        return;
    }
    if (IsObjectCorrect(&other)) {
        Interact(&other);
    }
}

bool Tovel_Trigger::CheckForPoint(Platform::Vector3 position) const {
    // A 2D collider is tested first and ignores depth, so (2, 3, 9) is tested as (2, 3). A
    // disabled collider contains no point.
    if (const Platform::Collider2D* flat = _collider2D.Get()) {
        return flat->Enabled() && flat->OverlapPoint({position.x, position.y});
    }
    const Platform::Collider* solid = _collider.Get();
    if (!solid || !solid->Enabled()) {
        return false;
    }
    // A sphere of radius 0 serves as a point test. Other colliders may cover the same point, so
    // the result is searched for this trigger's own.
    for (Platform::Collider* touched : Platform::Physics::OverlapSphere(position, 0.0f)) {
        if (touched == solid) {
            return true;
        }
    }
    return false;
}

// Having no collider counts as off.
bool Tovel_Trigger::IsOn() const {
    if (const Platform::Collider* solid = _collider.Get()) {
        return solid->Enabled();
    }
    if (const Platform::Collider2D* flat = _collider2D.Get()) {
        return flat->Enabled();
    }
    return false;
}

// False means there was no collider to switch, which is what `TurnOn` and `TurnOff` warn about.
bool Tovel_Trigger::SetColliderEnabled(bool state) {
    if (Platform::Collider* solid = _collider.Get()) {
        solid->SetEnabled(state);
        return true;
    }
    if (Platform::Collider2D* flat = _collider2D.Get()) {
        flat->SetEnabled(state);
        return true;
    }
    return false;
}

Tovel_Trigger::PositionDetectObject::PositionDetectObject(Platform::SceneObject* object)
    : obToDetect(object) {}

Tovel_Trigger::PositionDetectObject::PositionDetectObject(Player& player)
    : obToDetect(&player.Owner()), playerID(player.ID) {}

// Compares this pass with the one before. For an object that is outside, inside, inside, outside,
// type 0 fires on the second pass, type 1 on the second and third, and type 2 on the fourth.
bool Tovel_Trigger::PositionDetectObject::DetermineValidity(bool thisFrameWithin, bool lastFrameWithin,
                                                            int triggerType) {
    switch (triggerType) {
    case 0:
        return thisFrameWithin && !lastFrameWithin;
    case 1:
        return thisFrameWithin;
    case 2:
        return !thisFrameWithin && lastFrameWithin;
    default:
        return false;
    }
}

void Tovel_Trigger::PositionDetectObject::Process(Tovel_Trigger& trigger) {
    if (playerID == -1) {
        // With no current player the entry keeps the object it last followed, if that still
        // exists.
        if (Player* player = KickStarter::player()) {
            obToDetect = &player->Owner();
        }
    }
    Platform::SceneObject* object = obToDetect.Get();
    if (!object) {
        return;
    }
    bool within = trigger.CheckForPoint(object->GetTransform().Position());
    bool fires = DetermineValidity(within, lastFrameWithin, trigger.triggerType);
    // Recorded whether or not the list then runs. An object that enters while triggers are
    // disabled is therefore not reported late: with type 0 it has to leave and come in again.
    lastFrameWithin = within;
    if (fires && trigger.IsObjectCorrect(object)) {
        trigger.Interact(object);
    }
}

bool Tovel_Trigger::IsObjectCorrect(Platform::SceneObject* object) const {
    StateHandler* state = KickStarter::stateHandler();
    SaveSystem* save = KickStarter::saveSystem();
    // Nothing fires while the game is paused or a save is loading, so objects that loading puts
    // inside an area do not start its list.
    if (!state || state->IsPaused() || !object || (save && save->loadingGame() != LoadingGame::No)) {
        return false;
    }
    // The gameplay setting asks for the Normal state exactly, while the cutscene setting only
    // rules out what the state handler counts as gameplay.
    if ((triggerReacts == TriggerReacts::OnlyDuringGameplay && state->gameState() != GameState::Normal) ||
        (triggerReacts == TriggerReacts::OnlyDuringCutscenes && state->IsInGameplay())) {
        return false;
    }
    if (state->AreTriggersDisabled()) {
        return false;
    }
    // The watch list has already chosen the object in this mode, so `detects` is not consulted.
    if (detectionMethod == TriggerDetectionMethod::TransformPosition) {
        return true;
    }
    // Tries each name between semicolons until one matches. Empty parts are skipped, so
    // "Door;;Lift" tests just Door and Lift.
    auto anyPart = [&](auto matches) {
        for (const std::string& part : Platform::Text::Split(detectComponent, ';')) {
            if (!part.empty() && matches(part)) {
                return true;
            }
        }
        return false;
    };
    switch (detects) {
    case TriggerDetects::Player: {
        Player* player = KickStarter::player();
        // Only the current player counts, not other player characters in the scene.
        return player && &player->Owner() == object;
    }
    case TriggerDetects::AnyObjectWithComponent:
        return anyPart([&](const std::string& name) { return object->GetComponent(name) != nullptr; });
    case TriggerDetects::AnyObject:
        return true;
    case TriggerDetects::SetObject:
        return obToDetect && obToDetect == object;
    case TriggerDetects::AnyObjectWithTag:
        return anyPart([&](const std::string& tag) { return object->tag == tag; });
    }
    return false;
}

// Runs the list with no object, so the object parameter keeps the value it has.
void Tovel_Trigger::Interact() {
    Interact(nullptr);
}

void Tovel_Trigger::Interact(Platform::SceneObject* collisionOb) {
    if (!Enabled()) {
        return;
    }
    if (PlayerInteraction* interaction = KickStarter::playerInteraction()) {
        if (cancelInteractions) {
            interaction->StopMovingToHotspot();
        }
        if (actionListType == ActionListType::PauseGameplay) {
            interaction->DeselectHotspot(false);
        }
    }
    // Has to come before the object is stored below. `SetTriggerParameters` fills in its presets
    // during this call, and the detected object then replaces the preset in its own parameter
    // instead of being overwritten by it.
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnRunTrigger(this, collisionOb);
    }
    if (collisionOb) {
        if (source == ActionListSource::AssetFile) {
            ActionListAsset* asset = assetFile.Get();
            if (asset && asset->NumParameters() > 0 && sceneObjectParameterID >= 0) {
                // The value has to go where the run will read it: into the asset when the values
                // are shared, otherwise into this trigger's own copy.
                ActionParameter* parameter = syncParamValues ? asset->GetParameter(sceneObjectParameterID)
                                                             : GetParameter(sceneObjectParameterID);
                if (parameter) {
                    parameter->SetValue(collisionOb);
                }
            }
        } else if (useParameters && !parameters.empty()) {
            // A scene list takes the object in its first parameter, whatever
            // `sceneObjectParameterID` says.
            ActionParameter& first = parameters.front();
            if (first.parameterType == ParameterType::SceneObject) {
                first.sceneObject = collisionOb;
                // Cleared too, or the old Constant ID would be found before the new object.
                first.intValue = -1;
            } else {
                TovelDebug::Log("Cannot set the value of parameter 0 ('" + first.label +
                                    "') as it is not of the type 'Game Object'.",
                                this);
            }
        }
    }
    ActionList::Interact();
}

void Tovel_Trigger::TurnOn() {
    // Comes first because `SetColliderEnabled` works on the references fetched here, which are not
    // yet set if the trigger was never enabled.
    InitTrigger();
    if (!SetColliderEnabled(true)) {
        TovelDebug::LogWarning("Cannot turn " + Owner().name + " on because it has no Collider component.",
                               this);
    }
}

void Tovel_Trigger::TurnOff() {
    InitTrigger();
    if (!SetColliderEnabled(false)) {
        TovelDebug::LogWarning("Cannot turn " + Owner().name + " off because it has no Collider component.",
                               this);
    }
    for (PositionDetectObject& entry : positionDetectObjects) {
        entry.OnTurnOff();
    }
}

void Tovel_Trigger::AddObjectToDetect(Platform::SceneObject* object) {
    if (!object) {
        return;
    }
    for (const Platform::Ref<Platform::SceneObject>& existing : obsToDetect) {
        if (existing == object) {
            return;
        }
    }
    // Both lists have to change together: `positionDetectObjects` is what gets tested now, and
    // `obsToDetect` is what the next `InitTrigger` rebuilds it from.
    obsToDetect.emplace_back(object);
    positionDetectObjects.emplace_back(object);
}

void Tovel_Trigger::RemoveObjectToDetect(Platform::SceneObject* object) {
    auto found =
        std::find(obsToDetect.begin(), obsToDetect.end(), Platform::Ref<Platform::SceneObject>(object));
    // Null is refused even when it is found, as it would match an empty slot. An object that is
    // watched only as a player is not in `obsToDetect`, so it stays watched.
    if (!object || found == obsToDetect.end()) {
        return;
    }
    obsToDetect.erase(found);
    std::erase_if(positionDetectObjects,
                  [&](const PositionDetectObject& entry) { return entry.IsForObject(object); });
}

} // namespace Tovel
