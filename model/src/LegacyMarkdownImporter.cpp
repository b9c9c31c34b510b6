#include "RuzezeRev/LegacyMarkdownImporter.h"

#include "MarkdownHeading.h"
#include "MarkdownIssueBody.h"
#include "MarkdownText.h"

#include "RuzezeRev/IssueDate.h"
#include "RuzezeRev/IssuesError.h"
#include "RuzezeRev/TextRules.h"
#include "RuzezeRev/Uuid.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

namespace RuzezeRev {
namespace {

// The lines of the text, read one at a time: cut at every line feed, a carriage
// return staying at the end of its line; a final line feed gives a final empty line.
struct Line {
    static constexpr std::size_t none = std::string_view::npos;
    std::string_view text;
    std::size_t next = none; // where the following line starts; none after the last line

    static Line at(std::string_view text, std::size_t start) {
        const std::size_t rest = text.size() - start;
        const void* found = rest > 0 ? std::memchr(text.data() + start, '\n', rest) : nullptr;
        if (found == nullptr) return {text.substr(start), none};
        const auto end = static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
        return {text.substr(start, end - start), end + 1};
    }
};

// Room for the issues, so that they are not moved while the list grows; bounded by the
// text's length so that headings that give no issue cannot claim much memory.
std::size_t expectedIssueCount(std::string_view text) {
    std::size_t count = text.starts_with("### ") ? 1 : 0;
    for (std::size_t at = text.find("\n### "); at != std::string_view::npos; at = text.find("\n### ", at + 1)) ++count;
    return std::min(count, text.size() / 32 + 1);
}

bool equalsName(std::string_view trimmed, std::string_view name) {
    if (trimmed == name) return true;
    // A non-ASCII text can still be canonically equivalent (KELVIN SIGN for "K"); such a
    // text is at most three times as long as the name.
    if (trimmed.size() > 3 * name.size() || MarkdownText::isAscii(trimmed)) return false;
    return TextRules::canonicallyEqual(trimmed, name);
}

bool isOpenSectionLine(std::string_view line) {
    const std::string_view t = MarkdownText::trim(line);
    return equalsName(t, "## Open") || equalsName(t, "## Known Issues");
}

bool isSectionLine(std::string_view trimmed) { return MarkdownText::startsWith(trimmed, "## "); }

// Three or more hyphens and nothing else.
bool isRuleLine(std::string_view trimmed) {
    return trimmed.size() >= 3 && trimmed.find_first_not_of('-') == std::string_view::npos;
}

bool endsBody(std::string_view line) {
    if (MarkdownHeading::isHeadingLine(line)) return true;
    const std::string_view t = MarkdownText::trim(line);
    return isSectionLine(t) || isRuleLine(t);
}

IssueType sectionType(std::string_view trimmed) {
    // "## enhancement" is the longest prefix that is tested, plus one for a following mark.
    const std::string lower = MarkdownText::lowercasedPrefix(trimmed, 16);
    if (MarkdownText::startsWith(lower, "## bug")) return IssueType::bug;
    if (MarkdownText::startsWith(lower, "## enhancement") || MarkdownText::startsWith(lower, "## feature"))
        return IssueType::feature;
    if (MarkdownText::startsWith(lower, "## question")) return IssueType::question;
    return IssueType::task;
}

std::vector<Issue> parseIssues(std::string_view text, std::size_t start, bool sectionMode, Instant now, Instant today) {
    std::vector<Issue> issues;
    issues.reserve(expectedIssueCount(text.substr(start)));
    std::vector<std::string_view> body; // reused for every issue
    std::int64_t next = 1;
    IssueType currentType = IssueType::task;
    std::size_t at = start;
    while (at != Line::none) {
        const Line line = Line::at(text, at);
        if (sectionMode) {
            const std::string_view t = MarkdownText::trim(line.text);
            if (isSectionLine(t)) {
                currentType = sectionType(t);
                at = line.next;
                continue;
            }
        }
        const std::optional<MarkdownHeading> heading = MarkdownHeading::parse(line.text);
        if (!heading || (!heading->number && !sectionMode)) {
            at = line.next;
            continue;
        }
        const std::int64_t number = heading->number.value_or(next);
        // At the largest number the counter has nowhere to go and stays there.
        const std::int64_t largest = std::max(next, number);
        next = largest == std::numeric_limits<std::int64_t>::max() ? largest : largest + 1;

        // The body runs up to the line that ends it, which the walk then reads again.
        body.clear();
        at = line.next;
        while (at != Line::none) {
            const Line bodyLine = Line::at(text, at);
            if (endsBody(bodyLine.text)) break;
            body.push_back(bodyLine.text);
            at = bodyLine.next;
        }
        Issue issue = MarkdownIssueBody::makeIssue(number, heading->title, body,
                                                   sectionMode ? currentType : IssueType::task, now, today);
        if (sectionMode && heading->isResolved) issue.status = IssueStatus::resolved;
        issues.push_back(std::move(issue));
    }
    return issues;
}

} // namespace

IssuesDocumentModel LegacyMarkdownImporter::importDocument(std::string_view text) const {
    // One clock reading for the whole import: every issue gets the same instant and day.
    const Instant importedAt = now();
    const Instant today = IssueDate::startOfDay(importedAt);

    std::optional<std::size_t> openLineStart;
    bool hasSectionLine = false;
    for (std::size_t at = 0; at != Line::none && !openLineStart;) {
        const Line line = Line::at(text, at);
        if (isOpenSectionLine(line.text)) openLineStart = at;
        hasSectionLine = hasSectionLine || isSectionLine(MarkdownText::trim(line.text));
        at = line.next;
    }

    std::string_view preamble;
    std::vector<Issue> issues;
    if (openLineStart) {
        // Lines 0 to i-1 joined by line feeds plus one line feed are the text before line i.
        preamble = text.substr(0, *openLineStart);
        const std::size_t afterOpen = Line::at(text, *openLineStart).next;
        if (afterOpen != Line::none) issues = parseIssues(text, afterOpen, false, importedAt, today);
    } else if (hasSectionLine) {
        issues = parseIssues(text, 0, true, importedAt, today);
    } else {
        throw IssuesError::missingOpenSection();
    }

    IssuesDocumentModel document;
    document.schemaVersion = 1;
    document.project.id = Uuid::random();
    document.exportSettings.preambleMarkdown = std::string(preamble);
    document.issues = std::move(issues);
    return document;
}

} // namespace RuzezeRev
