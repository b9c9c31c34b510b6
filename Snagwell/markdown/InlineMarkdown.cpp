/*
 * Turns one span of inline Markdown into runs of text, each tagged with emphasis, strong,
 * strikethrough and code flags and an optional link. Scanning splits the source into nodes:
 * literal text, code spans, delimiter runs of '*', '_' or '~', and '[' openers. Emphasis runs that
 * can open or close are kept in a doubly linked delimiter list over node indices. A ']' with a
 * valid link tail settles the emphasis inside the brackets and records the link's node range; the
 * remaining delimiters are matched the same way at the end. Matches are stored as node ranges per
 * flag, and buildRuns turns them into levels and merges neighbours that share formatting.
 */
#include "SnagwellMarkdown/InlineMarkdown.h"

#include "RuzezeRev/TextRules.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <optional>

namespace Snagwell {
namespace {

// One piece of the text as read: literal text, a code span, or a delimiter run
// whose characters stay literal unless they are matched.
struct Node {
    std::string text;
    bool code = false;
    char delim = 0; // '*', '_' or '~' for an emphasis run, '[' for a link opener
    // Length of the run as scanned. The text shrinks as characters are used, but the matching
    // rules use this length.
    std::size_t origLen = 0;
    bool canOpen = false;
    bool canClose = false;
    // Neighbours in the delimiter list as node indices, -1 at either end.
    int prevDelim = -1;
    int nextDelim = -1;
    // unlist checks this, so removing a node twice does nothing.
    bool listed = false;
};

enum Flag { emphasisFlag, strongFlag, strikeFlag, flagCount };

// Half-open range of node indices.
struct Range {
    std::size_t begin;
    std::size_t end;
};

bool isAsciiPunctuation(char32_t c) {
    return (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) || (c >= 0x7B && c <= 0x7E);
}

bool isWhitespace(char32_t c) {
    // Tab, line feed, form feed, carriage return and Unicode space separators count.
    return c == '\t' || c == '\n' || c == '\f' || c == '\r' || u_charType(static_cast<UChar32>(c)) == U_SPACE_SEPARATOR;
}

bool isPunctuation(char32_t c) {
    // ASCII symbols such as '$' or '+' count as well as every Unicode P category.
    return isAsciiPunctuation(c) || (U_GET_GC_MASK(static_cast<UChar32>(c)) & U_GC_P_MASK) != 0;
}

class Parser {
public:
    explicit Parser(std::string_view text) : src_(text) {}

    std::vector<InlineRun> run() {
        scan();
        // A bottom of -1 takes every delimiter still listed.
        processEmphasis(-1);
        return buildRuns();
    }

private:
    std::string_view src_;
    std::size_t pos_ = 0;
    std::vector<Node> nodes_;
    int tail_ = -1;                  // last emphasis delimiter still listed
    std::vector<int> brackets_;      // node indices of "[" openers
    std::size_t activeBrackets_ = 0; // brackets_ below this index may not open a link (no links in links)
    std::array<std::vector<Range>, flagCount> flagRanges_;
    std::vector<std::pair<Range, std::string>> links_;

    // The code point before / at a byte offset; the text's ends count as white space.
    char32_t codePointBefore(std::size_t offset) const {
        // A run at the very start sees a blank before it, so it can be left-flanking.
        if (offset == 0) return U' ';
        const auto* bytes = reinterpret_cast<const uint8_t*>(src_.data());
        auto i = static_cast<int32_t>(offset);
        UChar32 c;
        U8_PREV(bytes, 0, i, c);
        return static_cast<char32_t>(c);
    }
    char32_t codePointAt(std::size_t offset) const {
        if (offset >= src_.size()) return U' ';
        const auto* bytes = reinterpret_cast<const uint8_t*>(src_.data());
        auto i = static_cast<int32_t>(offset);
        UChar32 c;
        U8_NEXT(bytes, i, static_cast<int32_t>(src_.size()), c);
        return static_cast<char32_t>(c);
    }

    void addText(std::string text) {
        if (text.empty()) return;
        Node node;
        node.text = std::move(text);
        nodes_.push_back(std::move(node));
    }

