/*
 * Answers run-time questions about described types: it finds fields and methods by name, tests
 * ancestry, creates objects by class name and calls operations by name. Lookups start at the most
 * derived `TypeInfo` and follow `base` upwards, while the full field list runs the other way.
 * `TypeOf` hands out one description per type, so types are compared by address.
 */
#include "platform/object/object.h"

#include "platform/object/type.h"

#include <algorithm>

namespace Platform {

void ThrowEmptyReference() {
    throw EmptyReference("use of an empty reference to a destroyed or missing object");
}

Object::Object() = default;
// Ends the life here as well as in `MarkDestroyed`, so a `Ref` also reads empty when the owner
// deletes the object outright.
Object::~Object() {
    EndLife();
}

void Object::Describe(Type<Object>& type) {
    FIELDS(type, name);
}

const TypeInfo& Object::GetType() const {
    return TypeOf<Object>();
}

bool Object::IsA(const TypeInfo& type) const {
    return GetType().IsA(type);
}

std::string Object::TypeName() const {
    return std::string(GetType().Name());
}

// When two names share a number the first listed is returned; an unlisted number gives an empty
// view.
std::string_view EnumInfo::NameOf(int64_t value) const {
    for (const auto& [number, text] : values) {
        if (number == value) {
            return text;
        }
    }
    return {};
}

// `value` is written only on a match, so a caller's default survives an unknown name.
bool EnumInfo::ValueOf(std::string_view text, int64_t& value) const {
    for (const auto& [number, name] : values) {
        if (name == text) {
            value = number;
            return true;
        }
    }
    return false;
}

CallArgument CallArgument::Of(int value) {
    CallArgument argument;
    argument.kind = Kind::Int;
    argument.intValue = value;
    return argument;
}

CallArgument CallArgument::Of(float value) {
    CallArgument argument;
    argument.kind = Kind::Float;
    argument.floatValue = value;
    return argument;
}

CallArgument CallArgument::Of(bool value) {
    CallArgument argument;
    argument.kind = Kind::Bool;
    argument.boolValue = value;
    return argument;
}

CallArgument CallArgument::Of(std::string value) {
    CallArgument argument;
    argument.kind = Kind::String;
    argument.stringValue = std::move(value);
    return argument;
}

// An int 3 reaches a float parameter as 3.0, converted later by `ArgumentAs`; a float is refused
// for an int parameter.
bool MethodInfo::Accepts(const CallArgument& argument) const {
    return parameter == argument.kind ||
           (parameter == CallArgument::Kind::Float && argument.kind == CallArgument::Kind::Int);
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* type = this; type; type = type->base) {
        if (type == &other) {
            return true;
        }
    }
    return false;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    // The cache keeps addresses inside each type's `fields`, so no field may be added to this type
    // or a base once it is filled.
    if (allFieldsCache.empty()) {
        std::vector<const TypeInfo*> chain;
        for (const TypeInfo* type = this; type; type = type->base) {
            chain.push_back(type);
        }
        // Collected derived first, then reversed: a direct child of `Object` with fields a and b
        // lists name, a, b.
        std::reverse(chain.begin(), chain.end());
        for (const TypeInfo* type : chain) {
            for (const FieldInfo& field : type->fields) {
                allFieldsCache.push_back(&field);
            }
        }
    }
    return allFieldsCache;
}

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const TypeInfo* type = this; type; type = type->base) {
        for (const FieldInfo& field : type->fields) {
            if (field.name == fieldName) {
                return &field;
            }
        }
    }
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
    for (const TypeInfo* type = this; type; type = type->base) {
        for (const MethodInfo& method : type->methods) {
            if (method.name == methodName) {
                return &method;
            }
        }
    }
    return nullptr;
}

TypeRegistry& TypeRegistry::Global() {
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::Add(const TypeInfo& type) {
    if (std::find(types.begin(), types.end(), &type) == types.end()) {
        types.push_back(&type);
    }
}

// Names carry no leading namespace, so of two registered types with the same short name the one
// added first is found.
const TypeInfo* TypeRegistry::Find(std::string_view typeName) const {
    for (const TypeInfo* type : types) {
        if (type->Name() == typeName) {
            return type;
        }
    }
    return nullptr;
}

std::unique_ptr<Object> TypeRegistry::Create(std::string_view typeName) const {
    const TypeInfo* type = Find(typeName);
    return type ? type->Create() : nullptr;
}

bool CallMethod(Object& object, std::string_view methodName, const CallArgument& argument) {
    for (const TypeInfo* type = &object.GetType(); type; type = type->Base()) {
        for (const MethodInfo& method : type->OwnMethods()) {
            // A name match whose parameter does not fit is passed over, so a base's method of the
            // same name can still take the argument.
            if (method.name == methodName && method.Accepts(argument)) {
                method.invoke(&object, argument);
                return true;
            }
        }
    }
    return false;
}

} // namespace Platform
