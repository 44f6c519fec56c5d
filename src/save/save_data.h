#pragma once
/// The first half of a save file: the global record and one record per player.

#include "save/main_data.h"

#include <memory>
#include <vector>

namespace Tovel {

struct PlayerData;

struct SaveData {
    static void Describe(Platform::Type<SaveData>& type);

    MainData mainData;
    std::vector<std::shared_ptr<PlayerData>> playerData;
};

} // namespace Tovel
