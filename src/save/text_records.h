#pragma once
/// The text forms of a described record, JSON and XML, for the encodings that stand in for the binary one.
/// Like it, both directions walk the type description: a record is an object of its fields by name, a list
/// an array, an enumeration its number, and links to live objects are left out. Readers map fields by name,
/// skip names they do not know, and keep the defaults of fields they are not given.

#include "platform/object/type.h"

#include <string>
#include <string_view>

namespace Tovel::TextRecords {

std::string ToJson(const Platform::ValueType& type, const void* value);
/// False, with `error` set, for text that is not JSON, a value of the wrong kind, or nesting deeper than
/// any record goes; `value` may then be partly filled.
bool FromJson(std::string_view text, const Platform::ValueType& type, void* value, std::string* error);

/// A document whose root element is named for the record's class.
std::string ToXml(const Platform::ValueType& type, const void* value);
bool FromXml(std::string_view text, const Platform::ValueType& type, void* value, std::string* error);

} // namespace Tovel::TextRecords
