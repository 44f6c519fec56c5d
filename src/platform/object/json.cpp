/*
 * Writes an object and what it owns or shares as JSON text, and reads such text back into an
 * existing object, both guided by type descriptions. `Writer` walks the tree twice, first to
 * number objects and records, then to build the JSON with those ids. `Reader` fills the fields in
 * one walk, queues object references and settles them at the end. Each call makes a new `Writer`
 * or `Reader`, so ids have meaning within one document only. Inside the reader errors are thrown,
 * and `FromJson` turns them into false and a message.
 */
#include "platform/object/json.h"

#include "platform/object/type.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <map>
#include <stdexcept>

namespace Platform {

namespace {

using Json = nlohmann::json;

// `Reader::Fields` passes over the id and type keys without looking for a field, so a described
// field cannot go by either name.
constexpr const char* IdKey = "$id";
constexpr const char* TypeKey = "$type";
constexpr const char* RefKey = "$ref";

// Raised when text is valid JSON but does not fit the types. It is not a `Json::exception`, so the
// catch in `Reader::Fields` lets it through and the message from the innermost field survives.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Gives every object and shared record in the document an id before any reference is written, so that
/// references may point forward.
class Writer {
public:
    Json Document(const Object& root) {
        // Must come before `Fields`, which looks ids up and expects to find them. The root gets id
        // 1. It is written without a type name, since the reader is handed a root that already
        // exists.
        Number(root.GetType(), &root);
        return Fields(root.GetType(), &root, &root);
    }

private:
    void Number(const TypeInfo& type, const void* value) {
        // The id is given before the fields are walked, so a shared record that leads back to
        // itself is found as numbered and the walk ends.
        ids.emplace(value, static_cast<int>(ids.size()) + 1);
        for (const FieldInfo* field : type.AllFields()) {
            NumberValue(*field->type, field->In(value));
        }
    }

    void NumberValue(const ValueType& type, const void* value) {
        switch (type.kind) {
        case ValueKind::Owned:
            // Numbered by the object's own type, which may have more fields than the type the
            // field declares.
            if (const Object* owned = type.getObject(value)) {
                Number(owned->GetType(), owned);
            }
            return;
        case ValueKind::Shared:
            if (const void* record = type.getShared(value); record && !ids.count(record)) {
                Number(type.target(), record);
            }
            return;
        case ValueKind::List:
            for (size_t i = 0; !type.IsFlagList() && i < type.size(value); ++i) {
                NumberValue(*type.element, type.at(const_cast<void*>(value), i));
            }
            return;
        case ValueKind::Struct:
            // A plain struct gets no id of its own, but the objects and records inside it still
            // need theirs.
            for (const FieldInfo* field : type.target().AllFields()) {
                NumberValue(*field->type, field->In(value));
            }
            return;
        default:
            return;
        }
    }

    Json Fields(const TypeInfo& type, const void* value, const void* identity) {
        Json json = Json::object();
        if (identity) {
            // `at` throws for an address that was not numbered, so `NumberValue` has to reach
            // every object and record that `Value` writes. A new kind that holds either needs a
            // case in both.
            json[IdKey] = ids.at(identity);
        }
        for (const FieldInfo* field : type.AllFields()) {
            json[std::string(field->name)] = Value(*field->type, field->In(value));
        }
        return json;
    }

