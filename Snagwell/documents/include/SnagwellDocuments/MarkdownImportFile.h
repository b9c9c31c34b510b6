#pragma once

// Reading a Markdown issues log that the user chose for import: the whole
// file, as UTF-8, through the legacy importer.

#include "RuzezeRev/IssuesDocumentModel.h"

#include <filesystem>

namespace Snagwell {

struct MarkdownImportFile {
    MarkdownImportFile() = delete;

    // The document the file describes. Throws Platform::FileError when the file
    // cannot be read (fileReadInapplicableStringEncoding, naming no file, when it
    // is not UTF-8) and the importer's RuzezeRev::IssuesError.
    static RuzezeRev::IssuesDocumentModel importDocument(const std::filesystem::path& file);
};

} // namespace Snagwell
