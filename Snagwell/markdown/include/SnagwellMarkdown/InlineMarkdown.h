#pragma once

// Inline-only Markdown for display: emphasis, strong emphasis, strikethrough,
// code spans and links. White space and line breaks stay exactly as typed and
// block syntax (headings, list markers, quotes, fences) stays literal text.
// Text that cannot be read (invalid UTF-8) comes back as one plain run.

#include <string>
#include <string_view>
#include <vector>

namespace Snagwell {

struct InlineRun {
    std::string text;
    bool emphasis = false;
    bool strong = false;
    bool strikethrough = false;
    bool code = false;
    std::string link; // the destination as written; empty when the run is no link

    friend bool operator==(const InlineRun&, const InlineRun&) = default;
};

struct InlineMarkdown {
    // Neighbouring runs of the same style are merged; the empty text gives no runs.
    static std::vector<InlineRun> parse(std::string_view text);
    // The characters shown, without styles.
    static std::string plainText(const std::vector<InlineRun>& runs);
};

} // namespace Snagwell
