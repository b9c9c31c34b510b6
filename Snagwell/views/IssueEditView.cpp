/*
 * Backs the edit sheet for one issue: it holds a draft issue plus text fields for the list,
 * milestone and estimate values, seeds those fields on construction, and turns them back into an
 * issue in parsedDraft. Save stamps updatedAt, hands the result to the save action and then
 * dismisses; cancel only dismisses. List fields are split where the separator forms a whole
 * character of its own. Estimates accept only plain decimal syntax and are read in the C locale.
 */
#include "SnagwellViews/IssueEditView.h"

#include "JoinedText.h"
#include "RuzezeRev/IssueDate.h"
#include "RuzezeRev/TextRules.h"
#include "SnagwellViews/EstimateText.h"
#include "SnagwellViews/IssueDetailView.h"

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <memory>

namespace Snagwell {

using namespace RuzezeRev;

namespace {

// Encodes one code point as UTF-8 for the byte search in parseList.
std::string utf8(char32_t c) {
    icu::UnicodeString s(static_cast<UChar32>(c));
    std::string out;
    s.toUTF8String(out);
    return out;
}

// Text the number syntax of the C library's reader accepts in the C locale,
// without the hexadecimal, infinity and not-a-number forms.
bool isDecimalSyntax(std::string_view text) {
    // Examples: "1.5", ".5", "5." and "-2e3" pass; ".", "1e", "0x1" and "inf" fail.
    std::size_t i = 0;
    auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        return i - start;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t mantissa = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissa += digits();
    }
    // Rejects text with no digits before the exponent, such as "." or "e5".
    if (mantissa == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (digits() == 0) return false;
    }
    return i == text.size();
}

// The C locale, made once and then only read.
locale_t cLocale() {
    // A function-local static is initialised once, even with concurrent callers.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

} // namespace

IssueEditView::IssueEditView(Issue issue, SaveAction onSave, DismissAction dismiss)
    : draft(std::move(issue)), onSave_(std::move(onSave)), dismiss_(std::move(dismiss)) {
    // Steps are edited one per line, and labels and assignees as comma-separated text.
    stepsText = joinedText(draft.stepsToReproduce, "\n");
    labelsText = joinedText(draft.labels, ", ");
    assigneesText = joinedText(draft.assignees, ", ");
    milestoneText = draft.milestone.value_or("");
    estimateText = formatEstimate(draft.estimate);
}

Issue IssueEditView::parsedDraft() const {
    Issue issue = draft;
    issue.stepsToReproduce = parseList(stepsText, U'\n');
    issue.labels = parseList(labelsText, U',');
    issue.assignees = parseList(assigneesText, U',');
    const std::string_view milestone = TextRules::trimBlanks(milestoneText);
    // A blank or all-space milestone is stored as no milestone.
    issue.milestone = milestone.empty() ? std::nullopt : std::optional<std::string>(std::string(milestone));
    issue.estimate = parseEstimate(estimateText);
    return issue;
}

void IssueEditView::save() {
    Issue issue = parsedDraft();
    issue.updatedAt = now();
    if (onSave_) onSave_(issue);
    if (dismiss_) dismiss_();
}

void IssueEditView::cancel() {
    if (dismiss_) dismiss_();
}

std::string IssueEditView::navigationTitle() const { return IssueDetailView::issueNumberText(draft.number); }

std::chrono::year_month_day IssueEditView::reportedDay() const {
    return std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(draft.reported));
}

// Invalid dates are ignored; otherwise the time of day is kept, so 14:30 on the old day becomes
// 14:30 on the picked day.
void IssueEditView::pickReportedDay(std::chrono::year_month_day day) {
    if (!day.ok()) return;
    const auto timeOfDay = draft.reported - std::chrono::floor<std::chrono::days>(draft.reported);
    draft.reported = std::chrono::sys_days(day) + timeOfDay;
}

std::vector<std::string> IssueEditView::parseList(std::string_view text, char32_t separator) {
    std::vector<std::string> pieces;
    auto addPiece = [&](std::string_view piece) {
        const std::string_view trimmed = TextRules::trimBlanks(piece);
        if (!trimmed.empty()) pieces.emplace_back(trimmed);
    };
    const std::string sep = utf8(separator);
    // Fast path: if the separator's bytes never occur, the whole trimmed text is the one piece.
    if (text.find(sep) == std::string_view::npos) {
        addPiece(text);
        return pieces;
    }

    // A separator counts only as a character of its own: "\r\n" is one character, not "\n".
    const icu::UnicodeString unicode =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> graphemes(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    // If no break iterator can be made, the whole text becomes one piece rather than being split.
    if (U_FAILURE(status)) {
        addPiece(text);
        return pieces;
    }
    graphemes->setText(unicode);
    const icu::UnicodeString separatorText(static_cast<UChar32>(separator));
    std::string piece;
    int32_t pieceStart = 0;
    for (int32_t start = graphemes->first(), end = graphemes->next(); end != icu::BreakIterator::DONE;
         start = end, end = graphemes->next()) {
        // Pieces are trimmed and empty ones dropped, so "a, b,,c" gives "a", "b" and "c".
        if (end - start == separatorText.length() && unicode.compare(start, end - start, separatorText) == 0) {
            piece.clear();
            unicode.tempSubStringBetween(pieceStart, start).toUTF8String(piece);
            addPiece(piece);
            pieceStart = end;
        }
    }
    piece.clear();
    // Adds the text after the last separator.
    unicode.tempSubStringBetween(pieceStart, unicode.length()).toUTF8String(piece);
    addPiece(piece);
    return pieces;
}

std::string IssueEditView::formatEstimate(std::optional<double> estimate) {
    return estimate ? EstimateText::of(*estimate).text : std::string();
}

std::optional<double> IssueEditView::parseEstimate(std::string_view text) {
    const std::string trimmed(TextRules::trimBlanks(text));
    // The syntax check runs first, so strtod's hexadecimal, infinity and not-a-number forms never
    // reach it; "1,5" gives no estimate.
    if (trimmed.empty() || !isDecimalSyntax(trimmed)) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    // The C locale keeps "." as the decimal point whatever the user's locale is; "  2.5 " gives
    // 2.5.
    const double value = strtod_l(trimmed.c_str(), &end, cLocale());
    if (end != trimmed.c_str() + trimmed.size()) return std::nullopt;
    // Too large to hold: an infinite estimate could not be written to the file.
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

} // namespace Snagwell
