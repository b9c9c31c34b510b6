/*
 * Finds where a text stops being JSON and words that place as "line L, column C: what". Scanner
 * makes one pass with an explicit stack of open containers and a state saying what may come next,
 * and returns the byte offset and wording of the first problem. located turns that offset into a
 * line and a character column, and adds a hint when the line starts with a merge-conflict marker.
 * describe maps the parser's error code to a message, scanning only when the code gives nothing
 * more precise, and refusalAtStart judges a text from its first bytes alone.
 */
#include "JsonSyntaxError.h"

#include <unicode/utf8.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace RuzezeRev {

namespace {

// The parser's own limit; deeper text is refused, so the scan says where it starts.
constexpr std::size_t maxDepth = simdjson::DEFAULT_MAX_DEPTH;

// offset is a byte index into the scanned text; what is the wording without its position.
struct Problem {
    std::size_t offset;
    std::string what;
};

class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    // Returns none only when the whole text is one JSON value with nothing but white space after
    // it. Each turn of the loop reads one token and moves want on, while open holds '{' or '[' for
    // every container not yet closed.
    std::optional<Problem> firstProblem() {
        skipSpace();
        if (pos_ >= text_.size()) return Problem{pos_, "the file holds no JSON value"};
        // Containers are tracked on an explicit stack, so deep nesting costs no recursion.
        std::vector<char> open;
        // valueOrClose and keyOrClose hold just after '[' and '{', so "[]" and "{}" close at once.
        // After a comma only a value or key is allowed, so "[1,]" stops at ']' with "unexpected
        // character ']'".
        enum class Want { value, valueOrClose, key, keyOrClose, colon, commaOrClose };
        Want want = Want::value;
        while (true) {
            skipSpace();
            // A finished top-level value leaves commaOrClose with an empty stack. Any further
            // byte, such as the "2" of "1 2", is reported as coming after the end of the value.
            if (open.empty() && want == Want::commaOrClose) {
                if (pos_ < text_.size()) return unexpected("after the end of the JSON value");
                return std::nullopt;
            }
            // Running out in any other state means an unfinished value: "{\"a\":" is reported at
            // offset 5, its end.
            if (pos_ >= text_.size()) return Problem{pos_, "unexpected end of the text"};
            const char c = text_[pos_];
            switch (want) {
            case Want::value:
            case Want::valueOrClose:
                if (want == Want::valueOrClose && c == ']') {
                    ++pos_;
                    open.pop_back();
                    want = Want::commaOrClose;
                    break;
                }
                if (c == '{' || c == '[') {
                    // The depth is checked before the push, so at most maxDepth containers are
                    // open at once.
                    if (open.size() >= maxDepth)
                        return Problem{pos_,
                                       "arrays and objects nest deeper than " + std::to_string(maxDepth) + " levels"};
                    open.push_back(c);
                    ++pos_;
                    want = c == '{' ? Want::keyOrClose : Want::valueOrClose;
                    break;
                }
                if (auto problem = scalar()) return problem;
                want = Want::commaOrClose;
                break;
            case Want::key:
            case Want::keyOrClose:
                if (want == Want::keyOrClose && c == '}') {
                    ++pos_;
                    open.pop_back();
                    want = Want::commaOrClose;
                    break;
                }
                if (c != '"') return unexpected("where a key in quotes was expected");
                if (auto problem = string()) return problem;
                want = Want::colon;
                break;
            case Want::colon:
                if (c != ':') return unexpected("where ':' was expected");
                ++pos_;
                want = Want::value;
                break;
            case Want::commaOrClose:
                if (c == ',') {
                    ++pos_;
                    // The stack is never empty here, because an empty stack in this state returned
                    // at the top of the loop. Its innermost entry decides whether a key or a value
                    // follows.
                    want = open.back() == '{' ? Want::key : Want::value;
                } else if ((c == '}' && open.back() == '{') || (c == ']' && open.back() == '[')) {
                    ++pos_;
                    open.pop_back();
                } else {
                    return unexpected(open.back() == '{' ? "where ',' or '}' was expected"
                                                         : "where ',' or ']' was expected");
                }
                break;
            }
        }
    }

private:
    void skipSpace() {
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r'))
            ++pos_;
    }

