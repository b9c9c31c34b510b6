// The help Markdown of the Help and About windows: any text gives blocks, never
// a crash or a hang; ids count the blocks from 0 and no block holds more text
// than was given.
#include "SnagwellMarkdown/HelpMarkdown.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

std::size_t textSize(const Snagwell::HelpBlock& block) {
    struct {
        std::size_t operator()(const Snagwell::HelpBlock::Heading& h) const { return h.text.size(); }
        std::size_t operator()(const Snagwell::HelpBlock::Paragraph& p) const { return p.text.size(); }
        std::size_t operator()(const Snagwell::HelpBlock::Bullet& b) const { return b.text.size(); }
        std::size_t operator()(const Snagwell::HelpBlock::Ordered& o) const { return o.marker.size() + o.text.size(); }
        std::size_t operator()(const Snagwell::HelpBlock::Code& c) const { return c.text.size(); }
        std::size_t operator()(const Snagwell::HelpBlock::Rule&) const { return 0; }
    } size;
    return std::visit(size, block.kind);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto blocks = Snagwell::parseHelpMarkdown(text);
    if (blocks.size() > size + 1) std::abort();
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (blocks[i].id != static_cast<int>(i)) std::abort();
        if (textSize(blocks[i]) > size) std::abort();
        if (const auto* heading = std::get_if<Snagwell::HelpBlock::Heading>(&blocks[i].kind))
            if (heading->level < 1 || heading->level > 6) std::abort();
    }
    return 0;
}
