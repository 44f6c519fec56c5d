// Reading a binary message back into a described record.

#include "save/binary_records.h"

#include "save/binary_records_stream.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace Tovel::BinaryRecords {

namespace {

using Platform::FieldInfo;
using Platform::TypeInfo;
using Platform::ValueKind;
using Platform::ValueType;

using namespace Stream;

// The stream is first parsed into a table of objects, checking every length, count and type; the
// record is then filled from that table, resolving references by ID.

/// A stream larger than this, or with more array elements in all, is not one the game wrote.
constexpr size_t maxElements = size_t{1} << 20;
// Bounds the recursion of both the parser and the filler. In the filler it also ends objects that
// refer to themselves in a circle.
constexpr int maxDepth = 64;

// One member or array element as read. `kind` tells which field counts: `reference` for Reference,
// `integer` for Integer and Boolean, `real` for Real. A default Value is a null, which the array
// reader uses to fill runs of nulls.
struct Value {
    /// Char and Decimal values are read past, as no record field takes them.
    enum class Kind : uint8_t { Null, Integer, Real, Boolean, Other, Reference } kind = Kind::Null;
    int32_t reference = 0;
    int64_t integer = 0;
    double real = 0.0;
};

// One object of the stream, found by its ID. A class uses `text` and `members`, an array
// `elements`, and a string `text` alone.
struct Node {
    enum class Kind : uint8_t { Class, Array, String } kind = Kind::Class;
    std::string text; ///< the class name or the string's value
    std::vector<std::pair<std::string, Value>> members;
    std::vector<Value> elements;
};

// The layout of a class, kept under the ID of the object that first carried it so that later
// objects can name it instead of repeating it. With `hasTypes` the two type lists run parallel to
// `memberNames`; without it they stay empty.
struct ClassMetadata {
    std::string name;
    std::vector<std::string> memberNames;
    bool hasTypes = false;
    std::vector<BinaryType> binaryTypes;
    std::vector<PrimitiveType> primitiveTypes;
};

// Thrown by Fail in both the parser and the filler, and caught in Decode, which turns it into
// false and a message.
struct DecodeError {
    std::string what;
};

// Reads the stream once from front to back. Objects go into `objects` as they are met, while
// references stay plain IDs, since an object may be referred to before its own record comes.
class Parser {
public:
    explicit Parser(std::string_view bytes) : bytes(bytes) {}

    // Reads a whole message and returns the root object's ID. Whether that object exists is found
    // out only when the filler looks it up. Bytes after the end record are not read.
    int32_t Message() {
        if (ReadRecordType() != RecordType::SerializedStreamHeader) {
            Fail("the stream does not start with a header");
        }
        int32_t root = Int32();
        // The header's second number is not needed, but must be read past to reach the version.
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
            // Objects have already stored themselves in the table, so their returned value is only
            // checked here. A primitive or a run of nulls belongs to no object at this level.
            if ((value.kind != Value::Kind::Reference && value.kind != Value::Kind::Null) || nullRun > 0) {
                Fail("a stray value at the top level");
            }
        }
        return root;
    }

    // The parser's result, which the filler reads after Message has returned.
    std::map<int32_t, Node> objects;

private:
    [[noreturn]] static void Fail(std::string what) { throw DecodeError{std::move(what)}; }

    void Need(size_t count) const {
        // Written as a subtraction so that a huge `count` cannot overflow; `position` never passes
        // the end, because it moves only after this check.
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
        // Copied because a value may start at any byte, aligned for its type or not.
        std::memcpy(&value, bytes.data() + position, sizeof(T));
        position += sizeof(T);
        return value;
    }

    int32_t Int32() { return Raw<int32_t>(); }

    // Refusing negative counts here lets callers cast the result to size_t without getting a huge
    // number.
    int32_t Count() {
        int32_t count = Int32();
        if (count < 0) {
            Fail("a negative count");
        }
        return count;
    }

    RecordType ReadRecordType() {
        uint8_t type = Byte();
        // A number within the limit may still be out of place, such as a second header; RecordBody
        // refuses those.
        if (type > static_cast<uint8_t>(RecordType::ArraySingleString)) {
            Fail(fmt::format("unsupported record type {}", type));
        }
        return static_cast<RecordType>(type);
    }

