#include "interface/highlight.h"

namespace Tovel {

void Highlight::Describe(Platform::Type<Highlight>&) {
    // TODO(Highlight): describe the stored fields.
}
DEFINE_TYPE(Highlight)

void Highlight::_Update() {
    // TODO(Highlight): the highlight's fade.
}

} // namespace Tovel
