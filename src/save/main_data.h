#pragma once
/// The global record of a save; every runtime component writes its own fields into it.

#include "platform/object/type.h"

#include <string>

namespace Tovel {

struct MainData {
    static void Describe(Platform::Type<MainData>& type);

    int currentPlayerID = 0;
    std::string runtimeVariablesData;
    std::string customTokenData;
    std::string spokenLinesData;
    std::string globalObjectivesData;
    int selectedInventoryID = -1;
    bool isGivingItem = false;
    // TODO(MainData): the fields of the other state owners.
};

} // namespace Tovel
