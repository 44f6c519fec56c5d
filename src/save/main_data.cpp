#include "save/main_data.h"

namespace Tovel {

void MainData::Describe(Platform::Type<MainData>& type) {
    FIELDS(type, currentPlayerID, runtimeVariablesData, customTokenData, spokenLinesData,
           globalObjectivesData, selectedInventoryID, isGivingItem);
}

} // namespace Tovel
