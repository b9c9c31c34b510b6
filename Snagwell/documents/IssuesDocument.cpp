/*
 * Ties the issues model to the platform's file machinery: one content type, built once, serves as
 * both the readable and the writable type, and reading and writing go through the JSON coder.
 * Reading needs regular-file contents, and startCheck hands the coder's leading-byte test to the
 * wrapper so a file can be refused before it is read whole.
 */
#include "SnagwellDocuments/IssuesDocument.h"

#include "PlatformCore/FileError.h"
#include "RuzezeRev/IssuesJSONCoder.h"

namespace Snagwell {

const Platform::ContentType& issuesDocumentType() {
    static const Platform::ContentType type{
        "com.velmora.issues", "Issues Document", "application/x-snagwell-issues", {"issues"}};
    return type;
}

const std::vector<Platform::ContentType>& IssuesDocument::readableContentTypes() {
    static const std::vector<Platform::ContentType> types{issuesDocumentType()};
    return types;
}

const std::vector<Platform::ContentType>& IssuesDocument::writableContentTypes() {
    static const std::vector<Platform::ContentType> types{issuesDocumentType()};
    return types;
}

IssuesDocument IssuesDocument::read(const Platform::FileWrapper& file) {
    if (!file.regularFileContents) throw Platform::FileError(Platform::FileError::Code::fileReadCorruptFile);
    // The build fails unless the wrapper keeps at least the coder's readAhead in spare capacity,
    // which decodePadded relies on for the contents it is handed.
    static_assert(Platform::FileWrapper::spareCapacity >= RuzezeRev::IssuesJSONCoder::readAhead);
    return IssuesDocument{RuzezeRev::IssuesJSONCoder::decodePadded(*file.regularFileContents)};
}

Platform::FileWrapper::StartCheck IssuesDocument::startCheck() {
    return {RuzezeRev::IssuesJSONCoder::startBytes, RuzezeRev::IssuesJSONCoder::refuseAtStart};
}

std::string IssuesDocument::fileContents() const { return RuzezeRev::IssuesJSONCoder::encode(model); }

} // namespace Snagwell
