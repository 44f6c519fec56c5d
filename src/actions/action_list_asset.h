#pragma once
/// A list of actions stored as an asset, run from anywhere.

#include "platform/object/type.h"

namespace Tovel {

class ActionListAsset : public Platform::Object {
    DESCRIBED(ActionListAsset, Platform::Object)

public:
    /// Runs the list without setting a parameter.
    static void Run(ActionListAsset* asset);
};

} // namespace Tovel
