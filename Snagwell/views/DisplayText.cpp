/*
 * Formats text for narrow places: a string cut at a limit with an ellipsis, and the ellipsis line
 * that counts hidden rows.
 */
#include "SnagwellViews/DisplayText.h"

#include "RuzezeRev/TextRules.h"

namespace Snagwell {

std::string DisplayText::shortened(std::string_view text, std::size_t limit) {
    const std::string_view prefix = RuzezeRev::TextRules::boundedPrefix(text, limit);
    if (prefix.size() == text.size()) return std::string(text);
    std::string shown;
    shown.reserve(prefix.size() + ellipsis.size());
    shown.append(prefix).append(ellipsis);
    return shown;
}

std::string DisplayText::moreRowsText(std::size_t hidden) {
    const std::string digits = std::to_string(hidden);
    std::string text(ellipsis);
    text += " and ";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before each group of three digits counted from the right, so 1234567 gives
        // 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    text += " more";
    return text;
}

} // namespace Snagwell
