#pragma once
/// The objectives and their states at run time.

#include "platform/scene/component.h"

namespace Tovel {

struct PlayerData;
struct MainData;

class RuntimeObjectives : public Platform::Component {
    DESCRIBED(RuntimeObjectives, Platform::Component)

public:
    /// Engine-start initialisation, run by the state handler.
    void OnInitPersistentEngine();
    void ClearUniqueToPlayer();
    void AssignPlayerObjectives(const PlayerData& record);
    void SaveGlobalObjectives(MainData& mainData);
    void AssignGlobalObjectives(const MainData& mainData);
};

} // namespace Tovel
