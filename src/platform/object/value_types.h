/*
 * Turns a C++ type into a table of function pointers, so that code holding just a `void*` can
 * read, write, resize or copy a value. `ValueTypeOf` builds each table once through
 * `MakeValueType`, which picks a branch at compile time and fills in the accessors that suit that
 * kind; the rest stay null, so callers look at `kind` first. A list links its element's table at
 * once, whereas object and record types are linked by a function to call later.
 */
#pragma once
/// `ValueTypeOf<V>()`: the one `ValueType` for each kind of field. Included by type.h.

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Platform {

namespace Detail {

template <class V>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

template <class V>
struct IsUnique : std::false_type {};
template <class T>
struct IsUnique<std::unique_ptr<T>> : std::true_type {
    using Target = T;
};

template <class V>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::true_type {
    using Target = T;
};

template <class V>
struct IsVector : std::false_type {};
// Also matches `std::vector<bool>`, which is why `MakeValueType` tests for that type before using
// this trait.
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
    using Element = T;
};

// Both pointers must really address a `V`, since the casts check nothing. The copy follows `V`'s
// own assignment, so a copied `shared_ptr` points at the same record.
template <class V>
void AssignPlain(void* to, const void* from) {
    *static_cast<V*>(to) = *static_cast<const V*>(from);
}

// Zero means the type is not a run of floats. The count must match the floats stored in the type,
// because `AsFloats` exposes them as a bare array.
template <class V>
constexpr int FloatCount() {
    if constexpr (std::is_same_v<V, Vector2>) {
        return 2;
    } else if constexpr (std::is_same_v<V, Vector3>) {
        return 3;
    } else if constexpr (std::is_same_v<V, Vector4> || std::is_same_v<V, Quaternion> ||
                         std::is_same_v<V, Color> || std::is_same_v<V, Rect>) {
        return 4;
    } else {
        return 0;
    }
}

template <class V>
ValueType MakeValueType() {
    ValueType type;
    type.name = TypeNameOf<V>();
    if constexpr (std::is_same_v<V, bool>) {
        type.kind = ValueKind::Bool;
        type.getInt = [](const void* v) -> int64_t {
            return *static_cast<const bool*>(v) ? 1 : 0;
        };
        type.setInt = [](void* v, int64_t x) {
            *static_cast<bool*>(v) = x != 0;
        };
        type.assign = &AssignPlain<V>;
    } else if constexpr (std::is_integral_v<V>) {
        type.kind = ValueKind::Int;
        type.count = sizeof(V);
        type.isSigned = std::is_signed_v<V>;
        type.getInt = [](const void* v) -> int64_t {
            return static_cast<int64_t>(*static_cast<const V*>(v));
        };
        // The cast wraps rather than clamps: 300 written to an unsigned 8-bit field is stored as
        // 44. Callers can test the range first from `count` and `isSigned`.
        type.setInt = [](void* v, int64_t x) {
            *static_cast<V*>(v) = static_cast<V>(x);
        };
        type.assign = &AssignPlain<V>;
    } else if constexpr (std::is_floating_point_v<V>) {
        type.kind = ValueKind::Float;
        type.count = sizeof(V);
        type.getFloat = [](const void* v) -> double {
            return static_cast<double>(*static_cast<const V*>(v));
        };
        type.setFloat = [](void* v, double x) {
            *static_cast<V*>(v) = static_cast<V>(x);
        };
        type.assign = &AssignPlain<V>;
    } else if constexpr (std::is_enum_v<V>) {
        type.kind = ValueKind::Enum;
        type.enumInfo = &EnumOf<V>();
        type.getInt = [](const void* v) -> int64_t {
            return static_cast<int64_t>(*static_cast<const V*>(v));
        };
        type.setInt = [](void* v, int64_t x) {
            *static_cast<V*>(v) = static_cast<V>(x);
        };
        type.assign = &AssignPlain<V>;
    } else if constexpr (std::is_same_v<V, std::string>) {
        type.kind = ValueKind::String;
        type.assign = &AssignPlain<V>;
    } else if constexpr (FloatCount<V>() > 0) {
        type.kind = ValueKind::Floats;
        type.count = FloatCount<V>();
        type.assign = &AssignPlain<V>;
    } else if constexpr (std::is_same_v<V, Vector2Int>) {
        type.kind = ValueKind::Ints;
        type.count = 2;
        type.assign = &AssignPlain<V>;
    } else if constexpr (IsRef<V>::value) {
        using T = typename IsRef<V>::Target;
        type.kind = ValueKind::Reference;
        // Kept as a function and not called here: a type with a `Ref` to itself would otherwise
        // re-enter `TypeOf` while its own description is still being built.
        type.target = &TypeOf<T>;
        type.getObject = [](const void* v) -> Object* {
            return static_cast<const V*>(v)->Get();
        };
        type.setObject = [](void* v, Object* o) {
            *static_cast<V*>(v) = Cast<T>(o);
        };
        type.assign = &AssignPlain<V>;
    } else if constexpr (IsUnique<V>::value) {
        using T = typename IsUnique<V>::Target;
        static_assert(std::is_base_of_v<Object, T>, "an owned field holds an Object");
        type.kind = ValueKind::Owned;
        // This kind gets no `assign`, since a `unique_ptr` cannot be copied; a copy has to make a
        // new object and hand it over through `setOwned`.
        type.target = &TypeOf<T>;
        type.getObject = [](const void* v) -> Object* {
            return static_cast<const V*>(v)->get();
        };
        type.setOwned = [](void* v, std::unique_ptr<Object> o) {
            // An object of another type is dropped here rather than held under the wrong type.
            bool typed = o && Cast<T>(o.get());
            // Ownership is released only once the type is known to fit. Otherwise `o` deletes the
            // object on return and the field ends up null, its former object gone too.
            static_cast<V*>(v)->reset(typed ? static_cast<T*>(o.release()) : nullptr);
        };
    } else if constexpr (IsShared<V>::value) {
        using T = typename IsShared<V>::Target;
        type.kind = ValueKind::Shared;
        type.target = &TypeOf<T>;
        type.getShared = [](const void* v) -> void* {
            return static_cast<const V*>(v)->get();
        };
        type.makeShared = [](void* v) {
            *static_cast<V*>(v) = std::make_shared<T>();
        };
        type.shareFrom = &AssignPlain<V>;
    } else if constexpr (std::is_same_v<V, std::vector<bool>>) {
        type.kind = ValueKind::List;
        type.element = &ValueTypeOf<bool>();
        type.size = [](const void* v) -> size_t {
            return static_cast<const V*>(v)->size();
        };
        type.resize = [](void* v, size_t n) {
            static_cast<V*>(v)->resize(n);
        };
        type.getFlag = [](const void* v, size_t i) -> bool {
            return (*static_cast<const V*>(v))[i];
        };
        type.setFlag = [](void* v, size_t i, bool x) {
            (*static_cast<V*>(v))[i] = x;
        };
        type.assign = &AssignPlain<V>;
    } else if constexpr (IsVector<V>::value) {
        using E = typename IsVector<V>::Element;
        type.kind = ValueKind::List;
        type.element = &ValueTypeOf<E>();
        type.size = [](const void* v) -> size_t {
            return static_cast<const V*>(v)->size();
        };
        type.resize = [](void* v, size_t n) {
            static_cast<V*>(v)->resize(n);
        };
        // The index is unchecked, and a later `resize` may move the elements, so take the address
        // again after resizing.
        type.at = [](void* v, size_t i) -> void* {
            return &(*static_cast<V*>(v))[i];
        };
    } else {
        static_assert(Described<V>, "a field's type must be a scalar, string, maths type, enum, Ref, "
                                    "unique_ptr, shared_ptr, vector or a described record");
        type.kind = ValueKind::Struct;
        type.target = &TypeOf<V>;
        // A record with a `unique_ptr` field cannot be copy-assigned by default, so its `assign`
        // stays null and it has to be copied field by field.
        if constexpr (std::is_copy_assignable_v<V>) {
            type.assign = &AssignPlain<V>;
        }
    }
    return type;
}

} // namespace Detail

