/*
 * Converts values to and from JSON and XML text by walking their runtime type description, so no
 * record class needs code of its own. The writers recurse through lists and records, naming each
 * field, and the two readers follow the same shapes while filling the caller's value in place.
 * Reading stops at the first error, whose text the reader keeps for the caller. Limits on depth
 * and list length apply to reading only. A kind's writer and reader must change together, or text
 * that is written will no longer read back.
 */
#include "save/text_records.h"

#include "platform/base/strings.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <cmath>
#include <sstream>

namespace Tovel::TextRecords {

namespace {

using Platform::FieldInfo;
using Platform::ValueKind;
using Platform::ValueType;
using Json = nlohmann::json;

/// Deeper than any record nests: text beyond it is refused rather than followed.
constexpr int maxDepth = 32;
/// More list elements than a save holds; a larger count in hostile text would only allocate.
constexpr size_t maxElements = 1u << 20;

// Fields of these two kinds are left out when writing and passed over when reading, so after a
// load they still hold what the value had before.
bool IsStored(const ValueType& type) {
    return type.kind != ValueKind::Reference && type.kind != ValueKind::Owned;
}

/// The element name of a value: its class for a record, else its kind.
std::string_view RecordName(const ValueType& type) {
    // ToXml uses this name for the root element and FromXml demands it there, so a changed name
    // makes existing XML text unreadable. Whole numbers and enums share "int", and either reads
    // the other's text.
    switch (type.kind) {
    case ValueKind::Struct:
    case ValueKind::Shared:
        return type.target().Name();
    case ValueKind::List:
        return "List";
    case ValueKind::Bool:
        return "boolean";
    case ValueKind::Int:
    case ValueKind::Enum:
        return "int";
    case ValueKind::Float:
        return "float";
    case ValueKind::String:
        return "string";
    default:
        return "value";
    }
}

// ---- JSON ------------------------------------------------------------------------------------------------

Json WriteJson(const ValueType& type, const void* value);

// The field names become the keys by which JsonReader finds the values again, so a renamed field
// no longer picks up its old text.
Json WriteJsonRecord(const Platform::TypeInfo& record, const void* value) {
    Json object = Json::object();
    for (const FieldInfo* field : record.AllFields()) {
        if (IsStored(*field->type)) {
            object[std::string(field->name)] = WriteJson(*field->type, field->In(value));
        }
    }
    return object;
}

Json WriteJson(const ValueType& type, const void* value) {
    switch (type.kind) {
    // The comparison yields a real JSON true or false, which the reader insists on; a 0 or 1 would
    // be refused.
    case ValueKind::Bool:
        return type.getInt(value) != 0;
    case ValueKind::Int:
    case ValueKind::Enum:
        // Enums are stored by number, so renumbering the enumerators changes what existing text
        // means.
        return type.getInt(value);
    case ValueKind::Float: {
        double number = type.getFloat(value);
        // JSON has no infinities or NaN; a stored one reads back as 0.
        return std::isfinite(number) ? Json(number) : Json(0.0);
    }
    case ValueKind::String:
        return *static_cast<const std::string*>(value);
    case ValueKind::Floats: {
        Json array = Json::array();
        const auto* floats = static_cast<const float*>(value);
        for (int i = 0; i < type.count; ++i) {
            array.push_back(std::isfinite(floats[i]) ? floats[i] : 0.0f);
        }
        return array;
    }
    case ValueKind::Ints: {
        Json array = Json::array();
        for (int i = 0; i < type.count; ++i) {
            array.push_back(static_cast<const int*>(value)[i]);
        }
        return array;
    }
    case ValueKind::Struct:
        return WriteJsonRecord(type.target(), value);
    // A null pointer is written as JSON null, which keeps it apart from an object whose fields
    // hold their defaults.
    case ValueKind::Shared: {
        const void* shared = type.getShared(value);
        return shared ? WriteJsonRecord(type.target(), shared) : Json(nullptr);
    }
    case ValueKind::List: {
        Json array = Json::array();
        // The const is cast away only because the element accessor takes a mutable pointer;
        // nothing is written through it.
        auto* list = const_cast<void*>(value);
        for (size_t i = 0; i < type.size(value); ++i) {
            array.push_back(WriteJson(*type.element, type.at(list, i)));
        }
        return array;
    }
    default:
        return nullptr;
    }
}

// Fills a value from parsed JSON and checks each part's kind before storing it. Nothing is
// converted between texts, flags and numbers: "5" in quotes is refused for a whole number. After a
// failure, the parts read before it keep their new contents.
class JsonReader {
public:
    std::string error;

