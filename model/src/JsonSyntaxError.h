#pragma once

#include <simdjson.h>

#include <string>
#include <string_view>

namespace RuzezeRev {

// Explains why text is not JSON, with the line and column of the first offending byte:
// the parser reports no position, so the text is scanned again on this (rare) path.
struct JsonSyntaxError {
    static std::string describe(std::string_view text, simdjson::error_code parserError);
};

} // namespace RuzezeRev
