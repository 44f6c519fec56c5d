// Writing a described record as one binary message.

#include "save/binary_records.h"

#include "save/binary_records_stream.h"

#include <fmt/format.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

namespace Tovel::BinaryRecords {

namespace {

using namespace Stream;
using Platform::FieldInfo;
using Platform::TypeInfo;
using Platform::ValueKind;
using Platform::ValueType;

// Turns one described value into a complete message by walking its type description and appending
// to a single string. Member is the centre: it writes a value by its kind and recurses through
// Record and List. Fixed-size number arrays and list contents are only queued there, with a
// reference in their place, and Array writes them once the root is done. Object IDs, the class
// names already described and the queue are shared across the whole message, so a Writer serves
// one message. The members a class header announces must match, in order and type, the values
// written after it.
class Writer {
public:
    std::string Message(const ValueType& type, const void* value) {
        Byte(RecordType::SerializedStreamHeader);
        // This holds because the root's class header makes the first NewId call, ahead of its
        // members; taking an ID before Member runs would break it.
        Int32(1); // the root's object ID
        Int32(-1);
        Int32(1);
        Int32(0);
        Byte(RecordType::BinaryLibrary);
        Int32(libraryId);
        String(libraryName);
        Member(type, value);
        // Arrays are written after the object that refers to them, as the format's own writers do.
        for (size_t i = 0; i < deferred.size(); ++i) {
            // Writing an array can queue more arrays, as with a list of records that hold lists.
            // The loop therefore goes by index and rereads the size, and it copies the entry
            // because a push may reallocate the vector.
            PendingArray pending = deferred[i];
            Array(pending);
        }
        Byte(RecordType::MessageEnd);
        return std::move(out);
    }

private:
    // An array whose ID has been given out but whose contents are not yet written. It holds bare
    // pointers to the type description and the value, so both must stay alive and unchanged until
    // Message returns.
    struct PendingArray {
        int32_t id = 0;
        const ValueType* list = nullptr;
        const void* value = nullptr;
    };

    // What class metadata says of one member. The primitive code counts only for Primitive and
    // PrimitiveArray, and the class name only for Class and SystemClass.
    struct MemberType {
        BinaryType binary = BinaryType::Primitive;
        PrimitiveType primitive = PrimitiveType::Int32;
        std::string className;
    };

    void Byte(uint8_t value) { out += static_cast<char>(value); }
    void Byte(RecordType value) { Byte(static_cast<uint8_t>(value)); }
    void Byte(BinaryType value) { Byte(static_cast<uint8_t>(value)); }
    void Byte(PrimitiveType value) { Byte(static_cast<uint8_t>(value)); }

    // Copies the value's bytes in memory order, which is the stream's order only on a
    // little-endian machine; hence the assertion.
    template <class T>
    void Raw(T value) {
        static_assert(std::endian::native == std::endian::little, "the format is little-endian");
        char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        out.append(bytes, sizeof(T));
    }
    void Int32(int32_t value) { Raw(value); }

    // The length prefix counts bytes, not characters, and is stored seven bits at a time, lowest
    // first, with the high bit set while more follow. A length of 300 becomes 0xAC 0x02, and an
    // empty string is the single byte 0.
    void String(std::string_view text) {
        auto length = static_cast<uint32_t>(text.size());
        while (length >= 0x80) {
            Byte(static_cast<uint8_t>(length | 0x80));
            length >>= 7;
        }
        Byte(static_cast<uint8_t>(length));
        out.append(text);
    }

    // Objects and the library draw on one ID space, so the library's number is skipped: the
    // sequence runs 1, 3, 4 and on.
    int32_t NewId() {
        if (nextId == libraryId) {
            ++nextId;
        }
        return nextId++;
    }

    static PrimitiveType IntType(const ValueType& type) {
        return type.count == 8 ? PrimitiveType::Int64 : PrimitiveType::Int32;
    }

    // Builds the generic list's full name, which is also the key for its metadata, so lists of
    // different element types are described separately. Elements of the platform's own types are
    // qualified with mscorlib, and the others with this message's library.
    static std::string ListClassName(const ValueType& list) {
        const ValueType& element = *list.element;
        std::string elementName;
        switch (element.kind) {
        case ValueKind::Bool:
            elementName = "System.Boolean, mscorlib";
            break;
        case ValueKind::Int:
            elementName = element.count == 8 ? "System.Int64, mscorlib" : "System.Int32, mscorlib";
            break;
        case ValueKind::Float:
            elementName = element.count == 8 ? "System.Double, mscorlib" : "System.Single, mscorlib";
            break;
        case ValueKind::String:
            elementName = "System.String, mscorlib";
            break;
        default:
            elementName = fmt::format("{}, {}", RecordClassName(element), libraryName);
            break;
        }
        return fmt::format("System.Collections.Generic.List`1[[{}]]", elementName);
    }

