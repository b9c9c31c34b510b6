#pragma once

#include "RuzezeRev/IssuesDocumentModel.h"

#include <simdjson.h>

#include <string>
#include <vector>

namespace RuzezeRev {

// Reads a model from a parsed JSON value with the lenient rules of the format.
// The schema-version rule throws IssuesError; every other failure throws ReadFailure.
struct DocumentReader {
    struct ReadFailure {
        std::string message;
        // Innermost first: "[1]", ".labels", "[3]", ".issues".
        std::vector<std::string> path;
        std::string describe() const;
    };
    static IssuesDocumentModel read(simdjson::dom::element root);
};

} // namespace RuzezeRev
