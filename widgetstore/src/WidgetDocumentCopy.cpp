#include "WidgetStore/WidgetDocumentCopy.h"

#include "RuzezeRev/IssuesJSONCoder.h"
#include "RuzezeRev/TextRules.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace Snagwell {

using RuzezeRev::Issue;
using RuzezeRev::IssuesDocumentModel;

namespace {

std::string_view skipSpace(std::string_view text) {
    while (!text.empty() &&
           (text.front() == ' ' || text.front() == '\n' || text.front() == '\r' || text.front() == '\t'))
        text.remove_prefix(1);
    return text;
}

bool consume(std::string_view& text, std::string_view expected) {
    text = skipSpace(text);
    if (!text.starts_with(expected)) return false;
    text.remove_prefix(expected.size());
    return true;
}

// What the widget draws of an issue: its number, title, priority and status, with what makes
// it an issue of its own (identity, type, dates). Every other text and list is left out, and the
// title kept to what one row lays out, so that a copy stays small whatever the issue holds.
Issue shownPart(const Issue& issue) {
    Issue shown;
    shown.uuid = issue.uuid;
    shown.number = issue.number;
    shown.title = std::string(RuzezeRev::TextRules::boundedPrefix(issue.title, WidgetDocumentCopy::lineUnits));
    shown.type = issue.type;
    shown.priority = issue.priority;
    shown.status = issue.status;
    shown.resolutionKind = issue.resolutionKind;
    shown.estimate = issue.estimate;
    shown.reported = issue.reported;
    shown.createdAt = issue.createdAt;
    shown.updatedAt = issue.updatedAt;
    shown.closedAt = issue.closedAt;
    return shown;
}

} // namespace

std::string WidgetDocumentCopy::encode(const IssuesDocumentModel& document) {
    std::vector<const Issue*> first;
    std::size_t open = 0;
    for (const Issue& issue : document.issues) {
        if (issue.isResolved()) continue;
        if (first.size() < maximumIssues) first.push_back(&issue);
        ++open;
    }
    return encode(document, first, open);
}

std::string WidgetDocumentCopy::encode(const IssuesDocumentModel& document,
                                       const std::vector<const Issue*>& firstOpenIssues, std::size_t openIssueCount) {
    IssuesDocumentModel copy;
    copy.schemaVersion = document.schemaVersion;
    // The header shows the project's name on one line; the summary is not drawn.
    copy.project.id = document.project.id;
    copy.project.name = std::string(RuzezeRev::TextRules::boundedPrefix(document.project.name, lineUnits));
    const std::size_t kept = std::min(firstOpenIssues.size(), maximumIssues);
    copy.issues.reserve(kept);
    for (std::size_t i = 0; i < kept; ++i) copy.issues.push_back(shownPart(*firstOpenIssues[i]));
    std::string bytes = RuzezeRev::IssuesJSONCoder::encode(copy);
    // The coder writes an object, so the count goes in right after its opening brace.
    const std::string member =
        "\n  \"" + std::string(openIssueCountKey) + "\" : " + std::to_string(openIssueCount) + ",";
    bytes.insert(1, member);
    return bytes;
}

std::optional<std::size_t> WidgetDocumentCopy::leadingOpenIssueCount(std::string_view bytes) {
    if (!consume(bytes, "{") || !consume(bytes, "\"") || !bytes.starts_with(openIssueCountKey)) return std::nullopt;
    bytes.remove_prefix(openIssueCountKey.size());
    if (!bytes.starts_with("\"") || (bytes.remove_prefix(1), !consume(bytes, ":"))) return std::nullopt;
    bytes = skipSpace(bytes);
    std::size_t count = 0;
    std::size_t digits = 0;
    for (; digits < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[digits])); ++digits) {
        const auto digit = static_cast<std::size_t>(bytes[digits] - '0');
        if (count > (std::numeric_limits<std::size_t>::max() - digit) / 10) return std::nullopt;
        count = count * 10 + digit;
    }
    if (digits == 0) return std::nullopt;
    bytes.remove_prefix(digits);
    if (!consume(bytes, ",")) return std::nullopt;
    return count;
}

WidgetDocumentCopy::Contents WidgetDocumentCopy::decode(std::string_view bytes) {
    Contents contents{RuzezeRev::IssuesJSONCoder::decode(bytes), 0};
    const auto shown =
        static_cast<std::size_t>(std::count_if(contents.model.issues.begin(), contents.model.issues.end(),
                                               [](const Issue& issue) { return !issue.isResolved(); }));
    // A count that is smaller than what the copy itself holds is not believed.
    contents.openIssueCount = std::max(shown, leadingOpenIssueCount(bytes).value_or(0));
    return contents;
}

} // namespace Snagwell
