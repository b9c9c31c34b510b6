#pragma once

#include "GlimmetLogic/IssuesFileEntity.h"

#include <optional>
#include <string_view>

namespace Snagwell {

// The widget's configuration: which recent document a placed widget shows.
struct SelectIssuesFileIntent {
    static constexpr std::string_view title = "Select Issues File";
    static constexpr std::string_view fileParameterTitle = "File";

    std::optional<IssuesFileEntity> file;

    friend bool operator==(const SelectIssuesFileIntent&, const SelectIssuesFileIntent&) = default;
};

} // namespace Snagwell
