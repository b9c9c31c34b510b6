#pragma once

#include "RuzezeRev/Instant.h"
#include "RuzezeRev/Issue.h"
#include "RuzezeRev/IssueEnums.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace RuzezeRev {

// Builds one issue of a Markdown issues log from its heading's number and title and
// the raw lines of its body: field bullets, bold section headings, steps, comments
// and free text (which goes to the notes). Nothing in a body can fail. `now` is the
// instant of the import, `today` the start of its GMT day (for dates a body lacks).
struct MarkdownIssueBody {
    static Issue makeIssue(std::int64_t number, std::string_view title, std::span<const std::string_view> body,
                           IssueType type, Instant now, Instant today);
};

} // namespace RuzezeRev
