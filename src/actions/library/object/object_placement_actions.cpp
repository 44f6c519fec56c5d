// The object actions that place: moving, turning and scaling over time, recording a transform,
// teleporting, parenting, and adding or removing objects.

#include "actions/library/object/object_actions.h"

#include "actions/action_list.h"
#include "actions/library/inventory/inventory_actions.h"
#include "actions/library/variables/variable_actions.h"
#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/inventory_manager.h"
#include "core/scene_changer.h"
#include "core/state_handler.h"
#include "core/tovel_debug.h"
#include "data/inventory/inv_item.h"
#include "data/local_variables.h"
#include "data/variables/gvar.h"
#include "platform/render/camera.h"
#include "platform/render/render_assets.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "save/constant_id.h"
#include "save/remember/remember_transform.h"
#include "world/cameras/camera.h"
#include "world/cameras/main_camera.h"
#include "world/characters/char.h"
#include "world/characters/marker.h"
#include "world/characters/player.h"
#include "world/movables/moveable.h"

#include <algorithm>
#include <cmath>

namespace Tovel {

namespace {

// Gives null when there is no active player. The callers treat that as having no object to act on.
Platform::SceneObject* PlayerObject() {
    Player* player = KickStarter::player();
    return player ? &player->Owner() : nullptr;
}

/// The Vector3 variable a placement or move reads.
GVar* ResolveVector(VariableLocation location, int id, int parameterID, Variables* variables,
                    int variablesConstantID, const Parameters* parameters, LocalVariables* localVariables,
                    bool inAssetList) {
    // The last argument can hand back the Variables component that was used. Reading a vector has
    // no need of it; ActionTransformRecord, which writes, passes a pointer there.
    return ResolveVariable(location, id, parameterID, variables, variablesConstantID, parameters,
                           localVariables, inAssetList, false, nullptr);
}

LocalVariables* ListLocalVariables(ActionList* actionList) {
    (void)actionList;
    return KickStarter::localVariables();
}

} // namespace

// Works in place on the position and rotation passed in. With an origin, the incoming position is
// read as an offset along the origin's own axes; in the two vector modes it is a base that the
// vector is added to.
void RelativePlacement::Apply(Platform::Vector3& position, Platform::Quaternion& rotation,
                              const Platform::SceneObject* moved) const {
    const Platform::Transform* origin = nullptr;
    switch (positionRelativeTo) {
    case PositionRelativeTo::RelativeToActiveCamera:
        origin = KickStarter::CameraMainTransform();
        break;
    case PositionRelativeTo::RelativeToPlayer: {
        Platform::SceneObject* player = PlayerObject();
        // An object cannot be its own origin, so a player being placed relative to the player
        // stays where the base put it. ActionInstantiate passes null for moved, which lets the
        // player serve as origin there.
        origin = (player && player != moved) ? &player->GetTransform() : nullptr;
        break;
    }
    case PositionRelativeTo::RelativeToSceneObject:
        origin = relativeSceneObject ? &relativeSceneObject->GetTransform() : nullptr;
        break;
    case PositionRelativeTo::EnteredValue:
        // A plain sum in the axes of the incoming position. The rotation is left alone, as it is
        // for a variable's vector.
        position += relativeVector;
        return;
    case PositionRelativeTo::VectorVariable:
        if (variable) {
            position += variable->Vector3Value();
        }
        return;
    case PositionRelativeTo::Nothing:
        return;
    }
    // With no camera, player or object to measure from, the incoming values stand unchanged as an
    // absolute placement.
    if (!origin) {
        return;
    }
    // The offset follows the origin's directions, not its scale. With an origin at (10, 0, 5)
    // whose right is +X and forward is +Z, an incoming (1, 0, 2) becomes (11, 0, 7).
    position = origin->Position() + origin->Right() * position.x + origin->Up() * position.y +
               origin->Forward() * position.z;
    // Angles are summed axis by axis, not combined as quaternions: a yaw of 30 with an origin yaw
    // of 90 gives 120.
    rotation = Platform::Math::Euler(Platform::Math::EulerAngles(rotation) + origin->EulerAngles());
}

// Transform.

void ActionTransform::Describe(Platform::Type<ActionTransform>& type) {
    FIELDS(type, isPlayer, playerID, linkedProp, constantID, parameterID, transformType, toBy,
           setVectorMethod, newVector, newVectorParameterID, variableLocation, vectorVarID,
           vectorVarParameterID, variables, variablesConstantID, marker, markerID, markerParameterID,
           transitionTime, transitionTimeParameterID, moveMethod, timeCurve, inWorldSpace, doEulerRotation,
           clearExisting);
}
DEFINE_TYPE(ActionTransform)

void ActionTransform::AssignParentList(ActionList* actionList) {
    // AssignValues hands this pointer to ResolveVector, so the parent list has to be assigned
    // before the values are.
    localVariables = ListLocalVariables(actionList);
}

// Settles the object, marker, time, vector and variable into runtime fields. Run and Skip read
// those, so neither gives a useful result until this has been called.
void ActionTransform::AssignValues(const Parameters* parameters) {
    if (isPlayer) {
        Platform::SceneObject* player = PlayerObject();
        // A player without a Moveable leaves this null, and Run then reports it.
        runtimeLinkedProp = player ? player->GetComponent<Moveable>() : nullptr;
    } else {
        runtimeLinkedProp = Assign::File<Moveable>(parameters, parameterID, constantID, linkedProp.Get());
    }
    runtimeMarker = Assign::File<Marker>(parameters, markerParameterID, markerID, marker.Get());
    runtimeTransitionTime = Assign::Float(parameters, transitionTimeParameterID, transitionTime);
    runtimeNewVector = Assign::Vector3(parameters, newVectorParameterID, newVector);
    // World space counts for a marker copy and for moving or turning to a given value. A By amount
    // is added to local values in RunToTime and a scale is local as well, so the flag is dropped
    // for them: Translate with By gives false even when inWorldSpace is ticked.
    bool worldSpaceHolds = transformType == TransformType::CopyMarker ||
                           (toBy == ToBy::To && transformType != TransformType::Scale);
    runtimeInWorldSpace = worldSpaceHolds && inWorldSpace;
    // Cleared first, so that a variable found for an earlier run cannot linger when the vector is
    // now entered by hand or a marker is copied.
    runtimeVariable = nullptr;
    if (setVectorMethod == SetVectorMethod::FromVector3Variable &&
        transformType != TransformType::CopyMarker) {
        runtimeVariable = ResolveVector(variableLocation, vectorVarID, vectorVarParameterID, variables.Get(),
                                        variablesConstantID, parameters, localVariables, isAssetFile);
    }
}

void ActionTransform::ResetLastResult() {
    Action::ResetLastResult();
    // Forgets the stored target, so that the next skip works from where the object is then and not
    // from where an earlier run was heading.
    nonSkipTargetVector.reset();
}

// Turns a relative amount into an absolute target and remembers it. Skipping returns the
// remembered target, because adding the amount to a half-finished move would overshoot. From 2
// with an amount of 3 the target is 5; a skip when the object has reached 4 still gives 5, not 7.
// If nothing was stored, a skip works the target out like a normal run.
Platform::Vector3 ActionTransform::RelativeTarget(Platform::Vector3 amount, Platform::Vector3 current,
                                                  bool isSkipping) {
    if (isSkipping && nonSkipTargetVector) {
        return *nonSkipTargetVector;
    }
    nonSkipTargetVector = amount + current;
    return *nonSkipTargetVector;
}

void ActionTransform::RunToTime(float time, bool isSkipping) {
    // Dereferenced without a check, so callers must make sure that the Moveable exists. Both Run
    // and Skip do.
    Moveable& prop = *runtimeLinkedProp;
    if (transformType == TransformType::CopyMarker) {
        // A marker supplies the whole target, so the vector settings below do not apply. Without a
        // marker nothing moves.
        if (runtimeMarker) {
            prop.Move(runtimeMarker->Transform(), moveMethod, runtimeInWorldSpace, time, &timeCurve);
        }
        return;
    }
    Platform::Vector3 vector = runtimeNewVector;
    if (setVectorMethod == SetVectorMethod::FromVector3Variable) {
        // A variable that could not be resolved counts as zero: a By move then stays put, while a
        // To move heads for the zero vector.
        vector = runtimeVariable ? runtimeVariable->Vector3Value() : Platform::Vector3(0.0f);
    }
    // Move takes a target, not an amount, so By values are converted here first. To values go
    // through as they are.
    if (toBy == ToBy::By) {
        Platform::Transform& transform = prop.GetTransform();
        switch (transformType) {
        case TransformType::Translate:
            vector = RelativeTarget(vector, transform.LocalPosition(), isSkipping);
            break;
        case TransformType::Scale:
            vector = RelativeTarget(vector, transform.LocalScale(), isSkipping);
            break;
        case TransformType::Rotate: {
            // Counts the axes that are practically zero. Exactly two means a turn about a single
            // axis, where angles can simply be added and the target remembered. (0, 90, 0) counts
            // two and takes that path; (30, 90, 0) counts one and (0, 0, 0) counts three, so both
            // take the other.
            int zeros =
                (std::abs(vector.x) < 1e-5f) + (std::abs(vector.y) < 1e-5f) + (std::abs(vector.z) < 1e-5f);
            if (zeros == 2) {
                vector = RelativeTarget(vector, transform.LocalEulerAngles(), isSkipping);
            } else {
                // Turning about several axes at once: the Euler angles that the turn in local space gives,
                // worked out fresh each time rather than stored.
                Platform::Quaternion original = transform.LocalRotation();
                // The object really is turned here, read, and put back, all within this call. The
                // angles must be read before the rotation is restored, and the restore must come
                // before Move, which would otherwise start from the finished pose.
                transform.Rotate(vector, false);
                vector = transform.LocalEulerAngles();
                transform.SetLocalRotation(original);
            }
            break;
        }
        case TransformType::CopyMarker:
            break;
        }
    }
    // The Euler option has a meaning for rotations alone, so it is masked out for the other types.
    bool euler = transformType == TransformType::Rotate && doEulerRotation;
    prop.Move(vector, moveMethod, runtimeInWorldSpace, time, transformType, euler, &timeCurve, clearExisting);
}

// Called again and again while the list waits. The first call starts the move and, if it has to
// wait, sets isRunning and returns a pause; later calls only poll the Moveable. Zero means that
// the action is finished.
float ActionTransform::Run() {
    Moveable* prop = runtimeLinkedProp.Get();
    if (isRunning) {
        // Asks about this action's own transform type. If the object disappears during the wait,
        // the test fails as well and the wait ends.
        if (prop && prop->IsMoving(transformType)) {
            return defaultPauseTime;
        }
        isRunning = false;
        return 0.0f;
    }
    if (!prop) {
        // The warning is for a player that exists but lacks the component. Any other missing
        // object is passed over in silence.
        if (isPlayer && KickStarter::player()) {
            LogWarning("The player " + KickStarter::player()->GetName() +
                       " requires a Moveable component to be moved.");
        }
        return 0.0f;
    }
    // A negative time counts as zero, so -1 moves at once and never waits.
    float time = std::max(runtimeTransitionTime, 0.0f);
    RunToTime(time, false);
    // Without willWait the move carries on by itself while the list goes ahead.
    if (time > 0.0f && willWait) {
        isRunning = true;
        return defaultPauseTime;
    }
    return 0.0f;
}

void ActionTransform::Skip() {
    if (runtimeLinkedProp) {
        // Zero time makes the move immediate, and the flag makes a By move reuse the target that
        // Run stored.
        RunToTime(0.0f, true);
    }
}

// Builds a marker-copying action that the caller owns. It fills the authored fields, so
// AssignValues still has to run before Run has a Moveable to work on.
std::unique_ptr<ActionTransform>
ActionTransform::CreateNew(Moveable* moveable, Marker* marker, bool inWorldSpace, float transitionTime,
                           MoveMethod moveMethod, const Platform::AnimationCurve* timeCurve, bool wait) {
    auto action = std::make_unique<ActionTransform>();
    action->linkedProp = moveable;
    action->transformType = TransformType::CopyMarker;
    action->marker = marker;
    action->inWorldSpace = inWorldSpace;
    action->transitionTime = transitionTime;
    action->moveMethod = moveMethod;
    // A null curve keeps the action's default one. Otherwise the curve is copied, and the caller's
    // need not outlive this call.
    if (timeCurve) {
        action->timeCurve = *timeCurve;
    }
    action->willWait = wait;
    return action;
}

// Record transform.

void ActionTransformRecord::Describe(Platform::Type<ActionTransformRecord>& type) {
    FIELDS(type, isPlayer, playerID, obToRead, obToReadConstantID, obToReadParameterID, transformRecordType,
           transformLocation, variableLocation, variableID, variableParameterID, variables,
           variablesConstantID);
}
DEFINE_TYPE(ActionTransformRecord)

void ActionTransformRecord::AssignParentList(ActionList* actionList) {
    localVariables = ListLocalVariables(actionList);
}

void ActionTransformRecord::AssignValues(const Parameters* parameters) {
    runtimeObToRead = isPlayer
                          ? PlayerObject()
                          : Assign::File(parameters, obToReadParameterID, obToReadConstantID, obToRead.Get());
    // Starts as the authored component. ResolveVariable gets its address and may point it
    // elsewhere, and the outcome is kept because Run needs the matching component for the upload.
    Variables* component = variables.Get();
    int id = variableID;
    runtimeVariable =
        ResolveVariable(variableLocation, id, variableParameterID, variables.Get(), variablesConstantID,
                        parameters, localVariables, isAssetFile, false, &component);
    runtimeVariables = component;
}

float ActionTransformRecord::Run() {
    Platform::SceneObject* object = runtimeObToRead.Get();
    // Source and destination are both required. If either is missing, no value is written.
    if (!object || !runtimeVariable) {
        return 0.0f;
    }
    const Platform::Transform& transform = object->GetTransform();
    bool local = transformLocation == GlobalLocal::Local;
    Platform::Vector3 value;
    switch (transformRecordType) {
    case TransformRecordType::Position:
        value = local ? transform.LocalPosition() : transform.Position();
        break;
    case TransformRecordType::Rotation:
        value = local ? transform.LocalEulerAngles() : transform.EulerAngles();
        break;
    case TransformRecordType::Scale:
        value = local ? transform.LocalScale() : transform.LossyScale();
        break;
    }
    runtimeVariable->SetVector3Value(value);
    // Has to follow SetVector3Value, so that the upload carries the new vector and not the
    // previous one.
    runtimeVariable->Upload(variableLocation, runtimeVariables.Get());
    return 0.0f;
}

// Teleport.

void ActionTeleport::Describe(Platform::Type<ActionTeleport>& type) {
    FIELDS(type, isPlayer, obToMove, obToMoveID, obToMoveParameterID, teleporter, markerID, markerParameterID,
           positionRelativeTo, relativeSceneObject, relativeSceneObjectID, relativeSceneObjectParameterID,
           relativeVector, relativeVectorParameterID, variableLocation, vectorVarID, vectorVarParameterID,
           variables, variablesConstantID, copyRotation, recalculateActivePathFind, snapCamera);
}
DEFINE_TYPE(ActionTeleport)

void ActionTeleport::AssignParentList(ActionList* actionList) {
    localVariables = ListLocalVariables(actionList);
}

void ActionTeleport::AssignValues(const Parameters* parameters) {
    runtimeObToMove =
        isPlayer ? PlayerObject() : Assign::File(parameters, obToMoveParameterID, obToMoveID, obToMove.Get());
    runtimeTeleporter = Assign::File<Marker>(parameters, markerParameterID, markerID, teleporter.Get());
    // The placement is refilled on each call, since its object, vector and variable can all depend
    // on parameters.
    placement.positionRelativeTo = positionRelativeTo;
    placement.relativeSceneObject = Assign::File(parameters, relativeSceneObjectParameterID,
                                                 relativeSceneObjectID, relativeSceneObject.Get());
    placement.relativeVector = Assign::Vector3(parameters, relativeVectorParameterID, relativeVector);
    // Looked up in the variable mode alone. Null in the other modes keeps an old result from
    // hanging on.
    placement.variable =
        positionRelativeTo == PositionRelativeTo::VectorVariable
            ? ResolveVector(variableLocation, vectorVarID, vectorVarParameterID, variables.Get(),
                            variablesConstantID, parameters, localVariables, isAssetFile)
            : nullptr;
}

float ActionTeleport::Run() {
    Platform::SceneObject* object = runtimeObToMove.Get();
    if (!object) {
        return 0.0f;
    }
    Marker* destination = runtimeTeleporter.Get();
    Platform::Transform& transform = object->GetTransform();
    // Without a marker the object's own world position is the base. With an entered value of (0,
    // 0, 3), an object at (1, 0, 1) ends up at (1, 0, 4).
    Platform::Vector3 position = destination ? destination->Position() : transform.Position();
    Platform::Quaternion rotation = destination ? destination->Rotation() : transform.Rotation();
    placement.Apply(position, rotation, object);
    Char* character = object->GetComponent<Char>();
    // The rotation worked out above is used only with copyRotation; otherwise the object keeps the
    // way it faces. Characters get a look direction and are halted only when there is a marker to
    // take it from.
    if (copyRotation) {
        transform.SetRotation(rotation);
        if (character && destination) {
            character->SetLookDirection(destination->ForwardDirection(), true);
            character->Halt();
        }
    }
    if (character) {
        // Characters go through their own Teleport, which is told what to do about a walk under
        // way. Other objects have their position written directly.
        character->Teleport(position, recalculateActivePathFind);
    } else {
        transform.SetPosition(position);
    }
    // Comes after the move, so that the camera jumps to the player's new place. A camera that does
    // not target the player is left alone.
    if (isPlayer && snapCamera) {
        MainCamera* mainCamera = KickStarter::mainCamera();
        _Camera* attached = mainCamera ? mainCamera->attachedCamera() : nullptr;
        if (attached && attached->targetIsPlayer) {
            attached->MoveCameraInstant();
        }
    }
    if (EventManager* events = KickStarter::eventManager()) {
        // Raised last, so that listeners find the object already at its destination.
        events->Call_OnTeleport(object);
    }
    return 0.0f;
}

// Set parent.

void ActionParent::Describe(Platform::Type<ActionParent>& type) {
    FIELDS(type, parentAction, isPlayer, playerID, playerParameterID, obToAffect, obToAffectID,
           obToAffectParameterID, parentTransform, parentTransformID, parentTransformParameterID, setPosition,
           newPosition, setRotation, newRotation);
}
DEFINE_TYPE(ActionParent)

void ActionParent::AssignValues(const Parameters* parameters) {
    runtimeObToAffect = isPlayer
                            ? PlayerObject()
                            : Assign::File(parameters, obToAffectParameterID, obToAffectID, obToAffect.Get());
    runtimeParentTransform =
        Assign::File(parameters, parentTransformParameterID, parentTransformID, parentTransform.Get());
}

float ActionParent::Run() {
    Platform::SceneObject* child = runtimeObToAffect.Get();
    if (!child) {
        return 0.0f;
    }
    Platform::Transform& transform = child->GetTransform();
    // Clearing ends here: setPosition and setRotation have no effect on it.
    if (parentAction == ParentAction::ClearParent) {
        transform.SetParent(nullptr);
        return 0.0f;
    }
    // A parent that was not found leaves the present one in place. Detaching takes the explicit
    // ClearParent choice.
    if (!runtimeParentTransform) {
        return 0.0f;
    }
    // Parent first, because the position and rotation below are local to it. A newPosition of (0,
    // 1, 0) under an unrotated, unscaled parent at (5, 0, 0) lands at world (5, 1, 0).
    transform.SetParent(runtimeParentTransform.Get());
    if (setPosition) {
        transform.SetLocalPosition(newPosition);
    }
    if (setRotation) {
        // newRotation is read as a direction to face in the parent's space, not as three angles.
        transform.SetLocalRotation(Platform::Math::LookRotation(newRotation));
    }
    return 0.0f;
}

// Add or remove.

void ActionInstantiate::Describe(Platform::Type<ActionInstantiate>& type) {
    FIELDS(type, invAction, sceneObject, constantID, parameterID, replaceSceneObject, replaceConstantID,
           replaceParameterID, positionRelativeTo, relativeSceneObject, relativeSceneObjectID,
           relativeSceneObjectParameterID, relativeVector, relativeVectorParameterID, variableLocation,
           vectorVarID, vectorVarParameterID, variables, variablesConstantID, spawnedObjectParameterID);
}
DEFINE_TYPE(ActionInstantiate)

void ActionInstantiate::AssignParentList(ActionList* actionList) {
    localVariables = ListLocalVariables(actionList);
}

// Finds the object in play that a template stands for, by matching Constant ID. An object that is
// not a template, or null, comes straight back. A template gives null when it has no ID or when no
// component with that ID is found.
Platform::SceneObject* ActionInstantiate::SceneInstance(Platform::SceneObject* object, bool logMissingID) {
    if (!object || !object->IsTemplate()) {
        return object;
    }
    const ConstantID* identity = object->GetComponent<ConstantID>();
    // An ID of zero counts as none. Add asks without logging, because a template without an ID may
    // still be added.
    if (!identity || identity->constantID == 0) {
        if (logMissingID) {
            TovelDebug::LogWarning("Cannot locate scene instance of prefab " + object->name +
                                   " as it has no Constant ID number");
        }
        return nullptr;
    }
    ConstantID* instance = ConstantID::GetComponent(identity->constantID);
    return instance ? &instance->Owner() : nullptr;
}

void ActionInstantiate::AssignValues(const Parameters* parameters) {
    Platform::SceneObject* object = Assign::File(parameters, parameterID, constantID, sceneObject.Get());
    // An inventory-item parameter stands for its item's linked template.
    if (const ActionParameter* parameter = Assign::ParameterWithID(parameters, parameterID);
        parameter && parameter->parameterType == ParameterType::InventoryItem) {
        InventoryManager* items = KickStarter::inventoryManager();
        InvItem* item = items ? items->GetItem(parameter->intValue) : nullptr;
        // The item replaces the object found above even when this ends in null, as with an unknown
        // item or a linked template that is not a scene object. Run then does nothing.
        object = item ? dynamic_cast<Platform::SceneObject*>(item->linkedTemplate.Get()) : nullptr;
    }
    // Removing needs the object in play. Add and Replace keep the template itself, as they make a
    // copy of it.
    if (invAction == InvAction::Remove) {
        object = SceneInstance(object, true);
    }
    _sceneObject = object;
    // Resolved for a replacement alone, and null for the other two choices.
    runtimeReplaceObject = invAction == InvAction::Replace
                               ? SceneInstance(Assign::File(parameters, replaceParameterID, replaceConstantID,
                                                            replaceSceneObject.Get()),
                                               true)
                               : nullptr;
    placement.positionRelativeTo = positionRelativeTo;
    placement.relativeSceneObject = Assign::File(parameters, relativeSceneObjectParameterID,
                                                 relativeSceneObjectID, relativeSceneObject.Get());
    placement.relativeVector = Assign::Vector3(parameters, relativeVectorParameterID, relativeVector);
    placement.variable =
        positionRelativeTo == PositionRelativeTo::VectorVariable
            ? ResolveVector(variableLocation, vectorVarID, vectorVarParameterID, variables.Get(),
                            variablesConstantID, parameters, localVariables, isAssetFile)
            : nullptr;
    // This parameter is an output, so it is looked up in the running list's own set and not in the
    // parameters passed in for reading. Without a running list there is no set to search.
    Parameters* own = runningList ? runningList->ParametersInUse() : nullptr;
    runtimeSpawnedObjectParameter = Assign::ParameterWithID(own, spawnedObjectParameterID);
}

void ActionInstantiate::Add(Platform::SceneObject& objectTemplate) {
    Platform::SceneObject* present = SceneInstance(&objectTemplate, false);
    // Refuses a second copy of a template whose instance is active in the scene. An inactive
    // instance does not block it, nor does a template without an ID, which can be added
    // repeatedly. An object that is no template is its own instance, so the last test lets it be
    // copied.
    if (present && present->ActiveInHierarchy() && objectTemplate.IsTemplate()) {
        LogWarning(objectTemplate.name +
                   " cannot be instantiated, as it is already present in the scene.  To allow for multiple "
                   "instances to be spawned, assign a non-zero value in its Remember Transform component's "
                   "'Linked prefab ConstantID' field.");
        return;
    }
    // The template's own transform is the base that the placement shifts, or the final place when
    // there is nothing to be relative to.
    Platform::Vector3 position = objectTemplate.GetTransform().Position();
    Platform::Quaternion rotation = objectTemplate.GetTransform().Rotation();
    placement.Apply(position, rotation, nullptr);
    Platform::SceneObject& created = Platform::Instantiate(objectTemplate, position, rotation);
    // The copy bears the template's name, whatever name it was created with.
    created.name = objectTemplate.name;
    if (auto* remember = created.GetComponent<RememberTransform>()) {
        remember->OnSpawn();
    }
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->IgnoreNavMeshCollisions();
    }
    if (runtimeSpawnedObjectParameter) {
        // Later actions that read this parameter get the new object. A refused spawn returns
        // earlier and leaves the old value there.
        runtimeSpawnedObjectParameter->SetValue(&created);
    }
}

