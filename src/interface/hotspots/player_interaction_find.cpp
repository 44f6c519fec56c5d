// Finding the hotspot the player means: under the pointer, by a ray from the view or the shape on the
// scene's plane, within the player's vicinity where the settings ask it, or set by the game's own script.
#include "interface/hotspots/player_interaction.h"

#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/scene_settings.h"
#include "core/state_handler.h"
#include "core/tovel_debug.h"
#include "data/inventory/inv_instance.h"
#include "data/runtime_inventory.h"
#include "interface/cursor/player_cursor.h"
#include "interface/hotspots/detect_hotspots.h"
#include "interface/hotspots/hotspot.h"
#include "interface/input/player_input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "world/characters/player.h"

namespace Tovel {

namespace {

SettingsManager& Settings() {
    return *KickStarter::settingsManager();
}

} // namespace

Hotspot* PlayerInteraction::CheckForHotspots() {
    PlayerInput* input = KickStarter::playerInput();
    SettingsManager& settings = Settings();
    if (!input->IsMouseOnScreen() || input->GetDragState() == DragState::_Camera) {
        return nullptr;
    }
    if (settings.InventoryDragDrop() && input->GetMousePosition() == Platform::Vector2(0.0f)) {
        return nullptr;
    }
    Hotspot* found = nullptr;
    switch (settings.hotspotDetection) {
    case HotspotDetection::CustomScript:
        found = manualHotspot.Get();
        break;
    case HotspotDetection::PlayerVicinity: {
        DetectHotspots* detector = PlayersDetector();
        if (!detector) {
            TovelDebug::LogWarning("Both a Player and a Hotspot Detector on that Player are required for "
                                   "Hotspots to be detected by 'Player Vicinity'");
            return nullptr;
        }
        bool direct = settings.movementMethod == MovementMethod::Direct ||
                      settings.movementMethod == MovementMethod::FirstPerson;
        if (direct && settings.hotspotsInVicinity != HotspotsInVicinity::ShowAll) {
            found = detector->GetSelected();
        } else {
            detector->HighlightAll();
            found = HotspotUnderPointer();
            if (!detector->IsHotspotInTrigger(found)) {
                found = nullptr;
            }
        }
        break;
    }
    case HotspotDetection::MouseOver:
        found = HotspotUnderPointer();
        break;
    }
    return CheckHotspotValid(found) ? found : nullptr;
}

DetectHotspots* PlayerInteraction::PlayersDetector() {
    Player* player = KickStarter::player();
    return player ? player->Owner().GetComponent<DetectHotspots>() : nullptr;
}

Hotspot* PlayerInteraction::HotspotUnderPointer() {
    StateHandler* stateHandler = KickStarter::stateHandler();
    Platform::Camera* camera = KickStarter::CameraMain();
    PlayerInput* input = KickStarter::playerInput();
    if (!stateHandler || !camera) {
        return nullptr;
    }
    // A tap that waited for its finger to lift is for what lay under the finger as it went down: the view
    // that follows her, or a marker that steps aside as she walks, may have moved it from under a finger
    // that never moved.
    if (Hotspot* pressed = input->TapPressedOn();
        pressed && pressed->IsOn() && pressed->Owner().ActiveInHierarchy()) {
        return pressed;
    }
    Platform::Vector2 pointer = input->GetMousePosition();
    int hotspotLayer = Platform::Runtime::Current().LayerFromName(Settings().hotspotLayer);
    // A 3D scene's hotspots are bodies: the nearest one a ray from the view meets. A hotspot drawn as a
    // flat shape is still found by its shape below.
    if (Hotspot* struck = HotspotOnViewRay(Settings().hotspotRaycastLength)) {
        return struck;
    }
    // A perspective view meets the scene's plane at its own distance from it.
    float depth = camera->orthographic ? 0.0f : -camera->GetTransform().Position().z;
    Platform::Vector3 world = camera->ScreenToWorldPoint(Platform::Vector3(pointer.x, pointer.y, depth));
    Platform::Vector2 point(world.x, world.y);
    // One pass over the registered hotspots: a marker under the point wins, since markers are drawn over
    // the scene; else the nearest one on the hotspot layer whose picking area holds the point.
    Hotspot* marked = nullptr;
    Hotspot* nearest = nullptr;
    stateHandler->Hotspots().ForEach([&](Hotspot& candidate) {
        if (marked || candidate.Owner().layer != hotspotLayer || !candidate.Owner().ActiveInHierarchy()) {
            return;
        }
        if (candidate.IsOn() && candidate.MarkerContainsPoint(point)) {
            marked = &candidate;
            return;
        }
        if ((!nearest || candidate.Depth() < nearest->Depth()) && candidate.ContainsPoint(point)) {
            nearest = &candidate;
        }
    });
    return marked ? marked : nearest;
}

bool PlayerInteraction::CheckHotspotValid(Hotspot* candidate) const {
    if (!candidate || !candidate->IsOn() || !candidate->PlayerIsWithinBoundary()) {
        return false;
    }
    SettingsManager& settings = Settings();
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    if (settings.AutoDisableUnhandledHotspots() && inventory &&
        InvInstance::IsValid(inventory->SelectedInstance())) {
        return candidate->HasInventoryInteraction(inventory->SelectedInstance().get());
    }
    return true;
}

bool PlayerInteraction::IsMouseOverHotspot() {
    PlayerCursor* cursor = KickStarter::playerCursor();
    if (Settings().interactionMethod == Tovel_InteractionMethod::ChooseInteractionThenHotspot && cursor &&
        cursor->IsInWalkMode()) {
        return false;
    }
    if (HotspotUnderPointer()) {
        return true;
    }
    // An object dragged from farther than hotspots are looked for still takes the tap, not the floor. A
    // shorter ray would meet nothing the first one missed.
    SettingsManager& settings = Settings();
    return settings.moveableRaycastLength > settings.hotspotRaycastLength &&
           HotspotOnViewRay(settings.moveableRaycastLength) != nullptr;
}

Hotspot* PlayerInteraction::HotspotOnViewRay(float length) const {
    Platform::Camera* camera = KickStarter::CameraMain();
    PlayerInput* input = KickStarter::playerInput();
    int hotspotLayer = Platform::Runtime::Current().LayerFromName(Settings().hotspotLayer);
    if (SceneSettings::IsEngine2D() || !camera || !input || hotspotLayer < 0) {
        return nullptr;
    }
    Platform::Ray ray = camera->ScreenPointToRay(input->GetMousePosition());
    std::optional<Platform::RaycastHit> hit = Platform::Physics::Raycast(
        ray.origin, ray.direction, length, Platform::LayerMask(1u) << hotspotLayer);
    return hit && hit->collider ? hit->collider->Owner().GetComponent<Hotspot>() : nullptr;
}

} // namespace Tovel
