#pragma once

// The application's information keys ("CFBundleDisplayName", "CFBundleName",
// "CFBundleShortVersionString", "CFBundleVersion", "NSHumanReadableCopyright").
// `BundleInfo::main()` holds the values generated at configure time from the
// project's version; views take a `const BundleInfo&` so tests can hand in
// their own table (including values that are not text).

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace Platform {

using BundleValue = std::variant<std::string, std::int64_t, bool>;

class BundleInfo {
public:
    explicit BundleInfo(std::map<std::string, BundleValue, std::less<>> values) : values_(std::move(values)) {}

    // The application's own keys.
    static const BundleInfo& main();

    // The value for the key, of whatever type, or null.
    const BundleValue* object(std::string_view key) const;
    // The value for the key when it is a text.
    std::optional<std::string> string(std::string_view key) const;

private:
    std::map<std::string, BundleValue, std::less<>> values_;
};

} // namespace Platform
