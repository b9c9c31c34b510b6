#pragma once

#include "PlatformCore/ContentType.h"
#include "PlatformCore/FileWrapper.h"
#include "RuzezeRev/IssuesDocumentModel.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Snagwell {

// The `.issues` file type ("com.velmora.issues"), built once.
const Platform::ContentType& issuesDocumentType();

// The document of every `.issues` file: the model, read and written through the JSON coder.
struct IssuesDocument {
    RuzezeRev::IssuesDocumentModel model = RuzezeRev::IssuesDocumentModel::makeEmpty();

    static const std::vector<Platform::ContentType>& readableContentTypes();
    static const std::vector<Platform::ContentType>& writableContentTypes();

    // A folder (no regular-file contents) throws Platform::FileError fileReadCorruptFile;
    // the coder's IssuesError passes through unchanged.
    static IssuesDocument read(const Platform::FileWrapper& file);
    // Refuses, with the coder's IssuesError, a file that its first bytes already rule out, before
    // it is read whole.
    static Platform::FileWrapper::StartCheck startCheck();
    // The coder's canonical bytes; its IssuesError passes through unchanged.
    std::string fileContents() const;

    friend bool operator==(const IssuesDocument&, const IssuesDocument&) = default;
};

// The memory the document holds, for the undo budget (HeldBytes.h).
std::size_t heldBytes(const IssuesDocument& document);

} // namespace Snagwell
