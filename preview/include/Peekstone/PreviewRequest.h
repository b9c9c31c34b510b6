#pragma once

#include <filesystem>

namespace Peekstone {

// One preview request from the host: the file to preview.
struct PreviewRequest {
    std::filesystem::path filePath;
};

} // namespace Peekstone
