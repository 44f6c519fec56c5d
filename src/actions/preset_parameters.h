#pragma once
/// Parameter values that a scene component hands to the list a trigger, a hotspot's button or an item's
/// interaction is about to run, as it announces the run.

#include "actions/set_parameters_base.h"

#include <memory>

namespace Tovel {

struct Button;
class Hotspot;
struct InvInstance;
class Tovel_Trigger;

/// Sets the parameters of the asset its object's trigger runs, as the trigger fires.
class SetTriggerParameters : public SetParametersBase {
    DESCRIBED(SetTriggerParameters, SetParametersBase)

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnRunTrigger(Tovel_Trigger* trigger, Platform::SceneObject* collidingObject);

    Platform::Ref<Tovel_Trigger> ownTrigger;
};

/// Sets the parameters of the list one button of a hotspot runs, as it is used.
class SetInteractionParameters : public SetParametersBase {
    DESCRIBED(SetInteractionParameters, SetParametersBase)

public:
    enum class InteractionType { Use, Examine, Inventory, UnhandledInventory };

    Platform::Ref<Hotspot> hotspot;
    InteractionType interactionType = InteractionType::Use;
    int buttonIndex = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnHotspotInteract(Hotspot* used, Button* button);
};

/// Sets the parameters of the asset one interaction of an item runs, as it is used.
class SetInventoryInteractionParameters : public SetParametersBase {
    DESCRIBED(SetInventoryInteractionParameters, SetParametersBase)

public:
    enum class InteractionType { Use, Examine };

    int itemID = 0;
    int cursorIndex = 0;
    InteractionType interactionType = InteractionType::Use;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnInventoryInteract(const std::shared_ptr<InvInstance>& instance, int iconID);
};

} // namespace Tovel
