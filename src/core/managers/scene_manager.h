#pragma once
/// Project settings for scenes.

#include "platform/object/type.h"

namespace Tovel {

class SceneManager : public Platform::Object {
    DESCRIBED(SceneManager, Platform::Object)

public:
};

} // namespace Tovel
