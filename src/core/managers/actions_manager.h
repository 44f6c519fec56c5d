#pragma once
/// Project settings for actions and action lists.

#include "platform/object/type.h"

namespace Tovel {

class ActionsManager : public Platform::Object {
    DESCRIBED(ActionsManager, Platform::Object)

public:
};

} // namespace Tovel
