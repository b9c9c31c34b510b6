/*
 * Renders a decoded issues document as one HTML page. readDocument loads and decodes the file;
 * renderPreviewPage writes the fixed header, the escaped project title and summary, then an Open
 * section and, when any exist, a Resolved section of cards. Each text taken from the document
 * passes through appendEscapedHTML, and the cards of a page share one GraphemeCutter, so
 * description excerpts are cut at user-perceived character boundaries. providePreview wraps the
 * finished page in a reply whose callback returns a copy of it.
 */
#include "Peekstone/PreviewProvider.h"

#include "GraphemeCutter.h"

#include <PlatformCore/FileError.h>
#include <PlatformCore/FileWrapper.h>
#include <RuzezeRev/IssuesJSONCoder.h>

#include <algorithm>
#include <array>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace Peekstone {

using RuzezeRev::Issue;
using RuzezeRev::IssuePriority;
using RuzezeRev::IssueType;

// Ends with an open h1, so renderPreviewPage appends the escaped title and closes it; the
// colour-scheme rules set the custom properties that the other rules read, and only bg and text
// have fallbacks.
const std::string_view PreviewProvider::previewPageHeader =
    "<!DOCTYPE html>\n"
    "<html>\n"
    "<head>\n"
    "<meta charset=\"UTF-8\">\n"
    "<meta name=\"color-scheme\" content=\"light dark\">\n"
    "<style>\n"
    "body { font-family: -apple-system, BlinkMacSystemFont, sans-serif; margin: 0; padding: 20px 24px; "
    "background: var(--bg, #f6f6f6); color: var(--text, #1c1c1e); }\n"
    "@media (prefers-color-scheme: dark) { :root { --bg: #1c1c1e; --text: #f5f5f7; --card: #2c2c2e; "
    "--sub: #636366; --border: #3a3a3c; } }\n"
    "@media (prefers-color-scheme: light) { :root { --bg: #f6f6f6; --text: #1c1c1e; --card: #ffffff; "
    "--sub: #8e8e93; --border: #e5e5ea; } }\n"
    "h1 { font-size: 20px; font-weight: 700; margin: 0 0 2px; }\n"
    ".project-summary { font-size: 13px; color: var(--sub); margin: 0 0 20px; }\n"
    "h2.section { font-size: 11px; font-weight: 600; text-transform: uppercase; letter-spacing: 0.6px; "
    "color: var(--sub); margin: 20px 0 8px; }\n"
    ".issue { background: var(--card); border-radius: 10px; padding: 12px 14px; margin-bottom: 8px; "
    "border: 1px solid var(--border); }\n"
    ".issue-header { display: flex; align-items: baseline; gap: 8px; margin-bottom: 4px; }\n"
    ".num { font-size: 11px; font-family: monospace; color: var(--sub); }\n"
    ".title { font-size: 14px; font-weight: 500; }\n"
    ".meta { font-size: 11px; color: var(--sub); }\n"
    ".badge { display: inline-block; padding: 1px 6px; border-radius: 4px; font-size: 10px; font-weight: 600; "
    "margin-right: 4px; }\n"
    ".bug { background: #fde8e8; color: #c0392b; }\n"
    ".feature { background: #e8f4fd; color: #2471a3; }\n"
    ".task { background: #f0f0f0; color: #555; }\n"
    ".question { background: #fef9e7; color: #d68910; }\n"
    ".high { background: #fde8e8; color: #c0392b; }\n"
    ".critical { background: #c0392b; color: #fff; }\n"
    ".low { background: #eafaf1; color: #1e8449; }\n"
    ".empty { font-size: 13px; color: var(--sub); font-style: italic; padding: 4px 0; }\n"
    "</style>\n"
    "</head>\n"
    "<body>\n"
    "<h1>";

