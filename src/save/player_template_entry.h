#pragma once
/// One playable character of a project that switches players: its ID, its template and where it starts.

#include "platform/object/object.h"

#include <string>

namespace Platform {
template <class T>
class Type;
}

namespace Tovel {

class Player;
struct PlayerData;
enum class ChooseSceneBy : int;

struct PlayerTemplateEntry {
    static void Describe(Platform::Type<PlayerTemplateEntry>& type);

    /// The player with this ID in the loaded scenes; with `spawnIfNotPresent`, one made from the template
    /// when there is none. Null otherwise.
    Player* GetSceneInstance(bool spawnIfNotPresent = false) const;
    /// Gets or spawns the player, makes it the active one when asked, and loads its record into it.
    void SpawnInScene(bool makeActivePlayer);
    /// Takes the player out of the loaded scenes, when it is there.
    void RemoveFromScene();
    /// Points a new record at the entry's starting scene and start.
    void SetInitialPosition(PlayerData& playerData) const;

    int ID = 0;
    Platform::Ref<Player> playerOb;
    bool isDefault = false;
    int startingSceneIndex = 0;
    /// Number (0) or Name.
    ChooseSceneBy chooseSceneBy{};
    std::string startingSceneName;
    bool useSceneDefaultPlayerStart = true;
    int startingPlayerStartID = 0;
};

} // namespace Tovel
