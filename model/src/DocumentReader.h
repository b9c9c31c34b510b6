#pragma once

#include "RuzezeRev/IssuesDocumentModel.h"

#include <simdjson.h>

#include <string>
#include <string_view>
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
    // `readApart`: the issues, already read from elsewhere; then the root's own issue list is
    // only checked to be there, not read.
    static IssuesDocumentModel read(simdjson::dom::element root, const NumberLiterals* literals, std::size_t textSize,
                                    std::vector<Issue>* readApart = nullptr);
    // Whether the root's issue list, found as `read` finds it, holds exactly one value: the
    // string `marker`.
    static bool issueListIsOnly(simdjson::dom::element root, std::string_view marker);
    // The issues of one list, read on the calling thread (a new thread's heap made ready for
    // about `expectedBytes`), without number literals.
    static std::vector<Issue> readIssues(simdjson::dom::array list, std::size_t expectedBytes);
};

} // namespace RuzezeRev
