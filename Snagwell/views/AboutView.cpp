#include "SnagwellViews/AboutView.h"

namespace Snagwell {

// The display name wins over the plain name; with neither key, the literal name is used.
std::string AboutView::appName(const Platform::BundleInfo& bundle) {
    if (auto name = bundle.string("CFBundleDisplayName")) return *name;
    if (auto name = bundle.string("CFBundleName")) return *name;
    return "Snagwell";
}

std::string AboutView::shortVersion(const Platform::BundleInfo& bundle) {
    return bundle.string("CFBundleShortVersionString").value_or("1.0");
}

std::string AboutView::buildVersion(const Platform::BundleInfo& bundle) {
    return bundle.string("CFBundleVersion").value_or("1");
}

std::string AboutView::versionLine(const Platform::BundleInfo& bundle) {
    return "Version " + shortVersion(bundle) + " (" + buildVersion(bundle) + ")";
}

std::string AboutView::copyrightLine(const Platform::BundleInfo& bundle) {
    return bundle.string("NSHumanReadableCopyright").value_or(std::string(fallbackCopyright));
}

HelpView AboutView::aboutText(const Platform::ResourceLoader& resources) {
    return HelpView(loadHelpBlocksNamed("About", resources));
}

} // namespace Snagwell
