#pragma once

// How much of a text a view lays out at once. A document may hold a title of a
// million characters or a description of a hundred million; a view shows the
// start of such a text, cut between two user-perceived characters and marked
// with "…", and the full text stays in the model and in the editor.

#include <cstddef>
#include <string>
#include <string_view>

namespace Snagwell {

struct DisplayText {
    // A title drawn on one line: far more than any row is wide; the row elides it further.
    static constexpr std::size_t lineLimit = 512;
    // A wrapped title or a short value (a relation's description, a metadata value).
    static constexpr std::size_t titleLimit = 2'000;
    // A description, a comment, a step: pages of text, laid out within a frame.
    static constexpr std::size_t paragraphLimit = 20'000;
    // Rows of one list (steps, comments, relations, links) shown at once.
    static constexpr std::size_t rowLimit = 200;

    static constexpr std::string_view ellipsis = "\u2026";

    // The text itself when it has at most `limit` UTF-16 units, else its start and "…".
    static std::string shortened(std::string_view text, std::size_t limit);
    // The line shown after the first `rowLimit` rows of a longer list: "… and 1,234 more".
    static std::string moreRowsText(std::size_t hidden);
};

} // namespace Snagwell
