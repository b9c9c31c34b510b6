#pragma once

// Line breaks for the texts of an alert. A line breaks only at a space, and
// never at a space inside a quoted phrase ("## Open", “My Notes.issues”)
// unless the phrase alone is wider than a line. A word wider than a line
// keeps its own line whole. Line breaks already in the text stay.
//
//   std::string shown = Platform::AlertTextWrap::wrap(message, 380, [&](std::string_view s) { return widthOf(s); });

#include <functional>
#include <string>
#include <string_view>

namespace Platform {

class AlertTextWrap {
public:
    using Measure = std::function<double(std::string_view)>;

    // The text with a line feed in place of each space where a line ends.
    static std::string wrap(std::string_view text, double width, const Measure& measure);
};

} // namespace Platform
