#pragma once

// The widget's copy of a document: what the widget draws and nothing more. It is
// a valid `.issues` document holding the project's identity and name and the first
// open issues in document order, each with its identity, number, title, type,
// priority, status and dates only (no description, notes, comments, steps or other
// texts and lists), and it leads with one extra member, the document's count of
// open issues, which other readers of the format ignore. Titles and the project's
// name are kept to the 512 UTF-16 units that one row lays out, cut between two
// characters, so a copy stays within a few tens of kilobytes whatever the document.
//
//   suite.setData(key, WidgetDocumentCopy::encode(model));
//   WidgetDocumentCopy::Contents copy = WidgetDocumentCopy::decode(bytes); // throws IssuesError

#include "RuzezeRev/IssuesDocumentModel.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Snagwell {

class WidgetDocumentCopy {
public:
    // The widget draws at most ten issues.
    static constexpr std::size_t maximumIssues = 10;
    // What one row lays out of a title, as the sidebar does.
    static constexpr std::size_t lineUnits = 512;
    static constexpr std::string_view openIssueCountKey = "openIssueCount";

    struct Contents {
        RuzezeRev::IssuesDocumentModel model;
        std::size_t openIssueCount = 0; // all the document's open issues, not only those in `model`
    };

    // Finds the open issues itself: one pass over the document.
    static std::string encode(const RuzezeRev::IssuesDocumentModel& document);
    // For a caller that already knows them: the first open issues in document order
    // (those beyond ten are left out) and how many open issues the document has.
    static std::string encode(const RuzezeRev::IssuesDocumentModel& document,
                              const std::vector<const RuzezeRev::Issue*>& firstOpenIssues, std::size_t openIssueCount);

    // Reads a copy, or any `.issues` document (a whole file counts its own open
    // issues). Throws IssuesError as the coder does.
    static Contents decode(std::string_view bytes);
    // The count that leads the copy, or none when the bytes do not begin with it.
    static std::optional<std::size_t> leadingOpenIssueCount(std::string_view bytes);
};

} // namespace Snagwell
