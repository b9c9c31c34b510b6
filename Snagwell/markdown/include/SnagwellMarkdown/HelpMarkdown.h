#pragma once

// The line-based Markdown of the Help and About texts: headings, paragraphs,
// bullet and numbered items, fenced code and rules, as a flat list of blocks.
// Inline styling inside the texts is left to InlineMarkdown at display time.
// Plain logic: no user-interface code, safe on any bytes.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Snagwell {

struct HelpBlock {
    struct Heading {
        int level = 1; // 1 to 6
        std::string text;
        friend bool operator==(const Heading&, const Heading&) = default;
    };
    struct Paragraph {
        std::string text; // its lines joined by single spaces
        friend bool operator==(const Paragraph&, const Paragraph&) = default;
    };
    struct Bullet {
        std::string text;
        friend bool operator==(const Bullet&, const Bullet&) = default;
    };
    struct Ordered {
        std::string marker; // the number as written, with its ".", e.g. "12."
        std::string text;
        friend bool operator==(const Ordered&, const Ordered&) = default;
    };
    struct Code {
        std::string text; // the fenced lines joined by line feeds, untrimmed
        friend bool operator==(const Code&, const Code&) = default;
    };
    struct Rule {
        friend bool operator==(const Rule&, const Rule&) = default;
    };
    using Kind = std::variant<Heading, Paragraph, Bullet, Ordered, Code, Rule>;

    int id = 0; // position in emission order, from 0 for each parse
    Kind kind;

    friend bool operator==(const HelpBlock&, const HelpBlock&) = default;
};

// The blocks of a Markdown text; lines are cut at line feeds only (a carriage
// return before one keeps the pair together, so such a text is one line).
std::vector<HelpBlock> parseHelpMarkdown(std::string_view text);

// For a trimmed line: the level of a heading ("#" run of 1 to 6, then a space), or none.
std::optional<int> headingLevelOf(std::string_view line);

// For a trimmed line: the marker ("12.") and text of a numbered item, or none.
std::optional<std::pair<std::string, std::string>> orderedItemFrom(std::string_view line);

} // namespace Snagwell
