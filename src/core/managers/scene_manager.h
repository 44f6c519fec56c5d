#pragma once
/// The scene manager asset: one of the eight managers the references name. Scenes are set up in their own
/// files and the build list, so it carries no run-time data; it exists so that every manager is assigned.

#include "platform/object/type.h"

namespace Tovel {

class SceneManager : public Platform::Object {
    DESCRIBED(SceneManager, Platform::Object)
};

} // namespace Tovel
