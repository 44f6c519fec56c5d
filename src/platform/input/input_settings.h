#pragma once
/// The game's input map as content: the named buttons and axes that gameplay polls, and the keys, mouse
/// buttons and movements behind each. Touches need no entry: the interface reads them directly.

#include "platform/input/input_map.h"
#include "platform/object/object.h"

#include <string_view>
#include <vector>

namespace Platform {

class TypeRegistry;

/// An authored input map. `InputService::LoadMap` copies it into the running map once, at start.
class InputSettings : public Object {
    DESCRIBED(InputSettings, Object)

public:
    std::vector<InputAxis> axes;
};

/// The input folder's table of types that content may create by name.
void RegisterInputTypes(TypeRegistry& registry);

} // namespace Platform
