#include "actions/trigger.h"

#include "actions/action_list_asset.h"
#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "platform/base/log.h"
#include "platform/base/strings.h"
#include "platform/physics/shape2d.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "save/save_system.h"
#include "world/characters/player.h"

namespace Tovel {

void Tovel_Trigger::Describe(Platform::Type<Tovel_Trigger>& type) {
    FIELDS(type, detects, obToDetect, detectComponent, triggerType, cancelInteractions, triggerReacts,
           detectionMethod, detectsPlayer, detectsAllPlayers, obsToDetect, sceneObjectParameterID, size,
           offset, areaEnabled);
}
DEFINE_TYPE(Tovel_Trigger)

void Tovel_Trigger::OnEnable() {
    // TODO(StateHandler): register, so that the state handler drives the point test and can silence it.
    InitTrigger();
}

void Tovel_Trigger::OnUpdate() {
    if (detectionMethod != TriggerDetectionMethod::TransformPosition) {
        return;
    }
    for (size_t i = 0; i < positionDetectObjects.size(); i++) {
        positionDetectObjects[i].Process(*this);
    }
}

void Tovel_Trigger::InitTrigger() {
    if (detectionMethod != TriggerDetectionMethod::TransformPosition) {
        // TODO(Collider2D): contact reports of the physics world, for the contact method.
        return;
    }
    positionDetectObjects.clear();
    for (const Platform::Ref<Platform::SceneObject>& object : obsToDetect) {
        if (object) {
            positionDetectObjects.emplace_back(object.Get());
        }
    }
    if (detectsPlayer) {
        // TODO(Player): one entry per player character when players can be switched.
        positionDetectObjects.emplace_back(-1);
    }
}

bool Tovel_Trigger::CheckForPoint(Platform::Vector3 position) const {
    if (!areaEnabled) {
        return false;
    }
    const Platform::Transform& transform = GetTransform();
    Platform::Pose2D pose;
    pose.position = transform.Position();
    pose.rotation = transform.EulerAngles().z;
    Platform::Vector3 scale = transform.LossyScale();
    pose.scale = {scale.x, scale.y};
    Platform::WorldShape2D area(Platform::Shape2D::Box(size, offset), pose);
    return area.Contains({position.x, position.y});
}

Tovel_Trigger::PositionDetectObject::PositionDetectObject(Platform::SceneObject* object)
    : obToDetect(object) {}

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
    lastFrameWithin = within;
    if (fires && trigger.IsObjectCorrect(object)) {
        trigger.Interact(object);
    }
}

bool Tovel_Trigger::IsObjectCorrect(Platform::SceneObject* object) const {
    StateHandler* state = KickStarter::stateHandler();
    SaveSystem* save = KickStarter::saveSystem();
    if (!state || state->IsPaused() || !object || (save && save->loadingGame() != LoadingGame::No)) {
        return false;
    }
    if ((triggerReacts == TriggerReacts::OnlyDuringGameplay && state->gameState() != GameState::Normal) ||
        (triggerReacts == TriggerReacts::OnlyDuringCutscenes && state->IsInGameplay())) {
        return false;
    }
    if (state->AreTriggersDisabled()) {
        return false;
    }
    if (detectionMethod == TriggerDetectionMethod::TransformPosition) {
        return true;
    }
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

void Tovel_Trigger::Interact() {
    Interact(nullptr);
}

void Tovel_Trigger::Interact(Platform::SceneObject* collisionOb) {
    if (!Enabled()) {
        return;
    }
    // TODO(PlayerInteraction): stop the walk to a hotspot, and deselect the hotspot for a blocking list.
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnRunTrigger(this, collisionOb);
    }
    if (collisionOb) {
        if (source == ActionListSource::AssetFile) {
            ActionListAsset* asset = assetFile.Get();
            if (asset && asset->NumParameters() > 0 && sceneObjectParameterID >= 0) {
                ActionParameter* parameter = syncParamValues ? asset->GetParameter(sceneObjectParameterID)
                                                             : GetParameter(sceneObjectParameterID);
                if (parameter) {
                    parameter->SetValue(collisionOb);
                }
            }
        } else if (useParameters && !parameters.empty()) {
            ActionParameter& first = parameters.front();
            if (first.parameterType == ParameterType::SceneObject) {
                first.sceneObject = collisionOb;
                // Cleared too, or the old Constant ID would be found before the new object.
                first.intValue = -1;
            } else {
                Platform::Log::Info(
                    "Cannot set the value of parameter 0 ('{}') as it is not of the type 'Game "
                    "Object'.",
                    first.label);
            }
        }
    }
    ActionList::Interact();
}

void Tovel_Trigger::TurnOn() {
    InitTrigger();
    areaEnabled = true;
}

void Tovel_Trigger::TurnOff() {
    InitTrigger();
    areaEnabled = false;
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
    obsToDetect.emplace_back(object);
    positionDetectObjects.emplace_back(object);
}

void Tovel_Trigger::RemoveObjectToDetect(Platform::SceneObject* object) {
    auto found =
        std::find(obsToDetect.begin(), obsToDetect.end(), Platform::Ref<Platform::SceneObject>(object));
    if (!object || found == obsToDetect.end()) {
        return;
    }
    obsToDetect.erase(found);
    std::erase_if(positionDetectObjects,
                  [&](const PositionDetectObject& entry) { return entry.IsForObject(object); });
}

void Tovel_Trigger::_Update() {
    // TODO(Tovel_Trigger): the per-frame test moves here from OnUpdate once triggers register with the
    // state handler.
}

} // namespace Tovel
