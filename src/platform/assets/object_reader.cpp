/*
 * Walks a YAML tree side by side with type descriptions and stores the parsed values through
 * untyped pointers, throwing a ContentError at the first node that does not fit. ReadValue is the
 * hub: it switches on the kind of value and recurses through ReadFields, ReadOwned and ReadList,
 * with ReadScalar and ReadFloats at the leaves. A null destination means parse but do not store,
 * and it is handed down so that the subtree below is still checked. References are only queued
 * during the walk; ResolveReferences fills them in afterwards, so the nodes and the destinations
 * must stay alive and in place until it has run.
 */
#include "platform/assets/object_reader.h"

#include "platform/base/strings.h"
#include "platform/object/type.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Platform {

namespace {

// Since this never returns, callers can use a parsed optional right after the branch that fails.
// Values stored before the throw are not rolled back.
[[noreturn]] void Fail(const YamlNode& node, const std::string& message) {
    throw ContentError(node.spot, message);
}

const YamlNode& ExpectScalar(const YamlNode& node, std::string_view expected) {
    if (!node.IsScalar()) {
        Fail(node, fmt::format("found {} (expected {})", node.KindName(), expected));
    }
    return node;
}

/// What a misspelt name could have been, for the brackets after it: the nearest valid names when some are
/// close, so that the one meant comes first, else "expected" and the whole list (or `none` when there is
/// nothing to choose from).
std::string Expected(std::string_view name, const std::vector<std::string>& valid, std::string_view none) {
    if (valid.empty()) {
        return fmt::format("expected {}", none);
    }
    std::vector<std::string> nearest = Text::NearestNames(name, valid);
    if (nearest.empty()) {
        return fmt::format("expected {}", Text::Join(valid, ", "));
    }
    // Two near names end up as: did you mean 'clips' or 'muted'?
    for (std::string& each : nearest) {
        each = fmt::format("'{}'", each);
    }
    return fmt::format("did you mean {}?", Text::Join(nearest, " or "));
}

std::vector<std::string> FieldNames(const TypeInfo& type) {
    std::vector<std::string> names;
    for (const FieldInfo* field : type.AllFields()) {
        names.emplace_back(field->name);
    }
    return names;
}

/// The names a run of floats is written with as a map.
std::vector<std::string_view> FloatNames(const ValueType& type) {
    // The order matters: a name's position here is the index its number is stored at, so `width`
    // of a Rect goes to index 2.
    if (type.name == "Color") {
        return {"r", "g", "b", "a"};
    }
    if (type.name == "Rect") {
        return {"x", "y", "width", "height"};
    }
    return {"x", "y", "z", "w"};
}

bool InRange(const ValueType& type, int64_t value) {
    // Eight bytes are handled apart, because shifting an int64_t by 64 bits is undefined. The
    // value was parsed as an int64_t, so an unsigned field of this size takes 0 up to the largest
    // int64_t.
    if (type.count >= 8) {
        return type.isSigned || value >= 0;
    }
    // One signed byte gives 8 bits and a limit of 1 << 7 = 128, so -128 to 127 pass; one unsigned
    // byte passes 0 to 255.
    int bits = type.count * 8;
    if (type.isSigned) {
        int64_t limit = int64_t{1} << (bits - 1);
        return value >= -limit && value < limit;
    }
    return value >= 0 && value < (int64_t{1} << bits);
}

} // namespace

ObjectReader::ObjectReader(const TypeRegistry& types, bool checkOnly) : types(types), checkOnly(checkOnly) {}

const TypeInfo& ObjectReader::FindType(const YamlNode& where, std::string_view name,
                                       const TypeInfo& base) const {
    const TypeInfo* type = types.Find(name);
    if (type && type->IsA(base) && !type->IsAbstract()) {
        return *type;
    }
    // The list of candidates is built only once the lookup has failed. It applies the same two
    // tests as above, so a suggested name is one that would have been accepted.
    std::vector<std::string> fitting;
    for (const TypeInfo* candidate : types.All()) {
        if (candidate->IsA(base) && !candidate->IsAbstract()) {
            fitting.emplace_back(candidate->Name());
        }
    }
    std::string expected = Expected(name, fitting, fmt::format("a type derived from {}", base.Name()));
    if (type) {
        Fail(where, fmt::format("'{}' is not a kind of {} ({})", name, base.Name(), expected));
    }
    Fail(where, fmt::format("unknown type '{}' ({})", name, expected));
}

void ObjectReader::ReadFields(const TypeInfo& type, void* object, const YamlNode& map,
                              const std::vector<std::string_view>& skip) {
    // A type name with nothing after it is valid content: the object keeps its defaults.
    if (map.IsNull()) {
        return;
    }
    if (!map.IsMap()) {
        Fail(map, fmt::format("found {} (expected a map of {} fields)", map.KindName(), type.Name()));
    }
    for (const auto& [key, value] : map.entries) {
        if (std::find(skip.begin(), skip.end(), key->text) != skip.end()) {
            continue;
        }
        const FieldInfo* field = type.FindField(key->text);
        if (!field) {
            Fail(*key, fmt::format("{} has no field '{}' ({})", type.Name(), key->text,
                                   Expected(key->text, FieldNames(type), "no fields")));
        }
        // `In` needs a real object to find the field in, so during a check null is passed on
        // instead, and the value is still parsed against the field's type.
        ReadValue(*field->type, object ? field->In(object) : nullptr, *value);
    }
}

