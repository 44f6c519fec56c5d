#include "save/binary_records.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace Tovel::BinaryRecords {

namespace {

using Platform::FieldInfo;
using Platform::TypeInfo;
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

std::string ClassName(std::string_view name) {
    return fmt::format("Tovel.{}", name);
}

std::string RecordClassName(const ValueType& type) {
    if (type.kind == ValueKind::Enum) {
        return ClassName(type.enumInfo->name);
    }
    return ClassName(type.target().Name());
}

/// Lists, the enumerations' boxes and the arrays are written for any field kind that the records hold;
/// references to live objects are not record data and are left out.
bool IsStored(const ValueType& type) {
    return type.kind != ValueKind::Reference && type.kind != ValueKind::Owned;
}

// ---------------------------------------------------------------------------------------------------------
// Writing

class Writer {
public:
    std::string Message(const ValueType& type, const void* value) {
        Byte(RecordType::SerializedStreamHeader);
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
            PendingArray pending = deferred[i];
            Array(pending);
        }
        Byte(RecordType::MessageEnd);
        return std::move(out);
    }

private:
    struct PendingArray {
        int32_t id = 0;
        const ValueType* list = nullptr;
        const void* value = nullptr;
    };

    struct MemberType {
        BinaryType binary = BinaryType::Primitive;
        PrimitiveType primitive = PrimitiveType::Int32;
        std::string className;
    };

    void Byte(uint8_t value) { out += static_cast<char>(value); }
    void Byte(RecordType value) { Byte(static_cast<uint8_t>(value)); }
    void Byte(BinaryType value) { Byte(static_cast<uint8_t>(value)); }
    void Byte(PrimitiveType value) { Byte(static_cast<uint8_t>(value)); }

    template <class T>
    void Raw(T value) {
        static_assert(std::endian::native == std::endian::little, "the format is little-endian");
        char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        out.append(bytes, sizeof(T));
    }
    void Int32(int32_t value) { Raw(value); }

    void String(std::string_view text) {
        auto length = static_cast<uint32_t>(text.size());
        while (length >= 0x80) {
            Byte(static_cast<uint8_t>(length | 0x80));
            length >>= 7;
        }
        Byte(static_cast<uint8_t>(length));
        out.append(text);
    }

    int32_t NewId() {
        if (nextId == libraryId) {
            ++nextId;
        }
        return nextId++;
    }

    static PrimitiveType IntType(const ValueType& type) {
        return type.count == 8 ? PrimitiveType::Int64 : PrimitiveType::Int32;
    }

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
        if (known != metadata.end()) {
            Byte(RecordType::ClassWithId);
            Int32(id);
            Int32(known->second);
            return false;
        }
        metadata.emplace(name, id);
        Byte(system ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
        Int32(id);
        String(name);
        Int32(static_cast<int32_t>(members.size()));
        for (const auto& member : members) {
            String(member.first);
        }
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
            ClassHeader(RecordClassName(type), NewId(), false,
                        {{enumValue, {BinaryType::Primitive, PrimitiveType::Int32, {}}}});
            Int32(static_cast<int32_t>(type.getInt(value)));
            break;
        case ValueKind::Struct:
            Record(type.target(), value);
            break;
        case ValueKind::Shared:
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

    void Defer(const ValueType& type, const void* value) {
        int32_t id = NewId();
        deferred.push_back({id, &type, value});
        Byte(RecordType::MemberReference);
        Int32(id);
    }

    void List(const ValueType& type, const void* value) {
        ClassHeader(ListClassName(type), NewId(), true,
                    {{listItems, ItemsType(*type.element)},
                     {listSize, {BinaryType::Primitive, PrimitiveType::Int32, {}}},
                     {listVersion, {BinaryType::Primitive, PrimitiveType::Int32, {}}}});
        Defer(type, value);
        Int32(static_cast<int32_t>(type.size(value)));
        Int32(0);
    }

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
            Int32(1);
            Int32(count);
            Byte(member.binary);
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
            Member(element, type.at(list, static_cast<size_t>(i)));
        }
    }

    static constexpr int32_t libraryId = 2;
    std::string out;
    int32_t nextId = 1;
    std::map<std::string, int32_t, std::less<>> metadata;
    std::vector<PendingArray> deferred;
};

