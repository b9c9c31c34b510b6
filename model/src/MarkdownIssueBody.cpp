/*
 * Builds an Issue from the lines under one issue heading. makeIssue sets defaults and hands the
 * issue to BodyReader, which reads the lines in order. A "**Name**" line starts a section, "-
 * **Key:** value" bullets set fields only before the first such line, and every other line is
 * collected until the next section or the end flushes it into the field that section names. Lines
 * before any section and sections with unknown names are gathered as extra notes and appended to
 * the notes last. The reported day falls back to the import day.
 */
#include "MarkdownIssueBody.h"

#include "MarkdownNumberText.h"
#include "MarkdownText.h"

#include "RuzezeRev/EnumTraits.h"
#include "RuzezeRev/IssueDate.h"
#include "RuzezeRev/Uuid.h"

#include <optional>
#include <string>
#include <vector>

namespace RuzezeRev {
namespace {

// none is the state before the first bold heading; other stands for a bold heading with an unknown
// name.
enum class BodySection { none, description, steps, environment, notes, resolution, comments, other };

constexpr std::string_view bold = "**";

bool isBlankLine(std::string_view line) { return MarkdownText::trim(line).empty(); }

// The lines without leading and trailing blank lines; inner lines stay as they are.
std::span<const std::string_view> trimBlankLines(std::span<const std::string_view> lines) {
    std::size_t first = 0;
    std::size_t last = lines.size();
    while (first < last && isBlankLine(lines[first])) ++first;
    while (last > first && isBlankLine(lines[last - 1])) --last;
    return lines.subspan(first, last - first);
}

// Counting the size first lets the text be built with one allocation: {"a", "b"} gives "a\nb" with
// no final line feed.
std::string joinLines(std::span<const std::string_view> lines) {
    std::size_t size = 0;
    for (std::string_view line : lines) size += line.size() + 1;
    std::string text;
    text.reserve(size);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text.push_back('\n');
        text.append(lines[i]);
    }
    return text;
}

std::string joinTrimmed(std::span<const std::string_view> lines) { return joinLines(trimBlankLines(lines)); }

// Lower-casing can shrink a text at most threefold (KELVIN SIGN to "k"), so a text
// longer than this cannot match any of the short names compared below.
constexpr std::size_t longestComparable = 96;

std::optional<std::string> lowercasedName(std::string_view text) {
    // Longer keys give none and count as unknown without being lower-cased.
    if (text.size() > longestComparable) return std::nullopt;
    return MarkdownText::lowercased(text);
}

BodySection classifySection(std::string_view heading) {
    // Names must match whole once lower-cased, so "Steps To Reproduce" matches while
    // "Description:" is other.
    const std::optional<std::string> lower = lowercasedName(heading);
    if (!lower) return BodySection::other;
    if (*lower == "description") return BodySection::description;
    if (*lower == "steps to reproduce") return BodySection::steps;
    if (*lower == "environment") return BodySection::environment;
    if (*lower == "notes / investigation" || *lower == "notes/investigation" || *lower == "notes")
        return BodySection::notes;
    if (*lower == "resolution" || *lower == "proposed fix") return BodySection::resolution;
    if (*lower == "comments") return BodySection::comments;
    return BodySection::other;
}

std::vector<std::string> splitList(std::string_view value) {
    std::vector<std::string> items;
    std::size_t start = 0;
    // The bound includes value.size() so that the text after the last comma is read: "a, ,b,"
    // gives {"a", "b"}, and an empty value gives no items.
    while (start <= value.size()) {
        std::size_t comma = value.find(',', start);
        if (comma == std::string_view::npos) comma = value.size();
        const std::string_view item = MarkdownText::trim(value.substr(start, comma - start));
        if (!item.empty()) items.emplace_back(item);
        start = comma + 1;
    }
    return items;
}

// A numbered line "12. text" gives a new step; any other line continues the last one.
std::vector<std::string> parseSteps(std::span<const std::string_view> lines) {
    std::vector<std::string> steps;
    for (std::string_view line : lines) {
        const std::string_view t = MarkdownText::trim(line);
        if (t.empty()) continue;
        // Lines before the first numbered line are dropped: {"1. Open", "  the file", "2. Save"}
        // gives {"Open the file", "Save"}, and "3) Save" continues the previous step.
        std::size_t k = 0;
        while (k < t.size() && MarkdownText::isNumericAt(t, k)) k = MarkdownText::characterEnd(t, k);
        if (k > 0 && MarkdownText::characterIs(t, k, '.')) {
            const std::string_view text = MarkdownText::trim(t.substr(k + 1));
            // A numbered line with no text after the point starts no step, so what follows it
            // joins the step before.
            if (!text.empty()) steps.emplace_back(text);
            continue;
        }
        if (steps.empty()) continue;
        steps.back().push_back(' ');
        steps.back().append(t);
    }
    return steps;
}

class BodyReader {
public:
    BodyReader(Issue& issue, Instant today) : issue_(issue), today_(today) {}

