#pragma once
/// The documents the player holds and the one being read.

#include "platform/scene/component.h"

namespace Tovel {

struct PlayerData;

class RuntimeDocuments : public Platform::Component {
    DESCRIBED(RuntimeDocuments, Platform::Component)

public:
    /// Engine-start initialisation, run by the state handler.
    void OnInitPersistentEngine();
    void ClearCollection();
    void AssignPlayerDocuments(const PlayerData& record);
};

} // namespace Tovel
