#pragma once

#include "Peekstone/PreviewReply.h"
#include "Peekstone/PreviewRequest.h"

#include <RuzezeRev/Issue.h>
#include <RuzezeRev/IssuesDocumentModel.h>

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Peekstone {

// Turns a `.issues` file into one static HTML page of issue cards. Keeps nothing between requests.
class PreviewProvider {
public:
    static constexpr int preferredWidth = 800;
    static constexpr int preferredHeight = 600;

    // The page from its first byte up to and including the opening tag of the h1.
    static const std::string_view previewPageHeader;

    // Reads and decodes the file and answers with the page. Throws Platform::FileError when the
    // file cannot be read or is not a regular file, and RuzezeRev::IssuesError, unchanged, when
    // it is no readable document.
    PreviewReply providePreview(const PreviewRequest& request) const;

    // The reading and decoding of providePreview, for a host that renders the page itself.
    static RuzezeRev::IssuesDocumentModel readDocument(const std::filesystem::path& file);

    // The whole page of a decoded document.
    static std::string renderPreviewPage(const RuzezeRev::IssuesDocumentModel& model);

    // The cards of the issues, in order; with no issues, the empty paragraph when a message is given.
    static std::string renderIssueCards(std::span<const RuzezeRev::Issue* const> issues,
                                        std::optional<std::string_view> emptyMessage);

    // & < > and the double quote as character references; the single quote stays.
    static std::string escapeHTML(std::string_view text);
};

} // namespace Peekstone
