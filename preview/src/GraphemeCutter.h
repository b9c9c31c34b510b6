#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class BreakIterator;
U_NAMESPACE_END

namespace Peekstone {

// Cuts UTF-8 text after a number of user-perceived characters (grapheme clusters).
// Holds one ICU character break iterator so that a page of many cards builds it once.
class GraphemeCutter {
public:
    GraphemeCutter();
    ~GraphemeCutter();
    GraphemeCutter(const GraphemeCutter&) = delete;
    GraphemeCutter& operator=(const GraphemeCutter&) = delete;

    // The text's first `count` user-perceived characters (all of it when it has fewer).
    std::string_view leading(std::string_view text, std::size_t count);

private:
    std::unique_ptr<icu::BreakIterator> iterator_;
};

} // namespace Peekstone
