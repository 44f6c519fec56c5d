#pragma once
/// The player's inventory at run time: carried items, the selected item and crafting.

#include "platform/scene/component.h"

namespace Tovel {

struct PlayerData;

class RuntimeInventory : public Platform::Component {
    DESCRIBED(RuntimeInventory, Platform::Component)

public:
    /// Engine-start initialisation, run by the state handler.
    void OnInitPersistentEngine();
    void SetNull();
    void RemoveRecipes();
    void AssignPlayerInventory(const PlayerData& record);
};

} // namespace Tovel