namespace {

// Descriptions are cut after 120 user-perceived characters in each card.
constexpr std::size_t excerptCharacters = 120;

// The bytes that take a character reference, for a scan that tests each byte once.
constexpr std::array<bool, 256> takesReference = [] {
    // Only the four escaped bytes are marked; every other byte, including each byte of a
    // multi-byte UTF-8 character, passes unchanged.
    std::array<bool, 256> table{};
    for (const unsigned char byte : {'&', '<', '>', '"'}) table[byte] = true;
    return table;
}();

std::string_view referenceFor(char byte) {
    switch (byte) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    // Reached only for the double quote, the one remaining byte that the table marks.
    default: return "&quot;";
    }
}

// Appends in one pass; replacing "&" first and then the others gives the same text.
void appendEscapedHTML(std::string& out, std::string_view text) {
    // Runs of plain bytes are copied whole between references: "a<b" appends "a", then "&lt;",
    // then "b" after the loop.
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!takesReference[static_cast<unsigned char>(text[i])]) continue;
        out.append(text, start, i - start);
        out += referenceFor(text[i]);
        start = i + 1;
    }
    out.append(text, start, std::string_view::npos);
}

void appendDecimal(std::string& out, std::size_t value) { out += std::to_string(value); }

// The badge texts of each case; the class word equals the raw value.
struct Badge {
    std::string_view classWord;
    std::string_view label;
};

Badge typeBadge(IssueType type) {
    switch (type) {
    case IssueType::bug: return {"bug", "Bug"};
    case IssueType::feature: return {"feature", "Feature"};
    case IssueType::task: return {"task", "Task"};
    case IssueType::question: return {"question", "Question"};
    }
    // Reached only for a value outside the four cases, which renders as a task.
    return {"task", "Task"};
}

// A medium priority has no badge.
std::optional<Badge> priorityBadge(IssuePriority priority) {
    switch (priority) {
    case IssuePriority::low: return Badge{"low", "Low"};
    case IssuePriority::medium: return std::nullopt;
    case IssuePriority::high: return Badge{"high", "High"};
    case IssuePriority::critical: return Badge{"critical", "Critical"};
    }
    return std::nullopt;
}

void appendBadge(std::string& out, const Badge& badge) {
    // Single quotes delimit the attribute; the class words contain none.
    out += "<span class='badge ";
    out += badge.classWord;
    out += "'>";
    appendEscapedHTML(out, badge.label);
    out += "</span>";
}

void appendCard(std::string& out, const Issue& issue, GraphemeCutter& cutter) {
    out += "<div class=\"issue\">\n  <div class=\"issue-header\">\n    <span class=\"num\">";
    char number[32];
    // At least three digits, padded with zeros: 7 gives "#007", 1234 gives "#1234", -5 gives
    // "#-05".
    const int length = std::snprintf(number, sizeof number, "#%03" PRId64, issue.number);
    // A negative snprintf result counts as zero characters, so the length cannot wrap around.
    appendEscapedHTML(out, std::string_view(number, static_cast<std::size_t>(std::max(length, 0))));
    out += "</span>\n    <span class=\"title\">";
    // An empty title shows Untitled.
    appendEscapedHTML(out, issue.title.empty() ? std::string_view("Untitled") : std::string_view(issue.title));
    out += "</span>\n  </div>\n  <div>";
    appendBadge(out, typeBadge(issue.type));
    if (const auto badge = priorityBadge(issue.priority)) appendBadge(out, *badge);
    out += "</div>\n  ";
    // A card without a description gets no meta div.
    if (!issue.description.empty()) {
        out += "<div class='meta'>";
        appendEscapedHTML(out, cutter.leading(issue.description, excerptCharacters));
        out += "</div>";
    }
    out += "\n</div>";
}

// Room for the card skeleton and badges, the title and an excerpt, with some escaping.
std::size_t expectedCardsSize(std::span<const Issue* const> issues) {
    std::size_t size = 0;
    for (const Issue* issue : issues)
        size += 240 + issue->title.size() + std::min<std::size_t>(issue->description.size(), 4 * excerptCharacters);
    return size + size / 8;
}