std::unique_ptr<Object> ObjectReader::ReadOwned(const TypeInfo& base, const YamlNode& node) {
    // The single key is the type name, so an empty map names no type and a map with two keys would
    // be ambiguous; both are refused.
    if (!node.IsMap() || node.entries.size() != 1) {
        Fail(node, fmt::format("found {} (expected a map with one key, the type name: {{{}: {{...}}}})",
                               node.KindName(), base.Name()));
    }
    const auto& [key, fields] = node.entries.front();
    const TypeInfo& type = FindType(*key, key->text, base);
    // Nothing is created during a check, so null comes back for sound content too. Callers learn
    // of a failure from the exception, not from the result.
    if (checkOnly) {
        ReadFields(type, nullptr, *fields);
        return nullptr;
    }
    std::unique_ptr<Object> object = type.Create();
    ReadFields(type, object.get(), *fields);
    object->ReadFrom(key->spot);
    return object;
}

void ObjectReader::ReadValue(const ValueType& type, void* value, const YamlNode& node) {
    switch (type.kind) {
    case ValueKind::Floats:
    case ValueKind::Ints:
        ReadFloats(type, value, node);
        return;
    case ValueKind::List:
        ReadList(type, value, node);
        return;
    case ValueKind::Struct:
        ReadFields(type.target(), value, node);
        return;
    case ValueKind::Shared:
        // Null leaves a shared value as it was, unlike the owned and reference kinds below, where
        // null clears the slot.
        if (node.IsNull()) {
            return;
        }
        // The shared object has to exist before its fields can be read into it, so it is made
        // first and then fetched as the destination.
        if (value) {
            type.makeShared(value);
        }
        ReadFields(type.target(), value ? type.getShared(value) : nullptr, node);
        return;
    case ValueKind::Owned:
        if (node.IsNull()) {
            if (value) {
                type.setOwned(value, nullptr);
            }
            return;
        }
        // The new object is read in full before it is handed over, so an error in its fields
        // leaves the slot with what it held. During a check the call is made for its errors alone.
        if (std::unique_ptr<Object> object = ReadOwned(type.target(), node); value) {
            type.setOwned(value, std::move(object));
        }
        return;
    case ValueKind::Reference:
        ExpectScalar(node, fmt::format("a name or path of a {}", type.target().Name()));
        if (node.IsNull()) {
            if (value) {
                type.setObject(value, nullptr);
            }
            return;
        }
        // The name may belong to an object that has not been read yet, so it is looked up later.
        // An entry is queued during a check too, with a null slot, so that names which match
        // nothing are still found.
        references.push_back({&type, value, &node});
        return;
    default:
        ReadScalar(type, value, node);
        return;
    }
}

void ObjectReader::ReadScalar(const ValueType& type, void* value, const YamlNode& node) {
    switch (type.kind) {
    case ValueKind::Bool: {
        ExpectScalar(node, "true or false");
        std::optional<bool> parsed = Text::ParseBool(node.text);
        if (!parsed) {
            Fail(node, fmt::format("'{}' is not a flag (expected true or false)", node.text));
        }
        if (value) {
            type.setInt(value, *parsed ? 1 : 0);
        }
        return;
    }
    case ValueKind::Int: {
        ExpectScalar(node, "a whole number");
        std::optional<int64_t> parsed = Text::ParseInt64(node.text);
        // The number is parsed at 64 bits and then measured against the field, so 300 for an
        // unsigned single byte is an error instead of being cut down to 44.
        if (!parsed || !InRange(type, *parsed)) {
            Fail(node, fmt::format("'{}' is not a whole number that fits (expected {} bits{})", node.text,
                                   type.count * 8, type.isSigned ? "" : ", not negative"));
        }
        if (value) {
            type.setInt(value, *parsed);
        }
        return;
    }
    case ValueKind::Float: {
        ExpectScalar(node, "a number");
        // `Infinity` and `-Infinity` are numbers by name, as a held curve key's slope is; NaN never is.
        std::optional<double> parsed = Text::ParseDouble(node.text);
        if (!parsed || std::isnan(*parsed)) {
            Fail(node, fmt::format("'{}' is not a number (expected a number such as 1.5)", node.text));
        }
        if (value) {
            type.setFloat(value, *parsed);
        }
        return;
    }
    case ValueKind::String:
        ExpectScalar(node, "text");
        if (value) {
            *type.AsString(value) = node.IsNull() ? std::string() : node.text;
        }
        return;
    case ValueKind::Enum: {
        ExpectScalar(node, fmt::format("a {} value name", type.enumInfo->name));
        int64_t number = 0;
        if (!type.enumInfo->ValueOf(node.text, number)) {
            std::vector<std::string> names;
            names.reserve(type.enumInfo->values.size());
            for (const auto& [_, name] : type.enumInfo->values) {
                names.emplace_back(name);
            }
            Fail(node, fmt::format("unknown {} value '{}' ({})", type.enumInfo->name, node.text,
                                   Expected(node.text, names, "no values")));
        }
        // An enum is stored through the same integer setter as Bool and Int, using the number its
        // name maps to.
        if (value) {
            type.setInt(value, number);
        }
        return;
    }
    default:
        Fail(node, fmt::format("values of type {} cannot be written in content", type.name));
    }
}

