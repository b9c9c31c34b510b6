/*
 * Builds the description once, at construction, from the path, whether opening or reading failed,
 * and the reason's message, e.g. "The file “a.issues” couldn’t be read: " followed by the message
 * and a period.
 */
#include "Peekstone/FileReadError.h"

#include <utility>

namespace Peekstone {

namespace {
std::string describe(const std::filesystem::path& path, FileReadError::Step step, const std::error_code& reason) {
    std::string text = "The file \u201C";
    text += path.string();
    text += step == FileReadError::Step::open ? "\u201D couldn\u2019t be opened: " : "\u201D couldn\u2019t be read: ";
    text += reason.message();
    text += '.';
    return text;
}
} // namespace

FileReadError::FileReadError(std::filesystem::path path, Step step, std::error_code reason)
    : path_(std::move(path)), step_(step), reason_(reason), description_(describe(path_, step_, reason_)) {}

} // namespace Peekstone