    Json Value(const ValueType& type, const void* value) {
        switch (type.kind) {
        case ValueKind::Bool:
            return type.getInt(value) != 0;
        case ValueKind::Int:
            return type.getInt(value);
        case ValueKind::Float:
            return type.getFloat(value);
        case ValueKind::String:
            return *type.AsString(const_cast<void*>(value));
        case ValueKind::Enum: {
            int64_t number = type.getInt(value);
            // A value without a name is written as its number, and the reader accepts both forms.
            std::string_view name = type.enumInfo->NameOf(number);
            return name.empty() ? Json(number) : Json(std::string(name));
        }
        case ValueKind::Floats: {
            const float* floats = static_cast<const float*>(value);
            return Json(std::vector<float>(floats, floats + type.count));
        }
        case ValueKind::Ints: {
            const int* ints = static_cast<const int*>(value);
            return Json(std::vector<int>(ints, ints + type.count));
        }
        case ValueKind::Reference: {
            const Object* target = type.getObject(value);
            // A target that is not part of this document has no id and is written as null, just
            // like an empty reference. One with id 3 becomes {"$ref": 3}.
            auto id = target ? ids.find(target) : ids.end();
            return id == ids.end() ? Json(nullptr) : Json{{RefKey, id->second}};
        }
        case ValueKind::Owned: {
            const Object* owned = type.getObject(value);
            if (!owned) {
                return nullptr;
            }
            Json json = Fields(owned->GetType(), owned, owned);
            // The field may declare a base type, so the concrete name is stored for the reader to
            // create the right object.
            json[TypeKey] = std::string(owned->GetType().Name());
            return json;
        }
        case ValueKind::Shared: {
            const void* record = type.getShared(value);
            if (!record) {
                return nullptr;
            }
            // The record is marked before its fields are written. The first visit writes it in
            // full, and later ones, even from within the record, write only its id.
            if (!written.emplace(record, true).second) {
                return Json{{RefKey, ids.at(record)}};
            }
            return Fields(type.target(), record, record);
        }
        case ValueKind::List: {
            Json list = Json::array();
            for (size_t i = 0; type.IsFlagList() && i < type.size(value); ++i) {
                list.push_back(type.getFlag(value, i));
            }
            for (size_t i = 0; !type.IsFlagList() && i < type.size(value); ++i) {
                list.push_back(Value(*type.element, type.at(const_cast<void*>(value), i)));
            }
            return list;
        }
        case ValueKind::Struct:
            return Fields(type.target(), value, nullptr);
        }
        return nullptr;
    }

    std::map<const void*, int> ids;
    std::map<const void*, bool> written;
};

/// Reads fields in one pass and settles references once every id in the document is known.
class Reader {
public:
    void Document(Object& root, const Json& json) {
        Fields(root.GetType(), &root, json, &root);
        // Done last, so a reference may name an object that comes later in the document. The
        // stored slots are still valid, since lists are sized before their elements are read.
        for (const auto& [slot, type, id] : references) {
            auto found = objects.find(id);
            if (found == objects.end()) {
                throw JsonError(fmt::format("no object with id {} in the document", id));
            }
            type->setObject(slot, found->second);
        }
    }

private:
    void Fields(const TypeInfo& type, void* value, const Json& json, Object* object) {
        if (!json.is_object()) {
            throw JsonError(fmt::format("{} is written as an object", type.Name()));
        }
        if (auto id = json.find(IdKey); id != json.end() && id->is_number_integer()) {
            // Structs and shared records pass null here, so their ids stay out of `objects`;
            // `Value` keeps those of shared records in `holders`.
            if (object) {
                objects[id->get<int>()] = object;
            }
        }
        // The walk follows the document's keys, not the type's fields, so a field the document
        // leaves out keeps the value it had, while an unknown key is an error.
        for (const auto& [key, field] : json.items()) {
            if (key == IdKey || key == TypeKey) {
                continue;
            }
            const FieldInfo* info = type.FindField(key);
            if (!info) {
                throw JsonError(fmt::format("{} has no field '{}'", type.Name(), key));
            }
            try {
                Value(*info->type, info->In(value), field);
            } catch (const Json::exception&) {
                // The library's message does not name the field, so it is replaced by one that
                // does. This also covers a missing type or reference key, for which `at` throws.
                throw JsonError(fmt::format("{}.{} holds a value of the wrong kind", type.Name(), key));
            }
        }
    }

