#pragma once

// Opens a URL with the system's handler (a mailto URL opens the mail program).
// Qt implementation: Platform::DesktopUrlOpener.

#include <string>

namespace Platform {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // True when the system accepted the URL.
    virtual bool openURL(const std::string& url) = 0;
};

} // namespace Platform
