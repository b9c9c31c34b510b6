#pragma once

#include <simdjson.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace RuzezeRev {

// Explains why text is not JSON, with the line and column of the first offending byte:
// the parser reports no position, so the text is scanned again on this (rare) path.
struct JsonSyntaxError {
    static std::string describe(std::string_view text, simdjson::error_code parserError);
    // The first place where text stops being JSON, described as above; none for JSON text.
    static std::optional<std::string> problemIn(std::string_view text);
    // What describe says of a text whose first bytes already decide it: text in UTF-16, or text
    // whose first character after white space cannot begin any JSON value. None when the bytes
    // do not decide; `whole`: they are the whole text.
    static std::optional<std::string> refusalAtStart(std::string_view firstBytes, bool whole);
    static std::string tooLarge(std::uint64_t size);
};

} // namespace RuzezeRev
