// The help renderer's plain logic: the line-based parser, the resource loader
// and what each block is drawn with.

#include "SnagwellViews/HelpView.h"

#include <gtest/gtest.h>

#include <map>

using namespace Snagwell;
using Platform::TextStyle;

namespace {

// One block as a short text: "H2:Title", "P:text", "B:text", "O:12.|text", "C:code", "R".
std::string describe(const HelpBlock& block) {
    // One overload for each block kind, so `std::visit` covers every alternative of `kind`. An
    // ordered item shows both its marker and its text, split by '|'.
    struct {
        std::string operator()(const HelpBlock::Heading& h) const {
            return "H" + std::to_string(h.level) + ":" + h.text;
        }
        std::string operator()(const HelpBlock::Paragraph& p) const { return "P:" + p.text; }
        std::string operator()(const HelpBlock::Bullet& b) const { return "B:" + b.text; }
        std::string operator()(const HelpBlock::Ordered& o) const { return "O:" + o.marker + "|" + o.text; }
        std::string operator()(const HelpBlock::Code& c) const { return "C:" + c.text; }
        std::string operator()(const HelpBlock::Rule&) const { return "R"; }
    } visitor;
    return std::visit(visitor, block.kind);
}

// Blocks are reduced to short strings so that a whole parse can be compared with a vector literal.
std::vector<std::string> parsed(std::string_view text) {
    std::vector<std::string> out;
    for (const HelpBlock& block : parseHelpMarkdown(text)) out.push_back(describe(block));
    return out;
}

// Resources keyed by "name.extension". A lookup for "Help" with "md" finds "Help.md", and an
// absent key gives nullopt.
struct FixedResources final : Platform::ResourceLoader {
    std::map<std::string, std::string, std::less<>> files;
    std::optional<std::string> contents(std::string_view name, std::string_view extension) const override {
        auto it = files.find(std::string(name) + "." + std::string(extension));
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
};

struct ParseCase {
    const char* name;
    std::string text;
    std::vector<std::string> blocks;
};

} // namespace

TEST(HelpMarkdown, ParsesLinesIntoBlocks) {
    // Rules shown below: a heading needs one to six '#' and then a space. A rule is exactly three
    // of '-', '*' or '_'. An ordered marker is any Unicode numeric characters followed by '.' and
    // a space. A combining mark fused to the blank or backtick that a marker needs turns the line
    // back into paragraph text. CR LF is a single character here, so it never ends a line.
    const std::vector<ParseCase> cases = {
        {"hard-wrapped lines reflow", "one\ntwo  \n\n\nthree", {"P:one two", "P:three"}},
        {"every block kind ends a paragraph",
         "a\n---\nb\n# H\nc\n- d\ne\n1. f\ng\n```\nx\n```",
         {"P:a", "R", "P:b", "H1:H", "P:c", "B:d", "P:e", "O:1.|f", "P:g", "C:x"}},
        {"heading text is trimmed", "##   Spaced out \t", {"H2:Spaced out"}},
        {"no blank after the hashes", "#Title", {"P:#Title"}},
        {"a lone hash", "#", {"P:#"}},
        {"seven hashes", "####### Seven", {"P:####### Seven"}},
        {"six hashes", "###### Six", {"H6:Six"}},
        {"a tab is not the blank after the hashes", "#\tTab", {"P:#\tTab"}},
        {"hashes and a blank only", "## ", {"P:##"}},
        {"four hyphens", "----", {"P:----"}},
        {"spaced stars are a bullet", "* * *", {"B:* *"}},
        {"stars and underscores", "***\n___", {"R", "R"}},
        {"blanks after the bullet stay", "-   spaced", {"B:  spaced"}},
        {"a marker alone", "1.", {"P:1."}},
        {"a decimal number", "1.5 apples", {"P:1.5 apples"}},
        {"an item keeps its number and blanks", "12. Twelve\n3.  two", {"O:12.|Twelve", "O:3.| two"}},
        {"other numeric characters",
         "\u0663. three\n\u216B. twelve\n\u00BD. half",
         {"O:\u0663.|three", "O:\u216B.|twelve", "O:\u00BD.|half"}},
        {"indentation is trimmed, nesting is flat", "  - nested\n      2. deep", {"B:nested", "O:2.|deep"}},
        {"quotes are paragraph text", "> quote", {"P:> quote"}},
        {"fenced lines stay as written", "```swift\n  indented\n**not bold**\n\n```", {"C:  indented\n**not bold**\n"}},
        {"an empty fence", "```\n```", {"C:"}},
        {"an unclosed fence with lines", "text\n```\nopen\n  still", {"P:text", "C:open\n  still"}},
        {"an unclosed fence without lines", "text\n```", {"P:text"}},
        {"carriage return and line feed are one character", "# One\r\nTwo\r\n", {"H1:One\r\nTwo\r\n"}},
        {"a combining mark changes the blank after a bullet", "- \u0301x", {"P:- \u0301x"}},
        {"a combining mark changes the blank after the hashes", "# \u0301x", {"P:# \u0301x"}},
        {"a combining mark changes a backtick of the fence", "```\u0301\nx", {"P:```\u0301 x"}},
        {"a combining mark changes the blank after a marker", "1. \u0301x", {"P:1. \u0301x"}},
        {"empty text", "", {}},
        {"blank lines only", " \n\t\n", {}},
    };
    // The case name is printed on failure, so a failing row can be found among the many.
    for (const ParseCase& c : cases) EXPECT_EQ(parsed(c.text), c.blocks) << c.name;
}

TEST(HelpMarkdown, IdsCountEmittedBlocksFromZeroForEachParse) {
    for (int run = 0; run < 2; ++run) {
        // Eight lines give five blocks: the heading, "text more" joined into one paragraph, the
        // bullet, the empty code block and the rule. Parsing twice shows that the ids restart at
        // zero for each parse instead of continuing from the previous one.
        const std::vector<HelpBlock> blocks = parseHelpMarkdown("# A\n\ntext\nmore\n- b\n```\n```\n---");
        ASSERT_EQ(blocks.size(), 5u);
        for (std::size_t i = 0; i < blocks.size(); ++i) EXPECT_EQ(blocks[i].id, static_cast<int>(i));
    }
}

TEST(HelpMarkdown, InvalidBytesNeverBreakTheParser) {
    // Bytes that are not UTF-8 are carried through as text.
    EXPECT_EQ(parsed("\xFF\xFE. x\n- \xC3"), (std::vector<std::string>{"P:\xFF\xFE. x", "B:\xC3"}));
}

TEST(HelpLoader, ParsesTheResourceOrNamesTheMissingFile) {
    FixedResources resources;
    resources.files["Help.md"] = "# Help\nSee below.";
    resources.files["Broken.md"] = "# Not \xC3\x28 UTF-8";
    // A resource that is found gives exactly what parsing its text gives.
    EXPECT_EQ(loadHelpBlocksNamed("Help", resources), parseHelpMarkdown("# Help\nSee below."));
    // A missing resource and a resource that is not valid UTF-8 both give one placeholder
    // paragraph, with id 0, naming the file that is expected.
    for (const char* name : {"About", "Broken"}) {
        const std::vector<HelpBlock> blocks = loadHelpBlocksNamed(name, resources);
        ASSERT_EQ(blocks.size(), 1u) << name;
        EXPECT_EQ(blocks[0].id, 0);
        EXPECT_EQ(describe(blocks[0]),
                  "P:Add a " + std::string(name) + ".md resource to the app bundle to display help content here.");
    }
}

TEST(HelpView, EachBlockKindHasItsStyleAndPadding) {
    struct Row {
        std::string text;
        HelpView::Shape shape;
        TextStyle style;
        bool bold;
        int paddingAbove;
        std::string marker;
    };
    // Heading levels 1 and 2 each have their own style and 12 points of padding above. Levels 3 to
    // 6 share title3 and 6 points. Bullets are drawn with U+2022, ordered items keep their own
    // marker, and rules take `rulePadding`.
    const std::vector<Row> rows = {
        {"# One", HelpView::Shape::heading, TextStyle::largeTitle, true, 12, ""},
        {"## Two", HelpView::Shape::heading, TextStyle::title2, true, 12, ""},
        {"### Three", HelpView::Shape::heading, TextStyle::title3, true, 6, ""},
        {"###### Six", HelpView::Shape::heading, TextStyle::title3, true, 6, ""},
        {"Words", HelpView::Shape::paragraph, TextStyle::callout, false, 0, ""},
        {"- Item", HelpView::Shape::bullet, TextStyle::callout, false, 0, "\u2022"},
        {"7. Item", HelpView::Shape::ordered, TextStyle::callout, false, 0, "7."},
        {"---", HelpView::Shape::rule, TextStyle::callout, false, HelpView::rulePadding, ""},
    };
    for (const Row& row : rows) {
        const std::vector<HelpBlock> blocks = parseHelpMarkdown(row.text);
        ASSERT_EQ(blocks.size(), 1u) << row.text;
        const HelpView::BlockView view = HelpView::blockView(blocks[0]);
        EXPECT_EQ(view.shape, row.shape) << row.text;
        EXPECT_EQ(view.textStyle, row.style) << row.text;
        EXPECT_EQ(view.bold, row.bold) << row.text;
        EXPECT_EQ(view.paddingAbove, row.paddingAbove) << row.text;
        EXPECT_EQ(view.marker, row.marker) << row.text;
    }
}

TEST(HelpView, TextsAreStyledInlineButCodeAndMarkersStayPlain) {
    // "**Save** the `file`" splits into three runs: bold "Save", plain " the " and code "file".
    // The item's marker stays outside the runs.
    const std::vector<HelpBlock> blocks = parseHelpMarkdown("1. **Save** the `file`\n```\n**raw**\n```");
    const HelpView::BlockView item = HelpView::blockView(blocks[0]);
    ASSERT_EQ(item.runs.size(), 3u);
    EXPECT_EQ(item.runs[0], (InlineRun{"Save", false, true}));
    EXPECT_EQ(item.runs[1], (InlineRun{" the "}));
    EXPECT_EQ(item.runs[2], (InlineRun{"file", false, false, false, true}));
    EXPECT_EQ(item.marker, "1.");
    const HelpView::BlockView code = HelpView::blockView(blocks[1]);
    // Code text is kept literal, with no inline runs, and without the line break that comes before
    // the closing fence.
    EXPECT_EQ(code.code, "**raw**");
    EXPECT_TRUE(code.runs.empty());
}