    void scan() {
        std::string literal;
        auto flush = [&] {
            addText(std::move(literal));
            literal.clear();
        };
        while (pos_ < src_.size()) {
            const char c = src_[pos_];
            switch (c) {
            case '\\':
                // A backslash escapes only ASCII punctuation; before anything else it stays
                // literal, and the next byte is scanned normally.
                if (pos_ + 1 < src_.size() && isAsciiPunctuation(static_cast<unsigned char>(src_[pos_ + 1]))) {
                    literal += src_[pos_ + 1];
                    pos_ += 2;
                } else {
                    literal += c;
                    ++pos_;
                }
                break;
            case '`':
                flush();
                scanCodeSpan();
                break;
            case '*':
            case '_':
            case '~':
                flush();
                scanDelimiterRun(c);
                break;
            case '[': {
                flush();
                Node node;
                node.text.assign(1, '['); // not = "[": gcc 12 misreads it as an overlapping copy (-Wrestrict)
                node.delim = '[';
                nodes_.push_back(std::move(node));
                brackets_.push_back(static_cast<int>(nodes_.size() - 1));
                ++pos_;
                break;
            }
            case ']':
                flush();
                closeBracket();
                break;
            case '<':
                flush();
                scanAutolink();
                break;
            default:
                literal += c;
                ++pos_;
                break;
            }
        }
        flush();
    }

    void scanCodeSpan() {
        const std::size_t start = pos_;
        while (pos_ < src_.size() && src_[pos_] == '`') ++pos_;
        const std::size_t ticks = pos_ - start;
        for (std::size_t i = pos_; i < src_.size();) {
            if (src_[i] != '`') {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < src_.size() && src_[j] == '`') ++j;
            // A span closes only on a backtick run of exactly the opening length; for example in
            // "``a`b``" the single backtick stays inside the span.
            if (j - i == ticks) {
                std::string content(src_.substr(pos_, i - pos_));
                // One blank on each side is padding, so that a span can begin or end with a backtick.
                if (content.size() >= 2 && content.front() == ' ' && content.back() == ' ' &&
                    content.find_first_not_of(' ') != std::string::npos)
                    content = content.substr(1, content.size() - 2);
                Node node;
                node.text = std::move(content);
                node.code = true;
                nodes_.push_back(std::move(node));
                pos_ = j;
                return;
            }
            i = j;
        }
        // With no closing run, the opening backticks stay literal and scanning resumes right after
        // them.
        addText(std::string(src_.substr(start, ticks)));
    }

    void scanDelimiterRun(char c) {
        const std::size_t start = pos_;
        while (pos_ < src_.size() && src_[pos_] == c) ++pos_;
        const std::size_t length = pos_ - start;
        const char32_t before = codePointBefore(start);
        const char32_t after = codePointAt(pos_);
        // Flanking looks at the code points around the whole run: "a*b" is both left- and
        // right-flanking, while "*a" after a blank is only left-flanking.
        const bool leftFlanking =
            !isWhitespace(after) && (!isPunctuation(after) || isWhitespace(before) || isPunctuation(before));
        const bool rightFlanking =
            !isWhitespace(before) && (!isPunctuation(before) || isWhitespace(after) || isPunctuation(after));
        Node node;
        node.text.assign(length, c);
        node.delim = c;
        node.origLen = length;
        if (c == '_') {
            // An intraword '_' can open or close only with punctuation on the matching side, so
            // snake_case stays literal.
            node.canOpen = leftFlanking && (!rightFlanking || isPunctuation(before));
            node.canClose = rightFlanking && (!leftFlanking || isPunctuation(after));
        } else {
            node.canOpen = leftFlanking;
            node.canClose = rightFlanking;
        }
        // Runs of three or more tildes never strike through.
        if (c == '~' && length > 2) node.canOpen = node.canClose = false;
        nodes_.push_back(std::move(node));
        // Runs that can neither open nor close stay out of the list and remain plain text.
        if (nodes_.back().canOpen || nodes_.back().canClose) list(static_cast<int>(nodes_.size() - 1));
    }