    // The length comes in front, seven bits a byte with the lowest first, and the top bit says
    // that another byte follows. The bytes 0xAC 0x02 give 44 + 2 * 128 = 300.
    std::string String() {
        uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            // Shifts of 0, 7, 14, 21 and 28 make five bytes; a sixth would shift past the 32 bits
            // of `length`.
            if (shift > 28) {
                Fail("a string length longer than five bytes");
            }
            uint8_t part = Byte();
            length |= static_cast<uint32_t>(part & 0x7F) << shift;
            if ((part & 0x80) == 0) {
                break;
            }
        }
        // The fifth byte can still set the top bit, which a signed 32-bit length does not have.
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
        // Tested before the cast because the switch in Primitive has no default: an unknown number
        // would read no bytes and pass as the integer 0.
        if (!IsPrimitive(type)) {
            Fail(fmt::format("unsupported primitive type {}", type));
        }
        return static_cast<PrimitiveType>(type);
    }

    // Reads a bare value with no record type before it. Integers of all widths are widened to 64
    // bits, and the filler checks them against the width of the field.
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
            value.integer = Raw<int8_t>(); // NOLINT(bugprone-signed-char-misuse): a signed byte, sign kept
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
            // Values above the signed range wrap but keep their bits: the largest UInt64 is held
            // as -1.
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
            // The first UTF-8 byte tells how many follow: 0x41 has none, 0xE2 has two.
            size_t extra = first < 0x80 ? 0 : first >= 0xF0 ? 3 : first >= 0xE0 ? 2 : 1;
            Need(extra);
            value.kind = Value::Kind::Other;
            position += extra;
            break;
        }
        case PrimitiveType::Decimal:
            value.kind = Value::Kind::Other;
            // A decimal is written as text, so reading a string moves past it.
            String();
            break;
        }
        return value;
    }

    Node& NewObject(int32_t id, Node::Kind kind) {
        // IDs must be unique, or a later record would overwrite an object already read. Zero is
        // refused too, and List relies on that when it looks up 0 to find nothing.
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

    // Counts array elements and class members over the whole stream, so many small arrays meet the
    // same limit as one large one. The sum never exceeds the limit, so the subtraction cannot
    // wrap.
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
        // This form names the metadata of an earlier object: of ten equal items, the first spells
        // out its members and the other nine give its ID. The metadata must therefore come earlier
        // in the stream.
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
            // Each name takes at least its length byte, so a count larger than the rest of the
            // stream is refused before the loop.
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
                // The two system class forms carry no library ID, so reading one for them would
                // put the parser out of step.
                Library(Int32());
            }
            if (classes.count(id) != 0) {
                Fail(fmt::format("class metadata {} is defined twice", id));
            }
            // Reading the members below can add more classes; the pointer stays valid because
            // inserting into a std::map does not move its entries.
            metadata = &classes.emplace(id, std::move(read)).first->second;
        }
        // Registered before the members are read, so a nested object that claims the same ID is
        // refused.
        NewObject(id, Node::Kind::Class).text = metadata->name;
        std::vector<std::pair<std::string, Value>> members;
        members.reserve(metadata->memberNames.size());
        for (size_t i = 0; i < metadata->memberNames.size(); ++i) {
            Value value;
            // A primitive of known type is written bare. Other members, and those of a class
            // without types, come as records of their own.
            if (metadata->hasTypes && metadata->binaryTypes[i] == BinaryType::Primitive) {
                value = Primitive(metadata->primitiveTypes[i]);
            } else {
                value = MemberRecord(depth + 1);
            }
            members.emplace_back(metadata->memberNames[i], value);
        }
        // Reading members can add objects, so the node is looked up again rather than held.
        objects[id].members = std::move(members);
        return Reference(id);
    }

    // Two passes follow the stream's layout: first one type byte for each member, then the extra
    // details of those that have them, in the same order. Int32 only fills the places of members
    // that are not primitive.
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

    // Reads what follows a type byte; each kind must take exactly its own bytes or the parser
    // loses its place. Class names are read past, since objects bring their own. `primitive` is
    // changed only for the two primitive kinds.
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

    // A library must be declared before a class uses it. Only its ID is kept, as its name plays no
    // part in filling.
    void Library(int32_t id) {
        if (libraries.count(id) == 0) {
            Fail(fmt::format("library {} is not defined", id));
        }
    }

    /// A member's or an element's value written as a record of its own.
    Value MemberRecord(int depth) {
        RecordType type = ReadRecordType();
        Value value = RecordBody(type, depth);
        // A member has room for one value. Refusing the run here also keeps `nullRun` from leaking
        // into an array read later.
        if (nullRun > 0) {
            Fail("a run of nulls outside an array");
        }
        return value;
    }

    // Reads the rest of a record whose type byte the caller has taken, and returns the value it
    // stands for. For the multiple null records it also sets `nullRun`, which each caller must use
    // up or refuse.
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
            // Strings are objects with IDs as well, so a later member can refer to the same text
            // instead of repeating it.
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

    // Reads the four array forms into one flat list; a 2 by 3 array becomes six elements and its
    // dimensions are forgotten.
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
                // Dividing keeps the product from overflowing: with 2048 so far, a dimension of
                // 1024 is refused because 2048 is more than 1048576 / 1024 = 1024. A zero
                // dimension skips the division and makes the array empty.
                if (dimension != 0 && length > maxElements / dimension) {
                    Fail("too many array elements");
                }
                length *= dimension;
            }
            // These shapes carry one more number for each dimension, read past to reach the
            // element type.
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
            // Only bare primitives are read without record types. An element that is itself a
            // primitive array comes as a record, so `primitive` stays empty for it.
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
        // Records reserve no more than the bytes left, so a short stream that claims a great
        // length does not get the memory for it. The vector still grows when a run of nulls needs
        // more.
        elements.reserve(primitive ? length : std::min<size_t>(length, bytes.size() - position));
        // Counts by size because one record of nulls can fill several places.
        while (elements.size() < length) {
            if (primitive) {
                elements.push_back(Primitive(*primitive));
                continue;
            }
            RecordType elementType = ReadRecordType();
            Value element = RecordBody(elementType, depth + 1);
            if (nullRun > 0) {
                // With two of five elements read, a run of 3 completes the array and a run of 4 is
                // refused.
                if (nullRun > length - elements.size()) {
                    Fail("a run of nulls past the array's end");
                }
                elements.resize(elements.size() + nullRun);
                // Used up here, or the next record would be taken for a run as well.
                nullRun = 0;
            } else {
                elements.push_back(element);
            }
        }
        objects[id].elements = std::move(elements);
        return Reference(id);
    }

    // A view only: the caller's bytes must outlive the parser.
    std::string_view bytes;
    size_t position = 0;
    size_t elementCount = 0;
    // Nulls announced by the last record and not yet placed; zero between complete values.
    uint32_t nullRun = 0;
    std::map<int32_t, ClassMetadata> classes;
    std::set<int32_t> libraries;
};

