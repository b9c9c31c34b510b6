#pragma once

#include "RuzezeRev/AzureDevOpsIntegration.h"
#include "RuzezeRev/GitHubIntegration.h"

#include <optional>

namespace RuzezeRev {

// The remote trackers of a document: at most one of each.
struct IntegrationSettings {
    std::optional<GitHubIntegration> github;
    std::optional<AzureDevOpsIntegration> azureDevOps;

    friend bool operator==(const IntegrationSettings&, const IntegrationSettings&) = default;
};

} // namespace RuzezeRev
