#include "GraphemeCutter.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/utext.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace Peekstone {

GraphemeCutter::GraphemeCutter() {
    UErrorCode status = U_ZERO_ERROR;
    iterator_.reset(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !iterator_)
        throw std::runtime_error(std::string("ICU character break iterator unavailable: ") + u_errorName(status));
}

GraphemeCutter::~GraphemeCutter() = default;

std::string_view GraphemeCutter::leading(std::string_view text, std::size_t count) {
    // Every character takes at least one byte, so a short text is whole.
    if (text.size() <= count) return text;
    if (count == 0) return text.substr(0, 0);
    // Between two ASCII characters other than CR LF there is always a boundary, so ASCII text
    // without CR, up to and including the character after the cut, is cut by byte.
    bool plain = true;
    for (std::size_t i = 0; i <= count && plain; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        plain = byte < 0x80 && byte != '\r';
    }
    if (plain) return text.substr(0, count);

    // Break positions are 32-bit; a cut never needs to look past that far.
    const std::string_view scanned = text.substr(0, std::min<std::size_t>(text.size(), INT32_MAX));
    UErrorCode status = U_ZERO_ERROR;
    UText utext = UTEXT_INITIALIZER;
    utext_openUTF8(&utext, scanned.data(), static_cast<int64_t>(scanned.size()), &status);
    if (U_FAILURE(status)) return text;
    iterator_->setText(&utext, status);
    std::size_t end = scanned.size();
    if (U_SUCCESS(status)) {
        // Boundaries of a UTF-8 UText are byte offsets into `text`.
        iterator_->first();
        for (std::size_t i = 0; i < count; ++i) {
            const int32_t boundary = iterator_->next();
            if (boundary == icu::BreakIterator::DONE) break;
            end = static_cast<std::size_t>(boundary);
        }
    }
    // The iterator must not keep pointing into `text` once it is gone.
    UText empty = UTEXT_INITIALIZER;
    UErrorCode resetStatus = U_ZERO_ERROR;
    utext_openUTF8(&empty, "", 0, &resetStatus);
    iterator_->setText(&empty, resetStatus);
    utext_close(&utext);
    utext_close(&empty);
    return text.substr(0, end);
}

} // namespace Peekstone
