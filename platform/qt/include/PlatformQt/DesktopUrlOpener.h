#pragma once

// UrlOpener on QDesktopServices::openUrl (xdg-open on Linux).

#include "PlatformCore/UrlOpener.h"

namespace Platform {

class DesktopUrlOpener final : public UrlOpener {
public:
    bool openURL(const std::string& url) override;
};

} // namespace Platform