    // Names the character at the position, whole when it is a valid UTF-8 sequence.
    Problem unexpected(const std::string& context = {}) const {
        // Callers reach this only with pos_ inside the text, so the byte read exists.
        const auto c = static_cast<unsigned char>(text_[pos_]);
        std::string what;
        // Printable ASCII is quoted as it is. Bytes from 0x80 up are decoded as UTF-8, and the
        // lead byte is given in hex when the sequence is ill-formed. The rest, 0x7F and bytes
        // below 0x20, are named in hex as control characters.
        if (c >= 0x20 && c < 0x7F) {
            what = std::string("unexpected character '") + static_cast<char>(c) + "'";
        } else if (c >= 0x80) {
            std::int32_t next = static_cast<std::int32_t>(pos_);
            UChar32 code;
            // U8_NEXT moves next past the sequence and sets code negative for an ill-formed one,
            // so next - pos_ is the character's byte length.
            U8_NEXT(reinterpret_cast<const std::uint8_t*>(text_.data()), next, static_cast<std::int32_t>(text_.size()),
                    code);
            what = code < 0 ? "invalid UTF-8 byte " + hexByte(c)
                            : "unexpected character '" + std::string(text_.substr(pos_, next - pos_)) + "'";
        } else {
            what = "unexpected control character " + hexByte(c);
        }
        if (!context.empty()) what += " " + context;
        return Problem{pos_, what};
    }

    static std::string hexByte(unsigned c) {
        static constexpr char hex[] = "0123456789ABCDEF";
        return std::string("0x") + hex[c >> 4] + hex[c & 0xF];
    }

    bool literal(std::string_view word) {
        // substr stops at the end of the text, so a cut-off word such as "tru" compares unequal
        // and nothing is consumed; scalar then reports it at its first letter.
        if (text_.substr(pos_, word.size()) != word) return false;
        pos_ += word.size();
        return true;
    }

    std::optional<Problem> scalar() {
        const char c = text_[pos_];
        if (c == '"') return string();
        if (c == 't' && literal("true")) return std::nullopt;
        if (c == 'f' && literal("false")) return std::nullopt;
        if (c == 'n' && literal("null")) return std::nullopt;
        if (c == '-' || (c >= '0' && c <= '9')) return number();
        return unexpected();
    }

