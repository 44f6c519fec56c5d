#pragma once
/// One playable character of a project that switches players: its ID and its template. The save system
/// spawns it (`SaveSystem::SpawnInScene`).

#include "platform/object/object.h"

namespace Platform {
template <class T>
class Type;
}

namespace Tovel {

class Player;

struct PlayerTemplateEntry {
    static void Describe(Platform::Type<PlayerTemplateEntry>& type);

    int ID = 0;
    Platform::Ref<Player> playerOb;
    bool isDefault = false;
};

} // namespace Tovel
