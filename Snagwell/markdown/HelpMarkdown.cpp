/*
 * Splits help text into a flat list of numbered blocks: paragraphs, fenced code, horizontal rules,
 * headings, bullet items and ordered items. The text is cut into lines, and the parser looks at
 * each trimmed line in turn. It buffers paragraph or code lines until a blank line, a fence or
 * another block ends them. Prefix tests compare whole user-perceived characters, so a marker
 * followed by a combining mark does not count. Ordered-item detection takes a byte fast path and
 * falls back to ICU grapheme boundaries for lines it cannot settle by bytes.
 */
#include "SnagwellMarkdown/HelpMarkdown.h"

#include <RuzezeRev/TextRules.h>

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include <cstdint>
#include <memory>

namespace Snagwell {
namespace {

using RuzezeRev::TextRules::trimBlanks;

UChar32 firstCodePoint(std::string_view text);

// The prefix as whole user-perceived characters: a combining mark (or other
// extender) after its last ASCII character makes that character a different one.
bool startsWith(std::string_view text, std::string_view prefix) {
    if (text.substr(0, prefix.size()) != prefix) return false;
    // A following ASCII byte, or no byte at all, starts a new character, so the prefix is whole;
    // only a non-ASCII byte needs the property lookup.
    if (text.size() == prefix.size() || static_cast<unsigned char>(text[prefix.size()]) < 0x80) return true;
    const auto kind = static_cast<UGraphemeClusterBreak>(
        u_getIntPropertyValue(firstCodePoint(text.substr(prefix.size())), UCHAR_GRAPHEME_CLUSTER_BREAK));
    // For example, a fence followed by a combining acute accent is an extender case, so the line
    // is not taken as a fence.
    return kind != U_GCB_EXTEND && kind != U_GCB_ZWJ && kind != U_GCB_SPACING_MARK;
}

bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// Any Unicode numeric type counts, not only decimal digits.
bool isNumeric(UChar32 c) { return u_getIntPropertyValue(c, UCHAR_NUMERIC_TYPE) != U_NT_NONE; }

// Lines end at each line feed that does not follow a carriage return: the pair
// is one user-perceived character, and it is not a line feed.
std::vector<std::string_view> lines(std::string_view text) {
    std::vector<std::string_view> result;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A CR LF pair does not end a line here, so both bytes stay inside the returned view.
        if (text[i] != '\n' || (i > 0 && text[i - 1] == '\r')) continue;
        result.push_back(text.substr(start, i - start));
        start = i + 1;
    }
    // The rest after the last break is always pushed, so empty text gives one empty line and a
    // trailing newline gives a final empty line.
    result.push_back(text.substr(start));
    return result;
}

// The user-perceived characters of a text, as byte boundaries (ICU's extended grapheme clusters).
class CharacterBoundaries {
public:
    // One status is threaded through every ICU call, so a failure in any of them leaves ok false;
    // callers check ok before calling next.
    explicit CharacterBoundaries(std::string_view text) {
        UErrorCode status = U_ZERO_ERROR;
        text_.reset(utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status));
        iterator_.reset(ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status));
        if (U_SUCCESS(status)) ubrk_setUText(iterator_.get(), text_.get(), &status);
        ok_ = U_SUCCESS(status);
        // Puts the iterator at offset 0 so the first next returns the end of the first character.
        if (ok_) ubrk_first(iterator_.get());
    }
    bool ok() const { return ok_; }
    // The end of the next character, or none at the end of the text.
    std::optional<std::size_t> next() {
        const int32_t end = ubrk_next(iterator_.get());
        if (end == UBRK_DONE) return std::nullopt;
        return static_cast<std::size_t>(end);
    }

private:
    struct CloseText {
        void operator()(UText* t) const { utext_close(t); }
    };
    struct CloseIterator {
        void operator()(UBreakIterator* b) const { ubrk_close(b); }
    };
    std::unique_ptr<UText, CloseText> text_;
    std::unique_ptr<UBreakIterator, CloseIterator> iterator_;
    bool ok_ = false;
};

UChar32 firstCodePoint(std::string_view text) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    int32_t i = 0;
    UChar32 c = -1;
    // Empty text gives -1, and malformed UTF-8 makes U8_NEXT yield a negative value; neither has a
    // numeric property.
    if (length > 0) U8_NEXT(bytes, i, length, c);
    return c;
}

// Slow path: the marker is a run of characters that each start with a numeric code point, then a
// "." character and a " " character, each a whole cluster. Returns the marker with its dot, and
// the text after the blank.
std::optional<std::pair<std::string, std::string>> orderedItemByCharacters(std::string_view line) {
    CharacterBoundaries characters(line);
    if (!characters.ok()) return std::nullopt;
    std::size_t runEnd = 0;
    std::optional<std::size_t> end;
    // The run of characters whose first code point is numeric.
    while ((end = characters.next())) {
        if (!isNumeric(firstCodePoint(line.substr(runEnd, *end - runEnd)))) break;
        runEnd = *end;
    }
    // Fails when the line has no leading numeral, ends inside the run, or the run is followed by
    // anything but a lone dot, such as a dot carrying a combining mark.
    if (runEnd == 0 || !end || line.substr(runEnd, *end - runEnd) != ".") return std::nullopt;
    const std::size_t dotEnd = *end;
    end = characters.next();
    if (!end || line.substr(dotEnd, *end - dotEnd) != " ") return std::nullopt;
    return std::pair{std::string(line.substr(0, dotEnd)), std::string(line.substr(*end))};
}

