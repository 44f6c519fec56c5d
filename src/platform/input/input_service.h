#pragma once
/// The runtime's input: one `InputState`, folded at the start of every frame.

#include "platform/input/input_state.h"
#include "platform/scene/runtime.h"

namespace Platform {

class InputService final : public RuntimeService {
public:
    InputState state;

    /// Adds the service to `runtime` and folds fed events at the start of each frame.
    static InputService& Install(Runtime& runtime);
    /// The running runtime's input, or null before it is installed.
    static InputState* Current();
};

} // namespace Platform