/// Fills described values from the parsed objects.
class Filler {
public:
    // Keeps a reference, so the parser's table must outlive the filler.
    explicit Filler(const std::map<int32_t, Node>& objects) : objects(objects) {}

    // Fills the fields that the stream names. Members with no stored field of that name are passed
    // over, and fields the stream lacks keep the value they had.
    void Record(const TypeInfo& type, void* record, const Value& value, int depth) {
        Spend(1);
        const Node& node = Object(value, Node::Kind::Class, depth);
        std::string expected = ClassName(type.Name());
        // Compared before any field is written, so an object of another class changes nothing in
        // the record.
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

    // Follows a reference to an object of the kind wanted, and fails on a missing object or
    // another kind. A null fails here too, so callers that allow null test for it first.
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

    // Gives the first member of that name, or null when there is none. The pointer leads into the
    // parser's table.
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
        // `count` is the width in bytes here. One signed byte gives a limit of 1 << 7, so -128 to
        // 127 pass; one unsigned byte gives 1 << 8, so 0 to 255 pass. Eight bytes are left out,
        // since the shift would not fit.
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

    // Writes one value into the memory at `at`, in the way its type asks. Null empties a string or
    // a list and leaves a struct, a shared object or a fixed array as it was; for numbers,
    // Booleans and enumerations it is an error.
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
            // Integers are not converted: a real field takes only a Single or Double value.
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
                // Charged by length because many fields may refer to one long string, and each
                // makes its own copy.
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
                // Must come before getShared, whose object is then filled. Two fields that refer
                // to one object in the stream are each filled separately.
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

    // An enumeration is written as an object of its own class with the number in a single named
    // member, so it is looked up like a class and then unwrapped.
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
        // `count` is a number of elements here, not of bytes. A field of 3 takes the first 3 of 5
        // stored elements; with only 2 stored, its third keeps its value.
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
        // A value that is no reference looks up ID 0, which no object has. It then reaches the
        // last branch, where Object reports the error.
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
            // A list without an array counts as empty, so a size above 0 is refused below and
            // `array` is never followed while null.
            size_t available = array ? array->elements.size() : 0;
            count = available;
            if (size) {
                // The array may be longer than the list: with 8 elements and a size of 5, the last
                // 3 are ignored.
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
        // Resized first, so that each place exists when the loop asks for its address.
        type.resize(at, count);
        for (size_t i = 0; i < count; ++i) {
            Field(*type.element, type.at(at, i), array->elements[i], depth + 1);
        }
    }

    const std::map<int32_t, Node>& objects;
    // Shared by the whole filling and never refilled: 67108864 units for values and string bytes
    // together.
    size_t budget = size_t{64} << 20;
};

} // namespace

// Parsing ends before filling begins, so a malformed stream leaves `value` untouched. An error
// found while filling, such as a wrong class name deep inside, can leave it partly written, so
// callers should use it only on true.
bool Decode(std::string_view bytes, const ValueType& type, void* value, std::string* error) {
    try {
        Parser parser(bytes);
        int32_t root = parser.Message();
        Value rootValue;
        // The root is wrapped as a reference, so that it goes through Field like any member and
        // `type` need not be a struct.
        rootValue.kind = Value::Kind::Reference;
        rootValue.reference = root;
        Filler(parser.objects).Field(type, value, rootValue, 0);
        return true;
    } catch (const DecodeError& failure) {
        // `error` may be null when the caller only needs the result.
        if (error) {
            *error = failure.what;
        }
        return false;
    }
}

} // namespace Tovel::BinaryRecords
