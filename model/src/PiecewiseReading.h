#pragma once

#include "RuzezeRev/IssuesDocumentModel.h"

#include <simdjson.h>

#include <optional>
#include <string_view>
#include <vector>

namespace RuzezeRev {

// Reads a large document whose issue list is laid out as the writer lays it out, with the
// parsing of that list, not only its reading, shared among several threads.
//
// The list is cut where the writer puts one issue after the next (",\n    {\n": a line break
// cannot stand inside a JSON string, so in a valid text it is always between two values), and
// each piece is parsed as a list of its own. The rest of the text is parsed with a marker in
// the list's place. When the rest's issue list is exactly the marker, the marker is nowhere
// else, and every piece is a list of at least one value, the text is exactly that rest with
// the pieces' values in the marker's place: valid JSON with the same values. Anything else
// (another layout, any failure, a number that needs its literal) gives no model: the text is
// then read in one go, which also describes whatever is wrong with it.
class PiecewiseReading {
public:
    static constexpr std::size_t smallestText = std::size_t{64} << 20;

    // `restParser` parses the rest of the text; the pieces have parsers of their own, kept for
    // the next reading like the thread's own.
    std::optional<IssuesDocumentModel> read(std::string_view text, simdjson::dom::parser& restParser);
    void releaseIfLarge();

private:
    std::vector<simdjson::dom::parser> parsers_;
};

} // namespace RuzezeRev
