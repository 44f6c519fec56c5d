#pragma once
/// The vocabulary of the binary record stream, shared by its writer and its reader: the record, member and
/// primitive type codes of the published format, the member names of the platform's generic list and of an
/// enumeration's box, and the class names records are written under.

#include "platform/object/type.h"

#include <fmt/format.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace Tovel::BinaryRecords::Stream {

using Platform::ValueKind;
using Platform::ValueType;

enum class RecordType : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

enum class BinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
};

constexpr std::string_view libraryName = "Tovel";
constexpr std::string_view listItems = "_items";
constexpr std::string_view listSize = "_size";
constexpr std::string_view listVersion = "_version";
constexpr std::string_view enumValue = "value__";

inline std::string ClassName(std::string_view name) {
    return fmt::format("Tovel.{}", name);
}

inline std::string RecordClassName(const ValueType& type) {
    if (type.kind == ValueKind::Enum) {
        return ClassName(type.enumInfo->name);
    }
    return ClassName(type.target().Name());
}

/// Lists, the enumerations' boxes and the arrays are written for any field kind that the records hold;
/// references to live objects are not record data and are left out.
inline bool IsStored(const ValueType& type) {
    return type.kind != ValueKind::Reference && type.kind != ValueKind::Owned;
}

} // namespace Tovel::BinaryRecords::Stream
