#pragma once

// The editor sheet's logic: a copy of one issue edited field by field. Lists,
// the milestone and the estimate are edited as texts, seeded when the sheet
// opens and parsed back on Save. Save never fails: text that does not parse
// becomes an absent value.

#include "RuzezeRev/Issue.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Snagwell {

class IssueEditView {
public:
    using SaveAction = std::function<void(const RuzezeRev::Issue&)>;
    using DismissAction = std::function<void()>;

    IssueEditView(RuzezeRev::Issue issue, SaveAction onSave, DismissAction dismiss);

    // View state: the plain fields' controls write into `draft` at once.
    RuzezeRev::Issue draft;
    std::string stepsText;
    std::string labelsText;
    std::string assigneesText;
    std::string milestoneText;
    std::string estimateText;

    // Parses the texts into a copy of the draft, stamps `updatedAt`, hands it to onSave, then dismisses.
    void save();
    // Hands nothing back.
    void cancel();
    // The issue that Save would hand back, without the time stamp.
    RuzezeRev::Issue parsedDraft() const;

    std::string navigationTitle() const;

    // The calendar day of `reported` in UTC, as the date picker shows it.
    std::chrono::year_month_day reportedDay() const;
    // Picking a day moves `reported` to it and keeps its time of day (UTC).
    void pickReportedDay(std::chrono::year_month_day day);

    // Split at every separator that is a whole user-perceived character, trim
    // blanks, drop empty pieces; order, duplicates and case stay.
    static std::vector<std::string> parseList(std::string_view text, char32_t separator);
    static std::string formatEstimate(std::optional<double> estimate);
    // The whole trimmed text as a finite decimal number in C syntax, or none.
    static std::optional<double> parseEstimate(std::string_view text);

    static std::string_view noResolutionTitle() { return "None"; }
    static std::string_view listFooter() { return "Separate multiple entries with commas."; }
    static std::string_view stepsHint() { return "One step per line."; }
    static std::string_view cancelTitle() { return "Cancel"; }
    static std::string_view saveTitle() { return "Save"; }

private:
    SaveAction onSave_;
    DismissAction dismiss_;
};

} // namespace Snagwell
