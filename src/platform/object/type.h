#pragma once
/// Type descriptions. A type names its stored fields and its callable operations once, in `Describe`; that
/// one description serves content loading, template copies, action cloning, JSON, animated properties,
/// calls by name and creation by class name. Descriptions are type-erased: a field is a name, an accessor
/// and a `ValueType`, and every generic walk (copying, loading, saving) lives in a source file.
///
///     void Curtain::Describe(Type<Curtain>& type) {
///         FIELDS(type, group, fadeSeconds);
///         METHODS(type, Open);
///     }

#include "platform/base/math.h"
#include "platform/object/enum.h"
#include "platform/object/object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Platform {

class TypeInfo;

enum class ValueKind {
    Bool,
    Int,
    Float,
    String,
    Enum,
    Floats,    ///< Vectors, rotations, colours, rectangles: a fixed run of floats.
    Ints,      ///< Integer vectors.
    Reference, ///< Ref<T>: a weak link to another object.
    Owned,     ///< std::unique_ptr<T> of an Object: a child this one owns (actions in a list, say).
    Shared,    ///< std::shared_ptr<T> of a record shared by identity.
    List,      ///< std::vector<X>.
    Struct,    ///< A plain described record held by value.
};

/// How to read and write one kind of value, with no knowledge of what holds it.
struct ValueType {
    ValueKind kind = ValueKind::Int;
    std::string_view name;
    int count = 0; ///< floats or ints for Floats and Ints; bytes for Int
    bool isSigned = true;
    const EnumInfo* enumInfo = nullptr;
    const TypeInfo& (*target)() = nullptr; ///< Reference, Owned, Shared, Struct
    const ValueType* element = nullptr;    ///< List

    int64_t (*getInt)(const void*) = nullptr; ///< Bool, Int, Enum
    void (*setInt)(void*, int64_t) = nullptr;
    double (*getFloat)(const void*) = nullptr; ///< Float
    void (*setFloat)(void*, double) = nullptr;
    Object* (*getObject)(const void*) = nullptr; ///< Reference, Owned
    void (*setObject)(void*, Object*) = nullptr; ///< Reference
    void (*setOwned)(void*, std::unique_ptr<Object>) = nullptr;
    void* (*getShared)(const void*) = nullptr;
    void (*makeShared)(void*) = nullptr;
    void (*shareFrom)(void* to, const void* from) = nullptr; ///< Shared: point at the same record
    size_t (*size)(const void*) = nullptr;                   ///< List
    void (*resize)(void*, size_t) = nullptr;
    void* (*at)(void*, size_t) = nullptr;
    /// std::vector<bool>: its flags have no address, so they are read and written by index instead of `at`.
    bool (*getFlag)(const void*, size_t) = nullptr;
    void (*setFlag)(void*, size_t, bool) = nullptr;
    void (*assign)(void* to,
                   const void* from) = nullptr; ///< plain copy of scalars, Floats, Ints, String, flags

    bool IsFlagList() const { return getFlag != nullptr; }
    std::string* AsString(void* value) const { return static_cast<std::string*>(value); }
    float* AsFloats(void* value) const { return static_cast<float*>(value); }
    int* AsInts(void* value) const { return static_cast<int*>(value); }
};

struct FieldInfo {
    std::string_view name;
    const ValueType* type = nullptr;
    void* (*at)(void* owner) = nullptr;

    void* In(void* owner) const { return at(owner); }
    const void* In(const void* owner) const { return at(const_cast<void*>(owner)); }
};

/// One argument of a call by name: none, int, float, bool or string.
struct CallArgument {
    enum class Kind { None, Int, Float, Bool, String } kind = Kind::None;
    int intValue = 0;
    float floatValue = 0.0f;
    bool boolValue = false;
    std::string stringValue;

    static CallArgument Of(int value);
    static CallArgument Of(float value);
    static CallArgument Of(bool value);
    static CallArgument Of(std::string value);
};

struct MethodInfo {
    std::string_view name;
    CallArgument::Kind parameter = CallArgument::Kind::None;
    void (*invoke)(void* self, const CallArgument& argument) = nullptr;

    /// Whether `argument` can be passed: equal kinds, or an int to a float.
    bool Accepts(const CallArgument& argument) const;
};

class TypeInfo {
public:
    std::string_view Name() const { return name; }
    const TypeInfo* Base() const { return base; }
    bool IsA(const TypeInfo& other) const;
    bool IsObject() const { return isObject; }
    bool IsAbstract() const { return create == nullptr; }
    /// A new default instance of an Object type; null for abstract and record types.
    std::unique_ptr<Object> Create() const { return create ? create() : nullptr; }

