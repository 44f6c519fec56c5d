#include "world/characters/char.h"

namespace Tovel {

void Char::Describe(Platform::Type<Char>& type) {
    // TODO(Char): describe the stored fields.
}
DEFINE_TYPE(Char)

} // namespace Tovel
