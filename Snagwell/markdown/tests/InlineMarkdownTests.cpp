/*
 * Checks InlineMarkdown::parse against exact run lists: each inline style and their nesting,
 * escapes, links with titles and angle-bracketed destinations, block syntax left literal,
 * unbalanced delimiters kept plain, unreadable bytes returned whole, and a long run of unmatched
 * openers. The helpers build expected runs by aggregate initialisation, and every comparison uses
 * InlineRun's defaulted ==, so text, each flag and the link must all match.
 */
#include "SnagwellMarkdown/InlineMarkdown.h"

#include <gtest/gtest.h>

using namespace Snagwell;
using Runs = std::vector<InlineRun>;

namespace {

// Each helper fills InlineRun's fields by position (text, emphasis, strong, strikethrough, code,
// link); fields left out keep their defaults, so plain has no style and an empty link.
InlineRun plain(std::string text) { return InlineRun{std::move(text)}; }
InlineRun em(std::string text) { return InlineRun{std::move(text), true}; }
InlineRun strong(std::string text) { return InlineRun{std::move(text), false, true}; }
InlineRun strike(std::string text) { return InlineRun{std::move(text), false, false, true}; }
InlineRun code(std::string text) { return InlineRun{std::move(text), false, false, false, true}; }
InlineRun linked(std::string text, std::string url) {
    return InlineRun{std::move(text), false, false, false, false, std::move(url)};
}

} // namespace

// Each case lists the runs after merging: "***both***" gives one run with emphasis and strong set,
// and the bold link splits into a strong run and a plain one sharing the destination, because
// their styles differ.
TEST(InlineMarkdown, StylesInlineSyntax) {
    const struct {
        const char* text;
        Runs runs;
    } cases[] = {
        {"", {}},
        {"plain text", {plain("plain text")}},
        {"a **bold** word", {plain("a "), strong("bold"), plain(" word")}},
        {"*em* and _em_", {em("em"), plain(" and "), em("em")}},
        {"***both***", {InlineRun{"both", true, true}}},
        {"~~gone~~ ~also~", {strike("gone"), plain(" "), strike("also")}},
        {"use `a*b*c` here", {plain("use "), code("a*b*c"), plain(" here")}},
        {"`` `tick` ``", {code("`tick`")}},
        {"see [the docs](https://example.com/a_(b) \"Title\")!",
         {plain("see "), linked("the docs", "https://example.com/a_(b)"), plain("!")}},
        {"[**bold** link](<https://x.org/a b>)",
         {InlineRun{"bold", false, true, false, false, "https://x.org/a b"}, linked(" link", "https://x.org/a b")}},
        {"<https://example.com>", {linked("https://example.com", "https://example.com")}},
        {"\\*not em\\*", {plain("*not em*")}},
        {"snake_case_name", {plain("snake_case_name")}},
        {"**a *b* c**", {strong("a "), InlineRun{"b", true, true}, strong(" c")}},
    };
    // Streaming the source text names the failing case in the message.
    for (const auto& c : cases) EXPECT_EQ(InlineMarkdown::parse(c.text), c.runs) << c.text;
}

TEST(InlineMarkdown, BlockSyntaxAndWhiteSpaceStayAsTyped) {
    const char* text = "# Heading\n- item\n> quote\n```\nfence\n```\n  two  spaces\n\n\nend";
    // A fence's backticks pair up as a code span, like any other backticks.
    EXPECT_EQ(InlineMarkdown::parse(text),
              (Runs{plain("# Heading\n- item\n> quote\n"), code("\nfence\n"), plain("\n  two  spaces\n\n\nend")}));
    // The two spaces before the strong run stay in the plain run, so indentation is kept, not
    // stripped.
    EXPECT_EQ(InlineMarkdown::parse("# Title\n  **b**\n\nx"),
              (Runs{plain("# Title\n  "), strong("b"), plain("\n\nx")}));
    // Numbered markers are not list syntax here; the whole text is one plain run.
    EXPECT_EQ(InlineMarkdown::parse("1. one\n2. two"), (Runs{plain("1. one\n2. two")}));
}

// Each input must come back as one plain run equal to itself: openers without closers, links
// lacking a destination or closing parenthesis, three tildes, and stars padded by spaces.
TEST(InlineMarkdown, UnbalancedSyntaxStaysPlain) {
    for (const char* text : {"**open", "*a", "a*", "`code", "[text](", "[text](url", "[text]", "]x[", "~~~three~~~",
                             "<notalink", "** x **"})
        EXPECT_EQ(InlineMarkdown::parse(text), (Runs{plain(text)})) << text;
}

TEST(InlineMarkdown, UnreadableTextIsOnePlainRun) {
    const std::string invalid = "**bold** \xff\xfe";
    // Even the well-formed bold part stays unstyled, since the whole text is refused once any of
    // it is not valid UTF-8.
    EXPECT_EQ(InlineMarkdown::parse(invalid), (Runs{plain(invalid)}));
}

TEST(InlineMarkdown, NoLinksInsideLinks) {
    const Runs runs = InlineMarkdown::parse("[a [b](u1) c](u2)");
    // The outer brackets and destination stay as text, so the outer pair is not made a link once
    // it holds one.
    EXPECT_EQ(InlineMarkdown::plainText(runs), "[a b c](u2)");
    for (const auto& run : runs) EXPECT_NE(run.link, "u2");
}

TEST(InlineMarkdown, LongInputOfUnmatchedDelimitersStaysLiteral) {
    // Many unmatched openers must not make the matcher quadratic.
    std::string text;
    // 50000 repetitions give 150000 openers of three kinds with no closers; the check is only that
    // every character comes back, and a quadratic matcher would show as a slow run.
    for (int i = 0; i < 50000; ++i) text += "*a _b [c ";
    const Runs runs = InlineMarkdown::parse(text);
    EXPECT_EQ(InlineMarkdown::plainText(runs), text);
}