    bool Read(const Json& json, const ValueType& type, void* value, int depth) {
        // The root is at depth 0, a field of it at 1 and an element of a list in that field at 2.
        // Depth 32 is still read and 33 is refused.
        if (depth > maxDepth) {
            return Fail("the records nest too deeply");
        }
        switch (type.kind) {
        case ValueKind::Bool:
            if (!json.is_boolean()) {
                return Fail("a flag is not true or false");
            }
            type.setInt(value, json.get<bool>() ? 1 : 0);
            return true;
        case ValueKind::Int:
        case ValueKind::Enum:
            // A number written with a fraction part, even 3.0, is a floating one to the JSON
            // library and is refused here.
            if (!json.is_number_integer()) {
                return Fail("a whole number is expected");
            }
            type.setInt(value, json.get<int64_t>());
            return true;
        case ValueKind::Float:
            // Whole numbers are accepted as well, so 3 reads as 3.0.
            if (!json.is_number()) {
                return Fail("a number is expected");
            }
            type.setFloat(value, json.get<double>());
            return true;
        case ValueKind::String:
            if (json.is_null()) {
                type.AsString(value)->clear();
                return true;
            }
            if (!json.is_string()) {
                return Fail("a text is expected");
            }
            *type.AsString(value) = json.get<std::string>();
            return true;
        case ValueKind::Floats:
        case ValueKind::Ints:
            return Numbers(json, type, value);
        case ValueKind::Struct:
            return Record(json, type.target(), value, depth);
        case ValueKind::Shared:
            // JSON null leaves the pointer as it was and does not clear it.
            if (json.is_null()) {
                return true;
            }
            // The object has to be made first, because getShared then supplies the address that
            // Record fills.
            type.makeShared(value);
            return Record(json, type.target(), type.getShared(value), depth);
        case ValueKind::List:
            return List(json, type, value, depth);
        default:
            return true;
        }
    }

private:
    bool Fail(std::string why) {
        error = std::move(why);
        return false;
    }

    // The count must match exactly: a vector of three refuses two parts and also four. Parts are
    // stored as they pass, so a bad third part leaves the first two already changed.
    bool Numbers(const Json& json, const ValueType& type, void* value) {
        if (!json.is_array() || static_cast<int>(json.size()) != type.count) {
            return Fail("a vector has the wrong number of parts");
        }
        for (int i = 0; i < type.count; ++i) {
            const Json& part = json[static_cast<size_t>(i)];
            if (type.kind == ValueKind::Floats ? !part.is_number() : !part.is_number_integer()) {
                return Fail("a vector's part is not a number");
            }
            if (type.kind == ValueKind::Floats) {
                type.AsFloats(value)[i] = part.get<float>();
            } else {
                type.AsInts(value)[i] = part.get<int>();
            }
        }
        return true;
    }

    // The loop goes over the type's fields and not over the text's keys. An unknown key is
    // therefore ignored, and a field without a key keeps the value it had.
    bool Record(const Json& json, const Platform::TypeInfo& record, void* value, int depth) {
        if (!json.is_object()) {
            return Fail(fmt::format("a {} is not an object", record.Name()));
        }
        for (const FieldInfo* field : record.AllFields()) {
            auto found = json.find(std::string(field->name));
            if (found != json.end() && IsStored(*field->type) &&
                !Read(*found, *field->type, field->In(value), depth + 1)) {
                return false;
            }
        }
        return true;
    }