    // For Int and Float, `count` is the width in bytes, and 8 selects the wide form. This choice
    // must agree with what Member writes, since primitive values carry no type code of their own
    // in the stream.
    static MemberType MemberTypeOf(const ValueType& type) {
        switch (type.kind) {
        case ValueKind::Bool:
            return {BinaryType::Primitive, PrimitiveType::Boolean, {}};
        case ValueKind::Int:
            return {BinaryType::Primitive, IntType(type), {}};
        case ValueKind::Float:
            return {
                BinaryType::Primitive, type.count == 8 ? PrimitiveType::Double : PrimitiveType::Single, {}};
        case ValueKind::String:
            return {BinaryType::String, {}, {}};
        case ValueKind::Floats:
            return {BinaryType::PrimitiveArray, PrimitiveType::Single, {}};
        case ValueKind::Ints:
            return {BinaryType::PrimitiveArray, PrimitiveType::Int32, {}};
        case ValueKind::List:
            return {BinaryType::SystemClass, {}, ListClassName(type)};
        default:
            return {BinaryType::Class, {}, RecordClassName(type)};
        }
    }

    /// Writes the class's metadata the first time and refers back to it after.
    bool ClassHeader(const std::string& name, int32_t id, bool system,
                     const std::vector<std::pair<std::string_view, MemberType>>& members) {
        auto known = metadata.find(name);
        // A repeat gives the new object's ID and then the ID of the object that first carried the
        // metadata. `members` is ignored here, so one class name must have the same member list
        // throughout a message.
        if (known != metadata.end()) {
            Byte(RecordType::ClassWithId);
            Int32(id);
            Int32(known->second);
            return false;
        }
        // Registered before any member value is written, so a nested object of the same class
        // already finds the entry and refers back to it.
        metadata.emplace(name, id);
        Byte(system ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
        Int32(id);
        String(name);
        Int32(static_cast<int32_t>(members.size()));
        for (const auto& member : members) {
            String(member.first);
        }
        // Names, type codes and extra type details are three separate runs, each in member order,
        // and cannot be merged into one loop. String, StringArray and ObjectArray members add
        // nothing to the third run.
        for (const auto& member : members) {
            Byte(member.second.binary);
        }
        for (const auto& member : members) {
            const MemberType& memberType = member.second;
            if (memberType.binary == BinaryType::Primitive ||
                memberType.binary == BinaryType::PrimitiveArray) {
                Byte(memberType.primitive);
            } else if (memberType.binary == BinaryType::SystemClass) {
                String(memberType.className);
            } else if (memberType.binary == BinaryType::Class) {
                String(memberType.className);
                Int32(libraryId);
            }
        }
        if (!system) {
            Int32(libraryId);
        }
        return true;
    }

    void Record(const TypeInfo& type, const void* record) {
        std::vector<const FieldInfo*> fields;
        std::vector<std::pair<std::string_view, MemberType>> members;
        // Fields that are not stored are dropped before the header is built, so the announced
        // member count equals the number of values written below.
        for (const FieldInfo* field : type.AllFields()) {
            if (IsStored(*field->type)) {
                fields.push_back(field);
                members.emplace_back(field->name, MemberTypeOf(*field->type));
            }
        }
        ClassHeader(ClassName(type.Name()), NewId(), false, members);
        for (const FieldInfo* field : fields) {
            Member(*field->type, field->In(record));
        }
    }

    // Writes a value as it appears inside its parent: numbers and booleans bare, since the
    // metadata or array header gives their type, and the rest as records of their own.
    void Member(const ValueType& type, const void* value) {
        switch (type.kind) {
        case ValueKind::Bool:
            Byte(type.getInt(value) != 0 ? 1 : 0);
            break;
        case ValueKind::Int:
            if (type.count == 8) {
                Raw<int64_t>(type.getInt(value));
            } else {
                Int32(static_cast<int32_t>(type.getInt(value)));
            }
            break;
        case ValueKind::Float:
            if (type.count == 8) {
                Raw<double>(type.getFloat(value));
            } else {
                Raw<float>(static_cast<float>(type.getFloat(value)));
            }
            break;
        case ValueKind::String:
            StringObject(*static_cast<const std::string*>(value));
            break;
        case ValueKind::Enum:
            // An enumeration is boxed as an object with a single 32-bit member, so each value
            // takes an object ID, even inside a list.
            ClassHeader(RecordClassName(type), NewId(), false,
                        {{enumValue, {BinaryType::Primitive, PrimitiveType::Int32, {}}}});
            Int32(static_cast<int32_t>(type.getInt(value)));
            break;
        case ValueKind::Struct:
            Record(type.target(), value);
            break;
        case ValueKind::Shared:
            // Shared objects are written in full wherever they are met, without tracking identity:
            // two fields that point to one object yield two objects with different IDs.
            if (const void* shared = type.getShared(value)) {
                Record(type.target(), shared);
            } else {
                Byte(RecordType::ObjectNull);
            }
            break;
        case ValueKind::Floats:
        case ValueKind::Ints:
            Defer(type, value);
            break;
        case ValueKind::List:
            List(type, value);
            break;
        default:
            break;
        }
    }

    void StringObject(const std::string& text) {
        Byte(RecordType::BinaryObjectString);
        Int32(NewId());
        String(text);
    }

    // Reserves the array's ID now and writes a reference to it; Array later uses the same ID as
    // its own, which is how the two are joined.
    void Defer(const ValueType& type, const void* value) {
        int32_t id = NewId();
        deferred.push_back({id, &type, value});
        Byte(RecordType::MemberReference);
        Int32(id);
    }

    // Writes the list object's three members in the order its header names them: the reference to
    // the items, the count, and a version of 0. An empty list still gets its items array, with
    // length 0.
    void List(const ValueType& type, const void* value) {
        ClassHeader(ListClassName(type), NewId(), true,
                    {{listItems, ItemsType(*type.element)},
                     {listSize, {BinaryType::Primitive, PrimitiveType::Int32, {}}},
                     {listVersion, {BinaryType::Primitive, PrimitiveType::Int32, {}}}});
        Defer(type, value);
        Int32(static_cast<int32_t>(type.size(value)));
        Int32(0);
    }

    // Derives the type of the items member from that of one element: Int32 elements give a
    // primitive array of Int32, and a class element gives its own name followed by "[]". Elements
    // that are themselves number arrays fall to ObjectArray, matching the ArraySingleObject record
    // that Array picks for them.
    static MemberType ItemsType(const ValueType& element) {
        MemberType member = MemberTypeOf(element);
        switch (member.binary) {
        case BinaryType::Primitive:
            return {BinaryType::PrimitiveArray, member.primitive, {}};
        case BinaryType::String:
            return {BinaryType::StringArray, {}, {}};
        case BinaryType::Class:
        case BinaryType::SystemClass:
            return {member.binary, {}, member.className + "[]"};
        default:
            return {BinaryType::ObjectArray, {}, {}};
        }
    }

    void Array(const PendingArray& pending) {
        const ValueType& type = *pending.list;
        if (type.kind == ValueKind::Floats || type.kind == ValueKind::Ints) {
            Byte(RecordType::ArraySinglePrimitive);
            Int32(pending.id);
            // For these kinds `count` is the number of elements, fixed by the type, not a byte
            // width.
            Int32(type.count);
            if (type.kind == ValueKind::Floats) {
                Byte(PrimitiveType::Single);
                for (int i = 0; i < type.count; ++i) {
                    Raw<float>(static_cast<const float*>(pending.value)[i]);
                }
            } else {
                Byte(PrimitiveType::Int32);
                for (int i = 0; i < type.count; ++i) {
                    Int32(static_cast<const int*>(pending.value)[i]);
                }
            }
            return;
        }
        const ValueType& element = *type.element;
        // The list is only read here, although the const is dropped.
        void* list = const_cast<void*>(pending.value);
        auto count = static_cast<int32_t>(type.size(list));
        MemberType member = MemberTypeOf(element);
        if (member.binary == BinaryType::Primitive) {
            Byte(RecordType::ArraySinglePrimitive);
            Int32(pending.id);
            Int32(count);
            Byte(member.primitive);
        } else if (member.binary == BinaryType::String) {
            Byte(RecordType::ArraySingleString);
            Int32(pending.id);
            Int32(count);
        } else if (member.binary == BinaryType::Class || member.binary == BinaryType::SystemClass) {
            Byte(RecordType::BinaryArray);
            Int32(pending.id);
            Byte(0); // a single-dimensional array
            // The rank, followed by one length for that single dimension.
            Int32(1);
            Int32(count);
            Byte(member.binary);
            // Here the name is the element's class without the "[]" that the items member carries.
            String(member.className);
            if (member.binary == BinaryType::Class) {
                Int32(libraryId);
            }
        } else {
            Byte(RecordType::ArraySingleObject);
            Int32(pending.id);
            Int32(count);
        }
        for (int32_t i = 0; i < count; ++i) {
            // Primitive elements follow one another bare, while strings and objects each get a
            // record. Number arrays and the contents of nested lists join the end of the queue
            // instead of being written inside this array.
            Member(element, type.at(list, static_cast<size_t>(i)));
        }
    }

    static constexpr int32_t libraryId = 2;
    std::string out;
    int32_t nextId = 1;
    // Maps a class name to the ID of the first object written with its metadata.
    std::map<std::string, int32_t, std::less<>> metadata;
    std::vector<PendingArray> deferred;
};

} // namespace

std::string Encode(const ValueType& type, const void* value) {
    // A fresh Writer for each call starts the IDs at 1 and forgets described classes, so every
    // message stands on its own.
    Writer writer;
    return writer.Message(type, value);
}

} // namespace Tovel::BinaryRecords
