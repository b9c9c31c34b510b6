#pragma once

#include "RuzezeRev/TextRules.h"

#include <concepts>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

namespace RuzezeRev {

// Each closed vocabulary specialises this with its cases, in declaration order,
// and their raw values and display names (and, when it has one, its default).
template <typename E>
struct EnumTraits;

template <typename E>
concept DisplayNamedEnum = std::is_enum_v<E> && requires(E e) {
    { EnumTraits<E>::allCases } -> std::convertible_to<std::span<const E>>;
    { EnumTraits<E>::rawValue(e) } -> std::convertible_to<std::string_view>;
    { EnumTraits<E>::displayName(e) } -> std::convertible_to<std::string_view>;
};

template <typename E>
concept DefaultingEnum = DisplayNamedEnum<E> && requires {
    { EnumTraits<E>::defaultCase } -> std::convertible_to<E>;
};

template <DisplayNamedEnum E>
constexpr std::span<const E> allCases() {
    return EnumTraits<E>::allCases;
}

template <DisplayNamedEnum E>
constexpr std::string_view rawValue(E e) {
    return EnumTraits<E>::rawValue(e);
}

template <DisplayNamedEnum E>
constexpr std::string_view displayName(E e) {
    return EnumTraits<E>::displayName(e);
}

template <DefaultingEnum E>
constexpr E defaultValue() {
    return EnumTraits<E>::defaultCase;
}

// Exact match on the raw value: case-sensitive, no trimming.
template <DisplayNamedEnum E>
std::optional<E> fromRawValue(std::string_view text) {
    for (E e : allCases<E>())
        if (TextRules::canonicallyEqual(rawValue(e), text)) return e;
    return std::nullopt;
}

// The raw value's case, or the enum's default for any other text.
template <DefaultingEnum E>
E fromRawValueOrDefault(std::string_view text) {
    return fromRawValue<E>(text).value_or(defaultValue<E>());
}

// Look-up that ignores letter case and blanks (tab, Zs) at both ends.
template <DisplayNamedEnum E>
std::optional<E> fromDisplayName(std::string_view text) {
    const std::string wanted = TextRules::lowercased(TextRules::trimBlanks(text));
    for (E e : allCases<E>())
        if (TextRules::canonicallyEqual(TextRules::lowercased(displayName(e)), wanted)) return e;
    return std::nullopt;
}

// Hashing over the raw-value text, as equality of cases goes.
template <DisplayNamedEnum E>
std::size_t hashValue(E e) {
    return std::hash<std::string_view>{}(rawValue(e));
}

} // namespace RuzezeRev