// ---------------------------------------------------------------------------------------------------------
// Reading: the stream is first parsed into a table of objects, checking every length, count and type; the
// record is then filled from that table, resolving references by ID.

/// A stream larger than this, or with more array elements in all, is not one the game wrote.
constexpr size_t maxElements = size_t{1} << 20;
constexpr int maxDepth = 64;

struct Value {
    /// Char and Decimal values are read past, as no record field takes them.
    enum class Kind : uint8_t { Null, Integer, Real, Boolean, Other, Reference } kind = Kind::Null;
    int32_t reference = 0;
    int64_t integer = 0;
    double real = 0.0;
};

struct Node {
    enum class Kind : uint8_t { Class, Array, String } kind = Kind::Class;
    std::string text; ///< the class name or the string's value
    std::vector<std::pair<std::string, Value>> members;
    std::vector<Value> elements;
};

struct ClassMetadata {
    std::string name;
    std::vector<std::string> memberNames;
    bool hasTypes = false;
    std::vector<BinaryType> binaryTypes;
    std::vector<PrimitiveType> primitiveTypes;
};

struct DecodeError {
    std::string what;
};

class Parser {
public:
    explicit Parser(std::string_view bytes) : bytes(bytes) {}

    int32_t Message() {
        if (ReadRecordType() != RecordType::SerializedStreamHeader) {
            Fail("the stream does not start with a header");
        }
        int32_t root = Int32();
        Int32();
        int32_t major = Int32();
        int32_t minor = Int32();
        if (major != 1 || minor != 0) {
            Fail(fmt::format("unsupported format version {}.{}", major, minor));
        }
        while (true) {
            RecordType type = ReadRecordType();
            if (type == RecordType::MessageEnd) {
                break;
            }
            Value value = RecordBody(type, 0);
            if ((value.kind != Value::Kind::Reference && value.kind != Value::Kind::Null) || nullRun > 0) {
                Fail("a stray value at the top level");
            }
        }
        return root;
    }

    std::map<int32_t, Node> objects;

private:
    [[noreturn]] static void Fail(std::string what) { throw DecodeError{std::move(what)}; }

    void Need(size_t count) const {
        if (bytes.size() - position < count) {
            Fail("the stream ends early");
        }
    }

    uint8_t Byte() {
        Need(1);
        return static_cast<uint8_t>(bytes[position++]);
    }

    template <class T>
    T Raw() {
        Need(sizeof(T));
        T value;
        std::memcpy(&value, bytes.data() + position, sizeof(T));
        position += sizeof(T);
        return value;
    }

    int32_t Int32() { return Raw<int32_t>(); }

    int32_t Count() {
        int32_t count = Int32();
        if (count < 0) {
            Fail("a negative count");
        }
        return count;
    }

    RecordType ReadRecordType() {
        uint8_t type = Byte();
        if (type > static_cast<uint8_t>(RecordType::ArraySingleString)) {
            Fail(fmt::format("unsupported record type {}", type));
        }
        return static_cast<RecordType>(type);
    }

