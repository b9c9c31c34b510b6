/*
 * Reads named files from the application's compiled-in Qt resources, registering those resources
 * once before the first lookup.
 */
#include "PlatformQt/BundleResources.h"

#include <QFile>

#include <mutex>

static void registerSnagwellResources() { Q_INIT_RESOURCE(snagwell); }

namespace Platform {

void initResources() {
    static std::once_flag once;
    // call_once registers only once, even when the first lookups come from several threads.
    std::call_once(once, registerSnagwellResources);
}

std::optional<std::string> BundleResources::contents(std::string_view name, std::string_view extension) const {
    initResources();
    // Names are looked up only among the bundle's own files, never as paths.
    if (name.empty() || name.find('/') != std::string_view::npos || extension.find('/') != std::string_view::npos)
        return std::nullopt;
    // For example, name "intro" with extension "html" reads ":/bundle/intro.html".
    QFile file(":/bundle/" + QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())) + "." +
               QString::fromUtf8(extension.data(), static_cast<qsizetype>(extension.size())));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace Platform
