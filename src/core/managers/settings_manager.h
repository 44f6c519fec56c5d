#pragma once
/// Project-wide settings: players, movement, input, saving.

#include "platform/object/type.h"

namespace Tovel {

class SettingsManager : public Platform::Object {
    DESCRIBED(SettingsManager, Platform::Object)

public:
};

} // namespace Tovel
