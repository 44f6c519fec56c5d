#pragma once
/// Saves and loads games, and owns the save records.

#include "platform/scene/component.h"

#include <memory>
#include <string>
#include <vector>

namespace Tovel {

class GVar;
class InvCollection;
struct PlayerData;
enum class VariableLocation;

class SaveSystem : public Platform::Component {
    DESCRIBED(SaveSystem, Platform::Component)

public:
    /// Engine-start initialisation, run by the state handler.
    void OnInitPersistentEngine();

    // The variables data string.
    static std::string CreateVariablesData(const std::vector<std::shared_ptr<GVar>>& vars, bool isOptionsData,
                                           VariableLocation location);
    static std::shared_ptr<std::vector<std::shared_ptr<GVar>>>
    UnloadVariablesData(const std::string& data, bool updateExistingVars,
                        std::vector<std::shared_ptr<GVar>>* existingVars, bool fromOptions = false);
    static void AssignVariables(const std::string* runtimeVariablesData, bool fromOptions = false);

    // Player records, as the game-state data reaches them.
    static int CurrentPlayerID();
    static std::shared_ptr<PlayerData> GetPlayerData(int playerID);
    static void AssignItemsToPlayer(const InvCollection& collection, int playerID);
    static std::shared_ptr<InvCollection> GetItemsFromPlayer(int playerID);
    static void AssignObjectivesToPlayer(const std::string& dataString, int playerID);
};

} // namespace Tovel
