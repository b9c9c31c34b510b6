#pragma once

// Conversions between Qt's path strings and std::filesystem::path (UTF-8 on Linux).

#include <QFile>
#include <QString>

#include <filesystem>

namespace Platform {

inline std::filesystem::path toPath(const QString& path) {
    const QByteArray bytes = QFile::encodeName(path);
    return std::filesystem::path(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}
inline QString toQString(const std::filesystem::path& path) { return QFile::decodeName(path.native().c_str()); }

} // namespace Platform
