#pragma once

#include <optional>
#include <string>

namespace RuzezeRev {

// An Azure DevOps project and the defaults for work items created there; plain data.
struct AzureDevOpsIntegration {
    std::string organization;
    std::string project;
    std::optional<std::string> team;
    std::optional<std::string> areaPath;
    std::optional<std::string> iterationPath;
    std::string defaultWorkItemType = "Issue";

    friend bool operator==(const AzureDevOpsIntegration& a, const AzureDevOpsIntegration& b);
};

} // namespace RuzezeRev
