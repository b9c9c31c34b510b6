/*
 * Loads the help text from a markdown resource and turns each parsed block into a view description
 * holding a shape, text style, padding, marker and styled text. A missing resource, one too large
 * for the parser, or one that is not valid UTF-8 gives a single paragraph asking for the resource
 * instead. Inline text goes through the detail view's markdown styling, so its link rules apply
 * here too.
 */
#include "SnagwellViews/HelpView.h"

#include "RuzezeRev/TextRules.h"
#include "SnagwellViews/IssueDetailView.h"

#include <cstdint>

namespace Snagwell {
namespace {

// Lets one std::visit take a separate lambda for each alternative of the block variant.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
// Deduction guide so Overloaded{...} can be built from lambdas without naming their types.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

} // namespace

std::vector<HelpBlock> loadHelpBlocksNamed(std::string_view name, const Platform::ResourceLoader& resources) {
    const std::optional<std::string> text = resources.contents(name, "md");
    // Resources of 2 GiB or more are beyond what the parser's 32-bit byte offsets reach.
    if (text && text->size() < static_cast<std::size_t>(INT32_MAX) && RuzezeRev::TextRules::isValidUtf8(*text))
        return parseHelpMarkdown(*text);
    // The fallback is one paragraph naming the resource, e.g. name "Help" asks for "Help.md".
    return {HelpBlock{0, HelpBlock::Paragraph{"Add a " + std::string(name) +
                                              ".md resource to the app bundle to display help content here."}}};
}

HelpView::BlockView HelpView::blockView(const HelpBlock& block) {
    using Platform::TextStyle;
    // Links go to the system's handler only when it may open them, as in the detail pane.
    const auto styled = [](const std::string& text) { return IssueDetailView::inlineMarkdown(text); };
    return std::visit(
        Overloaded{
            [&](const HelpBlock::Heading& h) {
                // Level 1 maps to largeTitle, level 2 to title2, and every other level to title3.
                const TextStyle style = h.level == 1   ? TextStyle::largeTitle
                                        : h.level == 2 ? TextStyle::title2
                                                       : TextStyle::title3;
                // Levels 1 and 2 get 12 points of padding and deeper headings 6.
                return BlockView{Shape::heading, style, true, h.level <= 2 ? 12 : 6, {}, styled(h.text), {}};
            },
            [&](const HelpBlock::Paragraph& p) {
                return BlockView{Shape::paragraph, TextStyle::callout, false, 0, {}, styled(p.text), {}};
            },
            [&](const HelpBlock::Bullet& b) {
                return BlockView{Shape::bullet, TextStyle::callout, false, 0, "\u2022", styled(b.text), {}};
            },
            [&](const HelpBlock::Ordered& o) {
                return BlockView{Shape::ordered, TextStyle::callout, false, 0, o.marker, styled(o.text), {}};
            },
            [&](const HelpBlock::Code& c) {
                // Code text is passed through raw, with no inline markdown parsing.
                return BlockView{Shape::code, TextStyle::callout, false, 0, {}, {}, c.text};
            },
            [&](const HelpBlock::Rule&) {
                return BlockView{Shape::rule, TextStyle::callout, false, rulePadding, {}, {}, {}};
            },
        },
        block.kind);
}

} // namespace Snagwell
