/*
 * Emits the one compiled copy of `ValueTypeOf` for each common value type.
 */
#include "platform/object/type.h"

namespace Platform {

#define PLATFORM_INSTANTIATE_VALUE_TYPE(T) template const ValueType& ValueTypeOf<T>();
PLATFORM_COMMON_VALUE_TYPES(PLATFORM_INSTANTIATE_VALUE_TYPE)
#undef PLATFORM_INSTANTIATE_VALUE_TYPE

} // namespace Platform
