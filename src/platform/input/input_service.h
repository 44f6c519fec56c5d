#pragma once
/// The runtime's input: one `InputState`, folded at the start of every frame. A change of focus or of
/// pause in what was folded reaches the components' application hooks in the same frame.

#include "platform/input/input_state.h"
#include "platform/scene/runtime.h"

#include <string_view>

namespace Platform {

class InputService final : public RuntimeService {
public:
    InputState state;

    /// Adds the service to `runtime` and folds fed events at the start of each frame.
    static InputService& Install(Runtime& runtime);
    /// The running runtime's input, or null before it is installed.
    static InputState* Current();

    /// Replaces the map's entries with the authored `InputSettings` at `path` in the content. Returns
    /// false, with the error logged and the map unchanged, when there is none.
    bool LoadMap(std::string_view path);

private:
    void ReportApplicationState(Runtime& runtime);

    bool reportedFocus = true;
    bool reportedPause = false;
};

} // namespace Platform
