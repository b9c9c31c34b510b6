/*
 * Reads one "### " line of a Markdown issues log into a number, a title and a resolved flag. parse
 * passes over blanks, one '#' and a letter prefix ending in a hyphen, then reads the digit run as
 * the number. It skips separators and takes the trimmed rest as the title. A title wrapped in "~~"
 * loses the marks and is resolved when what follows is empty, a check mark, "fixed" or "closed".
 */
#include "MarkdownHeading.h"

#include "MarkdownText.h"

#include <charconv>
#include <system_error>

namespace RuzezeRev {
namespace {

constexpr std::string_view headingPrefix = "### ";
constexpr std::string_view emDash = "\xE2\x80\x94";
constexpr std::string_view enDash = "\xE2\x80\x93";
constexpr std::string_view checkMark = "\xE2\x9C\x93";
constexpr std::string_view strike = "~~";

// A run of ASCII digits within the signed 64-bit range; none otherwise.
std::optional<std::int64_t> readNumber(std::string_view run) {
    // A non-ASCII numeral or a sign in the run gives none here, and from_chars gives none for a
    // value above the int64 maximum.
    for (char c : run)
        if (c < '0' || c > '9') return std::nullopt;
    std::int64_t value = 0;
    const auto result = std::from_chars(run.data(), run.data() + run.size(), value);
    if (result.ec != std::errc{} || result.ptr != run.data() + run.size()) return std::nullopt;
    return value;
}

// A separator between number and title: blank, tab, hyphen, em dash or en dash, as a whole character.
std::size_t separatorLength(std::string_view text, std::size_t i) {
    if (MarkdownText::characterIs(text, i, ' ') || MarkdownText::characterIs(text, i, '\t') ||
        MarkdownText::characterIs(text, i, '-'))
        return 1;
    // A dash counts only when it is the whole character at i.
    for (std::string_view dash : {emDash, enDash})
        if (text.substr(i).starts_with(dash) && MarkdownText::characterEnd(text, i) == i + dash.size())
            return dash.size();
    return 0;
}

bool tailMarksResolved(std::string_view tail) {
    // A struck title with nothing after it, such as "~~Crash~~", counts as resolved.
    if (tail.empty() || MarkdownText::startsWith(tail, checkMark)) return true;
    // Only the beginning matters, so only the beginning is lower-cased.
    const std::string lower = MarkdownText::lowercasedPrefix(tail, 8);
    return MarkdownText::startsWith(lower, "fixed") || MarkdownText::startsWith(lower, "closed");
}

} // namespace

bool MarkdownHeading::isHeadingLine(std::string_view line) { return MarkdownText::startsWith(line, headingPrefix); }

std::optional<MarkdownHeading> MarkdownHeading::parse(std::string_view line) {
    if (!isHeadingLine(line)) return std::nullopt;
    const std::string_view rest = line.substr(headingPrefix.size());

    std::size_t p = 0;
    while (MarkdownText::characterIs(rest, p, ' ')) ++p;
    if (MarkdownText::characterIs(rest, p, '#')) ++p;

    // A prefix of letters ending in a hyphen (BUG-, ISSUE-, or a bare "-") is passed over.
    std::size_t q = p;
    while (q < rest.size() && MarkdownText::isLetterAt(rest, q)) q = MarkdownText::characterEnd(rest, q);
    // Letters with no hyphen after them are title, not prefix: "BUG-7 Crash" gives 7 and "Crash",
    // while in "Crash 7" nothing is skipped and there is no number.
    if (MarkdownText::characterIs(rest, q, '-')) p = q + 1;

    std::size_t runEnd = p;
    while (runEnd < rest.size() && MarkdownText::isNumericAt(rest, runEnd))
        runEnd = MarkdownText::characterEnd(rest, runEnd);

    MarkdownHeading heading;
    std::size_t titleStart = 0;
    // With no digits the title starts at the beginning of rest, so "### Crash" keeps "Crash", and
    // a '#' or prefix stays in the title. An overflowing run leaves no number but still ends
    // before the title.
    if (runEnd > p) {
        heading.number = readNumber(rest.substr(p, runEnd - p));
        titleStart = runEnd;
    }
    // Separators are skipped in any mix: "#12 — Crash" gives 12 and "Crash".
    while (titleStart < rest.size()) {
        const std::size_t length = separatorLength(rest, titleStart);
        if (length == 0) break;
        titleStart += length;
    }
    heading.title = MarkdownText::trim(rest.substr(titleStart));

    if (MarkdownText::startsWith(heading.title, strike)) {
        const std::size_t close = heading.title.find(strike, strike.size());
        // Without a closing "~~" the marks stay in the title and the issue stays unresolved.
        if (close != std::string_view::npos) {
            const std::string_view tail = MarkdownText::trim(heading.title.substr(close + strike.size()));
            heading.isResolved = tailMarksResolved(tail);
            heading.title = heading.title.substr(strike.size(), close - strike.size());
        }
    }
    return heading;
}

} // namespace RuzezeRev
