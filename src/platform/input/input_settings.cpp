/*
 * Describes the fields of `InputAxis` and `InputSettings` to the type system, and registers
 * `InputSettings`, which carries the axes inside it.
 */
#include "platform/input/input_settings.h"

#include "platform/object/type.h"

namespace Platform {

void InputAxis::Describe(Type<InputAxis>& type) {
    FIELDS(type, name, positiveKey, negativeKey, mouseButton, mouseAxis, sensitivity, gravity, deadZone);
}

void InputSettings::Describe(Type<InputSettings>& type) {
    FIELDS(type, axes);
}
DEFINE_TYPE(InputSettings)

void RegisterInputTypes(TypeRegistry& registry) {
    registry.Add<InputSettings>();
}

} // namespace Platform