    void scanAutolink() {
        // <scheme:rest> with a scheme of 2 to 32 characters and no blanks, controls or angle brackets.
        std::size_t i = pos_ + 1;
        const std::size_t schemeStart = i;
        if (i < src_.size() && std::isalpha(static_cast<unsigned char>(src_[i]))) {
            while (i < src_.size() && (std::isalnum(static_cast<unsigned char>(src_[i])) || src_[i] == '+' ||
                                       src_[i] == '.' || src_[i] == '-'))
                ++i;
            const std::size_t schemeLength = i - schemeStart;
            if (schemeLength >= 2 && schemeLength <= 32 && i < src_.size() && src_[i] == ':') {
                std::size_t j = i + 1;
                while (j < src_.size() && src_[j] != '>' && src_[j] != '<' &&
                       static_cast<unsigned char>(src_[j]) > 0x20 && src_[j] != 0x7F)
                    ++j;
                // On success the URL is one node, and the link range covers just that node.
                // Otherwise the '<' becomes literal and scanning continues after it.
                if (j < src_.size() && src_[j] == '>') {
                    std::string url(src_.substr(schemeStart, j - schemeStart));
                    const std::size_t index = nodes_.size();
                    addText(url);
                    links_.push_back({{index, index + 1}, std::move(url)});
                    pos_ = j + 1;
                    return;
                }
            }
        }
        addText("<");
        ++pos_;
    }

    void closeBracket() {
        ++pos_;
        if (brackets_.empty()) {
            addText("]");
            return;
        }
        const int opener = brackets_.back();
        // The top opener counts as active only while the stack is deeper than activeBrackets_. An
        // inactive or failed ']' still pops the opener and becomes literal.
        const bool active = brackets_.size() > activeBrackets_;
        brackets_.pop_back();
        if (!active) {
            addText("]");
            return;
        }
        std::size_t end = pos_;
        // end moves past the tail only on success, and pos_ jumps there so the tail's bytes never
        // become text.
        std::optional<std::string> destination = parseLinkTail(end);
        if (!destination) {
            addText("]");
            return;
        }
        pos_ = end;
        // Emphasis inside the link text is settled first, bounded by the opener, so no delimiter
        // pairs across the link's edges.
        processEmphasis(opener);
        // The '[' node stays but prints nothing; the link covers the nodes after it up to the
        // current end.
        nodes_[static_cast<std::size_t>(opener)].text.clear();
        links_.push_back({{static_cast<std::size_t>(opener) + 1, nodes_.size()}, std::move(*destination)});
        // Every '[' still on the stack becomes inactive, so links do not nest.
        activeBrackets_ = brackets_.size();
    }

    void skipLinkBlanks(std::size_t& i) const {
        bool lineEnding = false;
        while (i < src_.size()) {
            const char c = src_[i];
            if (c == ' ' || c == '\t') {
                ++i;
                continue;
            }
            // Spaces and tabs may repeat, but at most one line ending is crossed (CR, LF or CR
            // LF).
            if ((c == '\n' || c == '\r') && !lineEnding) {
                lineEnding = true;
                i += (c == '\r' && i + 1 < src_.size() && src_[i + 1] == '\n') ? 2 : 1;
                continue;
            }
            break;
        }
    }

    // "(destination "title")" after the closing bracket; the destination without its escapes.
    std::optional<std::string> parseLinkTail(std::size_t& i) const {
        if (i >= src_.size() || src_[i] != '(') return std::nullopt;
        ++i;
        skipLinkBlanks(i);
        std::string destination;
        // The angle form may hold blanks, but no '<' or line ending, and it ends at '>'.
        if (i < src_.size() && src_[i] == '<') {
            ++i;
            for (;;) {
                if (i >= src_.size()) return std::nullopt;
                const char c = src_[i];
                if (c == '>') {
                    ++i;
                    break;
                }
                if (c == '<' || c == '\n' || c == '\r') return std::nullopt;
                if (c == '\\' && i + 1 < src_.size() && isAsciiPunctuation(static_cast<unsigned char>(src_[i + 1]))) {
                    destination += src_[i + 1];
                    i += 2;
                    continue;
                }
                destination += c;
                ++i;
            }
        } else {
            // The bare form stops at a blank, a control or an unbalanced ')'. Parentheses must
            // balance, with nesting capped at 32.
            int depth = 0;
            while (i < src_.size()) {
                const auto c = static_cast<unsigned char>(src_[i]);
                if (c <= 0x20 || c == 0x7F) break;
                if (c == '\\' && i + 1 < src_.size() && isAsciiPunctuation(static_cast<unsigned char>(src_[i + 1]))) {
                    destination += src_[i + 1];
                    i += 2;
                    continue;
                }
                if (c == '(') {
                    if (++depth > 32) return std::nullopt;
                } else if (c == ')') {
                    if (depth == 0) break;
                    --depth;
                }
                destination += static_cast<char>(c);
                ++i;
            }
            if (depth != 0) return std::nullopt;
        }
        const std::size_t beforeBlanks = i;
        skipLinkBlanks(i);
        // A title needs at least one blank before it; its text is skipped and not kept.
        if (i < src_.size() && i > beforeBlanks && (src_[i] == '"' || src_[i] == '\'' || src_[i] == '(')) {
            const char close = src_[i] == '(' ? ')' : src_[i];
            ++i;
            for (;;) {
                if (i >= src_.size()) return std::nullopt;
                if (src_[i] == '\\' && i + 1 < src_.size()) {
                    i += 2;
                    continue;
                }
                if (src_[i] == close) {
                    ++i;
                    break;
                }
                // A parenthesised title may not hold an unescaped '('.
                if (close == ')' && src_[i] == '(') return std::nullopt;
                ++i;
            }
            skipLinkBlanks(i);
        }
        // Once blanks and any title are passed, the tail must end with ')' or there is no link.
        if (i >= src_.size() || src_[i] != ')') return std::nullopt;
        ++i;
        return destination;
    }

