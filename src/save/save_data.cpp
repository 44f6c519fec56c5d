/*
 * Registers both SaveData fields, with PlayerData complete for the description.
 */
#include "save/save_data.h"

#include "save/player_data.h"

namespace Tovel {

void SaveData::Describe(Platform::Type<SaveData>& type) {
    FIELDS(type, mainData, playerData);
}

} // namespace Tovel
