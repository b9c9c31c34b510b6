#pragma once

// The About window's texts and layout, as plain logic: the application's name,
// version line and copyright line from the bundle's information keys (read each
// time the content is built), and the About text of the help renderer.

#include "SnagwellViews/HelpView.h"

#include "PlatformCore/BundleInfo.h"
#include "PlatformCore/ResourceLoader.h"

#include <string>
#include <string_view>

namespace Snagwell {

class AboutView {
public:
    static constexpr int width = 480;
    static constexpr int headerSpacing = 10;
    static constexpr int headerPadding = 28; // above and below
    static constexpr int iconSize = 80;
    static constexpr int iconCornerRadius = 18;
    static constexpr int minimumTextHeight = 160;
    static constexpr int copyrightPadding = 12; // above and below

    // Shown when the bundle carries no copyright text.
    static constexpr std::string_view fallbackCopyright = "Copyright \u00A9 Corvane. All rights reserved.";

    // "CFBundleDisplayName" if a text, else "CFBundleName" if a text, else "Snagwell".
    static std::string appName(const Platform::BundleInfo& bundle);
    // "Version 2.3 (45)" from "CFBundleShortVersionString" (else "1.0") and "CFBundleVersion" (else "1").
    static std::string versionLine(const Platform::BundleInfo& bundle);
    // "NSHumanReadableCopyright" if a text, else the fallback.
    static std::string copyrightLine(const Platform::BundleInfo& bundle);
    // The help renderer's view of the "About" resource.
    static HelpView aboutText(const Platform::ResourceLoader& resources);

    // The version and build texts alone, shared with the feedback e-mail.
    static std::string shortVersion(const Platform::BundleInfo& bundle);
    static std::string buildVersion(const Platform::BundleInfo& bundle);
};

} // namespace Snagwell
