#pragma once
/// The binary form of a described record: one MS-NRBF message, as a reader of that published format expects
/// it. Both directions walk the type description, so a record needs no code of its own. A record class is
/// written under "Tovel." and its name, each field as a member of its own name; the reader maps members to
/// fields by name, skips members it does not know and keeps the defaults of fields it is not given.

#include "platform/object/type.h"

#include <string>
#include <string_view>

namespace Tovel::BinaryRecords {

/// The message's bytes. The root is a described record, or a list, which is written as the platform's
/// generic list object.
std::string Encode(const Platform::ValueType& type, const void* value);

/// Fills `value`, which should be fresh, from a message whose root is of `type`. Any stream that is not a
/// conforming message of the expected classes fails with `error` set, and may leave `value` partly filled.
/// Bytes after the message's end are ignored.
bool Decode(std::string_view bytes, const Platform::ValueType& type, void* value,
            std::string* error = nullptr);

template <class T>
std::string Encode(const T& value) {
    return Encode(Platform::ValueTypeOf<T>(), &value);
}

template <class T>
bool Decode(std::string_view bytes, T& value, std::string* error = nullptr) {
    return Decode(bytes, Platform::ValueTypeOf<T>(), &value, error);
}

} // namespace Tovel::BinaryRecords
