/*
 * Declares four steps for action lists, each pairing public settings with private runtime fields.
 * AssignValues receives the parameters while Run and CheckCondition take none, so whatever a
 * parameter decides has to be kept in the object between the two calls.
 */
#pragma once
/// Changing and testing hotspots: switching them on and off, enabling their interactions one by one,
/// asking whether one is enabled, and renaming them.

#include "actions/action.h"

namespace Tovel {

class Hotspot;
struct Button;
// Only declared here, with int as the implied underlying type. The full definition must use the
// same type, and code that names an enumerator needs that definition.
enum class ChangeType;
enum class InteractionType : int;

class ActionHotspotEnable : public Action {
    DESCRIBED(ActionHotspotEnable, Action)

public:
    ActionHotspotEnable()
        : Action(ActionCategory::Hotspot, "Enable or disable", "Turns a Hotspot on or off.") {}
    void AssignValues(const Parameters* parameters) override;
    float Run() override;

    Platform::Ref<Hotspot> hotspot;
    int constantID = 0;
    int parameterID = -1;
    ChangeType changeType{};
    /// Also every other hotspot among the hotspot's descendants.
    bool affectChildren = false;

private:
    Platform::Ref<Hotspot> runtimeHotspot;
};

class ActionInteraction : public Action {
    DESCRIBED(ActionInteraction, Action)

public:
    ActionInteraction()
        : Action(ActionCategory::Hotspot, "Change interaction",
                 "Enables or disables one of a Hotspot's interactions.") {}
    void AssignValues(const Parameters* parameters) override;
    float Run() override;
    // The caller owns the returned action through the unique_ptr and has to keep it alive for as
    // long as it is in use.
    static std::unique_ptr<ActionInteraction> CreateNew(Hotspot* hotspot, ChangeType changeType,
                                                        InteractionType interactionType, int index);

    Platform::Ref<Hotspot> hotspot;
    int constantID = 0;
    int parameterID = -1;
    InteractionType interactionType{};
    // The empty braces give the value zero, since no enumerator can be named from the declaration
    // above.
    ChangeType changeType{};
    /// An index into the hotspot's use buttons or inventory buttons.
    int number = 0;

private:
    Platform::Ref<Hotspot> runtimeHotspot;
};

// Answers with a bool through CheckCondition, where the other three classes override Run.
class ActionInteractionCheck : public ActionCheck {
    DESCRIBED(ActionInteractionCheck, ActionCheck)

public:
    ActionInteractionCheck()
        : ActionCheck(ActionCategory::Hotspot, "Check interaction enabled",
                      "Checks whether one of a Hotspot's interactions is enabled.") {}
    void AssignValues(const Parameters* parameters) override;
    bool CheckCondition() override;

    Platform::Ref<Hotspot> hotspot;
    int constantID = 0;
    int parameterID = -1;
    InteractionType interactionType{};
    // Starts at 0, the first index, as in ActionInteraction.
    int number = 0;

private:
    Platform::Ref<Hotspot> runtimeHotspot;
};

class ActionRename : public Action {
    DESCRIBED(ActionRename, Action)

public:
    ActionRename() : Action(ActionCategory::Hotspot, "Rename", "Renames a Hotspot.") {}
    void AssignValues(const Parameters* parameters) override;
    float Run() override;

    Platform::Ref<Hotspot> hotspot;
    int constantID = 0;
    int parameterID = -1;
    std::string newName;
    int newNameParameterID = -1;
    /// The new name's translation; -1: none.
    int lineID = -1;

private:
    Platform::Ref<Hotspot> runtimeHotspot;
    std::string runtimeNewName;
};

} // namespace Tovel
