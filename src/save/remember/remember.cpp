/*
 * Describes the Remember base type with savePrevented as its one field.
 */
#include "save/remember/remember.h"

namespace Tovel {

void Remember::Describe(Platform::Type<Remember>& type) {
    FIELDS(type, savePrevented);
}
DEFINE_TYPE(Remember)

} // namespace Tovel
