/*
 * Turns characters, puts objects in their hands and changes their portrait, name and rendering.
 * AssignValues has to come first in each action: it resolves the settings and the list's
 * parameters into runtime members, which Run and Skip then read. The two facing actions can span
 * several Run calls: the first starts the turn, sets isRunning and returns defaultPauseTime, and
 * later ones poll the character until it has stopped turning. The others do their work in a single
 * call and return 0. Portrait and name changes meant for a player who is not in play go to that
 * player's saved record instead of a scene character.
 */
#include "actions/library/character/character_actions.h"

#include "core/asset_loader.h"
#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/scene_settings.h"
#include "core/tovel_debug.h"
#include "core/vund_game.h"
#include "interface/hotspots/hotspot.h"
#include "interface/input/player_input.h"
#include "platform/render/render_assets.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "save/player_data.h"
#include "save/save_system.h"
#include "world/characters/anim_engine.h"
#include "world/characters/char.h"
#include "world/characters/marker.h"
#include "world/characters/player.h"
#include "world/sorting_map.h"

#include <cmath>

namespace Tovel {

Char* ResolveCharacter(const Parameters* parameters, bool isPlayer, int parameterID, int constantID,
                       Char* field) {
    // The player flag wins outright: the IDs and the reference are then ignored. The result may be
    // null, for instance without an active player, so the actions test it before use.
    if (isPlayer) {
        return KickStarter::player();
    }
    return Assign::File<Char>(parameters, parameterID, constantID, field);
}

// Flattens the direction so that height never makes a character lean. In 2D, from (1, 2, 0) to (4,
// 6, 0) gives (3, 0, 4), with screen height becoming z; in 3D, from (1, 2, 3) to (4, 9, 7) also
// gives (3, 0, 4), with the rise of 7 dropped. The result is not normalised, and is zero when the
// points differ only along the dropped axis.
Platform::Vector3 LookVector(Platform::Vector3 from, Platform::Vector3 to) {
    Platform::Vector3 d = to - from;
    return SceneSettings::IsEngine2D() ? Platform::Vector3(d.x, 0.0f, d.y)
                                       : Platform::Vector3(d.x, 0.0f, d.z);
}

namespace {

/// A player given by ID that is not in play: its record; null for the active player, when players are
/// not switched, or without a record.
std::shared_ptr<PlayerData> InactivePlayerRecord(bool isPlayer, int playerID) {
    SettingsManager* settings = KickStarter::settingsManager();
    SaveSystem* saveSystem = KickStarter::saveSystem();
    // A null result sends the caller on to the character in the scene, so each condition here
    // decides between editing a record and editing a live character. A negative playerID names no
    // particular player.
    if (!isPlayer || playerID < 0 || !settings || settings->playerSwitching != PlayerSwitching::Allow ||
        !saveSystem) {
        return nullptr;
    }
    Player* active = KickStarter::player();
    // The active player exists in the scene and is changed there directly, not through its record.
    if (active && active->ID == playerID) {
        return nullptr;
    }
    return saveSystem->GetPlayerData(playerID);
}

} // namespace

// Face object.

void ActionCharFace::Describe(Platform::Type<ActionCharFace>& type) {
    // Lists the authored settings only. The runtime members stay out because AssignValues works
    // them out again.
    FIELDS(type, isPlayer, playerID, playerParameterID, charToMove, charToMoveID, charToMoveParameterID,
           faceType, isInstant, faceObject, faceObjectID, faceObjectParameterID, facePlayer, facePlayerID,
           copyRotation, lookUpDown, stopLooking, lookAtHead);
}
DEFINE_TYPE(ActionCharFace)

void ActionCharFace::AssignValues(const Parameters* parameters) {
    runtimeCharToMove =
        ResolveCharacter(parameters, isPlayer, charToMoveParameterID, charToMoveID, charToMove.Get());
    // Facing the player takes the object that carries the Player component and ignores faceObject
    // with its IDs. Without a player the target is null, which Face then rejects.
    if (facePlayer) {
        Player* player = KickStarter::player();
        runtimeFaceObject = player ? &player->Owner() : nullptr;
    } else {
        runtimeFaceObject = Assign::File(parameters, faceObjectParameterID, faceObjectID, faceObject.Get());
    }
}

namespace {

/// Where a hotspot on the object is to be looked at: its centre point, unless that only places its icon,
/// else its facing position; none without a hotspot.
std::optional<Platform::Vector3> HotspotAim(const Platform::SceneObject& object) {
    const Hotspot* hotspot = object.GetComponent<Hotspot>();
    // The callers fill this gap differently: FaceHead keeps a zero offset from the object's
    // transform, while FaceBody uses the object's position.
    if (!hotspot) {
        return std::nullopt;
    }
    if (hotspot->centrePoint && hotspot->centrePointOverrides != CentrePointOverrides::IconPositionOnly) {
        return hotspot->centrePoint->Position();
    }
    return hotspot->GetFacingPosition();
}

} // namespace

void ActionCharFace::FaceHead(Char& character, bool instant) {
    // Must come before the target is dereferenced: Face lets a null target through for a head only
    // when stopLooking is set.
    if (stopLooking) {
        character.ClearHeadTurnTarget(instant, HeadFacing::Manual);
        return;
    }
    Platform::SceneObject& target = *runtimeFaceObject;
    Platform::Transform* aim = &target.GetTransform();
    Platform::Vector3 offset{0.0f};
    // Asking for the head rules out the hotspot: a target without a neck bone, or one that is no
    // character, is looked at by its own transform with no offset. Only the missing bone is
    // logged.
    if (lookAtHead) {
        Char* targetCharacter = target.GetComponent<Char>();
        if (targetCharacter && targetCharacter->neckBone) {
            aim = targetCharacter->neckBone.Get();
        } else if (targetCharacter) {
            TovelDebug::Log("Cannot look at " + targetCharacter->GetName() +
                            "'s head as their 'Neck bone' has not been defined.");
        }
    } else if (std::optional<Platform::Vector3> hotspotAim = HotspotAim(target)) {
        // The head is given a transform to look at, so the aim point is passed as its difference
        // from that transform. A hotspot point at (2, 3, 0) on an object at (2, 1, 0) gives (0, 2,
        // 0).
        offset = *hotspotAim - aim->Position();
    }
    character.SetHeadTurnTarget(aim, offset, instant, HeadFacing::Manual);
}

void ActionCharFace::FaceBody(Char& character, bool instant) {
    // Only a gradual turn ends the character's path; an instant one leaves it alone.
    if (!instant) {
        character.EndPath();
    }
    Platform::SceneObject& target = *runtimeFaceObject;
    // The setting isPlayer and the character's own IsPlayer must both hold. The second is what
    // makes the static_cast to Player below valid.
    if (isPlayer && character.IsPlayer()) {
        SettingsManager* settings = KickStarter::settingsManager();
        bool firstPerson = settings && settings->IsInFirstPerson();
        bool noMovement = settings && settings->movementMethod == MovementMethod::None;
        // In first person the tilt depends on lookUpDown, but with the movement method None it
        // happens whatever that flag says. The tilt comes in addition to the turn that follows,
        // not in its place.
        if ((lookUpDown && firstPerson) || noMovement) {
            static_cast<Player&>(character).SetTilt(
                HotspotAim(target).value_or(target.GetTransform().Position()), instant);
        }
    }
    Platform::Vector3 look;
    // Positions play no part here, so the character ends up parallel to the object, not looking at
    // it. A marker supplies its own forward direction, which takes precedence over its
    // transform's.
    if (copyRotation) {
        const Marker* targetMarker = target.GetComponent<Marker>();
        look = targetMarker ? targetMarker->ForwardDirection() : target.GetTransform().Forward();
    } else {
        Platform::Vector3 aim = HotspotAim(target).value_or(target.GetTransform().Position());
        Platform::Vector3 self = character.GetTransform().Position();
        // The zero vector stands for "no direction yet". It makes the length test below choose
        // LookVector both when characters do not act in screen space and when the screen gives no
        // direction. If LookVector yields zero too, as for a target at the character's own
        // position, that zero goes on to SetLookDirection.
        look = SceneSettings::ActInScreenSpace() ? VundGame::GetScreenDirection(self, aim)
                                                 : Platform::Vector3(0.0f);
        // Without a camera to measure on, the screen gives no direction: the world's is the best there is.
        if (Platform::Math::Magnitude(look) <= 0.0f) {
            look = LookVector(self, aim);
        }
    }
    character.SetLookDirection(look, instant);
}

bool ActionCharFace::Face(bool instant) {
    Char* character = runtimeCharToMove.Get();
    if (!character) {
        return false;
    }
    // Releasing the head is the one case that needs no target. With faceType Body, stopLooking has
    // no effect and a target is still required.
    if (!runtimeFaceObject && !(faceType == CharFaceType::Head && stopLooking)) {
        return false;
    }
    if (faceType == CharFaceType::Head) {
        FaceHead(*character, instant);
    } else {
        FaceBody(*character, instant);
    }
    return true;
}

float ActionCharFace::Run() {
    Char* character = runtimeCharToMove.Get();
    // isRunning separates the first call, which starts the turn, from the later ones, which only
    // wait for it.
    if (!isRunning) {
        if (!Face(isInstant)) {
            return 0.0f;
        }
        // Without waiting, the turn carries on by itself after the action has returned. isRunning
        // stays false, so the next Run starts a new turn.
        if (isInstant || !willWait) {
            return 0.0f;
        }
        isRunning = true;
        return defaultPauseTime;
    }
    // The character may be gone by the time of a later call; the wait then ends instead of going
    // on forever.
    if (character) {
        // Head and body turns are tracked separately, so the wait has to ask about the one that
        // Face started.
        bool moving = faceType == CharFaceType::Head ? character->IsMovingHead() : character->IsTurning();
        if (moving) {
            return defaultPauseTime;
        }
    }
    SettingsManager* settings = KickStarter::settingsManager();
    PlayerInput* input = KickStarter::playerInput();
    bool firstPerson = settings && settings->movementMethod == MovementMethod::FirstPerson;
    // Reached only at the end of a turn that was waited for, and only for a first-person player
    // whose body turn could also tilt the view.
    if (faceType == CharFaceType::Body && isPlayer && lookUpDown && firstPerson && input) {
        input->ClearFreeAimInput();
    }
    isRunning = false;
    return 0.0f;
}

void ActionCharFace::Skip() {
    // Runs the same steps as an instant Run. Whether Face found anything to turn makes no
    // difference, as nothing is waited for.
    Face(true);
}

// Face direction.

void ActionCharFaceDirection::Describe(Platform::Type<ActionCharFaceDirection>& type) {
    FIELDS(type, isPlayer, playerID, charToMove, charToMoveID, charToMoveParameterID, direction,
           directionParameterID, relativeTo, isInstant);
}
DEFINE_TYPE(ActionCharFaceDirection)

void ActionCharFaceDirection::AssignValues(const Parameters* parameters) {
    runtimeChar =
        ResolveCharacter(parameters, isPlayer, charToMoveParameterID, charToMoveID, charToMove.Get());
    // The direction travels as an integer so that an integer parameter can supply it; the authored
    // direction is passed along as the value to use otherwise.
    runtimeDirection = static_cast<CharDirection>(
        Assign::Integer(parameters, directionParameterID, static_cast<int>(direction)));
}

void ActionCharFaceDirection::Face(Char& character, bool instant) {
    if (!instant) {
        character.EndPath();
    }
    // Null marks the camera-relative case; a character is passed only when the direction is to be
    // measured from its own facing.
    Platform::Vector3 look = VundGame::GetCharLookVector(
        runtimeDirection, relativeTo == RelativeTo::Character ? &character : nullptr);
    character.SetLookDirection(look, instant);
}

float ActionCharFaceDirection::Run() {
    Char* character = runtimeChar.Get();
    if (!isRunning) {
        if (!character) {
            return 0.0f;
        }
        Face(*character, isInstant);
        if (isInstant || !willWait) {
            return 0.0f;
        }
        isRunning = true;
        return defaultPauseTime;
    }
    // Ends the wait both when the turn is done and when the character no longer exists.
    if (character && character->IsTurning()) {
        return defaultPauseTime;
    }
    isRunning = false;
    return 0.0f;
}

void ActionCharFaceDirection::Skip() {
    if (Char* character = runtimeChar.Get()) {
        Face(*character, true);
    }
}

void ActionCharHold::Describe(Platform::Type<ActionCharHold>& type) {
    FIELDS(type, charHoldMethod, ikHoldMethod, hand, objectToHold, objectToHoldID, objectToHoldParameterID,
           isPlayer, playerID, playerParameterID, _char, _charID, localEulerAngles,
           localEulerAnglesParameterID, ikTransitionCurve);
}
DEFINE_TYPE(ActionCharHold)

void ActionCharHold::AssignValues(const Parameters* parameters) {
    Platform::SceneObject* object =
        Assign::File(parameters, objectToHoldParameterID, objectToHoldID, objectToHold.Get());
    // An object that is not in play (a template) is held as a fresh copy.
    if (object && !object->ActiveInHierarchy()) {
        // The copy is kept in a member, so assigning values again reuses it instead of adding
        // another object to the scene.
        if (!loadedObject) {
            loadedObject = &Platform::Instantiate(*object);
        }
        object = loadedObject.Get();
    }
    runtimeObjectToHold = object;
    // This action has no parameter for a scene character, so it uses the lookup by constant ID and
    // reference instead of ResolveCharacter.
    runtimeChar = isPlayer ? KickStarter::player() : Assign::File<Char>(_charID, _char.Get());
    runtimeLocalEulerAngles = Assign::Vector3(parameters, localEulerAnglesParameterID, localEulerAngles);
}

void ActionCharHold::Hold(bool instant) {
    Char* character = runtimeChar.Get();
    if (!character) {
        LogWarning("No character assigned!");
        return;
    }
    AnimEngine* engine = character->GetAnimEngine();
    // The animation engine has the first say: if it does not support holding, neither the
    // parenting nor the IK method is attempted.
    if (!engine || !engine->ActionCharHoldPossible()) {
        return;
    }
    Platform::SceneObject* object = runtimeObjectToHold.Get();
    if (charHoldMethod == CharHoldMethod::ParentObjectToHand) {
        // The angles are set only after HoldObject succeeds, since local angles are measured
        // against the parent and the object must be attached to the hand first. This branch has no
        // use for instant, so Run and Skip give the same result.
        if (object && character->HoldObject(object, hand)) {
            object->GetTransform().SetLocalEulerAngles(runtimeLocalEulerAngles);
        }
        return;
    }
    if (!engine->IKEnabled()) {
        return;
    }
    IKLimbController& controller =
        hand == Hand::Left ? character->LeftHandIKController() : character->RightHandIKController();
    switch (ikHoldMethod) {
    case IKHoldMethod::SetTarget:
        if (object) {
            // The curve is passed by address, not as a copy made here, so this action must live as
            // long as anything still reads it through that pointer.
            controller.AddTarget(&object->GetTransform(), &ikTransitionCurve, instant);
        }
        break;
    case IKHoldMethod::Release:
        // A plain release follows the caller: gradual from Run, at once from Skip.
        // ReleaseInstantly passes true in both cases.
        controller.Clear(instant);
        break;
    case IKHoldMethod::ReleaseInstantly:
        controller.Clear(true);
        break;
    }
}

float ActionCharHold::Run() {
    // Returns without waiting, even if the hand is still on its way to the target.
    Hold(false);
    return 0.0f;
}

void ActionCharHold::Skip() {
    Hold(true);
}

// Switch portrait.

void ActionCharPortrait::Describe(Platform::Type<ActionCharPortrait>& type) {
    FIELDS(type, _char, constantID, parameterID, isPlayer, playerID, newPortraitGraphic);
}
DEFINE_TYPE(ActionCharPortrait)

void ActionCharPortrait::AssignValues(const Parameters* parameters) {
    runtimeChar = ResolveCharacter(parameters, isPlayer, parameterID, constantID, _char.Get());
}

float ActionCharPortrait::Run() {
    // An empty graphic means no change, so this action cannot be used to remove a portrait.
    if (!newPortraitGraphic) {
        return 0.0f;
    }
    // The early return matters: with isPlayer set, runtimeChar is the active player, who would
    // otherwise receive the portrait meant for another. The record stores the asset's ID in place
    // of a reference to the texture.
    if (std::shared_ptr<PlayerData> record = InactivePlayerRecord(isPlayer, playerID)) {
        record->playerPortraitGraphic = AssetLoader::GetAssetInstanceID(newPortraitGraphic.Get());
        return 0.0f;
    }
    if (Char* character = runtimeChar.Get()) {
        character->portraitIcon.ReplaceTexture(newPortraitGraphic.Get());
    }
    return 0.0f;
}

// Rename.

void ActionCharRename::Describe(Platform::Type<ActionCharRename>& type) {
    FIELDS(type, _char, _charID, isPlayer, playerID, newName, lineID);
}
DEFINE_TYPE(ActionCharRename)

void ActionCharRename::AssignValues(const Parameters* parameters) {
    // The character cannot come from a parameter here, so -1 fills that place in the lookup.
    runtimeChar = ResolveCharacter(parameters, isPlayer, -1, _charID, _char.Get());
}

float ActionCharRename::Run() {
    // An empty name leaves both the name and its translation line as they were.
    if (newName.empty()) {
        return 0.0f;
    }
    if (std::shared_ptr<PlayerData> record = InactivePlayerRecord(isPlayer, playerID)) {
        // Name and line ID are stored together, so that a translation of the old name does not
        // outlive it. SetName below takes the same pair for a character in the scene.
        record->playerSpeechLabel = newName;
        record->playerDisplayLineID = lineID;
        return 0.0f;
    }
    if (Char* character = runtimeChar.Get()) {
        character->SetName(newName, lineID);
    }
    return 0.0f;
}

// Change rendering.

void ActionCharRender::Describe(Platform::Type<ActionCharRender>& type) {
    FIELDS(type, _char, constantID, parameterID, isPlayer, playerID, renderLock_sorting, mapType,
           sortingOrder, sortingOrderParameterID, sortingLayer, sortingLayerParameterID, renderLock_scale,
           scale, scaleParameterID, renderLock_direction, direction, directionParameterID,
           renderLock_sortingMap, sortingMap, sortingMapConstantID, sortingMapParameterID, setNewDirections,
           spriteDirectionData);
}
DEFINE_TYPE(ActionCharRender)

void ActionCharRender::AssignValues(const Parameters* parameters) {
    runtimeChar = ResolveCharacter(parameters, isPlayer, parameterID, constantID, _char.Get());
    runtimeSortingOrder = Assign::Integer(parameters, sortingOrderParameterID, sortingOrder);
    runtimeSortingLayer = Assign::String(parameters, sortingLayerParameterID, sortingLayer);
    runtimeScale = Assign::Integer(parameters, scaleParameterID, scale);
    // As with facing a direction, the enum passes through an integer so that a parameter can
    // replace it.
    runtimeDirection = static_cast<CharDirection>(
        Assign::Integer(parameters, directionParameterID, static_cast<int>(direction)));
    runtimeSortingMap =
        Assign::File<SortingMap>(parameters, sortingMapParameterID, sortingMapConstantID, sortingMap.Get());
}

float ActionCharRender::Run() {
    Char* character = runtimeChar.Get();
    if (!character) {
        return 0.0f;
    }
    // Sorting is applied here, on the character. NoChange matches neither branch, so an earlier
    // lock stays in force.
    if (renderLock_sorting == RenderLock::Set) {
        if (mapType == SortingMapType::SortingLayer) {
            // A sorting layer is set together with the number 0; runtimeSortingOrder is read only
            // in the other branch.
            character->SetSorting(0, runtimeSortingLayer);
        } else {
            character->SetSorting(runtimeSortingOrder);
        }
    } else if (renderLock_sorting == RenderLock::Release) {
        character->ReleaseSorting();
    }
    // The engine receives the whole action and can read its public settings and runtime values for
    // scale, direction and sorting map. For a character without an engine, only the sorting above
    // takes effect.
    if (AnimEngine* engine = character->GetAnimEngine()) {
        engine->ActionCharRenderRun(*this);
    }
    return 0.0f;
}
} // namespace Tovel