    std::string String() {
        uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            if (shift > 28) {
                Fail("a string length longer than five bytes");
            }
            uint8_t part = Byte();
            length |= static_cast<uint32_t>(part & 0x7F) << shift;
            if ((part & 0x80) == 0) {
                break;
            }
        }
        if (length > INT32_MAX) {
            Fail("a string length out of range");
        }
        Need(length);
        std::string text(bytes.substr(position, length));
        position += length;
        return text;
    }

    static bool IsPrimitive(uint8_t type) { return type >= 1 && type <= 16 && type != 4; }

    PrimitiveType ReadPrimitiveType() {
        uint8_t type = Byte();
        if (!IsPrimitive(type)) {
            Fail(fmt::format("unsupported primitive type {}", type));
        }
        return static_cast<PrimitiveType>(type);
    }

    Value Primitive(PrimitiveType type) {
        Value value;
        value.kind = Value::Kind::Integer;
        switch (type) {
        case PrimitiveType::Boolean:
            value.kind = Value::Kind::Boolean;
            value.integer = Byte() != 0;
            break;
        case PrimitiveType::Byte:
            value.integer = Byte();
            break;
        case PrimitiveType::SByte:
            value.integer = Raw<int8_t>();
            break;
        case PrimitiveType::Int16:
            value.integer = Raw<int16_t>();
            break;
        case PrimitiveType::UInt16:
            value.integer = Raw<uint16_t>();
            break;
        case PrimitiveType::Int32:
            value.integer = Raw<int32_t>();
            break;
        case PrimitiveType::UInt32:
            value.integer = Raw<uint32_t>();
            break;
        case PrimitiveType::Int64:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            value.integer = Raw<int64_t>();
            break;
        case PrimitiveType::UInt64:
            value.integer = static_cast<int64_t>(Raw<uint64_t>());
            break;
        case PrimitiveType::Single:
            value.kind = Value::Kind::Real;
            value.real = Raw<float>();
            break;
        case PrimitiveType::Double:
            value.kind = Value::Kind::Real;
            value.real = Raw<double>();
            break;
        case PrimitiveType::Char: {
            uint8_t first = Byte();
            size_t extra = first < 0x80 ? 0 : first >= 0xF0 ? 3 : first >= 0xE0 ? 2 : 1;
            Need(extra);
            value.kind = Value::Kind::Other;
            position += extra;
            break;
        }
        case PrimitiveType::Decimal:
            value.kind = Value::Kind::Other;
            String();
            break;
        }
        return value;
    }

    Node& NewObject(int32_t id, Node::Kind kind) {
        if (id == 0 || objects.count(id) != 0) {
            Fail(fmt::format("object ID {} is zero or used twice", id));
        }
        Node& node = objects[id];
        node.kind = kind;
        return node;
    }

    static Value Reference(int32_t id) {
        Value value;
        value.kind = Value::Kind::Reference;
        value.reference = id;
        return value;
    }

    void AddElements(size_t count) {
        if (count > maxElements - elementCount) {
            Fail("too many array elements");
        }
        elementCount += count;
    }

    /// Reads the metadata of a class record and then its members.
    Value ClassRecord(RecordType type, int depth) {
        int32_t id = Int32();
        const ClassMetadata* metadata = nullptr;
        if (type == RecordType::ClassWithId) {
            int32_t metadataId = Int32();
            auto found = classes.find(metadataId);
            if (found == classes.end()) {
                Fail(fmt::format("class metadata {} is not defined", metadataId));
            }
            metadata = &found->second;
        } else {
            ClassMetadata read;
            read.name = String();
            int32_t memberCount = Count();
            Need(static_cast<size_t>(memberCount));
            AddElements(static_cast<size_t>(memberCount));
            for (int32_t i = 0; i < memberCount; ++i) {
                read.memberNames.push_back(String());
            }
            read.hasTypes = type == RecordType::ClassWithMembersAndTypes ||
                            type == RecordType::SystemClassWithMembersAndTypes;
            if (read.hasTypes) {
                MemberTypes(read);
            }
            if (type == RecordType::ClassWithMembersAndTypes || type == RecordType::ClassWithMembers) {
                Library(Int32());
            }
            if (classes.count(id) != 0) {
                Fail(fmt::format("class metadata {} is defined twice", id));
            }
            metadata = &classes.emplace(id, std::move(read)).first->second;
        }
        NewObject(id, Node::Kind::Class).text = metadata->name;
        std::vector<std::pair<std::string, Value>> members;
        members.reserve(metadata->memberNames.size());
        for (size_t i = 0; i < metadata->memberNames.size(); ++i) {
            Value value;
            if (metadata->hasTypes && metadata->binaryTypes[i] == BinaryType::Primitive) {
                value = Primitive(metadata->primitiveTypes[i]);
            } else {
                value = MemberRecord(depth + 1);
            }
            members.emplace_back(metadata->memberNames[i], std::move(value));
        }
        // Reading members can add objects, so the node is looked up again rather than held.
        objects[id].members = std::move(members);
        return Reference(id);
    }

    void MemberTypes(ClassMetadata& metadata) {
        size_t count = metadata.memberNames.size();
        metadata.binaryTypes.resize(count);
        metadata.primitiveTypes.resize(count, PrimitiveType::Int32);
        for (size_t i = 0; i < count; ++i) {
            uint8_t binary = Byte();
            if (binary > static_cast<uint8_t>(BinaryType::PrimitiveArray)) {
                Fail(fmt::format("unsupported member type {}", binary));
            }
            metadata.binaryTypes[i] = static_cast<BinaryType>(binary);
        }
        for (size_t i = 0; i < count; ++i) {
            AdditionalInfo(metadata.binaryTypes[i], &metadata.primitiveTypes[i]);
        }
    }

    void AdditionalInfo(BinaryType binary, PrimitiveType* primitive) {
        switch (binary) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            *primitive = ReadPrimitiveType();
            break;
        case BinaryType::SystemClass:
            String();
            break;
        case BinaryType::Class:
            String();
            Library(Int32());
            break;
        default:
            break;
        }
    }

    void Library(int32_t id) {
        if (libraries.count(id) == 0) {
            Fail(fmt::format("library {} is not defined", id));
        }
    }

    /// A member's or an element's value written as a record of its own.
    Value MemberRecord(int depth) {
        RecordType type = ReadRecordType();
        Value value = RecordBody(type, depth);
        if (nullRun > 0) {
            Fail("a run of nulls outside an array");
        }
        return value;
    }

    Value RecordBody(RecordType type, int depth) {
        if (depth > maxDepth) {
            Fail("records nested too deeply");
        }
        switch (type) {
        case RecordType::BinaryLibrary: {
            int32_t id = Int32();
            String();
            if (!libraries.insert(id).second) {
                Fail(fmt::format("library {} is defined twice", id));
            }
            // A library record precedes the record that uses it, which is the value.
            return MemberRecord(depth + 1);
        }
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
            return ClassRecord(type, depth);
        case RecordType::BinaryObjectString: {
            int32_t id = Int32();
            std::string text = String();
            NewObject(id, Node::Kind::String).text = std::move(text);
            return Reference(id);
        }
        case RecordType::MemberPrimitiveTyped:
            return Primitive(ReadPrimitiveType());
        case RecordType::MemberReference:
            return Reference(Int32());
        case RecordType::ObjectNull:
            return {};
        case RecordType::ObjectNullMultiple256:
            nullRun = Byte();
            return {};
        case RecordType::ObjectNullMultiple:
            nullRun = static_cast<uint32_t>(Count());
            return {};
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
            return ArrayRecord(type, depth);
        default:
            Fail(fmt::format("unexpected record type {}", static_cast<int>(type)));
        }
    }

    Value ArrayRecord(RecordType type, int depth) {
        int32_t id = Int32();
        size_t length = 0;
        std::optional<PrimitiveType> primitive;
        if (type == RecordType::BinaryArray) {
            uint8_t shape = Byte();
            if (shape > 5) {
                Fail(fmt::format("unsupported array shape {}", shape));
            }
            int32_t rank = Count();
            if (rank < 1 || rank > 32) {
                Fail("an array rank out of range");
            }
            length = 1;
            for (int32_t i = 0; i < rank; ++i) {
                auto dimension = static_cast<size_t>(Count());
                if (dimension != 0 && length > maxElements / dimension) {
                    Fail("too many array elements");
                }
                length *= dimension;
            }
            if (shape >= 3) {
                for (int32_t i = 0; i < rank; ++i) {
                    Int32();
                }
            }
            uint8_t binary = Byte();
            if (binary > static_cast<uint8_t>(BinaryType::PrimitiveArray)) {
                Fail(fmt::format("unsupported element type {}", binary));
            }
            PrimitiveType elementPrimitive = PrimitiveType::Int32;
            AdditionalInfo(static_cast<BinaryType>(binary), &elementPrimitive);
            if (static_cast<BinaryType>(binary) == BinaryType::Primitive) {
                primitive = elementPrimitive;
            }
        } else {
            length = static_cast<size_t>(Count());
            if (type == RecordType::ArraySinglePrimitive) {
                primitive = ReadPrimitiveType();
            }
        }
        AddElements(length);
        // Every element takes at least one byte, except inside a run of nulls.
        if (primitive) {
            Need(length);
        }
        NewObject(id, Node::Kind::Array);
        std::vector<Value> elements;
        elements.reserve(primitive ? length : std::min<size_t>(length, bytes.size() - position));
        while (elements.size() < length) {
            if (primitive) {
                elements.push_back(Primitive(*primitive));
                continue;
            }
            RecordType elementType = ReadRecordType();
            Value element = RecordBody(elementType, depth + 1);
            if (nullRun > 0) {
                if (nullRun > length - elements.size()) {
                    Fail("a run of nulls past the array's end");
                }
                elements.resize(elements.size() + nullRun);
                nullRun = 0;
            } else {
                elements.push_back(std::move(element));
            }
        }
        objects[id].elements = std::move(elements);
        return Reference(id);
    }

    std::string_view bytes;
    size_t position = 0;
    size_t elementCount = 0;
    uint32_t nullRun = 0;
    std::map<int32_t, ClassMetadata> classes;
    std::set<int32_t> libraries;
};

