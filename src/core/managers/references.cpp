#include "core/managers/references.h"

namespace Tovel {

void References::Describe(Platform::Type<References>& type) {
    // TODO(References): describe the stored fields.
}
DEFINE_TYPE(References)

} // namespace Tovel