    /// Fields of this type only, in order; `AllFields` starts with the base's.
    const std::vector<FieldInfo>& OwnFields() const { return fields; }
    std::vector<const FieldInfo*> AllFields() const;
    const FieldInfo* FindField(std::string_view name) const;
    /// Looks through this type and its bases.
    const MethodInfo* FindMethod(std::string_view name) const;
    const std::vector<MethodInfo>& OwnMethods() const { return methods; }

    /// Per-type data that a higher layer attaches (a component's hook mask, say).
    uint32_t flags = 0;
    int executionOrder = 0;

protected:
    friend struct TypeBuilder;
    std::string_view name;
    const TypeInfo* base = nullptr;
    bool isObject = false;
    std::unique_ptr<Object> (*create)() = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    mutable std::vector<const FieldInfo*> allFieldsCache;
};

/// The description of `T`, built on first use from `T::Describe`.
template <class T>
const TypeInfo& TypeOf();

template <class V>
const ValueType& ValueTypeOf();

namespace Detail {

template <class T>
concept Described = requires(Type<T>& type) { T::Describe(type); };

template <class T>
std::string_view TypeNameOf() {
    std::string_view function = __PRETTY_FUNCTION__;
    size_t start = function.find("T = ") + 4;
    size_t end = function.find_first_of(";]", start);
    std::string_view full = function.substr(start, end - start);
    // The namespace goes; a template's arguments keep theirs: "SingletonComponent<Quorrin::BGMController>".
    size_t colon = full.rfind("::", full.find('<'));
    return colon == std::string_view::npos ? full : full.substr(colon + 2);
}

template <auto Member>
struct MemberTraits;

template <class Owner, class Value, Value Owner::*Member>
struct MemberTraits<Member> {
    using OwnerType = Owner;
    using ValueTypeT = Value;
    static void* At(void* owner) { return &(static_cast<Owner*>(owner)->*Member); }
};

template <class P>
constexpr CallArgument::Kind ParameterKindOf() {
    using D = std::decay_t<P>;
    if constexpr (std::is_same_v<D, bool>) {
        return CallArgument::Kind::Bool;
    } else if constexpr (std::is_integral_v<D>) {
        return CallArgument::Kind::Int;
    } else if constexpr (std::is_floating_point_v<D>) {
        return CallArgument::Kind::Float;
    } else {
        static_assert(std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>,
                      "a method called by name takes no argument or one int, float, bool or string");
        return CallArgument::Kind::String;
    }
}

template <class P>
P ArgumentAs(const CallArgument& argument) {
    using D = std::decay_t<P>;
    if constexpr (std::is_same_v<D, bool>) {
        return argument.boolValue;
    } else if constexpr (std::is_integral_v<D>) {
        return static_cast<D>(argument.intValue);
    } else if constexpr (std::is_floating_point_v<D>) {
        return argument.kind == CallArgument::Kind::Int ? static_cast<D>(argument.intValue)
                                                        : static_cast<D>(argument.floatValue);
    } else {
        return argument.stringValue;
    }
}

template <auto Method>
struct MethodTraits;

template <class Owner, class Result, Result (Owner::*Method)()>
struct MethodTraits<Method> {
    static constexpr CallArgument::Kind parameter = CallArgument::Kind::None;
    static void Invoke(void* self, const CallArgument&) { (static_cast<Owner*>(self)->*Method)(); }
};

template <class Owner, class Result, class P, Result (Owner::*Method)(P)>
struct MethodTraits<Method> {
    static constexpr CallArgument::Kind parameter = ParameterKindOf<P>();
    static void Invoke(void* self, const CallArgument& argument) {
        (static_cast<Owner*>(self)->*Method)(ArgumentAs<P>(argument));
    }
};

template <class Owner, class Result, Result (Owner::*Method)() const>
struct MethodTraits<Method> {
    static constexpr CallArgument::Kind parameter = CallArgument::Kind::None;
    static void Invoke(void* self, const CallArgument&) { (static_cast<Owner*>(self)->*Method)(); }
};

} // namespace Detail

/// Builds a type's description; `Describe` receives one.
template <class T>
class Type : public TypeInfo {
public:
    using Owner = T;

    template <auto Member>
    void Field(std::string_view fieldName) {
        using Traits = Detail::MemberTraits<Member>;
        fields.push_back({fieldName, &ValueTypeOf<typename Traits::ValueTypeT>(), &Traits::At});
    }

    template <auto Operation>
    void Method(std::string_view methodName) {
        using Traits = Detail::MethodTraits<Operation>;
        methods.push_back({methodName, Traits::parameter, &Traits::Invoke});
    }

    /// Fields whose names the description gives differently from the member (a reserved word, say).
    template <auto Member>
    void FieldAs(std::string_view fieldName) {
        Field<Member>(fieldName);
    }

