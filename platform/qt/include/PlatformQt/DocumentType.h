#pragma once

// What an application tells the document machinery about its document type:
// the file type, the new-document factory, the reader and writer, and the
// window content for an open document.
//
//   Platform::DocumentType<IssuesDocument> type{
//       .contentType = issuesDocumentType(),
//       .makeNew = [] { return IssuesDocument{}; },
//       .read = [](const Platform::FileWrapper& file) { return IssuesDocument::read(file); },
//       .write = [](const IssuesDocument& doc) { return doc.fileContents(); },
//       .makeContent = [&](Platform::DocumentBinding<IssuesDocument> binding,
//                          std::optional<std::filesystem::path> filePath, Platform::DocumentWindow& window) {
//           return new ContentWidget(binding, filePath, window, services);
//       }};
//
// The content is built once per window; it learns a new location (after a first
// save or Save As) from the window's `filePathChanged` signal.
// Reader and writer errors are shown by their what() (IssuesError's message).

#include "PlatformCore/ContentType.h"
#include "PlatformCore/DocumentBinding.h"
#include "PlatformCore/FileWrapper.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace Platform {

class DocumentWindow;

template <class Doc>
struct DocumentType {
    ContentType contentType;
    std::function<Doc()> makeNew;
    std::function<Doc(const FileWrapper&)> read;  // throws std::exception
    std::function<std::string(const Doc&)> write; // throws std::exception
    std::function<QWidget*(DocumentBinding<Doc> binding, std::optional<std::filesystem::path> filePath,
                           DocumentWindow& window)>
        makeContent;
    // What a file's first bytes must pass before it is read whole (FileWrapper::read); none by default.
    FileWrapper::StartCheck startCheck{};
};

} // namespace Platform
