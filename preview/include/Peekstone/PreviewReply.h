#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Peekstone {

// The host's view size for a preview, in points.
struct PreviewSize {
    int width = 0;
    int height = 0;

    friend bool operator==(const PreviewSize&, const PreviewSize&) = default;
};

// A data-based preview reply: the content type, the preferred size and a callback that produces the bytes.
struct PreviewReply {
    static constexpr std::string_view htmlContentType = "text/html";

    std::string contentType;
    PreviewSize preferredContentSize;
    std::function<std::string()> data;
};

} // namespace Peekstone
