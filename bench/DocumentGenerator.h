#pragma once

#include <RuzezeRev/IssuesDocumentModel.h>

#include <cstddef>
#include <cstdint>

namespace SnagwellBench {

// A realistic document, the same for the same arguments: texts with line feeds and
// non-ASCII characters, catalogs, integrations, and issues using every field (comments,
// labels, steps, relations, remote links), all dates on whole seconds. About 3.7 KB of
// encoded JSON per issue.
RuzezeRev::IssuesDocumentModel generateDocument(std::size_t issueCount, std::uint64_t seed = 1);

} // namespace SnagwellBench
