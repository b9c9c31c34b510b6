#pragma once

#include "RuzezeRev/IssuesDocumentModel.h"

#include <simdjson.h>

#include <string>
#include <vector>

namespace RuzezeRev {

// Reads a model straight from the text with the lenient rules of the format, in one pass in
// document order, each text unescaped once into its own string.
//
// A failure is the first one in the order that a reading of the whole parsed value would meet
// it: fields in declaration order, list items in list order, the schema version first. So a
// record goes on reading after a failure, but only the fields declared before the failing one.
// The reading proves the text JSON only where it reads it: the caller must check the whole
// text when the reading fails or passes over a value (a key that is no field name or that
// comes again).
//
// Throws IssuesError (the schema-version rule), ReadFailure, or NotJson where the text stops
// being JSON as it is read.
struct DocumentReader {
    struct ReadFailure {
        std::string message;
        // Innermost first: "[1]", ".labels", "[3]", ".issues".
        std::vector<std::string> path;
        std::string describe() const;
    };
    struct NotJson {
        simdjson::error_code error;
    };
    // What a reading that succeeded met.
    struct Reading {
        bool unreadValues = false;
        // About how many tokens of the text were read: what the parser's index of them took.
        std::size_t tokens = 0;
    };
    static IssuesDocumentModel read(simdjson::ondemand::document& document, Reading& reading);
};

} // namespace RuzezeRev
