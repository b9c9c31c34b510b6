#pragma once

#include "RuzezeRev/IssuesDocumentModel.h"

#include <simdjson.h>

#include <string>
#include <vector>

namespace RuzezeRev {

class NumberLiterals;

// Reads a model from a parsed JSON value with the lenient rules of the format.
// The schema-version rule throws IssuesError; every other failure throws ReadFailure.
// `literals` holds the number literals that the text was parsed without (NumberLiterals);
// without them, an integer field written with a fraction or an exponent throws NeedsLiterals.
// `textSize`, the size of the parsed text, tells how much memory the model will take.
struct DocumentReader {
    struct ReadFailure {
        std::string message;
        // Innermost first: "[1]", ".labels", "[3]", ".issues".
        std::vector<std::string> path;
        std::string describe() const;
    };
    struct NeedsLiterals {};
    static IssuesDocumentModel read(simdjson::dom::element root, const NumberLiterals* literals, std::size_t textSize);
};

} // namespace RuzezeRev
