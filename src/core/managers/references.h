#pragma once
/// Names the eight manager assets.

#include "platform/object/type.h"

namespace Tovel {

class References : public Platform::Object {
    DESCRIBED(References, Platform::Object)

public:
};

} // namespace Tovel
