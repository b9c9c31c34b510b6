#pragma once

// What a document's records hold in memory, roughly: their own size and the
// heap their texts and lists take. The undo history keeps within a budget by
// these figures (Platform::UndoBudget).

#include "SnagwellDocuments/IssuesDocument.h"

#include "RuzezeRev/Issue.h"
#include "RuzezeRev/IssuesDocumentModel.h"

#include <cstddef>

namespace Snagwell {

std::size_t heldBytes(const RuzezeRev::Issue& issue);
std::size_t heldBytes(const RuzezeRev::IssuesDocumentModel& model);

} // namespace Snagwell