    void read(std::span<const std::string_view> body) {
        for (std::string_view line : body) readLine(line);
        // The last section is flushed before the extra notes are appended so that its lines are
        // counted too.
        flushSection();
        appendExtraNotes();
        if (!reportedSet_) issue_.reported = today();
    }

private:
    void readLine(std::string_view line) {
        const std::string_view t = MarkdownText::trim(line);
        // A trimmed line that opens with "**" and closes it later starts a new section after
        // flushing the old one. Text after the closing marks on that line is not kept.
        if (MarkdownText::startsWith(t, bold)) {
            const std::size_t close = t.find(bold, bold.size());
            if (close != std::string_view::npos) {
                flushSection();
                heading_ = t.substr(bold.size(), close - bold.size());
                section_ = classifySection(heading_);
                return;
            }
        }
        // Field bullets count only before the first section; after it they are ordinary section
        // lines.
        if (section_ == BodySection::none && readFieldBullet(t)) return;
        // The raw line is kept, so indentation survives into the joined text.
        lines_.push_back(line);
    }

    // "- **Key:** value"
    bool readFieldBullet(std::string_view t) {
        if (!MarkdownText::startsWith(t, "- ")) return false;
        const std::string_view afterDash = t.substr(2);
        if (!MarkdownText::startsWith(afterDash, bold)) return false;
        const std::string_view rest = afterDash.substr(bold.size());
        const std::size_t close = rest.find(":**");
        if (close == std::string_view::npos) return false;
        // The key is taken as written and the value is trimmed: "- **Area:**  UI " sets area to
        // "UI".
        applyField(rest.substr(0, close), MarkdownText::trim(rest.substr(close + 3)));
        return true;
    }

    void applyField(std::string_view key, std::string_view value) {
        const std::optional<std::string> lower = lowercasedName(key);
        if (!lower) return;
        // Unknown display names fall back to the defaults makeIssue sets, and unknown keys are
        // ignored. A repeated key overwrites the earlier one, except github, whose links
        // accumulate.
        if (*lower == "type") {
            issue_.type = fromDisplayName<IssueType>(value).value_or(IssueType::task);
        } else if (*lower == "priority" || *lower == "severity") {
            issue_.priority = fromDisplayName<IssuePriority>(value).value_or(IssuePriority::medium);
        } else if (*lower == "status") {
            issue_.status = fromDisplayName<IssueStatus>(value).value_or(IssueStatus::open);
        } else if (*lower == "reported") {
            // A date that does not parse leaves reported unset, so read falls back to today.
            if (const std::optional<Instant> day = IssueDate::dateFrom(value)) {
                issue_.reported = *day;
                reportedSet_ = true;
            }
        } else if (*lower == "reported by") {
            issue_.reportedBy = value;
        } else if (*lower == "area" || *lower == "component") {
            issue_.area = value;
        } else if (*lower == "labels") {
            issue_.labels = splitList(value);
        } else if (*lower == "assignees") {
            issue_.assignees = splitList(value);
        } else if (*lower == "milestone") {
            issue_.milestone = value.empty() ? std::nullopt : std::optional<std::string>(value);
        } else if (*lower == "estimate") {
            // An unreadable estimate leaves any earlier one in place.
            if (const std::optional<double> estimate = MarkdownNumberText::readEstimate(value))
                issue_.estimate = estimate;
        } else if (*lower == "github") {
            RemoteLink link;
            link.provider = RemoteProvider::github();
            link.identifier = value;
            issue_.remoteLinks.push_back(std::move(link));
        }
    }

