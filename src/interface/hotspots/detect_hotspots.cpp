/*
 * Keeps a list of the hotspots inside the trigger and picks one of them by the vicinity setting.
 * OnTriggerStay adds entries, OnTriggerExit and ForceRemoveHotspot take them out, and after such a
 * change the list passes through OfferToListeners, whose answer can alter its order and members.
 * GetSelected cleans and offers the list again before it chooses, while _Update only moves the
 * `selected` index. Entries can go null when a hotspot is destroyed, so code that dereferences
 * them runs Compact first or works on a list just rebuilt.
 */
#include "interface/hotspots/detect_hotspots.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/state_handler.h"
#include "core/tovel_debug.h"
#include "interface/hotspots/highlight.h"
#include "interface/hotspots/hotspot.h"
#include "interface/input/player_input.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "world/characters/player.h"

#include <algorithm>

namespace Tovel {

namespace {

int LayerNamed(const std::string& name) {
    return Platform::Runtime::Current().LayerFromName(name);
}

} // namespace

void DetectHotspots::Describe(Platform::Type<DetectHotspots>& type) {}
DEFINE_TYPE(DetectHotspots)

void DetectHotspots::OnFirstFrame() {
    SettingsManager* settings = KickStarter::settingsManager();
    if (settings && Owner().layer == LayerNamed(settings->hotspotLayer)) {
        // The text as stored ends there.
        TovelDebug::LogWarning(
            "The HotspotDetector's layer, " + settings->hotspotLayer +
            ", is the same used by Hotspots, and will prevent Hotspots from being properly "
            "detected. It should be moved to the Ignore");
    }
    OfferToListeners();
}

void DetectHotspots::OfferToListeners() {
    EventManager* events = KickStarter::eventManager();
    // Without a listener the list stands as it is, and nothing is copied.
    if (!events || EventManager::OnModifyHotspotDetectorCollection->Empty()) {
        return;
    }
    // Listeners get a separate list of plain pointers with dead references left out, so `hotspots`
    // stays untouched until the answer is back. A listener that calls GetSelected or
    // ForceRemoveHotspot would raise this event again from inside itself.
    std::vector<Hotspot*> listed;
    listed.reserve(hotspots.size());
    for (const Platform::Ref<Hotspot>& hotspot : hotspots) {
        if (hotspot) {
            listed.push_back(hotspot.Get());
        }
    }
    std::vector<Hotspot*> answer = events->Call_OnModifyHotspotDetectorCollection(this, listed);
    hotspots.clear();
    for (Hotspot* hotspot : answer) {
        // Drops nulls and repeats: an answer of A, B, A leaves A, B, in the listeners' order.
        if (hotspot && !IsHotspotInTrigger(hotspot)) {
            hotspots.emplace_back(hotspot);
        }
    }
    // The nearest must be one the listeners kept.
    if (!IsHotspotInTrigger(nearestHotspot.Get())) {
        // Starting from null makes the first entry the candidate, and the strict comparison lets
        // the earlier of two equally distant hotspots win. An empty list leaves no nearest.
        nearestHotspot.Reset();
        Platform::Vector3 here = GetTransform().Position();
        for (const Platform::Ref<Hotspot>& hotspot : hotspots) {
            Hotspot* nearest = nearestHotspot.Get();
            if (!nearest || Platform::Math::Distance(here, hotspot->GetTransform().Position()) <
                                Platform::Math::Distance(here, nearest->GetTransform().Position())) {
                nearestHotspot = hotspot.Get();
            }
        }
    }
}

void DetectHotspots::Compact() {
    std::erase_if(hotspots, [](const Platform::Ref<Hotspot>& hotspot) { return !hotspot; });
}

bool DetectHotspots::IsHotspotInTrigger(const Hotspot* hotspot) const {
    return hotspot &&
           std::any_of(hotspots.begin(), hotspots.end(),
                       [hotspot](const Platform::Ref<Hotspot>& listed) { return listed == hotspot; });
}

void DetectHotspots::OnTriggerStay(Platform::SceneObject& other) {
    SettingsManager* settings = KickStarter::settingsManager();
    Hotspot* hotspot = other.GetComponent<Hotspot>();
    // The stay notice can repeat for a hotspot already listed, so this return keeps it listed once
    // and spares the layer and boundary checks.
    if (!settings || !hotspot || IsHotspotInTrigger(hotspot)) {
        return;
    }
    int layer = other.layer;
    if (layer != LayerNamed(settings->hotspotLayer) && layer != LayerNamed(settings->distantHotspotLayer)) {
        return;
    }
    if (!hotspot->PlayerIsWithinBoundary()) {
        return;
    }
    hotspots.emplace_back(hotspot);
    Platform::Vector3 here = GetTransform().Position();
    Hotspot* nearest = nearestHotspot.Get();
    if (!nearest || Platform::Math::Distance(here, hotspot->GetTransform().Position()) <
                        Platform::Math::Distance(here, nearest->GetTransform().Position())) {
        nearestHotspot = hotspot;
    }
    OfferToListeners();
}

void DetectHotspots::OnTriggerExit(Platform::SceneObject& other) {
    if (Hotspot* hotspot = other.GetComponent<Hotspot>()) {
        ForceRemoveHotspot(hotspot);
    }
}

void DetectHotspots::ForceRemoveHotspot(Hotspot* hotspot) {
    std::erase_if(hotspots,
                  [hotspot](const Platform::Ref<Hotspot>& listed) { return !listed || listed == hotspot; });
    if (nearestHotspot == hotspot) {
        nearestHotspot.Reset();
    }
    OfferToListeners();
}

Hotspot* DetectHotspots::NearestHotspot() const {
    return nearestHotspot.Get();
}

Hotspot* DetectHotspots::GetSelected() {
    SettingsManager* settings = KickStarter::settingsManager();
    // Compact has to run itself, because without a listener OfferToListeners returns early and
    // leaves dead references in the list.
    Compact();
    OfferToListeners();
    if (!settings || hotspots.empty()) {
        return nullptr;
    }
    switch (settings->hotspotsInVicinity) {
    case HotspotsInVicinity::NearestOnly: {
        Hotspot* nearest = nearestHotspot.Get();
        // The nearest can have changed layer since it was listed, for example through
        // Hotspot::TurnOff(false), which moves the layer without touching this list. It is then
        // dropped, and this call returns none.
        if (nearest && nearest->Owner().layer != LayerNamed(settings->hotspotLayer)) {
            ForceRemoveHotspot(nearest);
            return nullptr;
        }
        return nearest;
    }
    case HotspotsInVicinity::CycleMultiple:
        // The list can shrink between _Update and this read: with `selected` at 2 and two entries
        // left, the clamp gives 1. An empty list has returned above, so the upper bound is at
        // least 0.
        selected = std::clamp(selected, 0, static_cast<int>(hotspots.size()) - 1);
        return hotspots[static_cast<size_t>(selected)].Get();
    case HotspotsInVicinity::ShowAll:
        return nullptr;
    }
    return nullptr;
}

void DetectHotspots::HighlightAll() {
    Compact();
    for (const Platform::Ref<Hotspot>& hotspot : hotspots) {
        if (Highlight* light = hotspot->highlight.Get()) {
            light->HighlightOn();
        }
    }
}

void DetectHotspots::_Update() {
    StateHandler* stateHandler = KickStarter::stateHandler();
    PlayerInput* input = KickStarter::playerInput();
    Player* player = KickStarter::player();
    if (!stateHandler || !input || !stateHandler->IsInGameplay() || !player || &player->Owner() != &Owner()) {
        return;
    }
    float axis = input->InputGetAxis("CycleHotspots");
    if (input->InputGetButtonDown("CycleHotspotsLeft") || axis < -0.1f) {
        --selected;
    } else if (input->InputGetButtonDown("CycleHotspotsRight") || axis > 0.1f) {
        ++selected;
    }
    // The size becomes an int before 1 is taken off, as an unsigned 0 would wrap round. An empty
    // list gives -1, raised to 0, so the clamp has a valid range and `selected` rests at 0.
    int last = std::max(static_cast<int>(hotspots.size()) - 1, 0);
    selected = std::clamp(selected, 0, last);
}

} // namespace Tovel