    // Appends at tail_; delimiters are listed in source order, so indices rise along the list.
    void list(int index) {
        Node& node = nodes_[static_cast<std::size_t>(index)];
        node.prevDelim = tail_;
        node.nextDelim = -1;
        node.listed = true;
        if (tail_ != -1) nodes_[static_cast<std::size_t>(tail_)].nextDelim = index;
        tail_ = index;
    }

    void unlist(int index) {
        Node& node = nodes_[static_cast<std::size_t>(index)];
        if (!node.listed) return;
        if (node.prevDelim != -1) nodes_[static_cast<std::size_t>(node.prevDelim)].nextDelim = node.nextDelim;
        if (node.nextDelim != -1) nodes_[static_cast<std::size_t>(node.nextDelim)].prevDelim = node.prevDelim;
        if (tail_ == index) tail_ = node.prevDelim;
        node.listed = false;
        node.prevDelim = node.nextDelim = -1;
    }

    static int bucketOf(const Node& closer) {
        // Tilde closers are keyed by length alone. '*' and '_' take buckets 3 to 14 by character,
        // length modulo 3 and whether the closer can also open, so a floor is shared only by
        // closers that reject the same openers.
        if (closer.delim == '~') return static_cast<int>(closer.origLen); // 1 or 2
        const int charIndex = closer.delim == '*' ? 0 : 1;
        return 3 + charIndex * 6 + static_cast<int>(closer.origLen % 3) * 2 + (closer.canOpen ? 1 : 0);
    }

    static bool matches(const Node& opener, const Node& closer) {
        if (!opener.canOpen || opener.delim != closer.delim) return false;
        if (closer.delim == '~') return opener.text.size() == closer.text.size();
        // The rule of three: when either side can both open and close, lengths that sum to a
        // multiple of 3 do not match unless both are multiples of 3. For example, lengths 1 and 2
        // fail, while 3 and 3 match.
        const bool eitherBoth = closer.canOpen || opener.canClose;
        return !(eitherBoth && (opener.origLen + closer.origLen) % 3 == 0 &&
                 !(opener.origLen % 3 == 0 && closer.origLen % 3 == 0));
    }

