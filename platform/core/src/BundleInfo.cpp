/*
 * Serves a fixed table of bundle properties, filled once from compiled-in values, through lookups
 * by key that return either the stored variant or just its string form.
 */
#include "PlatformCore/BundleInfo.h"

#include "BundleInfoValues.h"

namespace Platform {

const BundleInfo& BundleInfo::main() {
    // Built on the first call and kept for the program's life, so references and pointers into it
    // stay valid.
    static const BundleInfo info({
        {"CFBundleDisplayName", std::string(BundleInfoValues::displayName)},
        {"CFBundleName", std::string(BundleInfoValues::name)},
        {"CFBundleShortVersionString", std::string(BundleInfoValues::shortVersion)},
        {"CFBundleVersion", std::string(BundleInfoValues::buildVersion)},
        {"NSHumanReadableCopyright", std::string(BundleInfoValues::copyright)},
    });
    return info;
}

const BundleValue* BundleInfo::object(std::string_view key) const {
    auto it = values_.find(key);
    // The pointer aims into values_ and is valid as long as this BundleInfo is; an unknown key
    // gives null.
    return it == values_.end() ? nullptr : &it->second;
}

std::optional<std::string> BundleInfo::string(std::string_view key) const {
    const BundleValue* value = object(key);
    if (!value) return std::nullopt;
    // A key that holds a non-string value is reported as absent, the same as a missing key.
    if (const auto* text = std::get_if<std::string>(value)) return *text;
    return std::nullopt;
}

} // namespace Platform