    // JSON null empties the list, unlike a shared pointer, which null leaves alone.
    bool List(const Json& json, const ValueType& type, void* value, int depth) {
        if (json.is_null()) {
            type.resize(value, 0);
            return true;
        }
        if (!json.is_array() || json.size() > maxElements) {
            return Fail("a list is not an array of a sensible length");
        }
        // The list gets its full length before any element is read, so it does not grow while
        // elements are being filled.
        type.resize(value, json.size());
        for (size_t i = 0; i < json.size(); ++i) {
            if (!Read(json[i], *type.element, type.at(value, i), depth + 1)) {
                return false;
            }
        }
        return true;
    }
};

// ---- XML -------------------------------------------------------------------------------------------------

void WriteXml(pugi::xml_node node, const ValueType& type, const void* value);

// Each stored field becomes a child element under its own name. The name is copied into a string
// because pugixml expects null-terminated text.
void WriteXmlRecord(pugi::xml_node node, const Platform::TypeInfo& record, const void* value) {
    for (const FieldInfo* field : record.AllFields()) {
        if (IsStored(*field->type)) {
            WriteXml(node.append_child(std::string(field->name).c_str()), *field->type, field->In(value));
        }
    }
}

void WriteNumbers(pugi::xml_node node, const ValueType& type, const void* value) {
    std::string text;
    for (int i = 0; i < type.count; ++i) {
        if (i > 0) {
            text += ' ';
        }
        text += type.kind == ValueKind::Floats ? fmt::format("{}", static_cast<const float*>(value)[i])
                                               : std::to_string(static_cast<const int*>(value)[i]);
    }
    node.text().set(text.c_str());
}

void WriteXml(pugi::xml_node node, const ValueType& type, const void* value) {
    switch (type.kind) {
    // These are the only two words that XmlReader accepts for a flag.
    case ValueKind::Bool:
        node.text().set(type.getInt(value) != 0 ? "true" : "false");
        break;
    case ValueKind::Int:
    case ValueKind::Enum:
        node.text().set(std::to_string(type.getInt(value)).c_str());
        break;
    // A count of 8 keeps the full double. Otherwise the number is narrowed to float before
    // formatting, so a stored 0.1f is written as 0.1 and not as the widened 0.10000000149011612.
    case ValueKind::Float:
        // The shortest text that reads back to the same value, with ".", whatever the device's format.
        node.text().set((type.count == 8 ? fmt::format("{}", type.getFloat(value))
                                         : fmt::format("{}", static_cast<float>(type.getFloat(value))))
                            .c_str());
        break;
    case ValueKind::String:
        node.text().set(static_cast<const std::string*>(value)->c_str());
        break;
    case ValueKind::Floats:
    case ValueKind::Ints:
        WriteNumbers(node, type, value);
        break;
    case ValueKind::Struct:
        WriteXmlRecord(node, type.target(), value);
        break;
    case ValueKind::Shared:
        if (const void* shared = type.getShared(value)) {
            WriteXmlRecord(node, type.target(), shared);
        } else {
            // Without this mark a null pointer would look the same as an object with no stored
            // fields, since both have no children.
            node.append_attribute("nil").set_value("true");
        }
        break;
    case ValueKind::List: {
        auto* list = const_cast<void*>(value);
        // Elements are named after their kind or class, but the reader goes by their order and
        // never checks these names.
        std::string element(RecordName(*type.element));
        for (size_t i = 0; i < type.size(value); ++i) {
            WriteXml(node.append_child(element.c_str()), *type.element, type.at(list, i));
        }
        break;
    }
    default:
        break;
    }
}

// The XML counterpart of JsonReader. XML carries no kinds of its own, so plain values are parsed
// from the element's text, and the expected type alone decides how.
class XmlReader {
public:
    std::string error;

    bool Read(pugi::xml_node node, const ValueType& type, void* value, int depth) {
        if (depth > maxDepth) {
            return Fail("the records nest too deeply");
        }
        // An element without text gives an empty string here, not null. That is a valid empty text
        // for a String but is refused for a Bool. The view points into the document, which has to
        // outlive the read.
        std::string_view text = node.text().get();
        switch (type.kind) {
        case ValueKind::Bool:
            if (text != "true" && text != "false") {
                return Fail("a flag is not true or false");
            }
            type.setInt(value, text == "true" ? 1 : 0);
            return true;
        case ValueKind::Int:
        case ValueKind::Enum: {
            std::optional<int64_t> number = Platform::Text::ParseInt64(text);
            if (!number) {
                return Fail("a whole number is expected");
            }
            type.setInt(value, *number);
            return true;
        }
        case ValueKind::Float: {
            std::optional<double> number = Platform::Text::ParseDouble(text);
            if (!number) {
                return Fail("a number is expected");
            }
            type.setFloat(value, *number);
            return true;
        }
        case ValueKind::String:
            *type.AsString(value) = std::string(text);
            return true;
        case ValueKind::Floats:
        case ValueKind::Ints:
            return Numbers(text, type, value);
        case ValueKind::Struct:
            return Record(node, type.target(), value, depth);
        case ValueKind::Shared:
            // An absent attribute reads as an empty string, so only an explicit "true" counts as
            // null. As in JSON, the pointer is then left as it was.
            if (std::string_view(node.attribute("nil").value()) == "true") {
                return true;
            }
            type.makeShared(value);
            return Record(node, type.target(), type.getShared(value), depth);
        case ValueKind::List:
            return List(node, type, value, depth);
        default:
            return true;
        }
    }

private:
    bool Fail(std::string why) {
        error = std::move(why);
        return false;
    }

