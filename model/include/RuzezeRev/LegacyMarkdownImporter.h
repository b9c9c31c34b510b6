#pragma once

#include "RuzezeRev/IssuesDocumentModel.h"

#include <string_view>

namespace RuzezeRev {

// Builds a new document from a Markdown issues log: a hand-written one, or a text
// written by IssuesMarkdownSerializer. Content it cannot understand is skipped or
// kept in an issue's notes.
class LegacyMarkdownImporter {
public:
    LegacyMarkdownImporter() = default;

    // Throws IssuesError::missingOpenSection() when the text has no "## " section
    // heading at all; nothing else fails.
    IssuesDocumentModel importDocument(std::string_view text) const;
};

} // namespace RuzezeRev
