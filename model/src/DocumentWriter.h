#pragma once

#include "RuzezeRev/IssuesDocumentModel.h"

#include <string>

namespace RuzezeRev {

// Writes a model in the canonical form into `out`, replacing its contents and reusing its
// capacity; a value with no JSON form throws WriteFailure and leaves `out` empty.
struct DocumentWriter {
    struct WriteFailure {
        std::string description;
    };
    static void write(const IssuesDocumentModel& model, std::string& out);
};

} // namespace RuzezeRev
