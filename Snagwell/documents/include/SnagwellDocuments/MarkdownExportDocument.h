#pragma once

#include "PlatformCore/ContentType.h"
#include "PlatformCore/FileWrapper.h"

#include <string>
#include <vector>

namespace Snagwell {

// The system's Markdown type ("net.daringfireball.markdown"), built once.
const Platform::ContentType& markdownType();

// The payload of the Markdown export panel: the text, written as UTF-8.
struct MarkdownExportDocument {
    std::string text;

    static const std::vector<Platform::ContentType>& readableContentTypes();
    static const std::vector<Platform::ContentType>& writableContentTypes();

    // No contents or invalid UTF-8 throws Platform::FileError fileReadCorruptFile.
    static MarkdownExportDocument read(const Platform::FileWrapper& file);
    // The UTF-8 bytes of the text, no byte-order mark, nothing appended.
    std::string fileContents() const { return text; }

    friend bool operator==(const MarkdownExportDocument&, const MarkdownExportDocument&) = default;
};

// True when the bytes are well-formed UTF-8 (no overlongs, surrogates or values above U+10FFFF).
bool isValidUTF8(std::string_view bytes);

} // namespace Snagwell
