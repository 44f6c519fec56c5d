/*
 * Tracks whether the active player's object is inside a trigger area and, as a separate component,
 * switches an object's collider together with its layer. Enter and exit notifications keep a list
 * of objects, and PlayerIsPresent looks the current player up in it at the moment of asking. The
 * two components share no state.
 */
#include "world/boundaries/interactive_boundary.h"

#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider2d.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "world/characters/player.h"

#include <algorithm>

namespace Tovel {

void InteractiveBoundary::Describe(Platform::Type<InteractiveBoundary>& type) {
    FIELDS(type, forcePresence);
}
DEFINE_TYPE(InteractiveBoundary)

bool InteractiveBoundary::PlayerIsPresent() const {
    // Forced presence wins even when there is no player at all.
    if (forcePresence) {
        return true;
    }
    Player* player = KickStarter::player();
    if (!player) {
        return false;
    }
    Platform::SceneObject* object = &player->Owner();
    return std::any_of(
        playersPresent.begin(), playersPresent.end(),
        [object](const Platform::Ref<Platform::SceneObject>& present) { return present == object; });
}

void InteractiveBoundary::OnTriggerEnter(Platform::SceneObject& other) {
    Player* player = KickStarter::player();
    if (!player || &player->Owner() != &other) {
        return;
    }
    // Keeps each object in the list once, however often its entry is reported.
    for (const Platform::Ref<Platform::SceneObject>& present : playersPresent) {
        if (present == &other) {
            return;
        }
    }
    playersPresent.emplace_back(&other);
}

void InteractiveBoundary::OnTriggerExit(Platform::SceneObject& other) {
    Player* player = KickStarter::player();
    if (!player || &player->Owner() != &other) {
        return;
    }
    // Removing an object that is not listed changes nothing, so an exit without an entry does no
    // harm.
    std::erase_if(playersPresent, [&other](const Platform::Ref<Platform::SceneObject>& present) {
        return present == &other;
    });
}

void _Collision::Describe(Platform::Type<_Collision>& type) {
    FIELDS(type, controlsObjectLayer);
    METHODS(type, TurnOn, TurnOff);
}
DEFINE_TYPE(_Collision)

void _Collision::SetColliderEnabled(bool enabled) {
    // The object's 3D collider when it has one, else its 2D one.
    if (auto* collider = Owner().GetComponent<Platform::Collider>()) {
        // With both kinds on the object, the 2D collider is left untouched; with neither, the call
        // does nothing.
        collider->SetEnabled(enabled);
    } else if (auto* collider2D = Owner().GetComponent<Platform::Collider2D>()) {
        collider2D->SetEnabled(enabled);
    }
}

void _Collision::TurnOn() {
    // The collider is switched whether or not the layer is controlled or the settings exist.
    SetColliderEnabled(true);
    SettingsManager* settings = KickStarter::settingsManager();
    if (controlsObjectLayer && settings) {
        int layer = Platform::Runtime::Current().LayerFromName(settings->hotspotLayer);
        // A negative index means the name matched no layer; the object then keeps the layer it
        // has.
        if (layer >= 0) {
            Owner().layer = layer;
        }
    }
}

void _Collision::TurnOff() {
    SetColliderEnabled(false);
    SettingsManager* settings = KickStarter::settingsManager();
    if (controlsObjectLayer && settings) {
        int layer = Platform::Runtime::Current().LayerFromName(settings->deactivatedLayer);
        // As in TurnOn, an unmatched name leaves the layer alone although the collider is already
        // off.
        if (layer >= 0) {
            Owner().layer = layer;
        }
    }
}

} // namespace Tovel
