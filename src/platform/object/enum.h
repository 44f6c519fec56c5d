#pragma once
/// Names of enumeration values, read from the compiler: no second list to keep in step.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Platform {

struct EnumInfo {
    std::string_view name;
    std::vector<std::pair<int64_t, std::string_view>> values;

    /// The value's name, or empty for a value without one.
    std::string_view NameOf(int64_t value) const;
    /// Whether `name` is one of the values; writes it to `value`.
    bool ValueOf(std::string_view text, int64_t& value) const;
};

/// The highest value scanned for names; an enumeration with larger values specialises this.
template <class E>
struct EnumRange {
    static constexpr int min = -1;
    static constexpr int max = 63;
};

namespace Detail {

template <auto V>
constexpr std::string_view EnumValueName() {
    std::string_view function = __PRETTY_FUNCTION__;
    size_t start = function.find("V = ") + 4;
    size_t end = function.find_first_of(";]", start);
    std::string_view full = function.substr(start, end - start);
    // Values of an enumeration in an unnamed namespace carry that namespace first; unnamed values are casts.
    constexpr std::string_view unnamedNamespace = "(anonymous namespace)::";
    if (full.substr(0, unnamedNamespace.size()) == unnamedNamespace) {
        full.remove_prefix(unnamedNamespace.size());
    }
    if (full.empty() || full.front() == '(' || (full.front() >= '0' && full.front() <= '9') ||
        full.front() == '-') {
        return {};
    }
    size_t colon = full.rfind("::");
    return colon == std::string_view::npos ? full : full.substr(colon + 2);
}

template <class E>
constexpr std::string_view EnumTypeName() {
    std::string_view function = __PRETTY_FUNCTION__;
    size_t start = function.find("E = ") + 4;
    size_t end = function.find_first_of(";]", start);
    std::string_view full = function.substr(start, end - start);
    size_t colon = full.rfind("::");
    return colon == std::string_view::npos ? full : full.substr(colon + 2);
}

template <class E, int... I>
EnumInfo BuildEnum(std::integer_sequence<int, I...>) {
    EnumInfo info;
    info.name = EnumTypeName<E>();
    constexpr int min = EnumRange<E>::min;
    // Evaluated by the compiler, so only the names reach the object file, not a function per value.
    static constexpr std::string_view names[] = {EnumValueName<static_cast<E>(I + min)>()...};
    int index = 0;
    for (std::string_view name : names) {
        if (!name.empty()) {
            info.values.emplace_back(index + min, name);
        }
        ++index;
    }
    return info;
}

} // namespace Detail

template <class E>
const EnumInfo& EnumOf() {
    static_assert(std::is_enum_v<E>);
    static const EnumInfo info =
        Detail::BuildEnum<E>(std::make_integer_sequence<int, EnumRange<E>::max - EnumRange<E>::min + 1>());
    return info;
}

/// The value's name, or its number as text.
template <class E>
std::string EnumName(E value) {
    std::string_view name = EnumOf<E>().NameOf(static_cast<int64_t>(value));
    return name.empty() ? std::to_string(static_cast<int64_t>(value)) : std::string(name);
}

} // namespace Platform