    void ExecutionOrder(int order) { executionOrder = order; }

    Type();
};

#define PLATFORM_FIELD_ONE(member) type.template Field<&std::decay_t<decltype(type)>::Owner::member>(#member);
#define PLATFORM_METHOD_ONE(method)                                                                          \
    type.template Method<&std::decay_t<decltype(type)>::Owner::method>(#method);

#define PLATFORM_PARENS ()
#define PLATFORM_EXPAND(...)                                                                                 \
    PLATFORM_EXPAND4(PLATFORM_EXPAND4(PLATFORM_EXPAND4(PLATFORM_EXPAND4(__VA_ARGS__))))
#define PLATFORM_EXPAND4(...)                                                                                \
    PLATFORM_EXPAND3(PLATFORM_EXPAND3(PLATFORM_EXPAND3(PLATFORM_EXPAND3(__VA_ARGS__))))
#define PLATFORM_EXPAND3(...)                                                                                \
    PLATFORM_EXPAND2(PLATFORM_EXPAND2(PLATFORM_EXPAND2(PLATFORM_EXPAND2(__VA_ARGS__))))
#define PLATFORM_EXPAND2(...)                                                                                \
    PLATFORM_EXPAND1(PLATFORM_EXPAND1(PLATFORM_EXPAND1(PLATFORM_EXPAND1(__VA_ARGS__))))
#define PLATFORM_EXPAND1(...) __VA_ARGS__
#define PLATFORM_FOR_EACH(macro, ...)                                                                        \
    __VA_OPT__(PLATFORM_EXPAND(PLATFORM_FOR_EACH_HELPER(macro, __VA_ARGS__)))
#define PLATFORM_FOR_EACH_HELPER(macro, a1, ...)                                                             \
    macro(a1) __VA_OPT__(PLATFORM_FOR_EACH_AGAIN PLATFORM_PARENS(macro, __VA_ARGS__))
#define PLATFORM_FOR_EACH_AGAIN() PLATFORM_FOR_EACH_HELPER

/// Describes stored fields by member name: FIELDS(type, a, b, c).
#define FIELDS(type, ...) PLATFORM_FOR_EACH(PLATFORM_FIELD_ONE, __VA_ARGS__)
/// Describes operations that can be called by name: METHODS(type, Open, Close).
#define METHODS(type, ...) PLATFORM_FOR_EACH(PLATFORM_METHOD_ONE, __VA_ARGS__)

struct TypeBuilder {
    template <class T>
    static void Build(Type<T>& type) {
        type.name = Detail::TypeNameOf<T>();
        type.isObject = std::is_base_of_v<Object, T>;
        if constexpr (std::is_base_of_v<Object, T> && !std::is_same_v<T, Object>) {
            type.base = &TypeOf<typename T::Super>();
            type.executionOrder = type.base->executionOrder;
            type.flags = type.base->flags;
        }
        if constexpr (std::is_base_of_v<Object, T> && !std::is_abstract_v<T> &&
                      std::is_default_constructible_v<T>) {
            type.create = []() -> std::unique_ptr<Object> {
                return std::make_unique<T>();
            };
        }
        T::Describe(type);
    }
};

template <class T>
Type<T>::Type() {
    TypeBuilder::Build(*this);
}

/// A hook that a higher layer runs on each new description (components compute their hook mask).
template <class T>
struct TypeExtension {
    static void Extend(TypeInfo&) {}
};

template <class T>
const TypeInfo& TypeOf() {
    static const TypeInfo& info = []() -> const TypeInfo& {
        static Type<T> type;
        TypeExtension<T>::Extend(type);
        return type;
    }();
    return info;
}

template <class T>
bool Object::IsA() const {
    return IsA(TypeOf<T>());
}

template <class T>
T* Cast(Object* object) {
    if (object && !object->IsDestroyed() && object->IsA(TypeOf<T>())) {
        return static_cast<T*>(object);
    }
    return nullptr;
}

/// Types that can be created by class name. Each layer lists its types in one table of its own.
class TypeRegistry {
public:
    static TypeRegistry& Global();

    template <class T>
    void Add() {
        Add(TypeOf<T>());
    }
    void Add(const TypeInfo& type);
    const TypeInfo* Find(std::string_view name) const;
    std::unique_ptr<Object> Create(std::string_view name) const;
    const std::vector<const TypeInfo*>& All() const { return types; }

private:
    std::vector<const TypeInfo*> types;
};

/// Calls a described operation by name. Returns false, silently, when there is none that takes `argument`.
bool CallMethod(Object& object, std::string_view method, const CallArgument& argument = {});

} // namespace Platform

#include "platform/object/value_types.h"
