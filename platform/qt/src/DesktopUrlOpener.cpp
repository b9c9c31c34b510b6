/*
 * Hands a URL to the desktop's default handler; text that fails a strict parse returns false and
 * opens nothing.
 */
#include "PlatformQt/DesktopUrlOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace Platform {

bool DesktopUrlOpener::openURL(const std::string& url) {
    const QUrl parsed(QString::fromStdString(url), QUrl::StrictMode);
    return parsed.isValid() && QDesktopServices::openUrl(parsed);
}

} // namespace Platform
