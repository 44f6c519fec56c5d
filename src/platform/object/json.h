#pragma once
/// JSON of described objects, through their type descriptions alone. Owned objects carry their type name;
/// a reference to an object inside the same document is written as that object's id there, and any other
/// reference as null. Shared records appear once, and later holders refer to the first by id.

#include <string>
#include <string_view>

namespace Platform {

class Object;

/// Every described field of `object`, as JSON text.
std::string ToJson(const Object& object);
/// Sets the fields that `text` names; others keep their values. False, with `error` set, when the text is
/// not JSON or does not fit the object's description.
bool FromJson(Object& object, std::string_view text, std::string* error = nullptr);

} // namespace Platform
