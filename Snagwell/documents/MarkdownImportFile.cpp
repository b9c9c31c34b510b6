#include "SnagwellDocuments/MarkdownImportFile.h"

#include "SnagwellDocuments/MarkdownExportDocument.h"

#include "PlatformCore/FileError.h"
#include "PlatformCore/FileWrapper.h"
#include "RuzezeRev/LegacyMarkdownImporter.h"

namespace Snagwell {

RuzezeRev::IssuesDocumentModel MarkdownImportFile::importDocument(const std::filesystem::path& file) {
    // FileWrapper never blocks on a FIFO; a folder or device has no contents to import.
    const Platform::FileWrapper read = Platform::FileWrapper::read(file);
    if (!read.regularFileContents)
        throw Platform::FileError(Platform::FileError::Code::fileReadUnknown, file.filename().string());
    const std::string& bytes = *read.regularFileContents;
    if (!isValidUTF8(bytes)) throw Platform::FileError(Platform::FileError::Code::fileReadInapplicableStringEncoding);
    return RuzezeRev::LegacyMarkdownImporter().importDocument(bytes);
}

} // namespace Snagwell