    // Matches the emphasis delimiters after node `bottom`, innermost first; the
    // per-kind floors keep the search linear.
    void processEmphasis(int bottom) {
        int first = -1;
        // Walks back from the tail to the first listed delimiter after bottom.
        for (int d = tail_; d != -1 && d > bottom; d = nodes_[static_cast<std::size_t>(d)].prevDelim) first = d;
        std::array<int, 15> openersBottom;
        openersBottom.fill(bottom);
        int closer = first;
        while (closer != -1) {
            Node& cl = nodes_[static_cast<std::size_t>(closer)];
            if (!cl.canClose) {
                closer = cl.nextDelim;
                continue;
            }
            // Openers at or below this floor already failed for a closer of the same kind.
            int& floor = openersBottom[static_cast<std::size_t>(bucketOf(cl))];
            int opener = cl.prevDelim;
            while (opener != -1 && opener > bottom && opener > floor &&
                   !matches(nodes_[static_cast<std::size_t>(opener)], cl))
                opener = nodes_[static_cast<std::size_t>(opener)].prevDelim;
            if (opener != -1 && opener > bottom && opener > floor) {
                Node& op = nodes_[static_cast<std::size_t>(opener)];
                std::size_t used;
                Flag flag;
                if (cl.delim == '~') {
                    used = cl.text.size();
                    flag = strikeFlag;
                } else {
                    // Two characters from each side make strong, otherwise one makes emphasis.
                    // "***a***" first takes 2 as strong, then the same closer takes the last 1 as
                    // emphasis.
                    used = (op.text.size() >= 2 && cl.text.size() >= 2) ? 2 : 1;
                    flag = used == 2 ? strongFlag : emphasisFlag;
                }
                // The range covers the nodes strictly between the two delimiter nodes.
                flagRanges_[flag].push_back({static_cast<std::size_t>(opener) + 1, static_cast<std::size_t>(closer)});
                op.text.resize(op.text.size() - used);
                cl.text.erase(0, used);
                // Delimiters between the pair can no longer match, so they leave the list.
                for (int d = op.nextDelim; d != -1 && d != closer;) {
                    const int next = nodes_[static_cast<std::size_t>(d)].nextDelim;
                    unlist(d);
                    d = next;
                }
                if (op.text.empty()) unlist(opener);
                if (cl.text.empty()) {
                    const int next = cl.nextDelim;
                    unlist(closer);
                    // An emptied closer moves on; otherwise the same closer is tried again with
                    // its remaining characters.
                    closer = next;
                }
            } else {
                // With no opener found, later closers of this kind need not search this far back.
                floor = std::max(bottom, cl.prevDelim);
                const int next = cl.nextDelim;
                // A closer that can also open stays listed for later closers.
                if (!cl.canOpen) unlist(closer);
                closer = next;
            }
        }
        while (tail_ != -1 && tail_ > bottom) unlist(tail_);
    }

    std::vector<InlineRun> buildRuns() const {
        const std::size_t count = nodes_.size();
        std::array<std::vector<int>, flagCount> depth;
        for (std::size_t f = 0; f < flagCount; ++f) {
            // Difference arrays: +1 at a range's begin and -1 at its end, so the running sum
            // counts the ranges covering each node.
            depth[f].assign(count + 1, 0);
            for (const Range& r : flagRanges_[f]) {
                ++depth[f][r.begin];
                --depth[f][r.end];
            }
        }
        std::vector<const std::string*> link(count, nullptr);
        // A later entry in links_ overwrites an earlier one on the same nodes.
        for (const auto& [range, url] : links_)
            for (std::size_t i = range.begin; i < range.end; ++i) link[i] = &url;

        std::vector<InlineRun> runs;
        std::array<int, flagCount> level{};
        for (std::size_t i = 0; i < count; ++i) {
            for (std::size_t f = 0; f < flagCount; ++f) level[f] += depth[f][i];
            const Node& node = nodes_[i];
            // Empty nodes, such as used-up delimiters or a link's '[', still apply their depth
            // changes before they are skipped.
            if (node.text.empty()) continue;
            InlineRun run;
            run.emphasis = level[emphasisFlag] > 0;
            run.strong = level[strongFlag] > 0;
            run.strikethrough = level[strikeFlag] > 0;
            run.code = node.code;
            if (link[i]) run.link = *link[i];
            // Adjacent runs with the same flags and link merge into one.
            if (!runs.empty()) {
                InlineRun& last = runs.back();
                if (last.emphasis == run.emphasis && last.strong == run.strong &&
                    last.strikethrough == run.strikethrough && last.code == run.code && last.link == run.link) {
                    last.text += node.text;
                    continue;
                }
            }
            run.text = node.text;
            runs.push_back(std::move(run));
        }
        return runs;
    }
};

} // namespace

std::vector<InlineRun> InlineMarkdown::parse(std::string_view text) {
    // Empty input gives no runs at all.
    if (text.empty()) return {};
    // Invalid UTF-8 is not parsed; the whole text becomes one plain run, so the code point readers
    // only see valid UTF-8.
    if (!RuzezeRev::TextRules::isValidUtf8(text)) return {InlineRun{std::string(text)}};
    return Parser(text).run();
}

std::string InlineMarkdown::plainText(const std::vector<InlineRun>& runs) {
    std::string text;
    // Only the run texts are joined, so markers, escapes and link destinations do not appear.
    for (const InlineRun& run : runs) text += run.text;
    return text;
}

} // namespace Snagwell