    void flushSection() {
        const std::span<const std::string_view> lines(lines_);
        // Each named section replaces its field, so when a name appears twice the later section
        // wins. Steps and comments are parsed, and the rest are joined without outer blank lines.
        switch (section_) {
        case BodySection::none: {
            std::string text = joinTrimmed(lines);
            if (!text.empty()) extraNotes_.push_back(std::move(text));
            break;
        }
        case BodySection::description: issue_.description = joinTrimmed(lines); break;
        case BodySection::environment: issue_.environment = joinTrimmed(lines); break;
        case BodySection::notes: issue_.notes = joinTrimmed(lines); break;
        case BodySection::resolution: issue_.resolution = joinTrimmed(lines); break;
        case BodySection::steps: issue_.stepsToReproduce = parseSteps(lines); break;
        case BodySection::comments: issue_.comments = parseComments(trimBlankLines(lines)); break;
        case BodySection::other: {
            // An unknown section keeps its bold heading, so the heading survives in the notes even
            // without content.
            std::string text = "**";
            text.append(heading_);
            text.append("**");
            const std::string content = joinTrimmed(lines);
            if (!content.empty()) {
                text.append("\n\n");
                text.append(content);
            }
            extraNotes_.push_back(std::move(text));
            break;
        }
        }
        lines_.clear();
    }

    void appendExtraNotes() {
        std::string extra;
        for (const std::string& note : extraNotes_) {
            if (note.empty()) continue;
            // Notes are separated by one blank line and placed after any text from the notes
            // section.
            if (!extra.empty()) extra.append("\n\n");
            extra.append(note);
        }
        if (extra.empty()) return;
        if (issue_.notes.empty()) {
            issue_.notes = std::move(extra);
        } else {
            issue_.notes.append("\n\n");
            issue_.notes.append(extra);
        }
    }

    std::vector<Comment> parseComments(std::span<const std::string_view> lines) {
        std::vector<Comment> comments;
        for (std::string_view line : lines) {
            if (std::optional<Comment> comment = parseComment(line)) {
                comments.push_back(std::move(*comment));
                continue;
            }
            // A line that starts no comment continues the last one, losing the two-blank indent
            // the serializer adds; lines before the first comment are dropped.
            if (comments.empty()) continue;
            if (MarkdownText::startsWith(line, "  ")) line.remove_prefix(2);
            std::string& body = comments.back().body;
            body.push_back('\n');
            body.append(line);
        }
        return comments;
    }

    // "- **author** (yyyy-MM-dd): body", the date and colon optional.
    std::optional<Comment> parseComment(std::string_view line) {
        // The raw line is tested, so an indented bullet is a continuation, not a new comment.
        if (!MarkdownText::startsWith(line, "- **")) return std::nullopt;
        const std::string_view rest = line.substr(4);
        const std::size_t close = rest.find(bold);
        if (close == std::string_view::npos) return std::nullopt;
        Comment comment;
        comment.id = Uuid::random();
        comment.author = rest.substr(0, close);
        std::string_view tail = MarkdownText::trim(rest.substr(close + bold.size()));
        std::optional<Instant> date;
        // Parenthesized text is removed even when it is no date: "- **Ann** (soon): ok" gives body
        // "ok", dated today.
        if (MarkdownText::startsWith(tail, "(")) {
            const std::size_t paren = tail.find(')', 1);
            if (paren != std::string_view::npos) {
                date = IssueDate::dateFrom(tail.substr(1, paren - 1));
                tail = tail.substr(paren + 1);
            }
        }
        if (MarkdownText::startsWith(tail, ":")) tail.remove_prefix(1);
        comment.body = MarkdownText::trim(tail);
        comment.createdAt = date ? *date : today();
        return comment;
    }

    Instant today() const { return today_; }

    Issue& issue_;
    BodySection section_ = BodySection::none;
    std::string_view heading_;
    std::vector<std::string_view> lines_;
    std::vector<std::string> extraNotes_;
    bool reportedSet_ = false;
    Instant today_;
};

} // namespace

Issue MarkdownIssueBody::makeIssue(std::int64_t number, std::string_view title, std::span<const std::string_view> body,
                                   IssueType type, Instant now, Instant today) {
    // Defaults are set before the body is read so that any field line overrides them; the created
    // and updated times both take the import instant.
    Issue issue;
    issue.uuid = Uuid::random();
    issue.number = number;
    issue.title = title;
    issue.type = type;
    issue.priority = IssuePriority::medium;
    issue.status = IssueStatus::open;
    issue.createdAt = now;
    issue.updatedAt = now;
    BodyReader(issue, today).read(body);
    return issue;
}

} // namespace RuzezeRev
