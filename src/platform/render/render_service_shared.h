#pragma once
/// What the renderer's files share: the shaders it compiles from the content's own.

#include "platform/scene/runtime.h"

#include <memory>
#include <span>

namespace Platform {

class Shader;

/// The shader `name` from the content's shaders folder, or the stand-in, logged and with `ok` cleared, when
/// it cannot be read or compiled. `defines` go before the text, one `#define` line each.
std::shared_ptr<const Shader> CompileContentShader(Runtime& runtime, const char* name, bool& ok,
                                                   std::span<const char* const> defines = {});

} // namespace Platform