/// Fills described values from the parsed objects.
class Filler {
public:
    explicit Filler(const std::map<int32_t, Node>& objects) : objects(objects) {}

    void Record(const TypeInfo& type, void* record, const Value& value, int depth) {
        Spend(1);
        const Node& node = Object(value, Node::Kind::Class, depth);
        std::string expected = ClassName(type.Name());
        if (node.text != expected) {
            Fail(fmt::format("found class '{}' where '{}' was expected", node.text, expected));
        }
        for (const auto& [name, member] : node.members) {
            const FieldInfo* field = type.FindField(name);
            if (field && IsStored(*field->type)) {
                Field(*field->type, field->In(record), member, depth + 1);
            }
        }
    }

    [[noreturn]] static void Fail(std::string what) { throw DecodeError{std::move(what)}; }

    const Node& Object(const Value& value, Node::Kind kind, int depth) const {
        if (depth > maxDepth) {
            Fail("records nested too deeply");
        }
        if (value.kind != Value::Kind::Reference) {
            Fail("a primitive where an object was expected");
        }
        auto found = objects.find(value.reference);
        if (found == objects.end()) {
            Fail(fmt::format("object {} is referred to but not defined", value.reference));
        }
        if (found->second.kind != kind) {
            Fail(fmt::format("object {} is of the wrong kind", value.reference));
        }
        return found->second;
    }

