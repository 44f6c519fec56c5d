/*
 * Turns hotspots on or off, enables, disables or tests single interactions on them, and renames
 * them. AssignValues resolves the hotspot into runtimeHotspot, and Run or CheckCondition works on
 * that, so values have to be assigned first. A hotspot that was not found is passed over without a
 * warning here, whereas a button number that does not exist is logged.
 */
#include "actions/library/hotspot/hotspot_actions.h"

#include "actions/library/variables/variable_actions.h"
#include "core/tovel_debug.h"
#include "core/vund_game.h"
#include "interface/hotspots/hotspot.h"
#include "interface/hotspots/player_interaction.h"
#include "platform/scene/scene_object.h"

namespace Tovel {

namespace {

// Shared by the actions here, so they look up parameter, constant ID and entered reference in the
// same way.
Hotspot* ResolveHotspot(const Parameters* parameters, int parameterID, int constantID, Hotspot* field) {
    return Assign::File<Hotspot>(parameters, parameterID, constantID, field);
}

/// The use or inventory button at `number`; null, after the warning that begins with `verb`, when the
/// list has no such entry. A negative index is as missing as one past the end.
Button* NumberedButton(Hotspot& hotspot, InteractionType interactionType, int number, const char* verb) {
    // Anything but Use falls to the inventory buttons, so callers have to deal with Examine before
    // they come here, as both do.
    std::vector<Button>& buttons =
        interactionType == InteractionType::Use ? hotspot.useButtons : hotspot.invButtons;
    // The sign is tested before the cast, which would turn -1 into a huge index. With three
    // buttons, 0 to 2 are accepted, while 3 and -1 lead to the warning.
    if (number >= 0 && number < static_cast<int>(buttons.size())) {
        // Points into the hotspot's own vector, so it is for immediate use: a change in the
        // vector's size can leave it dangling.
        return &buttons[static_cast<size_t>(number)];
    }
    const char* which = interactionType == InteractionType::Use ? "'s Use button " : "'s Inventory button ";
    TovelDebug::LogWarning(std::string(verb) + " Hotspot " + hotspot.Owner().name + which +
                               std::to_string(number) + " because it doesn't exist!",
                           &hotspot);
    return nullptr;
}

} // namespace

void ActionHotspotEnable::Describe(Platform::Type<ActionHotspotEnable>& type) {
    FIELDS(type, hotspot, constantID, parameterID, changeType, affectChildren);
}
DEFINE_TYPE(ActionHotspotEnable)

void ActionHotspotEnable::AssignValues(const Parameters* parameters) {
    runtimeHotspot = ResolveHotspot(parameters, parameterID, constantID, hotspot.Get());
}

float ActionHotspotEnable::Run() {
    Hotspot* target = runtimeHotspot.Get();
    if (!target) {
        return 0.0f;
    }
    bool enable = changeType == ChangeType::Enable;
    std::vector<Hotspot*> affected{target};
    if (affectChildren) {
        // Inactive objects are searched as well, so hotspots on them are changed too. The search
        // can return the target itself, and the check below keeps it from being switched twice.
        for (Hotspot* child :
             target->Owner().GetComponentsInChildren<Hotspot>(Platform::IncludeInactive::Yes)) {
            if (child != target) {
                affected.push_back(child);
            }
        }
    }
    for (Hotspot* each : affected) {
        if (enable) {
            each->TurnOn(true);
        } else {
            each->TurnOff(true);
        }
    }
    return 0.0f;
}

void ActionInteraction::Describe(Platform::Type<ActionInteraction>& type) {
    FIELDS(type, hotspot, constantID, parameterID, interactionType, changeType, number);
}
DEFINE_TYPE(ActionInteraction)

void ActionInteraction::AssignValues(const Parameters* parameters) {
    runtimeHotspot = ResolveHotspot(parameters, parameterID, constantID, hotspot.Get());
}

float ActionInteraction::Run() {
    Hotspot* target = runtimeHotspot.Get();
    if (!target) {
        return 0.0f;
    }
    // Examine has a single button, so number is ignored for it and the pointer cannot be null.
    Button* button = interactionType == InteractionType::Examine
                         ? &target->lookButton
                         : NumberedButton(*target, interactionType, number, "Cannot change");
    if (button) {
        target->SetButtonState(*button, changeType == ChangeType::Enable);
    }
    // Done whether or not a numbered button was found.
    target->ResetMainIcon();
    return 0.0f;
}

// Builds the action in code and hands ownership to the caller. runtimeHotspot is still empty at
// this point, so AssignValues has to be called before Run has any effect. For Examine the index is
// stored but not used.
std::unique_ptr<ActionInteraction> ActionInteraction::CreateNew(Hotspot* hotspot, ChangeType changeType,
                                                                InteractionType interactionType, int index) {
    auto action = std::make_unique<ActionInteraction>();
    action->hotspot = hotspot;
    action->changeType = changeType;
    action->interactionType = interactionType;
    action->number = index;
    return action;
}

void ActionInteractionCheck::Describe(Platform::Type<ActionInteractionCheck>& type) {
    FIELDS(type, hotspot, constantID, parameterID, interactionType, number);
}
DEFINE_TYPE(ActionInteractionCheck)

void ActionInteractionCheck::AssignValues(const Parameters* parameters) {
    runtimeHotspot = ResolveHotspot(parameters, parameterID, constantID, hotspot.Get());
}

// False stands for a missing hotspot or button as well as for a disabled one.
bool ActionInteractionCheck::CheckCondition() {
    Hotspot* target = runtimeHotspot.Get();
    if (!target) {
        return false;
    }
    if (interactionType == InteractionType::Examine) {
        // lookButton is a plain member, present even when the hotspot offers no look interaction,
        // so its own flag is not enough to go by.
        return target->provideLookInteraction && !target->lookButton.isDisabled;
    }
    Button* button = NumberedButton(*target, interactionType, number, "Cannot check");
    return button && !button->isDisabled;
}

void ActionRename::Describe(Platform::Type<ActionRename>& type) {
    FIELDS(type, hotspot, constantID, parameterID, newName, newNameParameterID, lineID);
}
DEFINE_TYPE(ActionRename)

void ActionRename::AssignValues(const Parameters* parameters) {
    runtimeHotspot = ResolveHotspot(parameters, parameterID, constantID, hotspot.Get());
    runtimeNewName = Assign::String(parameters, newNameParameterID, newName);
}

float ActionRename::Run() {
    // An empty name leaves the hotspot's current name in place instead of blanking it.
    if (runtimeHotspot && !runtimeNewName.empty()) {
        runtimeHotspot->SetName(runtimeNewName, lineID);
    }
    return 0.0f;
}

} // namespace Tovel
