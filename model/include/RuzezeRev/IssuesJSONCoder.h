#pragma once

#include "RuzezeRev/IssuesDocumentModel.h"

#include <cstddef>
#include <cstdint>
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
// mark (skipped); date-times with a fraction of a second (kept to the microsecond) and with
// a numeric offset. A key that appears twice counts by its first occurrence; keys match
// field names under canonical equivalence. Numbers: a floating field takes any number
// literal as the nearest double (one beyond the largest double is decodingFailed); an
// integer field takes a literal whose exact value is an integer within 64 bits, also one
// written with a fraction or exponent such as 7.0 or 7e0; a number under a key that is no
// field name is skipped whatever its size. Date-times run from 0000-01-01T00:00:00Z to
// 9999-12-31T23:59:59Z; one outside (a year of five digits, or an offset past either end) is
// decodingFailed. Writing never gives a file that reading refuses: an instant outside those
// years, or a text that is not UTF-8, is encodingFailed naming the field.
// Failures name the place: "issues[3].labels[1]: expected a string, found a number", or
// for text that is not JSON, "line 12, column 1: unexpected character '<' ...".
struct IssuesJSONCoder {
    // The canonical bytes: sorted keys, two-space indentation, `"key" : value`, one final line feed.
    static std::string encode(const IssuesDocumentModel& model);
    // The same bytes written into `bytes`, replacing its contents: a caller that encodes again
    // and again (saving, publishing a copy) keeps one buffer and pays for its memory once.
    // On failure `bytes` is left empty.
    static void encode(const IssuesDocumentModel& model, std::string& bytes);
    // Lenient reading with the schema-version rule; any other failure is decodingFailed.
    static IssuesDocumentModel decode(std::string_view bytes);

    // Spare capacity after the bytes that lets decodePadded read them where they are.
    static constexpr std::size_t readAhead = 64;
    // As decode, but when `bytes` has readAhead bytes of spare capacity the parser reads the
    // string in place instead of copying it first: for a large file read straight into a
    // string reserved with that room. Without the room it copies, exactly as decode does.
    static IssuesDocumentModel decodePadded(const std::string& bytes);

    // For a reader of files: throws what decode would throw for the whole file when its first
    // bytes already decide it (a file beyond the parser's size, text in UTF-16, or text whose
    // first character after a byte-order mark and white space cannot begin a JSON value), so that
    // such a file is refused before it is read whole; returns when they do not decide.
    // `firstBytes`: at least the first startBytes of the file (all of a smaller one).
    static void refuseAtStart(std::string_view firstBytes, std::uint64_t fileSize);
    static constexpr std::size_t startBytes = 4096;
};

} // namespace RuzezeRev
