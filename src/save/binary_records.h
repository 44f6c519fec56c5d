#pragma once
/// The binary form of a described record: one MS-NRBF message, as a reader of that published format expects
/// it. Both directions walk the type description, so a record needs no code of its own. A record class is
/// written under "Tovel." and its name, each field as a member of its own name; the reader maps members to
/// fields by name, skips members it does not know and keeps the defaults of fields it is not given.

#include "platform/object/type.h"

#include <string>
#include <string_view>

namespace Tovel::BinaryRecords {

/// The message's bytes.
std::string Encode(const Platform::TypeInfo& type, const void* record);

/// Fills `record`, which should be fresh, from a message whose root is a class record of `type`. Any stream
/// that is not a conforming message of the expected classes fails with `error` set, and may leave `record`
/// partly filled. Bytes after the message's end are ignored.
bool Decode(std::string_view bytes, const Platform::TypeInfo& type, void* record,
            std::string* error = nullptr);

template <class T>
std::string Encode(const T& record) {
    return Encode(Platform::TypeOf<T>(), &record);
}

template <class T>
bool Decode(std::string_view bytes, T& record, std::string* error = nullptr) {
    return Decode(bytes, Platform::TypeOf<T>(), &record, error);
}

} // namespace Tovel::BinaryRecords
