#include "world/arrow_prompt.h"

namespace Tovel {

void ArrowPrompt::Describe(Platform::Type<ArrowPrompt>&) {
    // TODO(ArrowPrompt): describe the stored fields.
}
DEFINE_TYPE(ArrowPrompt)

void ArrowPrompt::DrawArrows() {
    // TODO(ArrowPrompt): draw the arrows.
}

} // namespace Tovel
