#pragma once
/// The item definitions, categories, recipes, documents and objectives.

#include "platform/object/type.h"

namespace Tovel {

class InventoryManager : public Platform::Object {
    DESCRIBED(InventoryManager, Platform::Object)

public:
};

} // namespace Tovel
