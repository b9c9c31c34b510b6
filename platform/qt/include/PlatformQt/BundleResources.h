#pragma once

// The application's resources compiled in as Qt resources (":/bundle/Help.md").

#include "PlatformCore/ResourceLoader.h"

namespace Platform {

class BundleResources final : public ResourceLoader {
public:
    std::optional<std::string> contents(std::string_view name, std::string_view extension) const override;
};

// Registers the compiled-in resources (icons, Help.md, About.md); safe to call often.
void initResources();

} // namespace Platform