class Parser {
public:
    std::vector<HelpBlock> parse(std::string_view text) {
        for (std::string_view line : lines(text)) take(line);
        // A fence left open at the end still emits its code block, and any pending paragraph is
        // flushed after it.
        if (!codeLines_.empty()) emitCode();
        flushParagraph();
        return std::move(blocks_);
    }

private:
    void take(std::string_view line) {
        const std::string_view t = trimBlanks(line);
        // A fence toggles code mode; opening one flushes a pending paragraph first so the blocks
        // keep the text's order.
        if (startsWith(t, "```")) {
            if (inCode_) emitCode();
            else flushParagraph();
            inCode_ = !inCode_;
        } else if (inCode_) {
            // Code lines keep their blanks, unlike every other kind of line.
            codeLines_.push_back(line);
        } else if (t.empty()) {
            flushParagraph();
        } else if (t == "---" || t == "***" || t == "___") {
            flushParagraph();
            emit(HelpBlock::Rule{});
        } else if (const std::optional<int> level = headingLevelOf(t)) {
            flushParagraph();
            // The heading text drops the hash marks and the blanks after them; for example "##
            // Title" gives level 2 and "Title".
            emit(HelpBlock::Heading{*level, std::string(trimBlanks(t.substr(static_cast<std::size_t>(*level))))});
        } else if (startsWith(t, "- ") || startsWith(t, "* ")) {
            flushParagraph();
            emit(HelpBlock::Bullet{std::string(t.substr(2))});
        } else if (auto item = orderedItemFrom(t)) {
            flushParagraph();
            emit(HelpBlock::Ordered{std::move(item->first), std::move(item->second)});
        } else {
            // Paragraph lines are stored trimmed and later joined with single spaces.
            paragraphLines_.push_back(t);
        }
    }

    void emit(HelpBlock::Kind kind) {
        // IDs count up from 0 in emit order, one per block.
        blocks_.push_back(HelpBlock{nextID_, std::move(kind)});
        ++nextID_;
    }

    void emitCode() {
        emit(HelpBlock::Code{join(codeLines_, "\n")});
        codeLines_.clear();
    }

    void flushParagraph() {
        if (paragraphLines_.empty()) return;
        emit(HelpBlock::Paragraph{join(paragraphLines_, " ")});
        paragraphLines_.clear();
    }

    static std::string join(const std::vector<std::string_view>& pieces, std::string_view separator) {
        std::size_t size = 0;
        // Reserves one separator per piece, one more than is needed, so the appends do not
        // reallocate.
        for (std::string_view piece : pieces) size += piece.size() + separator.size();
        std::string joined;
        joined.reserve(size);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (i > 0) joined += separator;
            joined += pieces[i];
        }
        return joined;
    }

    std::vector<HelpBlock> blocks_;
    int nextID_ = 0;
    std::vector<std::string_view> paragraphLines_;
    bool inCode_ = false;
    std::vector<std::string_view> codeLines_;
};

} // namespace

std::vector<HelpBlock> parseHelpMarkdown(std::string_view text) { return Parser().parse(text); }

std::optional<int> headingLevelOf(std::string_view line) {
    std::size_t n = 0;
    while (n < line.size() && line[n] == '#') ++n;
    // One to six hashes, then a blank character: "#x", "##" and seven hashes are not headings.
    if (n == 0 || n > 6 || !startsWith(line.substr(n), " ")) return std::nullopt;
    return static_cast<int>(n);
}

std::optional<std::pair<std::string, std::string>> orderedItemFrom(std::string_view line) {
    if (line.empty()) return std::nullopt;
    const auto first = static_cast<unsigned char>(line.front());
    // An ASCII first byte that is not a digit can never start a numeral; a non-ASCII one might.
    if (first < 0x80 && !isAsciiDigit(line.front())) return std::nullopt;
    // ASCII digits, ".", " " and then ASCII (or the end): no character can span these bytes.
    std::size_t run = 0;
    while (run < line.size() && isAsciiDigit(line[run])) ++run;
    // Digits, a dot, a blank, then ASCII or the end: for example "12. Buy" gives "12." and "Buy".
    if (run > 0 && line.size() > run + 1 && line[run] == '.' && line[run + 1] == ' ' &&
        (line.size() == run + 2 || static_cast<unsigned char>(line[run + 2]) < 0x80))
        return std::pair{std::string(line.substr(0, run + 1)), std::string(line.substr(run + 2))};
    // Digits followed by any ASCII byte other than a dot cannot become an item.
    if (run > 0 && run < line.size() && static_cast<unsigned char>(line[run]) < 0x80 && line[run] != '.')
        return std::nullopt;
    // Digits and a dot followed by any ASCII byte other than a blank also fail.
    if (run > 0 && line.size() > run + 1 && line[run] == '.' && static_cast<unsigned char>(line[run + 1]) < 0x80 &&
        line[run + 1] != ' ')
        return std::nullopt;
    // Left to the grapheme walk: a non-ASCII first byte, or ASCII digits followed by a non-ASCII
    // byte in a place the byte checks cannot settle.
    return orderedItemByCharacters(line);
}

} // namespace Snagwell
