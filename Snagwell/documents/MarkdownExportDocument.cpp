/*
 * Provides the Markdown export payload: one Markdown content type, built once, is both the
 * readable and the writable type. A file is read only when it has regular-file contents that pass
 * a hand-written UTF-8 check, and its bytes become the text unchanged. The same check also guards
 * the Markdown import path.
 */
#include "SnagwellDocuments/MarkdownExportDocument.h"

#include "PlatformCore/FileError.h"

namespace Snagwell {

const Platform::ContentType& markdownType() {
    static const Platform::ContentType type{
        "net.daringfireball.markdown", "Markdown", "text/markdown", {"md", "markdown"}};
    return type;
}

const std::vector<Platform::ContentType>& MarkdownExportDocument::readableContentTypes() {
    static const std::vector<Platform::ContentType> types{markdownType()};
    return types;
}

const std::vector<Platform::ContentType>& MarkdownExportDocument::writableContentTypes() {
    return readableContentTypes();
}

bool isValidUTF8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        char32_t value = 0;
        // C0 and C1 are left out because they could only start overlong two-byte forms; F5 and
        // above would give values past U+10FFFF, so they fall to the final else.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            value = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            value = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            value = lead & 0x07;
        } else return false;
        // A sequence cut short by the end of the input is refused before any continuation byte is
        // read.
        if (i + length > bytes.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            // Each following byte must have the form 10xxxxxx, and it adds six payload bits to the
            // value.
            if ((next & 0xC0) != 0x80) return false;
            value = (value << 6) | (next & 0x3F);
        }
        // Three- and four-byte overlongs, surrogates and values past U+10FFFF show only after
        // decoding: E0 80 80 decodes to 0, below 0x800, and F4 90 80 80 decodes to 0x110000; both
        // are refused.
        if ((length == 3 && (value < 0x800 || (value >= 0xD800 && value <= 0xDFFF))) ||
            (length == 4 && (value < 0x10000 || value > 0x10FFFF)))
            return false;
        i += length;
    }
    return true;
}

MarkdownExportDocument MarkdownExportDocument::read(const Platform::FileWrapper& file) {
    if (!file.regularFileContents || !isValidUTF8(*file.regularFileContents))
        throw Platform::FileError(Platform::FileError::Code::fileReadCorruptFile);
    return MarkdownExportDocument{*file.regularFileContents};
}

} // namespace Snagwell
