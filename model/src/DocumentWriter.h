#pragma once

#include "RuzezeRev/IssuesDocumentModel.h"

#include <string>

namespace RuzezeRev {

// Writes a model in the canonical form; a value with no JSON form throws WriteFailure.
struct DocumentWriter {
    struct WriteFailure {
        std::string description;
    };
    static std::string write(const IssuesDocumentModel& model);
};

} // namespace RuzezeRev