template <class V>
const ValueType& ValueTypeOf() {
    // A function-local static gives each table one lasting address, which `FieldInfo` and
    // `element` store as a plain pointer.
    static const ValueType type = Detail::MakeValueType<V>();
    return type;
}

// The common kinds are made once, in value_types.cpp, rather than in every file that describes a field.
// clang-format off
#define PLATFORM_COMMON_VALUE_TYPES(X) \
    X(bool) X(int) X(unsigned) X(int64_t) X(float) X(double) X(std::string) \
    X(Vector2) X(Vector3) X(Vector4) X(Quaternion) X(Color) X(Rect) X(Vector2Int) \
    X(std::vector<int>) X(std::vector<bool>) X(std::vector<float>) X(std::vector<std::string>) X(std::vector<Vector3>)
// clang-format on
#define PLATFORM_EXTERN_VALUE_TYPE(T) extern template const ValueType& ValueTypeOf<T>();
// Keeps files that include this from instantiating the listed types themselves. The same list
// drives value_types.cpp, so a type added to it gets both halves; its spelling must hold no bare
// comma, which would split the macro argument.
PLATFORM_COMMON_VALUE_TYPES(PLATFORM_EXTERN_VALUE_TYPE)
#undef PLATFORM_EXTERN_VALUE_TYPE

} // namespace Platform
