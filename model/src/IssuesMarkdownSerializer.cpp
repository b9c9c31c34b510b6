/*
 * Renders an issues document as Markdown: the stored preamble, an "## Open" section, a horizontal
 * rule, then a "## Resolved" section, each listing its issues or a placeholder line. Each issue
 * becomes a "###" heading with number and title, a bullet list of fields, then bold-titled text
 * sections, numbered steps and comments. Empty lists and strings and absent optional fields are
 * left out. The whole text is built in one string whose capacity is reserved up front by
 * expectedSize, and every helper appends to it in place.
 */
#include "RuzezeRev/IssuesMarkdownSerializer.h"

#include "MarkdownNumberText.h"

#include "RuzezeRev/EnumTraits.h"
#include "RuzezeRev/IssueDate.h"

#include <span>
#include <string_view>
#include <vector>

namespace RuzezeRev {
namespace {

// Each line of the text after the first gets the continuation before it.
void appendCutAtLineFeeds(std::string& out, std::string_view text, std::string_view continuation) {
    // start is the first byte not yet copied. Each line is copied with its line feed and then
    // followed by the continuation, so "a\nb" with "  " gives "a\n  b", and a text ending in a
    // line feed ends with the continuation.
    std::size_t start = 0;
    for (std::size_t lf = text.find('\n'); lf != std::string_view::npos; lf = text.find('\n', start)) {
        out.append(text, start, lf + 1 - start);
        out.append(continuation);
        start = lf + 1;
    }
    out.append(text, start);
}

void appendJoined(std::string& out, const std::vector<std::string>& items) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The separator goes only between entries: {"a", "b"} gives "a, b", and an empty vector
        // appends nothing.
        if (i > 0) out.append(", ");
        out.append(items[i]);
    }
}

bool joinsToEmpty(const std::vector<std::string>& items) {
    // Joined with ", ", two or more entries always give text.
    return items.empty() || (items.size() == 1 && items.front().empty());
}

void appendListField(std::string& out, std::string_view name, const std::vector<std::string>& items) {
    // A field whose joined text would be empty gets no line at all, rather than a bare label.
    if (joinsToEmpty(items)) return;
    out.append("\n- **").append(name).append(":** ");
    appendJoined(out, items);
}

void appendTextSection(std::string& out, std::string_view name, const std::string& text) {
    if (text.empty()) return;
    // Cut at its line feeds and joined by line feeds again, the text is written as it is.
    out.append("\n\n**").append(name).append("**\n\n").append(text);
}

void appendSteps(std::string& out, const std::vector<std::string>& steps) {
    if (steps.empty()) return;
    out.append("\n\n**Steps to reproduce**\n");
    for (std::size_t i = 0; i < steps.size(); ++i) {
        out.push_back('\n');
        out.append(std::to_string(i + 1));
        out.append(". ");
        out.append(steps[i]);
    }
}

void appendComments(std::string& out, const std::vector<Comment>& comments) {
    if (comments.empty()) return;
    out.append("\n\n**Comments**\n");
    for (const Comment& comment : comments) {
        out.append("\n- **").append(comment.author).append("** (");
        out.append(IssueDate::stringFrom(comment.createdAt));
        out.append("): ");
        // Later lines of a body are indented by two blanks so that they stay inside the comment's
        // list item.
        appendCutAtLineFeeds(out, comment.body, "  ");
    }
}

// One issue block, without a line feed after its last line.
void renderIssue(std::string& out, const Issue& issue) {
    out.append("### #");
    MarkdownNumberText::appendIssueNumber(out, issue.number);
    out.append(" \xE2\x80\x94 ").append(issue.title);
    out.append("\n\n- **Type:** ").append(displayName(issue.type));
    out.append("\n- **Priority:** ").append(displayName(issue.priority));
    out.append("\n- **Status:** ").append(displayName(issue.status));
    out.append("\n- **Reported:** ").append(IssueDate::stringFrom(issue.reported));
    out.append("\n- **Reported by:** ").append(issue.reportedBy);
    out.append("\n- **Area:** ").append(issue.area);
    appendListField(out, "Labels", issue.labels);
    appendListField(out, "Assignees", issue.assignees);
    if (issue.milestone && !issue.milestone->empty()) out.append("\n- **Milestone:** ").append(*issue.milestone);
    if (issue.estimate) {
        out.append("\n- **Estimate:** ");
        MarkdownNumberText::appendEstimate(out, *issue.estimate);
    }
    // The sections follow in a fixed order, and each is omitted when it has nothing to show.
    appendTextSection(out, "Description", issue.description);
    appendSteps(out, issue.stepsToReproduce);
    appendTextSection(out, "Environment", issue.environment);
    appendTextSection(out, "Notes / Investigation", issue.notes);
    appendTextSection(out, "Resolution", issue.resolution);
    appendComments(out, issue.comments);
}

void renderSection(std::string& out, std::span<const Issue* const> issues, std::string_view emptyText) {
    // An empty section still gets a placeholder so that its heading is not left bare. Otherwise
    // issues are separated by one blank line, and each pointer must be non-null since it is
    // dereferenced.
    if (issues.empty()) {
        out.append(emptyText);
        return;
    }
    for (std::size_t i = 0; i < issues.size(); ++i) {
        if (i > 0) out.append("\n\n");
        renderIssue(out, *issues[i]);
    }
}

// An upper bound of the common case, so that the text is built without regrowing.
std::size_t expectedSize(const IssuesDocumentModel& document) {
    // The fixed 128 leaves room for the section headings, the rule and the placeholders, and 320
    // per issue for its field labels. Each list entry adds two bytes for ", " and each step eight
    // for its number and punctuation. A comment body counts nine eighths of its size for the
    // two-blank indents after its line feeds, so an 80-byte body reserves 90.
    std::size_t size = document.exportSettings.preambleMarkdown.size() + 128;
    for (const Issue& issue : document.issues) {
        size += 320 + issue.title.size() + issue.reportedBy.size() + issue.area.size() + issue.description.size() +
                issue.environment.size() + issue.notes.size() + issue.resolution.size();
        if (issue.milestone) size += issue.milestone->size();
        for (const std::string& label : issue.labels) size += label.size() + 2;
        for (const std::string& assignee : issue.assignees) size += assignee.size() + 2;
        for (const std::string& step : issue.stepsToReproduce) size += step.size() + 8;
        for (const Comment& comment : issue.comments) size += comment.author.size() + comment.body.size() * 9 / 8 + 24;
    }
    return size;
}

} // namespace

std::string IssuesMarkdownSerializer::exportMarkdown(const IssuesDocumentModel& document) {
    std::string out;
    out.reserve(expectedSize(document));
    out.append(document.exportSettings.preambleMarkdown);
    out.append("## Open\n\n");
    renderSection(out, document.openIssues(), "_No open issues._");
    out.append("\n\n---\n\n## Resolved\n\n");
    renderSection(out, document.resolvedIssues(), "_No resolved issues._");
    // renderIssue and renderSection end without a line feed, so this single one ends the text.
    out.push_back('\n');
    return out;
}

} // namespace RuzezeRev
