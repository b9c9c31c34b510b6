#include "Peekstone/PreviewProvider.h"

#include "Peekstone/FileReadError.h"
#include "GraphemeCutter.h"

#include <RuzezeRev/IssuesJSONCoder.h>

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Peekstone {

using RuzezeRev::Issue;
using RuzezeRev::IssuePriority;
using RuzezeRev::IssueType;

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

constexpr std::size_t excerptCharacters = 120;

// Appends in one pass; replacing "&" first and then the others gives the same text.
void appendEscapedHTML(std::string& out, std::string_view text) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::string_view reference;
        switch (text[i]) {
        case '&': reference = "&amp;"; break;
        case '<': reference = "&lt;"; break;
        case '>': reference = "&gt;"; break;
        case '"': reference = "&quot;"; break;
        default: continue;
        }
        out.append(text, start, i - start);
        out += reference;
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
    out += "<span class='badge ";
    out += badge.classWord;
    out += "'>";
    appendEscapedHTML(out, badge.label);
    out += "</span>";
}

void appendCard(std::string& out, const Issue& issue, GraphemeCutter& cutter) {
    out += "<div class=\"issue\">\n  <div class=\"issue-header\">\n    <span class=\"num\">";
    char number[32];
    const int length = std::snprintf(number, sizeof number, "#%03" PRId64, issue.number);
    appendEscapedHTML(out, std::string_view(number, static_cast<std::size_t>(std::max(length, 0))));
    out += "</span>\n    <span class=\"title\">";
    appendEscapedHTML(out, issue.title.empty() ? std::string_view("Untitled") : std::string_view(issue.title));
    out += "</span>\n  </div>\n  <div>";
    appendBadge(out, typeBadge(issue.type));
    if (const auto badge = priorityBadge(issue.priority)) appendBadge(out, *badge);
    out += "</div>\n  ";
    if (!issue.description.empty()) {
        out += "<div class='meta'>";
        appendEscapedHTML(out, cutter.leading(issue.description, excerptCharacters));
        out += "</div>";
    }
    out += "\n</div>";
}

void appendIssueCards(std::string& out, std::span<const Issue* const> issues,
                      std::optional<std::string_view> emptyMessage, GraphemeCutter& cutter) {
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

// Room for the card skeleton and badges, the title and an excerpt, with some escaping.
std::size_t expectedCardsSize(std::span<const Issue* const> issues) {
    std::size_t size = 0;
    for (const Issue* issue : issues)
        size += 240 + issue->title.size() + std::min<std::size_t>(issue->description.size(), 4 * excerptCharacters);
    return size + size / 8;
}

// A large file lands in fresh memory; huge pages make the first touch of it one page fault
// per 2 MB instead of one per 4 KB. Only advice, given before the memory is written.
void preferHugePages([[maybe_unused]] const char* start, [[maybe_unused]] std::size_t size) {
#if defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t hugePage = std::uintptr_t{2} << 20;
    if (size < 4 * hugePage) return;
    const auto begin = reinterpret_cast<std::uintptr_t>(start);
    const std::uintptr_t first = (begin + hugePage - 1) & ~(hugePage - 1);
    const std::uintptr_t last = (begin + size) & ~(hugePage - 1);
    if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
}

std::string readWholeFile(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw FileReadError(path, FileReadError::Step::open, {errno, std::generic_category()});
    const auto closer = [](const int* descriptor) { ::close(*descriptor); };
    const std::unique_ptr<const int, decltype(closer)> guard(&fd, closer);

    // Read straight into the text, with room after it for the decoder to read ahead, so that
    // the document is never copied. The size is only a hint, since the file may change meanwhile.
    constexpr std::size_t spare = RuzezeRev::IssuesJSONCoder::readAhead;
    std::string bytes;
    struct stat info {};
    std::size_t expected = 0;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
        expected = static_cast<std::size_t>(info.st_size);
    std::size_t used = 0;
    bytes.reserve(expected + 1 + spare);
    preferHugePages(bytes.data(), bytes.capacity());
    bytes.resize(expected + 1 + spare); // one byte more, so that the end of file is seen without growing
    for (;;) {
        if (bytes.size() - used <= spare) bytes.resize(bytes.size() * 2 + 65536);
        const ssize_t count = ::read(fd, bytes.data() + used, bytes.size() - spare - used);
        if (count == 0) break;
        if (count < 0) {
            if (errno == EINTR) continue;
            throw FileReadError(path, FileReadError::Step::read, {errno, std::generic_category()});
        }
        used += static_cast<std::size_t>(count);
    }
    // Shrinking keeps the capacity, and with it the room after the text.
    bytes.resize(used);
    return bytes;
}

} // namespace

std::string PreviewProvider::escapeHTML(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    appendEscapedHTML(out, text);
    return out;
}

std::string PreviewProvider::renderIssueCards(std::span<const Issue* const> issues,
                                              std::optional<std::string_view> emptyMessage) {
    std::string out;
    out.reserve(expectedCardsSize(issues) + 64);
    GraphemeCutter cutter;
    appendIssueCards(out, issues, emptyMessage, cutter);
    return out;
}

std::string PreviewProvider::renderPreviewPage(const RuzezeRev::IssuesDocumentModel& model) {
    const std::vector<const Issue*> open = model.openIssues();
    const std::vector<const Issue*> resolved = model.resolvedIssues();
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
    page += "\n<h2 class='section'>Open (";
    appendDecimal(page, open.size());
    page += ")</h2>\n";
    appendIssueCards(page, open, "No open issues", cutter);
    if (!resolved.empty()) {
        page += "<h2 class='section'>Resolved (";
        appendDecimal(page, resolved.size());
        page += ")</h2>";
        appendIssueCards(page, resolved, std::nullopt, cutter);
    }
    page += "\n</body>\n</html>";
    return page;
}

PreviewReply PreviewProvider::providePreview(const PreviewRequest& request) const {
    const std::string bytes = readWholeFile(request.fileURL);
    const RuzezeRev::IssuesDocumentModel model = RuzezeRev::IssuesJSONCoder::decodePadded(bytes);
    // The page is complete before the reply leaves; the callback only hands out its bytes.
    auto page = std::make_shared<const std::string>(renderPreviewPage(model));
    PreviewReply reply;
    reply.contentType = std::string(PreviewReply::htmlContentType);
    reply.preferredContentSize = {preferredWidth, preferredHeight};
    reply.data = [page] { return *page; };
    return reply;
}

} // namespace Peekstone