void appendIssueCards(std::string& out, std::span<const Issue* const> issues,
                      std::optional<std::string_view> emptyMessage, GraphemeCutter& cutter) {
    // With no issues the paragraph appears only when a message is given; Resolved passes none, and
    // its section is skipped when empty anyway.
    if (issues.empty()) {
        if (emptyMessage) {
            out += "<p class='empty'>";
            appendEscapedHTML(out, *emptyMessage);
            out += "</p>";
        }
        return;
    }
    for (const Issue* issue : issues) appendCard(out, *issue, cutter);
}

} // namespace

std::string PreviewProvider::escapeHTML(std::string_view text) {
    std::string out;
    // An eighth extra lets a few references fit without regrowing.
    out.reserve(text.size() + text.size() / 8);
    appendEscapedHTML(out, text);
    return out;
}

std::string PreviewProvider::renderIssueCards(std::span<const Issue* const> issues,
                                              std::optional<std::string_view> emptyMessage) {
    std::string out;
    out.reserve(expectedCardsSize(issues) + 64);
    // A cutter is built per call, so renderIssueCards keeps nothing between calls.
    GraphemeCutter cutter;
    appendIssueCards(out, issues, emptyMessage, cutter);
    return out;
}

std::string PreviewProvider::renderPreviewPage(const RuzezeRev::IssuesDocumentModel& model) {
    // Which issues count as open or resolved is left to the model.
    const std::vector<const Issue*> open = model.openIssues();
    const std::vector<const Issue*> resolved = model.resolvedIssues();
    // An unnamed project is titled Issues.
    const std::string_view title = model.project.name.empty() ? std::string_view("Issues") : model.project.name;
    const std::string_view summary = model.project.summary;

    std::string page;
    page.reserve(previewPageHeader.size() + 512 + title.size() + summary.size() + expectedCardsSize(open) +
                 expectedCardsSize(resolved));
    GraphemeCutter cutter;

    page += previewPageHeader;
    appendEscapedHTML(page, title);
    page += "</h1>\n";
    if (!summary.empty()) {
        page += "<p class='project-summary'>";
        appendEscapedHTML(page, summary);
        page += "</p>";
    }
    // The Open heading is always written with its count, e.g. "Open (0)" followed by the No open
    // issues paragraph.
    page += "\n<h2 class='section'>Open (";
    appendDecimal(page, open.size());
    page += ")</h2>\n";
    appendIssueCards(page, open, "No open issues", cutter);
    // The Resolved section appears only when at least one issue is resolved.
    if (!resolved.empty()) {
        page += "<h2 class='section'>Resolved (";
        appendDecimal(page, resolved.size());
        page += ")</h2>";
        appendIssueCards(page, resolved, std::nullopt, cutter);
    }
    page += "\n</body>\n</html>";
    return page;
}

RuzezeRev::IssuesDocumentModel PreviewProvider::readDocument(const std::filesystem::path& file) {
    // The bytes come with room after them, so the decoder reads them where they are.
    static_assert(Platform::FileWrapper::spareCapacity >= RuzezeRev::IssuesJSONCoder::readAhead);
    // A file that its first bytes rule out is refused before it is read whole.
    const Platform::FileWrapper contents = Platform::FileWrapper::read(
        file, {RuzezeRev::IssuesJSONCoder::startBytes, RuzezeRev::IssuesJSONCoder::refuseAtStart});
    // Contents that are not a regular file's become fileReadNotRegularFile, naming only the file
    // name, not the full path.
    if (!contents.regularFileContents)
        throw Platform::FileError(Platform::FileError::Code::fileReadNotRegularFile, file.filename().string());
    return RuzezeRev::IssuesJSONCoder::decodePadded(*contents.regularFileContents);
}

PreviewReply PreviewProvider::providePreview(const PreviewRequest& request) const {
    const RuzezeRev::IssuesDocumentModel model = readDocument(request.filePath);
    // The page is complete before the reply leaves; the callback only hands out its bytes.
    auto page = std::make_shared<const std::string>(renderPreviewPage(model));
    PreviewReply reply;
    reply.contentType = std::string(PreviewReply::htmlContentType);
    reply.preferredContentSize = {preferredWidth, preferredHeight};
    // Copies of the reply share the one page, and each call of data returns a fresh string.
    reply.data = [page] { return *page; };
    return reply;
}

} // namespace Peekstone