// Puts the new object exactly where the old one stands; the placement settings play no part. Both
// refusals come before the deletion, so a swap that cannot go ahead leaves the old object alone.
void ActionInstantiate::Replace(Platform::SceneObject& newObject) {
    Platform::SceneObject* old = runtimeReplaceObject.Get();
    if (!old) {
        LogWarning("Cannot perform swap because the object to remove was not found in the scene.");
        return;
    }
    // The newcomer must be a template or an inactive scene object.
    if (!newObject.IsTemplate() && newObject.ActiveInHierarchy()) {
        Log(newObject.name + " won't be instantiated, as it is already present in the scene.");
        return;
    }
    // Read before the deletion, since a destroyed object can no longer be asked for its transform.
    Platform::Vector3 position = old->GetTransform().Position();
    Platform::Quaternion rotation = old->GetTransform().Rotation();
    // Deletion goes through the scene changer when there is one, with a direct destroy as the
    // fallback.
    if (SceneChanger* changer = KickStarter::sceneChanger()) {
        changer->ScheduleForDeletion(old);
    } else {
        Platform::Destroy(old);
    }
    Platform::SceneObject& created = Platform::Instantiate(newObject, position, rotation);
    created.name = newObject.name;
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->IgnoreNavMeshCollisions();
    }
}

float ActionInstantiate::Run() {
    Platform::SceneObject* object = _sceneObject.Get();
    if (!object) {
        return 0.0f;
    }
    switch (invAction) {
    case InvAction::Add:
        Add(*object);
        break;
    case InvAction::Remove:
        // Only an object in play is removed: a template is never deleted.
        if (!object->IsTemplate()) {
            if (SceneChanger* changer = KickStarter::sceneChanger()) {
                changer->ScheduleForDeletion(object);
            } else {
                Platform::Destroy(object);
            }
        }
        break;
    case InvAction::Replace:
        Replace(*object);
        break;
    }
    return 0.0f;
}

} // namespace Tovel
