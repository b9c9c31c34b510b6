#pragma once

// The help renderer's view of a list of blocks, as plain logic: which text
// style, padding and inline runs each block is drawn with. HelpWidget draws it.
// Also the loader of the bundled Markdown texts ("Help", "About").

#include "SnagwellMarkdown/HelpMarkdown.h"
#include "SnagwellMarkdown/InlineMarkdown.h"

#include "PlatformCore/ResourceLoader.h"
#include "PlatformCore/TextStyle.h"

#include <string>
#include <string_view>
#include <vector>

namespace Snagwell {

// The blocks of the resource `name`.md; a missing resource, or one that is not
// UTF-8, gives one paragraph that names the missing file. Never fails.
std::vector<HelpBlock> loadHelpBlocksNamed(std::string_view name, const Platform::ResourceLoader& resources);

class HelpView {
public:
    // Layout of the scrolling column, in points.
    static constexpr int blockSpacing = 10;
    static constexpr int columnPadding = 24;
    static constexpr int maximumColumnWidth = 720;
    static constexpr int itemSpacing = 8; // between a bullet or marker and its text
    static constexpr int itemLeadingPadding = 4;
    static constexpr int codePadding = 10;
    static constexpr int codeCornerRadius = 8;
    static constexpr int rulePadding = 4;

    enum class Shape { heading, paragraph, bullet, ordered, code, rule };

    // How one block is drawn.
    struct BlockView {
        Shape shape = Shape::paragraph;
        Platform::TextStyle textStyle = Platform::TextStyle::callout;
        bool bold = false;
        int paddingAbove = 0;
        std::string marker;          // "•" for bullets, the number for ordered items; plain text
        std::vector<InlineRun> runs; // styled text of headings, paragraphs and items
        std::string code;            // plain text of code blocks

        friend bool operator==(const BlockView&, const BlockView&) = default;
    };

    explicit HelpView(std::vector<HelpBlock> blocks) : blocks_(std::move(blocks)) {}

    const std::vector<HelpBlock>& blocks() const { return blocks_; }
    static BlockView blockView(const HelpBlock& block);

private:
    std::vector<HelpBlock> blocks_;
};

} // namespace Snagwell
