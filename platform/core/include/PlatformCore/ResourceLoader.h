#pragma once

// The application's bundled resources ("Help"/"md", "About"/"md").
// Qt implementation: Platform::BundleResources (compiled-in Qt resources).

#include <optional>
#include <string>
#include <string_view>

namespace Platform {

class ResourceLoader {
public:
    virtual ~ResourceLoader() = default;
    // The resource's bytes, or none when there is no such resource.
    virtual std::optional<std::string> contents(std::string_view name, std::string_view extension) const = 0;
};

} // namespace Platform
