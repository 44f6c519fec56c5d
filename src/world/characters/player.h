#pragma once
/// The playable character. ID 0 is the default player, -1 one placed by the author, and below -1 a local
/// player that belongs to one scene.

#include "world/characters/char.h"

namespace Tovel {

class DetectHotspots;

class Player : public Char {
    DESCRIBED(Player, Char)

public:
    int ID = 0;
    /// Finds the hotspots near the player, where hotspots are detected by the player's vicinity.
    Platform::Ref<DetectHotspots> hotspotDetector;
    bool IsLocalPlayer() const { return ID < -1; }
    bool IsPlayer() const override { return true; }
    /// A copy of a player template with that ID, in the active scene.
    static Player* SpawnFromTemplate(Player& playerTemplate, int ID);
    void RemoveFromScene();
};

} // namespace Tovel
