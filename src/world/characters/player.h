#pragma once
/// The playable character. ID 0 is the default player, -1 one placed by the author, and below -1 a local
/// player that belongs to one scene.

#include "world/characters/char.h"

namespace Tovel {

class Player : public Char {
    DESCRIBED(Player, Char)

public:
    int ID = 0;
    bool IsLocalPlayer() const { return ID < -1; }
    bool IsPlayer() const override { return true; }
    /// A copy of a player template with that ID, in the active scene.
    static Player* SpawnFromTemplate(Player& playerTemplate, int ID);
    void RemoveFromScene();
};

} // namespace Tovel
