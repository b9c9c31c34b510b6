/*
 * Wraps alert text to a width using the caller's measure: each newline-separated paragraph is cut
 * at spaces into pieces, which are joined greedily while the measured line fits. A space inside a
 * quoted phrase that fits whole is not a break point, so the phrase stays on one line.
 */
#include "PlatformCore/AlertTextWrap.h"

#include <vector>

namespace Platform {

namespace {

constexpr std::string_view openingQuote = "\u201C";
constexpr std::string_view closingQuote = "\u201D";

// Byte ranges [first, last] of the quoted phrases of one paragraph: straight
// quotes pair up in order, a curly opening quote with the next closing one.
std::vector<std::pair<std::size_t, std::size_t>> quotedPhrases(std::string_view text) {
    std::vector<std::pair<std::size_t, std::size_t>> phrases;
    // Unmatched last quote ends the search; e.g. `a "b c" d` gives the range [2, 6].
    for (std::size_t open = text.find('"'); open != std::string_view::npos;) {
        const std::size_t close = text.find('"', open + 1);
        if (close == std::string_view::npos) break;
        phrases.emplace_back(open, close);
        open = text.find('"', close + 1);
    }
    for (std::size_t open = text.find(openingQuote); open != std::string_view::npos;) {
        const std::size_t close = text.find(closingQuote, open + openingQuote.size());
        if (close == std::string_view::npos) break;
        phrases.emplace_back(open, close);
        open = text.find(openingQuote, close + closingQuote.size());
    }
    return phrases;
}

// The pieces between the spaces where a line may end.
std::vector<std::string_view> pieces(std::string_view paragraph, double width, const AlertTextWrap::Measure& measure) {
    const auto phrases = quotedPhrases(paragraph);
    auto quoted = [&](std::size_t at) {
        for (const auto& [first, last] : phrases)
            if (at > first && at < last && measure(paragraph.substr(first, last - first + 1)) <= width) return true;
        return false;
    };
    std::vector<std::string_view> result;
    std::size_t start = 0;
    // Consecutive spaces yield empty pieces ("a  b" gives "a", "", "b"), which rejoin with their
    // spaces when they fit.
    for (std::size_t at = paragraph.find(' '); at != std::string_view::npos; at = paragraph.find(' ', at + 1)) {
        if (quoted(at)) continue;
        result.push_back(paragraph.substr(start, at - start));
        start = at + 1;
    }
    result.push_back(paragraph.substr(start));
    return result;
}

void wrapParagraph(std::string_view paragraph, double width, const AlertTextWrap::Measure& measure, std::string& out) {
    std::string line;
    bool first = true;
    for (std::string_view piece : pieces(paragraph, width, measure)) {
        // The first piece is never measured, so a piece wider than the width still gets a whole
        // line.
        if (first) {
            line = piece;
            first = false;
            continue;
        }
        std::string longer = line + " ";
        longer.append(piece);
        if (measure(longer) <= width) {
            line = std::move(longer);
        } else {
            // The space at the break becomes the newline.
            out += line;
            out += '\n';
            line = piece;
        }
    }
    out += line;
}

} // namespace

std::string AlertTextWrap::wrap(std::string_view text, double width, const Measure& measure) {
    std::string out;
    // Each space ends up as a space or a newline, so the output is exactly as long as the input.
    out.reserve(text.size());
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        wrapParagraph(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start), width,
                      measure, out);
        if (end == std::string_view::npos) break;
        out += '\n';
        start = end + 1;
    }
    return out;
}

} // namespace Platform