    static const Value* Member(const Node& node, std::string_view name) {
        for (const auto& [memberName, value] : node.members) {
            if (memberName == name) {
                return &value;
            }
        }
        return nullptr;
    }

    static int64_t Integer(const Value& value, const ValueType& type) {
        if (value.kind != Value::Kind::Integer) {
            Fail(fmt::format("a non-integer value for an integer field of type {}", type.name));
        }
        if (type.count < 8) {
            int64_t limit = int64_t{1} << (type.count * 8 - (type.isSigned ? 1 : 0));
            int64_t lowest = type.isSigned ? -limit : 0;
            if (value.integer < lowest || value.integer >= limit) {
                Fail(fmt::format("{} is out of range of an integer field", value.integer));
            }
        }
        return value.integer;
    }

    /// Objects may be shared, so a small stream can name the same large one very often: filling is
    /// bounded by the values and string bytes it copies.
    void Spend(size_t units) {
        if (units > budget) {
            Fail("the stream expands to too many values");
        }
        budget -= units;
    }

    void Field(const ValueType& type, void* at, const Value& value, int depth) {
        Spend(1);
        switch (type.kind) {
        case ValueKind::Bool:
            if (value.kind != Value::Kind::Boolean) {
                Fail("a non-Boolean value for a Boolean field");
            }
            type.setInt(at, value.integer);
            break;
        case ValueKind::Int:
            type.setInt(at, Integer(value, type));
            break;
        case ValueKind::Float:
            if (value.kind != Value::Kind::Real) {
                Fail("a non-real value for a real field");
            }
            type.setFloat(at, value.real);
            break;
        case ValueKind::String:
            if (value.kind == Value::Kind::Null) {
                type.AsString(at)->clear();
            } else {
                const std::string& text = Object(value, Node::Kind::String, depth).text;
                Spend(text.size());
                *type.AsString(at) = text;
            }
            break;
        case ValueKind::Enum:
            Enum(type, at, value, depth);
            break;
        case ValueKind::Struct:
            if (value.kind != Value::Kind::Null) {
                Record(type.target(), at, value, depth);
            }
            break;
        case ValueKind::Shared:
            if (value.kind != Value::Kind::Null) {
                type.makeShared(at);
                Record(type.target(), type.getShared(at), value, depth);
            }
            break;
        case ValueKind::Floats:
        case ValueKind::Ints:
            Fixed(type, at, value, depth);
            break;
        case ValueKind::List:
            List(type, at, value, depth);
            break;
        default:
            break;
        }
    }

