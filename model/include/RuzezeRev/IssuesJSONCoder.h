#pragma once

#include "RuzezeRev/IssuesDocumentModel.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace RuzezeRev {

// The only reader and writer of the `.issues` JSON form. Both throw only IssuesError.
//
// Writing: keys in byte order at every depth, two-space indentation, `"key" : value`,
// empty arrays and objects as `[]` and `{}`, slashes unescaped, control characters as
// \b \f \n \r \t or \u00xx, integers in plain decimal, floating values in the shortest
// digits that read back to the same value (zero as 0; a whole value beyond 64 bits with an
// exponent, since as an integer literal it would not read back), date-times as UTC whole seconds
// ("2025-01-15T14:30:00Z", the fraction dropped), UUIDs in upper case, one final line feed.
//
// Reading accepts any JSON text with the same values, and also: a leading UTF-8 byte-order
// mark (skipped); date-times with a fraction of a second (kept to the nanosecond) and with
// a numeric offset; an integer written as a whole-valued float such as 7.0 or 7e0. A key
// that appears twice counts by its first occurrence. An integer literal beyond 64 bits and
// an unsigned value above INT64_MAX (also for schemaVersion) are decodingFailed. Dates
// outside the years 1678 to 2261 cannot be held by an Instant and are decodingFailed.
// Failures name the place: "issues[3].labels[1]: expected a string, found a number", or
// for text that is not JSON, "line 12, column 1: unexpected character '<' ...".
struct IssuesJSONCoder {
    // The canonical bytes: sorted keys, two-space indentation, `"key" : value`, one final line feed.
    static std::string encode(const IssuesDocumentModel& model);
    // Lenient reading with the schema-version rule; any other failure is decodingFailed.
    static IssuesDocumentModel decode(std::string_view bytes);

    // Spare capacity after the bytes that lets decodePadded read them where they are.
    static constexpr std::size_t readAhead = 64;
    // As decode, but when `bytes` has readAhead bytes of spare capacity the parser reads the
    // string in place instead of copying it first: for a large file read straight into a
    // string reserved with that room. Without the room it copies, exactly as decode does.
    static IssuesDocumentModel decodePadded(const std::string& bytes);
};

} // namespace RuzezeRev
