/*
 * Saves and restores a hotspot's on/off state, its button states and its name, and an NPC's
 * hotspot state, placement and character data. On creation each kind switches its hotspot to the
 * start state, if that may still be applied; later `SaveData` fills a record and turns it into
 * text, and `LoadData` does nothing unless `RecordToApply` yields a record. When both kinds sit on
 * one object, the NPC kind leaves switching the hotspot to `RememberHotspot`. The hotspot is
 * looked up on first use and kept in a reference.
 */
#include "save/remember/remember_hotspot.h"

#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "interface/hotspots/hotspot.h"
#include "platform/base/strings.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "save/remember/remember_records.h"
#include "world/characters/npc.h"

#include <charconv>

namespace Tovel {

void RememberHotspot::Describe(Platform::Type<RememberHotspot>& type) {
    FIELDS(type, startState);
}
DEFINE_TYPE(RememberHotspot)

void RememberNPC::Describe(Platform::Type<RememberNPC>& type) {
    FIELDS(type, startState);
}
DEFINE_TYPE(RememberNPC)

namespace {

// Without a settings manager the answer is true, so the look button is then still saved and
// restored.
bool IsContextSensitive() {
    SettingsManager* settings = KickStarter::settingsManager();
    return !settings || settings->interactionMethod == Tovel_InteractionMethod::ContextSensitive;
}

const char* StateOf(const Button& button) {
    return button.isDisabled ? "0" : "1";
}

// Three buttons of which only the second is disabled give "1,0,1"; the list order is the only link
// between a digit and its button.
std::string StatesOf(const std::vector<Button>& buttons) {
    std::string states;
    for (const Button& button : buttons) {
        if (!states.empty()) {
            states += ',';
        }
        states += StateOf(button);
    }
    return states;
}

/// Puts the object on the hotspot layer or the deactivated one, by the names the settings give.
void SetHotspotLayer(Platform::SceneObject& object, bool isOn) {
    SettingsManager* settings = KickStarter::settingsManager();
    if (!settings) {
        return;
    }
    int layer = Platform::Runtime::Current().LayerFromName(isOn ? settings->hotspotLayer
                                                                : settings->deactivatedLayer);
    // A negative layer number means the name gave no layer, and the object then stays on the layer
    // it has.
    if (layer >= 0) {
        object.layer = layer;
    }
}

void ApplyStartState(Hotspot& hotspot, Tovel_OnOff startState) {
    if (startState == Tovel_OnOff::Off) {
        hotspot.TurnOff();
    } else {
        hotspot.TurnOn();
    }
}

} // namespace

// The text always has three segments, so each kind of button keeps its position: an enabled look
// button, two use buttons with the second disabled and no inventory interaction give "1|1,0|0". A
// kind that is not provided, or has no buttons, writes a plain "0" as placeholder.
std::string HotspotButtonStates::Save(const Hotspot& hotspot) {
    std::string look = "0";
    if (IsContextSensitive() && hotspot.provideLookInteraction) {
        look = StateOf(hotspot.lookButton);
    }
    std::string use =
        hotspot.provideUseInteraction && !hotspot.useButtons.empty() ? StatesOf(hotspot.useButtons) : "0";
    std::string inventory =
        hotspot.provideInvInteraction && !hotspot.invButtons.empty() ? StatesOf(hotspot.invButtons) : "0";
    return look + "|" + use + "|" + inventory;
}

// Reads what `Save` wrote, under the same conditions, so a placeholder "0" is not applied to a
// kind that is still not provided. Empty text changes nothing.
void HotspotButtonStates::Load(Hotspot& hotspot, const std::string& states) {
    if (states.empty()) {
        return;
    }
    std::vector<std::string> segments = Platform::Text::Split(states, '|');
    auto applyAll = [&hotspot](std::vector<Button>& buttons, const std::string& segment) {
        std::vector<std::string> pieces = Platform::Text::Split(segment, ',');
        // The shorter list sets the end: with "1,0" and three buttons, the third keeps its state,
        // and surplus digits are ignored. Anything but "1" disables.
        for (size_t i = 0; i < pieces.size() && i < buttons.size(); ++i) {
            hotspot.SetButtonState(buttons[i], pieces[i] == "1");
        }
    };
    // A string of one segment, as damaged text may be, still sets the look button and nothing else.
    if (IsContextSensitive() && hotspot.provideLookInteraction) {
        hotspot.SetButtonState(hotspot.lookButton, segments[0] == "1");
    }
    if (segments.size() > 1 && hotspot.provideUseInteraction && !hotspot.useButtons.empty()) {
        applyAll(hotspot.useButtons, segments[1]);
    }
    if (segments.size() > 2 && hotspot.provideInvInteraction && !hotspot.invButtons.empty()) {
        applyAll(hotspot.invButtons, segments[2]);
    }
}

Hotspot* RememberHotspot::OwnHotspot() {
    if (!ownHotspot) {
        ownHotspot = Owner().GetComponent<Hotspot>();
    }
    return ownHotspot.Get();
}

void RememberHotspot::OnCreate() {
    Remember::OnCreate();
    Hotspot* hotspot = OwnHotspot();
    // An inactive or disabled component does not apply its start state.
    if (hotspot && MayApplyStartState() && KickStarter::settingsManager() && IsActiveAndEnabled()) {
        ApplyStartState(*hotspot, startState);
    }
}

std::string RememberHotspot::SaveData() {
    auto record = NewRecord<HotspotData>();
    if (Hotspot* hotspot = OwnHotspot()) {
        record.isOn = hotspot->IsOn();
        record.buttonStates = HotspotButtonStates::Save(*hotspot);
        record.hotspotName = hotspot->GetName(0);
        record.displayLineID = hotspot->DisplayLineID();
    }
    return Serializer::SaveScriptData(record);
}

void RememberHotspot::LoadData(const std::string& stringData) {
    auto record = RecordToApply<HotspotData>(stringData);
    if (!record) {
        return;
    }
    // The layer is set from the record even when the object has no hotspot.
    SetHotspotLayer(Owner(), record->isOn);
    if (Hotspot* hotspot = OwnHotspot()) {
        if (record->isOn) {
            hotspot->TurnOn();
        } else {
            hotspot->TurnOff();
        }
        HotspotButtonStates::Load(*hotspot, record->buttonStates);
        // An empty stored name leaves the present name and its line ID alone.
        if (!record->hotspotName.empty()) {
            hotspot->SetName(record->hotspotName, record->displayLineID);
        }
        hotspot->ResetMainIcon();
    }
    loadedData = true;
}

Hotspot* RememberNPC::OwnHotspot() {
    if (!ownHotspot) {
        ownHotspot = Owner().GetComponent<Hotspot>();
    }
    return ownHotspot.Get();
}

void RememberNPC::OnCreate() {
    Remember::OnCreate();
    Hotspot* hotspot = OwnHotspot();
    if (hotspot && !Owner().GetComponent<RememberHotspot>() && MayApplyStartState() &&
        KickStarter::settingsManager()) {
        ApplyStartState(*hotspot, startState);
    }
}

std::string RememberNPC::SaveData() {
    auto record = NewRecord<NPCData>();
    if (Hotspot* hotspot = OwnHotspot()) {
        record.isOn = hotspot->IsOn();
    }
    RecordPlacement(record, Owner().GetTransform());
    if (auto* npc = Owner().GetComponent<NPC>()) {
        // The character gets the record with hotspot state and placement already in it, and what
        // it returns replaces the whole record, so this step comes last.
        record = npc->SaveData(record);
    }
    return Serializer::SaveScriptData(record);
}

void RememberNPC::LoadData(const std::string& stringData) {
    auto record = RecordToApply<NPCData>(stringData);
    if (!record) {
        return;
    }
    Hotspot* hotspot = OwnHotspot();
    if (hotspot && !Owner().GetComponent<RememberHotspot>()) {
        if (record->isOn) {
            hotspot->TurnOn();
        } else {
            hotspot->TurnOff();
        }
    }
    ApplyPlacement(*record, Owner().GetTransform());
    if (auto* npc = Owner().GetComponent<NPC>()) {
        // The angle is read back from the transform, so the placement has to be applied before
        // this, or the character would take its old facing.
        npc->SetRotation(Owner().GetTransform().EulerAngles().y);
        npc->LoadData(*record);
    }
    loadedData = true;
}

} // namespace Tovel
