#include "PlatformCore/AlertTextWrap.h"

#include <gtest/gtest.h>

using Platform::AlertTextWrap;

namespace {

// One unit per character, so that widths read as character counts.
double characters(std::string_view text) {
    double count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

} // namespace

TEST(AlertTextWrap, BreaksOnlyAtSpacesOutsideQuotes) {
    const struct {
        const char* text;
        double width;
        const char* wrapped;
    } cases[] = {
        {"Short enough.", 40, "Short enough."},
        // Greedy filling would end the first line after "##.
        {"The markdown file does not contain an \"## Open\" section and cannot be imported.", 42,
         "The markdown file does not contain an\n\"## Open\" section and cannot be imported."},
        {"The document \u201CMy Project.issues\u201D could not be opened.", 20,
         "The document\n\u201CMy Project.issues\u201D\ncould not be opened."},
        // Hyphens and slashes are no place to break: a word wider than the line stays whole.
        {"/home/ana/my-long-project.issues could not be read", 12,
         "/home/ana/my-long-project.issues\ncould not be\nread"},
        // A quoted phrase wider than a line breaks at its own spaces after all.
        {"Name \u201Calpha beta gamma delta\u201D end", 12, "Name \u201Calpha\nbeta gamma\ndelta\u201D end"},
        // An unpaired quote protects nothing.
        {"A 5\" screen is small", 10, "A 5\"\nscreen is\nsmall"},
        // Line breaks in the text stay, and each paragraph wraps on its own.
        {"One.\nTwo three four", 9, "One.\nTwo three\nfour"},
        {"", 10, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(AlertTextWrap::wrap(c.text, c.width, characters), c.wrapped) << c.text;
}
