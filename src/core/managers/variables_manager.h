#pragma once
/// The global variables as authored, and their presets.

#include "platform/object/type.h"

namespace Tovel {

class VariablesManager : public Platform::Object {
    DESCRIBED(VariablesManager, Platform::Object)

public:
};

} // namespace Tovel
