#pragma once
/// The game's autosave policy for a play scene: save when the scene starts, then once each time play
/// returns to the Normal state after the game data changed. An autosave that fails is tried again at the
/// next return to play, and one that another writer begins after a change (a list that saves as it ends)
/// covers it, so the return to play does not write the same again.

#include "platform/scene/component.h"

#include <memory>
#include <vector>

namespace Tovel {
class InvItem;
struct GVar;
enum class GameState : int;
} // namespace Tovel

namespace Quorrin {

class AutoSaveController : public Platform::Component {
    DESCRIBED(AutoSaveController, Platform::Component)

public:
    void OnVariableChanged(const std::shared_ptr<Tovel::GVar>& variable);
    void OnInvChanged(Tovel::InvItem* item, int amount);
    void OnGameStateChangedNormal(Tovel::GameState state);
    void OnSaveBegun(int saveID);
    void OnSaveFailed(int saveID);

    static constexpr int AutosaveSlot = 0;

    /// Variable IDs whose changes call for no save; only the ID is compared, so a local or component
    /// variable with a listed ID is ignored too.
    std::vector<int> ignoreVariableIDs;
    bool autoSaveEnabled = true;
    bool autoSaveOnStart = true;
    /// A change worth saving has happened since the autosave last began.
    bool AutoSaveReady() const { return autoSaveReady; }

protected:
    void OnFirstFrame() override;
    void OnDisable() override;

private:
    bool autoSaveReady = false;
};

} // namespace Quorrin