    std::optional<Problem> number() {
        // Follows the JSON number grammar: an optional minus, an integer part with no leading
        // zero, an optional fraction and an optional signed exponent. Every problem points at the
        // number's first byte. "-", "1." and "1e+" are invalid, and "01" has a leading zero, while
        // "0" alone is accepted.
        const std::size_t start = pos_;
        const auto digitAt = [this](std::size_t i) { return i < text_.size() && text_[i] >= '0' && text_[i] <= '9'; };
        if (text_[pos_] == '-') ++pos_;
        if (!digitAt(pos_)) return Problem{start, "invalid number"};
        if (text_[pos_] == '0' && digitAt(pos_ + 1)) return Problem{start, "invalid number (a leading zero)"};
        while (digitAt(pos_)) ++pos_;
        if (pos_ < text_.size() && text_[pos_] == '.') {
            ++pos_;
            if (!digitAt(pos_)) return Problem{start, "invalid number"};
            while (digitAt(pos_)) ++pos_;
        }
        if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
            ++pos_;
            if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
            if (!digitAt(pos_)) return Problem{start, "invalid number"};
            while (digitAt(pos_)) ++pos_;
        }
        // Any literal of this form is read, whatever its size (numbers are checked by the reader).
        return std::nullopt;
    }

    std::optional<Problem> string() {
        // start is the opening quote, where an unclosed text is reported; control characters and
        // bad bytes are reported at their own offset.
        const std::size_t start = pos_;
        ++pos_;
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(text_.data());
        const auto length = static_cast<std::int32_t>(text_.size());
        while (true) {
            if (pos_ >= text_.size()) return Problem{start, "a text in quotes is not closed"};
            const auto c = static_cast<unsigned char>(text_[pos_]);
            if (c == '"') {
                ++pos_;
                return std::nullopt;
            }
            // JSON allows no raw byte below 0x20 inside quotes, and a raw line feed gets its own
            // advice.
            if (c < 0x20) {
                return Problem{pos_, c == '\n' ? "a line break inside a text in quotes (write it as \\n)"
                                               : "control character " + hexByte(c) + " inside a text in quotes"};
            }
            if (c == '\\') {
                if (auto problem = escape()) return problem;
                continue;
            }
            if (c >= 0x80) {
                std::int32_t next = static_cast<std::int32_t>(pos_);
                UChar32 code;
                U8_NEXT(bytes, next, length, code);
                if (code < 0) return Problem{pos_, "invalid UTF-8 byte " + hexByte(c)};
                pos_ = static_cast<std::size_t>(next);
                continue;
            }
            ++pos_;
        }
    }

    std::optional<unsigned> hex4(std::size_t at) const {
        // Reads four hex digits starting at at, in either case: "00e9" gives 0xE9, which is 233.
        // Returns none when fewer than four bytes remain or any of them is not a hex digit.
        if (at + 4 > text_.size()) return std::nullopt;
        unsigned value = 0;
        for (std::size_t i = at; i < at + 4; ++i) {
            const char h = text_[i];
            unsigned digit;
            if (h >= '0' && h <= '9') digit = static_cast<unsigned>(h - '0');
            else if (h >= 'a' && h <= 'f') digit = static_cast<unsigned>(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F') digit = static_cast<unsigned>(h - 'A' + 10);
            else return std::nullopt;
            value = value * 16 + digit;
        }
        return value;
    }

    std::optional<Problem> escape() {
        const std::size_t start = pos_;
        // A backslash as the last byte leaves the quotes unclosed.
        if (pos_ + 1 >= text_.size()) return Problem{start, "a text in quotes is not closed"};
        const char e = text_[pos_ + 1];
        if (e == '"' || e == '\\' || e == '/' || e == 'b' || e == 'f' || e == 'n' || e == 'r' || e == 't') {
            pos_ += 2;
            return std::nullopt;
        }
        if (e != 'u') return Problem{start, "invalid escape sequence '\\" + std::string(1, e) + "'"};
        const std::optional<unsigned> unit = hex4(pos_ + 2);
        if (!unit) return Problem{start, "invalid \\u escape (it needs four hexadecimal digits)"};
        pos_ += 6;
        if (*unit >= 0xDC00 && *unit <= 0xDFFF)
            return Problem{start, "the escape " + std::string(text_.substr(start, 6)) + " is a lone surrogate"};
        if (*unit >= 0xD800 && *unit <= 0xDBFF) {
            const bool paired = pos_ + 1 < text_.size() && text_[pos_] == '\\' && text_[pos_ + 1] == 'u';
            const std::optional<unsigned> low = paired ? hex4(pos_ + 2) : std::nullopt;
            if (!low || *low < 0xDC00 || *low > 0xDFFF)
                return Problem{start, "the escape " + std::string(text_.substr(start, 6)) + " is a lone surrogate"};
            pos_ += 6;
        }
        return std::nullopt;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

bool startsWithMarker(std::string_view line) {
    // Tests the four seven-character merge-conflict markers at the very start of the line.
    for (const std::string_view marker : {"<<<<<<<", "=======", ">>>>>>>", "|||||||"})
        if (line.substr(0, marker.size()) == marker) return true;
    return false;
}

std::string located(std::string_view text, const Problem& problem) {
    // line counts the line feeds before the offset, plus one, and lineStart is the byte after the
    // last of them. The loops stop at the text's end, so an offset at the end names the last line.
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < problem.offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    // Columns count characters, not bytes.
    std::size_t column = 1;
    for (std::size_t i = lineStart; i < problem.offset && i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++column;
    std::string message = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + problem.what;
    if (startsWithMarker(text.substr(lineStart)))
        message += " (the file may contain unresolved merge-conflict markers)";
    return message;
}

bool looksLikeUtf16(std::string_view text) {
    return text.substr(0, 2) == "\xFF\xFE" || text.substr(0, 2) == "\xFE\xFF";
}

constexpr std::string_view utf16Text = "the file is not UTF-8 text (it looks like UTF-16); save it as UTF-8";

} // namespace

std::optional<std::string> JsonSyntaxError::problemIn(std::string_view text) {
    if (auto problem = Scanner(text).firstProblem()) return located(text, *problem);
    return std::nullopt;
}

std::string JsonSyntaxError::tooLarge(std::uint64_t size) {
    return "the file is too large to be read (" + std::to_string(size) + " bytes)";
}

std::optional<std::string> JsonSyntaxError::refusalAtStart(std::string_view firstBytes, bool whole) {
    // The cheapest checks run first. A UTF-16 byte-order mark decides at once, while white space
    // alone or a first character that can start a value leaves the answer open.
    if (looksLikeUtf16(firstBytes)) return std::string(utf16Text);
    const std::size_t first = firstBytes.find_first_not_of(" \t\n\r");
    if (first == std::string_view::npos) return std::nullopt;
    // These are the characters that can begin a JSON value: object, array, string, true, false,
    // null or number.
    if (std::string_view("{[\"tfn-0123456789").find(firstBytes[first]) != std::string_view::npos) return std::nullopt;
    // The message names the character (up to four bytes) and looks for a merge-conflict
    // marker at the start of its line.
    if (!whole && first + 8 > firstBytes.size()) return std::nullopt;
    // Here the first character cannot start any value, so the scan stops at it and words it as
    // describe would.
    return problemIn(firstBytes);
}

std::string JsonSyntaxError::describe(std::string_view text, simdjson::error_code parserError) {
    if (parserError == simdjson::CAPACITY) return tooLarge(text.size());
    if (parserError == simdjson::MEMALLOC) return "there is not enough memory to read the file";
    if (looksLikeUtf16(text)) return std::string(utf16Text);
    if (auto problem = Scanner(text).firstProblem()) return located(text, *problem);
    // When the scan accepts text the parser refused, the parser's own message is the only
    // explanation left.
    return std::string("the text is not valid JSON (") + simdjson::error_message(parserError) + ")";
}

} // namespace RuzezeRev