void ObjectReader::ReadFloats(const ValueType& type, void* value, const YamlNode& node) {
    bool integers = type.kind == ValueKind::Ints;
    std::vector<std::string_view> names = FloatNames(type);
    // Cuts the names down to the parts this type has: a count of 2 leaves x and y, so `z` is then
    // an unknown part.
    names.resize(static_cast<size_t>(type.count));
    std::string expected =
        fmt::format("[{}] or {{{}: ...}}",
                    Text::Join(std::vector<std::string>(names.begin(), names.end()), ", "), names.front());
    // Both the list and the map form go through this, so a part is checked alike in each. `index`
    // has to be below `type.count`, which the length check and the lookup by name below ensure.
    auto store = [&](size_t index, const YamlNode& part) {
        ExpectScalar(part, "a number");
        if (integers) {
            std::optional<int> parsed = Text::ParseInt(part.text);
            if (!parsed) {
                Fail(part, fmt::format("'{}' is not a whole number (expected {})", part.text, expected));
            }
            if (value) {
                type.AsInts(value)[index] = *parsed;
            }
            return;
        }
        std::optional<float> parsed = Text::ParseFloat(part.text);
        // Parts must be finite, which is stricter than a single Float, where infinity is let
        // through.
        if (!parsed || !std::isfinite(*parsed)) {
            Fail(part, fmt::format("'{}' is not a number (expected {})", part.text, expected));
        }
        if (value) {
            type.AsFloats(value)[index] = *parsed;
        }
    };
    if (node.IsSequence()) {
        // A colour may leave out its alpha.
        size_t least = type.name == "Color" ? 3 : static_cast<size_t>(type.count);
        if (node.items.size() < least || node.items.size() > static_cast<size_t>(type.count)) {
            Fail(node, fmt::format("found {} numbers (expected {})", node.items.size(), expected));
        }
        for (size_t i = 0; i < node.items.size(); ++i) {
            store(i, *node.items[i]);
        }
        return;
    }
    if (node.IsMap()) {
        // A map may name just some of the parts, in whichever order; those left out keep the value
        // they had. With {y: 2} only index 1 is written.
        for (const auto& [key, part] : node.entries) {
            auto it = std::find(names.begin(), names.end(), key->text);
            if (it == names.end()) {
                Fail(*key, fmt::format("unknown part '{}' (expected {})", key->text, expected));
            }
            store(static_cast<size_t>(it - names.begin()), *part);
        }
        return;
    }
    Fail(node, fmt::format("found {} (expected {})", node.KindName(), expected));
}

void ObjectReader::ReadList(const ValueType& type, void* value, const YamlNode& node) {
    if (node.IsNull()) {
        if (value) {
            type.resize(value, 0);
        }
        return;
    }
    if (!node.IsSequence()) {
        Fail(node, fmt::format("found {} (expected a list)", node.KindName()));
    }
    // The list gets its final size before an element is read. Elements are filled in place and
    // references keep the address of their slot, so growing the list during the loop could leave
    // those addresses pointing at moved elements.
    if (value) {
        type.resize(value, node.items.size());
    }
    for (size_t i = 0; i < node.items.size(); ++i) {
        if (!type.IsFlagList()) {
            ReadValue(*type.element, value ? type.at(value, i) : nullptr, *node.items[i]);
            continue;
        }
        // A flag list is written by index through `setFlag` and not through an element's address,
        // so each flag is read into a local first. The local is there during a check as well, when
        // nothing is stored.
        bool flag = false;
        ReadValue(*type.element, &flag, *node.items[i]);
        if (value) {
            type.setFlag(value, i, flag);
        }
    }
}

void ObjectReader::ResolveReferences(const ReferenceLookup& lookup) {
    // The queue is emptied before the lookups begin, so a throw halfway leaves no old entries
    // behind, and references read later start a fresh batch.
    std::vector<PendingReference> pending;
    pending.swap(references);
    for (const PendingReference& reference : pending) {
        const TypeInfo& target = reference.type->target();
        Object* found = nullptr;
        std::string why;
        // During a check there is no object to hand back, so the lookup gets null for `found` and
        // just answers whether the name fits the target type.
        if (!lookup(reference.node->text, target, checkOnly ? nullptr : &found, why)) {
            if (!why.empty()) {
                Fail(*reference.node, fmt::format("'{}' cannot be used: {}", reference.node->text, why));
            }
            Fail(*reference.node,
                 fmt::format("nothing named '{}' (expected the name or path of an object with "
                             "a {} in this file, or an asset path)",
                             reference.node->text, target.Name()));
        }
        if (reference.slot) {
            reference.type->setObject(reference.slot, found);
        }
    }
}

} // namespace Platform
