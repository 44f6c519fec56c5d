// The registries of scene objects that the state handler drives: each kind registers from its own enable and
// unregisters from its own disable.
#include "core/state_handler.h"

#include "actions/trigger.h"
#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "data/inventory/container.h"
#include "interface/hotspots/highlight.h"
#include "interface/hotspots/hotspot.h"
#include "interface/sound.h"
#include "save/constant_id.h"
#include "world/background_image.h"
#include "world/boundaries/arrow_prompt.h"
#include "world/cameras/background_camera.h"
#include "world/cameras/camera.h"
#include "world/characters/char.h"
#include "world/drag_base.h"
#include "world/follow_sorting_map.h"
#include "world/navigation/navigation_mesh.h"
#include "world/sorting_map.h"
#include "world/visuals/limit_visibility.h"
#include "world/visuals/parallax_2d.h"

namespace Tovel {

namespace {

/// Adds a member that is not listed yet; true when it was added, so that it can be set up once.
template <class T>
bool AddNew(Platform::Registry<T>& registry, T* member) {
    // Null is turned away before the registry is asked about it. For a member handed in twice
    // running, the first call adds it and returns true and the second returns false, so a caller's
    // one-time work is not repeated until the member has been removed.
    if (!member || registry.Contains(member)) {
        return false;
    }
    registry.Add(member);
    return true;
}

} // namespace

// Kinds that need no work on joining or leaving hand the pointer straight to their registry. Null
// and duplicates are not checked at this level for them.
void StateHandler::Register(ArrowPrompt* member) {
    arrowPrompts.Add(member);
}

void StateHandler::Unregister(ArrowPrompt* member) {
    arrowPrompts.Remove(member);
}

void StateHandler::Register(DragBase* member) {
    dragBases.Add(member);
}

void StateHandler::Unregister(DragBase* member) {
    dragBases.Remove(member);
}

void StateHandler::Register(Parallax2D* member) {
    parallax2Ds.Add(member);
}

void StateHandler::Unregister(Parallax2D* member) {
    parallax2Ds.Remove(member);
}

// The event goes out only for a hotspot that was not listed yet. It follows the add, so a listener
// that looks through the registry already finds the new member there.
void StateHandler::Register(Hotspot* member) {
    if (!AddNew(hotspots, member)) {
        return;
    }
    // The hotspot stays registered when there is no event manager; only the announcement is left
    // out.
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnRegisterHotspot(member, true);
    }
}

void StateHandler::Unregister(Hotspot* member) {
    // A second unregister, or one for a hotspot that never joined, ends here, so each announced
    // arrival is matched by at most one announced departure.
    if (!member || !hotspots.Contains(member)) {
        return;
    }
    // Removal comes before the event, so code run by it no longer meets this hotspot in the
    // registry.
    hotspots.Remove(member);
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnRegisterHotspot(member, false);
    }
}

void StateHandler::Register(Highlight* member) {
    highlights.Add(member);
}

void StateHandler::Unregister(Highlight* member) {
    highlights.Remove(member);
}

void StateHandler::Register(Tovel_Trigger* member) {
    triggers.Add(member);
}

void StateHandler::Unregister(Tovel_Trigger* member) {
    triggers.Remove(member);
}

void StateHandler::Register(_Camera* member) {
    cameras.Add(member);
}

void StateHandler::Unregister(_Camera* member) {
    cameras.Remove(member);
}

void StateHandler::Register(Sound* member) {
    sounds.Add(member);
}

void StateHandler::Unregister(Sound* member) {
    sounds.Remove(member);
}

void StateHandler::Register(LimitVisibility* member) {
    limitVisibilitys.Add(member);
}

void StateHandler::Unregister(LimitVisibility* member) {
    limitVisibilitys.Remove(member);
}

void StateHandler::Register(Char* member) {
    characters.Add(member);
}

void StateHandler::Unregister(Char* member) {
    characters.Remove(member);
}

void StateHandler::Register(FollowSortingMap* member) {
    // The pointer is used after the add, so null has to be stopped here.
    if (!member) {
        return;
    }
    followSortingMaps.Add(member);
    // This runs on every call, also for a member that is already listed, unlike the set-up that
    // goes through AddNew.
    member->UpdateSortingMap();
}

void StateHandler::Unregister(FollowSortingMap* member) {
    followSortingMaps.Remove(member);
}

void StateHandler::Register(NavMeshBase* member) {
    // The collision set-up is done once per stay in the registry: a repeated call skips it, while
    // unregistering and registering again runs it anew.
    if (AddNew(navMeshBases, member)) {
        member->IgnoreNavMeshCollisions();
    }
}

void StateHandler::Unregister(NavMeshBase* member) {
    navMeshBases.Remove(member);
}

void StateHandler::Register(SortingMap* member) {
    sortingMaps.Add(member);
}

void StateHandler::Unregister(SortingMap* member) {
    sortingMaps.Remove(member);
}

void StateHandler::Register(BackgroundCamera* member) {
    // The rectangle is worked out on joining, and a repeated registration leaves it as it is.
    if (AddNew(backgroundCameras, member)) {
        member->UpdateRect();
    }
}

void StateHandler::Unregister(BackgroundCamera* member) {
    backgroundCameras.Remove(member);
}

void StateHandler::Register(BackgroundImage* member) {
    backgroundImages.Add(member);
}

void StateHandler::Unregister(BackgroundImage* member) {
    backgroundImages.Remove(member);
}

void StateHandler::Register(Container* member) {
    containers.Add(member);
}

void StateHandler::Unregister(Container* member) {
    containers.Remove(member);
}

// Constant IDs are kept by their own manager, which takes both halves of the pair.
void StateHandler::Register(ConstantID* constantID) {
    constantIDManager.Register(constantID);
}

void StateHandler::Unregister(ConstantID* constantID) {
    constantIDManager.Unregister(constantID);
}

void StateHandler::Register(KickStarter* kickStarter) {
    // There is one slot and no list, so the latest kick starter to register replaces the one
    // before.
    activeKickStarter = kickStarter;
}

void StateHandler::Unregister(KickStarter* kickStarter) {
    // Only the current holder may empty the slot. If A registers, then B, and A is disabled
    // afterwards, the comparison fails and B stays active.
    if (activeKickStarter == kickStarter) {
        activeKickStarter.Reset();
    }
}

} // namespace Tovel
