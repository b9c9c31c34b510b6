#pragma once

#include "RuzezeRev/IssuesDocumentModel.h"

#include <string>

namespace RuzezeRev {

// The Markdown issues log of a document: its export preamble, the open issues, a
// rule and the resolved issues. Nothing is escaped; the text ends in one line feed.
struct IssuesMarkdownSerializer {
    IssuesMarkdownSerializer() = delete;

    // Never fails.
    static std::string exportMarkdown(const IssuesDocumentModel& document);
};

} // namespace RuzezeRev
