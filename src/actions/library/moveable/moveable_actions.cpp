/*
 * Tests whether a draggable object is held, moves it along a track, compares its place on the
 * track and switches track regions on or off. AssignValues first resolves objects and numbers into
 * runtime fields, and Run, Skip and CheckCondition work from those, doing nothing or answering
 * false when the main object is missing. ActionTrackSet is the only one that lasts: it starts a
 * move and then polls the object until the move is over. The CreateNew functions build actions in
 * code by filling the authored fields, so AssignValues is still needed before such an action is
 * used.
 */
#include "actions/library/moveable/moveable_actions.h"

#include "actions/action_parameter.h"
#include "actions/library/variables/variable_actions.h"
#include "core/kick_starter.h"
#include "interface/input/player_input.h"
#include "platform/scene/scene_object.h"
#include "world/movables/drag_track.h"
#include "world/movables/moveable_drag.h"

namespace Tovel {

// ---- Check held by player ---------------------------------------------------------------------------------

void ActionMoveableCheck::Describe(Platform::Type<ActionMoveableCheck>& type) {
    FIELDS(type, dragObject, constantID, parameterID);
}
DEFINE_TYPE(ActionMoveableCheck)

void ActionMoveableCheck::AssignValues(const Parameters* parameters) {
    runtimeDragObject = Assign::File<DragBase>(parameters, parameterID, constantID, dragObject.Get());
}

bool ActionMoveableCheck::CheckCondition() {
    PlayerInput* input = KickStarter::playerInput();
    // False when the object or the player input is missing. Both tests come before the call that
    // depends on them.
    return runtimeDragObject && input && input->IsDragObjectHeld(runtimeDragObject.Get());
}

// The caller owns the new action. Only the authored dragObject is set, and constantID and
// parameterID keep their defaults.
std::unique_ptr<ActionMoveableCheck> ActionMoveableCheck::CreateNew(DragBase* dragObject) {
    auto action = std::make_unique<ActionMoveableCheck>();
    action->dragObject = dragObject;
    return action;
}

// ---- Set track position -----------------------------------------------------------------------------------

void ActionTrackSet::Describe(Platform::Type<ActionTrackSet>& type) {
    FIELDS(type, dragObject, dragConstantID, dragParameterID, newTrack, newTrackConstantID, positionAlong,
           positionParameterID, speed, isInstant, removePlayerControl, stopOnCollide, layerMask);
}
DEFINE_TYPE(ActionTrackSet)

void ActionTrackSet::AssignValues(const Parameters* parameters) {
    // The track comes from its constant ID or direct reference only, as this action has no
    // parameter for it.
    runtimeTrack = Assign::File<DragTrack>(newTrackConstantID, newTrack.Get());
    runtimeDragObject =
        Assign::File<Moveable_Drag>(parameters, dragParameterID, dragConstantID, dragObject.Get());
    // Positions are fractions of the track, so 1.3 becomes 1 and -0.2 becomes 0 before any move
    // sees them.
    runtimePosition = Platform::Math::Clamp01(Assign::Float(parameters, positionParameterID, positionAlong));
}

// With no new track set, the object stays on the track it is on.
void ActionTrackSet::SnapToNewTrack(Moveable_Drag& draggable) {
    if (DragTrack* track = runtimeTrack.Get()) {
        draggable.SnapToTrack(track, runtimePosition);
    }
}

// Used by an instant Run and by Skip. Any automatic move is cancelled first, so that it cannot
// carry the object away from the position set afterwards. An object without a track gets no
// position.
void ActionTrackSet::PlaceAtOnce(Moveable_Drag& draggable) {
    draggable.AutoMoveAlongTrack(runtimePosition, 0.0f, removePlayerControl);
    // A move of no speed only cancels a running one: the object is put at the position itself.
    if (DragTrack* track = draggable.GetTrack()) {
        track->SetPositionAlong(runtimePosition, draggable);
    }
}

// The first call starts the move. If the list is to wait, later calls only ask whether the object
// is still moving and return defaultPauseTime until it is not.
float ActionTrackSet::Run() {
    Moveable_Drag* draggable = runtimeDragObject.Get();
    if (!draggable) {
        // Also ends a wait whose object has disappeared in the meantime; without this the flag
        // would stay set.
        isRunning = false;
        return 0.0f;
    }
    if (isRunning) {
        if (draggable->IsAutoMoving()) {
            return defaultPauseTime;
        }
        isRunning = false;
        return 0.0f;
    }
    // The change of track comes before the move, because both ways of moving act on the track the
    // object is on at that moment.
    SnapToNewTrack(*draggable);
    if (isInstant) {
        PlaceAtOnce(*draggable);
        return 0.0f;
    }
    // The layer mask is passed only when collisions should stop the move.
    if (stopOnCollide) {
        draggable->AutoMoveAlongTrack(runtimePosition, speed, removePlayerControl, layerMask, -1);
    } else {
        draggable->AutoMoveAlongTrack(runtimePosition, speed, removePlayerControl);
    }
    // Without a positive speed there is no lasting move to wait for, so the action finishes in
    // this call.
    if (willWait && speed > 0.0f) {
        isRunning = true;
        return defaultPauseTime;
    }
    return 0.0f;
}

// Goes straight to the end position whatever isInstant and speed say, repeating the change of
// track in case Run never took place.
void ActionTrackSet::Skip() {
    if (Moveable_Drag* draggable = runtimeDragObject.Get()) {
        SnapToNewTrack(*draggable);
        PlaceAtOnce(*draggable);
    }
}

// ---- Check track position ---------------------------------------------------------------------------------

void ActionTrackCheck::Describe(Platform::Type<ActionTrackCheck>& type) {
    FIELDS(type, dragObject, dragConstantID, dragParameterID, dragTrack, dragTrackConstantID,
           dragTrackParameterID, method, checkPosition, checkPositionParameterID, condition, errorMargin,
           snapID, snapParameterID);
}
DEFINE_TYPE(ActionTrackCheck)

void ActionTrackCheck::AssignValues(const Parameters* parameters) {
    runtimeDragObject =
        Assign::File<Moveable_Drag>(parameters, dragParameterID, dragConstantID, dragObject.Get());
    runtimeTrack =
        Assign::File<DragTrack>(parameters, dragTrackParameterID, dragTrackConstantID, dragTrack.Get());
    runtimeCheckPosition = Assign::Float(parameters, checkPositionParameterID, checkPosition);
    runtimeSnapID = Assign::Integer(parameters, snapParameterID, snapID);
}

bool ActionTrackCheck::CheckCondition() {
    Moveable_Drag* draggable = runtimeDragObject.Get();
    if (!draggable) {
        return false;
    }
    DragTrack* onTrack = draggable->GetTrack();
    // A track is compared only if one was given; with none set, the object may be on any track.
    if (runtimeTrack && runtimeTrack.Get() != onTrack) {
        return false;
    }
    // A region belongs to a track, so an object that is on none is never inside one.
    if (method == TrackCheckMethod::WithinTrackRegion) {
        return onTrack && onTrack->IsWithinTrackRegion(draggable->trackValue, runtimeSnapID);
    }
    float position = draggable->GetPositionAlong();
    float target = runtimeCheckPosition;
    switch (condition) {
    case IntCondition::EqualTo:
        // Equality allows a margin on both sides, since positions are floats. With a target of 0.5
        // and a margin of 0.1, 0.55 counts as equal and 0.65 as not equal.
        return position > target - errorMargin && position < target + errorMargin;
    case IntCondition::NotEqualTo:
        return position < target - errorMargin || position > target + errorMargin;
    case IntCondition::LessThan:
        // The margin plays no part in the two ordered comparisons: with a target of 0.5, 0.49 is
        // already less.
        return position < target;
    case IntCondition::MoreThan:
        return position > target;
    }
    return false;
}

// ---- Toggle track region ----------------------------------------------------------------------------------

void ActionTrackRegion::Describe(Platform::Type<ActionTrackRegion>& type) {
    FIELDS(type, track, trackConstantID, trackRegionID, trackRegionParameterID, enable);
}
DEFINE_TYPE(ActionTrackRegion)

void ActionTrackRegion::AssignValues(const Parameters* parameters) {
    runtimeTrack = Assign::File<DragTrack>(trackConstantID, track.Get());
    runtimeRegionID = Assign::Integer(parameters, trackRegionParameterID, trackRegionID);
}

float ActionTrackRegion::Run() {
    DragTrack* target = runtimeTrack.Get();
    // A missing track and a region ID the track does not know both end up as null, and the action
    // then changes nothing.
    if (TrackSnapData* region = target ? target->GetSnapData(runtimeRegionID) : nullptr) {
        region->SetIsEnabled(enable);
    }
    return 0.0f;
}

// The caller owns the new action. The region ID is stored as a plain value with no parameter set,
// and AssignValues later copies it to the field that Run reads.
std::unique_ptr<ActionTrackRegion> ActionTrackRegion::CreateNew(DragTrack* track, int regionID, bool enable) {
    auto action = std::make_unique<ActionTrackRegion>();
    action->track = track;
    action->trackRegionID = regionID;
    action->enable = enable;
    return action;
}

} // namespace Tovel