    bool Numbers(std::string_view text, const ValueType& type, void* value) {
        std::vector<std::string> parts = Platform::Text::Split(text, ' ');
        // The number of parts is checked first, so the index below cannot run past the end of the
        // split text.
        if (static_cast<int>(parts.size()) != type.count) {
            return Fail("a vector has the wrong number of parts");
        }
        for (int i = 0; i < type.count; ++i) {
            const std::string& part = parts[static_cast<size_t>(i)];
            if (type.kind == ValueKind::Floats) {
                std::optional<float> number = Platform::Text::ParseFloat(part);
                if (!number) {
                    return Fail("a vector's part is not a number");
                }
                type.AsFloats(value)[i] = *number;
            } else {
                std::optional<int> number = Platform::Text::ParseInt(part);
                if (!number) {
                    return Fail("a vector's part is not a number");
                }
                type.AsInts(value)[i] = *number;
            }
        }
        return true;
    }

    bool Record(pugi::xml_node node, const Platform::TypeInfo& record, void* value, int depth) {
        // Fields are looked up by name, so their order in the text does not matter. Of several
        // children with the same name only the first is read, and a field without a child keeps
        // its value.
        for (const FieldInfo* field : record.AllFields()) {
            pugi::xml_node child = node.child(std::string(field->name).c_str());
            if (child && IsStored(*field->type) && !Read(child, *field->type, field->In(value), depth + 1)) {
                return false;
            }
        }
        return true;
    }

    // Works in two passes, because the list must be sized before its elements are filled. The
    // first pass counts the element nodes and stops as soon as the limit is passed; the second
    // reads them in order.
    bool List(pugi::xml_node node, const ValueType& type, void* value, int depth) {
        size_t count = 0;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() == pugi::node_element && ++count > maxElements) {
                return Fail("a list is longer than any save holds");
            }
        }
        type.resize(value, count);
        size_t i = 0;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            // The same node test as in the counting pass keeps the index below the count. The
            // index moves on only for elements, because the right side of the && is skipped for
            // other nodes.
            if (child.type() == pugi::node_element &&
                !Read(child, *type.element, type.at(value, i++), depth + 1)) {
                return false;
            }
        }
        return true;
    }
};

} // namespace

// The result is compact, without line breaks or indentation. Strings in the value must be valid
// UTF-8, since dump throws on anything else.
std::string ToJson(const ValueType& type, const void* value) {
    return WriteJson(type, value).dump();
}

// On false the value may be partly filled, so the caller has to discard it. The error is set only
// when a string was passed for it.
bool FromJson(std::string_view text, const ValueType& type, void* value, std::string* error) {
    // The parser's own depth is bounded by the callback, so hostile nesting cannot exhaust the stack.
    int depth = 0;
    auto limit = [&depth](int level, Json::parse_event_t event, Json&) {
        (void)event;
        depth = level;
        return level <= maxDepth + 4;
    };
    // The final false turns parse exceptions off: malformed text comes back as a discarded value,
    // which is tested next.
    Json json = Json::parse(text.begin(), text.end(), limit, false);
    if (json.is_discarded()) {
        if (error) {
            *error = "the record text is not JSON, or nests too deeply";
        }
        return false;
    }
    JsonReader reader;
    if (!reader.Read(json, type, value, 0)) {
        if (error) {
            *error = reader.error;
        }
        return false;
    }
    return true;
}

// Writes a declaration followed by one root element named after the type. The declaration is what
// Serializer::IsXml recognises, so without it the text would be handed to another encoding on
// reading.
std::string ToXml(const ValueType& type, const void* value) {
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("utf-8");
    WriteXml(document.append_child(std::string(RecordName(type)).c_str()), type, value);
    std::ostringstream out;
    // Raw format adds no indentation or line breaks between the elements.
    document.save(out, "", pugi::format_raw);
    return out.str();
}

bool FromXml(std::string_view text, const ValueType& type, void* value, std::string* error) {
    pugi::xml_document document;
    // load_buffer parses a copy of its own, so the caller's text is left unchanged.
    pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    pugi::xml_node root = document.document_element();
    // Text can parse and still hold no root element, so both are checked.
    if (!parsed || !root) {
        if (error) {
            *error = fmt::format("the record text is not XML: {}", parsed.description());
        }
        return false;
    }
    // Since absent fields are not errors, a record of another class could otherwise read as a
    // success with nothing filled in. The root's name is the one check that tells the classes
    // apart.
    if (std::string_view(root.name()) != RecordName(type)) {
        if (error) {
            *error = fmt::format("the record is a {}, not a {}", root.name(), RecordName(type));
        }
        return false;
    }
    XmlReader reader;
    if (!reader.Read(root, type, value, 0)) {
        if (error) {
            *error = reader.error;
        }
        return false;
    }
    return true;
}

} // namespace Tovel::TextRecords