    void Value(const ValueType& type, void* value, const Json& json) {
        switch (type.kind) {
        case ValueKind::Bool:
            type.setInt(value, json.get<bool>() ? 1 : 0);
            return;
        case ValueKind::Int:
            // A number with a fraction is accepted and cut towards zero: 2.7 is read as 2.
            type.setInt(value, json.get<int64_t>());
            return;
        case ValueKind::Float:
            type.setFloat(value, json.get<double>());
            return;
        case ValueKind::String:
            *type.AsString(value) = json.get<std::string>();
            return;
        case ValueKind::Enum: {
            int64_t number = 0;
            if (json.is_string()) {
                if (!type.enumInfo->ValueOf(json.get<std::string>(), number)) {
                    throw JsonError(
                        fmt::format("unknown {} value '{}'", type.enumInfo->name, json.get<std::string>()));
                }
            } else {
                // A number is taken as it stands, without asking whether the enumeration names it.
                number = json.get<int64_t>();
            }
            type.setInt(value, number);
            return;
        }
        case ValueKind::Floats:
        case ValueKind::Ints: {
            // The length must match exactly: where three numbers are expected, two or four are
            // refused.
            if (!json.is_array() || json.size() != static_cast<size_t>(type.count)) {
                throw JsonError(fmt::format("{} is written as {} numbers", type.name, type.count));
            }
            for (int i = 0; i < type.count; ++i) {
                if (type.kind == ValueKind::Floats) {
                    type.AsFloats(value)[i] = json[static_cast<size_t>(i)].get<float>();
                } else {
                    type.AsInts(value)[i] = json[static_cast<size_t>(i)].get<int>();
                }
            }
            return;
        }
        case ValueKind::Reference:
            if (json.is_null()) {
                type.setObject(value, nullptr);
            } else {
                // Only the slot and the id are kept, as the target may not have been read yet.
                references.push_back({value, &type, json.at(RefKey).get<int>()});
            }
            return;
        case ValueKind::Owned: {
            if (json.is_null()) {
                type.setOwned(value, nullptr);
                return;
            }
            std::string typeName = json.at(TypeKey).get<std::string>();
            const TypeInfo* owned = TypeRegistry::Global().Find(typeName);
            // The name comes from the document, so it must be registered, fit the field's declared
            // type and be a type that can be created.
            if (!owned || !owned->IsA(type.target()) || owned->IsAbstract()) {
                throw JsonError(fmt::format("'{}' is not a creatable {}", typeName, type.target().Name()));
            }
            std::unique_ptr<Object> created = owned->Create();
            // Ownership moves to the field before the object's fields are read, hence the plain
            // pointer. If reading then fails, the object already has its owner.
            Object* raw = created.get();
            type.setOwned(value, std::move(created));
            Fields(*owned, raw, json, raw);
            return;
        }
        case ValueKind::Shared: {
            if (json.is_null()) {
                return;
            }
            if (auto ref = json.find(RefKey); ref != json.end()) {
                // Unlike object references, this is settled at once, from the records read so far.
                auto found = holders.find(ref->get<int>());
                if (found == holders.end()) {
                    throw JsonError(fmt::format("no record with id {} before this one", ref->get<int>()));
                }
                type.shareFrom(value, found->second);
                return;
            }
            type.makeShared(value);
            if (auto id = json.find(IdKey); id != json.end() && id->is_number_integer()) {
                // Noted before the record's fields are read, so that a field inside may share the
                // record too. The field's address is kept because `shareFrom` takes a field, not a
                // record.
                holders[id->get<int>()] = value;
            }
            Fields(type.target(), type.getShared(value), json, nullptr);
            return;
        }
        case ValueKind::List: {
            if (!json.is_array()) {
                throw JsonError("a list is written as an array");
            }
            // Sized once up front, because `references` and `holders` may keep addresses inside
            // the elements, and a later resize could move them.
            type.resize(value, json.size());
            for (size_t i = 0; i < json.size(); ++i) {
                // Flags go through `setFlag` by index, while other elements are read in place
                // through their address.
                if (!type.IsFlagList()) {
                    Value(*type.element, type.at(value, i), json[i]);
                } else if (json[i].is_boolean()) {
                    type.setFlag(value, i, json[i].get<bool>());
                } else {
                    throw JsonError("a flag is written as true or false");
                }
            }
            return;
        }
        case ValueKind::Struct:
            Fields(type.target(), value, json, nullptr);
            return;
        }
    }

    struct PendingReference {
        void* slot;
        const ValueType* type;
        int id;
    };
    std::map<int, Object*> objects;
    std::map<int, void*> holders; ///< the first field holding each shared record
    std::vector<PendingReference> references;
};

} // namespace

std::string ToJson(const Object& object) {
    return Writer().Document(object).dump();
}

bool FromJson(Object& object, std::string_view text, std::string* error) {
    try {
        // Fields are set as they are read, so when a later one fails, the object keeps the values
        // already set.
        Json json = Json::parse(text.begin(), text.end());
        Reader().Document(object, json);
        return true;
    } catch (const Json::exception& problem) {
        if (error) {
            *error = problem.what();
        }
    } catch (const JsonError& problem) {
        if (error) {
            *error = problem.what();
        }
    }
    return false;
}

} // namespace Platform
