#pragma once

#include "RuzezeRev/IssuesDocumentModel.h"

#include <string>
#include <string_view>

namespace RuzezeRev {

// The only reader and writer of the `.issues` JSON form. Both throw only IssuesError.
struct IssuesJSONCoder {
    // The canonical bytes: sorted keys, two-space indentation, `"key" : value`, one final line feed.
    static std::string encode(const IssuesDocumentModel& model);
    // Lenient reading with the schema-version rule; any other failure is decodingFailed.
    static IssuesDocumentModel decode(std::string_view bytes);
};

} // namespace RuzezeRev
