#pragma once

#include <optional>
#include <string>
#include <vector>

namespace RuzezeRev {

// A GitHub repository and the defaults for items created there; plain data.
struct GitHubIntegration {
    std::string owner;
    std::string repository;
    std::vector<std::string> defaultLabels;
    std::vector<std::string> defaultAssignees;
    std::optional<std::string> defaultMilestone;

    friend bool operator==(const GitHubIntegration& a, const GitHubIntegration& b);
};

} // namespace RuzezeRev
