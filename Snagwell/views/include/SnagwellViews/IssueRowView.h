#pragma once

// One issue in the sidebar: its type, title, number and priority. Only these
// fields are kept, so the sidebar of a large document holds small rows and a
// row compares equal exactly when it would draw the same.

#include "RuzezeRev/Issue.h"
#include "SnagwellViews/IssueIcons.h"

#include <cstdint>
#include <string>

namespace Snagwell {

struct IssueRowView {
    RuzezeRev::Uuid uuid;
    std::int64_t number = 0;
    std::string title;
    RuzezeRev::IssueType type = RuzezeRev::IssueType::task;
    RuzezeRev::IssuePriority priority = RuzezeRev::IssuePriority::medium;

    IssueRowView() = default;
    explicit IssueRowView(const RuzezeRev::Issue& issue);

    // "Untitled" only for an empty title; blanks are shown as stored.
    std::string titleText() const;
    std::string numberText() const { return formatNumber(number); }
    IssueIcon typeIcon() const { return IssueIcons::icon(type); }
    IssueIcon priorityIcon() const { return IssueIcons::icon(priority); }
    std::string typeAccessibilityLabel() const;
    std::string priorityAccessibilityLabel() const;

    // True when the row drawn for `issue` would differ from this one.
    bool differsFrom(const RuzezeRev::Issue& issue) const;

    // "#" and at least three digits, zero-padded: #007, #1234.
    static std::string formatNumber(std::int64_t number);

    friend bool operator==(const IssueRowView&, const IssueRowView&) = default;
};

} // namespace Snagwell