    void Enum(const ValueType& type, void* at, const Value& value, int depth) {
        const Node& node = Object(value, Node::Kind::Class, depth);
        std::string expected = RecordClassName(type);
        if (node.text != expected) {
            Fail(fmt::format("found class '{}' where '{}' was expected", node.text, expected));
        }
        const Value* boxed = Member(node, enumValue);
        if (!boxed || boxed->kind != Value::Kind::Integer || boxed->integer < INT32_MIN ||
            boxed->integer > INT32_MAX) {
            Fail(fmt::format("the enumeration '{}' holds no Int32 value", expected));
        }
        type.setInt(at, boxed->integer);
    }

    void Fixed(const ValueType& type, void* at, const Value& value, int depth) {
        if (value.kind == Value::Kind::Null) {
            return;
        }
        const Node& node = Object(value, Node::Kind::Array, depth);
        size_t count = std::min(node.elements.size(), static_cast<size_t>(type.count));
        for (size_t i = 0; i < count; ++i) {
            const Value& element = node.elements[i];
            if (type.kind == ValueKind::Floats) {
                if (element.kind != Value::Kind::Real) {
                    Fail("a non-real element in a real array");
                }
                type.AsFloats(at)[i] = static_cast<float>(element.real);
            } else {
                if (element.kind != Value::Kind::Integer || element.integer < INT32_MIN ||
                    element.integer > INT32_MAX) {
                    Fail("a non-Int32 element in an integer array");
                }
                type.AsInts(at)[i] = static_cast<int>(element.integer);
            }
        }
    }

    /// A list is the generic list object, whose first `_size` elements count; a bare array is taken whole.
    void List(const ValueType& type, void* at, const Value& value, int depth) {
        if (value.kind == Value::Kind::Null) {
            type.resize(at, 0);
            return;
        }
        auto found = objects.find(value.kind == Value::Kind::Reference ? value.reference : 0);
        const Node* array = nullptr;
        size_t count = 0;
        if (found != objects.end() && found->second.kind == Node::Kind::Class) {
            const Node& list = found->second;
            const Value* items = Member(list, listItems);
            const Value* size = Member(list, listSize);
            if (items && items->kind != Value::Kind::Null) {
                array = &Object(*items, Node::Kind::Array, depth + 1);
            }
            size_t available = array ? array->elements.size() : 0;
            count = available;
            if (size) {
                if (size->kind != Value::Kind::Integer || size->integer < 0 ||
                    static_cast<uint64_t>(size->integer) > available) {
                    Fail("a list's size is out of range of its elements");
                }
                count = static_cast<size_t>(size->integer);
            }
        } else {
            array = &Object(value, Node::Kind::Array, depth);
            count = array->elements.size();
        }
        type.resize(at, count);
        for (size_t i = 0; i < count; ++i) {
            Field(*type.element, type.at(at, i), array->elements[i], depth + 1);
        }
    }

    const std::map<int32_t, Node>& objects;
    size_t budget = size_t{64} << 20;
};

} // namespace

std::string Encode(const ValueType& type, const void* value) {
    Writer writer;
    return writer.Message(type, value);
}

bool Decode(std::string_view bytes, const ValueType& type, void* value, std::string* error) {
    try {
        Parser parser(bytes);
        int32_t root = parser.Message();
        Value rootValue;
        rootValue.kind = Value::Kind::Reference;
        rootValue.reference = root;
        Filler(parser.objects).Field(type, value, rootValue, 0);
        return true;
    } catch (const DecodeError& failure) {
        if (error) {
            *error = failure.what;
        }
        return false;
    }
}

} // namespace Tovel::BinaryRecords
