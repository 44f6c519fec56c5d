#pragma once
/// Working on draggable objects and their tracks: asking whether the player holds one, sending one along
/// its track or onto another, asking where on its track it is, and switching a track's snap regions.

#include "actions/action.h"
#include "platform/physics/physics.h"

namespace Tovel {

class DragBase;
class DragTrack;
class Moveable_Drag;
enum class IntCondition;

class ActionMoveableCheck : public ActionCheck {
    DESCRIBED(ActionMoveableCheck, ActionCheck)

public:
    ActionMoveableCheck()
        : ActionCheck(ActionCategory::Moveable, "Check held by player",
                      "Checks whether a draggable or pick-up object is held by the player.") {}
    void AssignValues(const Parameters* parameters) override;
    bool CheckCondition() override;
    static std::unique_ptr<ActionMoveableCheck> CreateNew(DragBase* dragObject);

    Platform::Ref<DragBase> dragObject;
    int constantID = 0;
    int parameterID = -1;

private:
    Platform::Ref<DragBase> runtimeDragObject;
};

class ActionTrackSet : public Action {
    DESCRIBED(ActionTrackSet, Action)

public:
    ActionTrackSet()
        : Action(ActionCategory::Moveable, "Set track position",
                 "Moves a draggable object along its track, or onto another track.") {}
    void AssignValues(const Parameters* parameters) override;
    float Run() override;
    /// Ends where a full run would: on the new track, placed at the position.
    void Skip() override;

    Platform::Ref<Moveable_Drag> dragObject;
    int dragConstantID = 0;
    int dragParameterID = -1;
    /// None: the object stays on its current track.
    Platform::Ref<DragTrack> newTrack;
    int newTrackConstantID = 0;
    float positionAlong = 0.0f;
    int positionParameterID = -1;
    float speed = 200.0f;
    bool isInstant = false;
    bool removePlayerControl = false;
    /// The move stops where it stands on touching an object on one of `layerMask`'s layers.
    bool stopOnCollide = false;
    Platform::LayerMask layerMask = 1;

private:
    void SnapToNewTrack(Moveable_Drag& draggable);
    void PlaceAtOnce(Moveable_Drag& draggable);

    Platform::Ref<Moveable_Drag> runtimeDragObject;
    Platform::Ref<DragTrack> runtimeTrack;
    float runtimePosition = 0.0f;
};

enum class TrackCheckMethod : int { PositionValue, WithinTrackRegion };

class ActionTrackCheck : public ActionCheck {
    DESCRIBED(ActionTrackCheck, ActionCheck)

public:
    ActionTrackCheck()
        : ActionCheck(ActionCategory::Moveable, "Check track position",
                      "Checks where a draggable object is along its track.") {}
    void AssignValues(const Parameters* parameters) override;
    bool CheckCondition() override;

    Platform::Ref<Moveable_Drag> dragObject;
    int dragConstantID = 0;
    int dragParameterID = -1;
    /// When set, the object must be on this track.
    Platform::Ref<DragTrack> dragTrack;
    int dragTrackConstantID = 0;
    int dragTrackParameterID = -1;
    TrackCheckMethod method = TrackCheckMethod::PositionValue;
    float checkPosition = 0.0f;
    int checkPositionParameterID = -1;
    IntCondition condition{};
    /// Both ends excluded: a position exactly this far from `checkPosition` is not equal to it.
    float errorMargin = 0.05f;
    int snapID = 0;
    int snapParameterID = -1;

private:
    Platform::Ref<Moveable_Drag> runtimeDragObject;
    Platform::Ref<DragTrack> runtimeTrack;
    float runtimeCheckPosition = 0.0f;
    int runtimeSnapID = 0;
};

class ActionTrackRegion : public Action {
    DESCRIBED(ActionTrackRegion, Action)

public:
    ActionTrackRegion()
        : Action(ActionCategory::Moveable, "Toggle track region",
                 "Enables or disables a track's snap region.") {}
    void AssignValues(const Parameters* parameters) override;
    float Run() override;
    static std::unique_ptr<ActionTrackRegion> CreateNew(DragTrack* track, int regionID, bool enable);

    Platform::Ref<DragTrack> track;
    int trackConstantID = 0;
    int trackRegionID = 0;
    int trackRegionParameterID = -1;
    bool enable = false;

private:
    Platform::Ref<DragTrack> runtimeTrack;
    int runtimeRegionID = 0;
};

} // namespace Tovel
