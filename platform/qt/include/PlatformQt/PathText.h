#pragma once

// Conversions between Qt's path strings and std::filesystem::path (bytes on Linux).
// A path keeps its bytes; only what the user reads goes through text: `readableText`
// shows bytes that are not UTF-8 as U+FFFD, and `exactText` is none for such a path.

#include <QFile>
#include <QString>

#include <filesystem>
#include <optional>

namespace Platform {

inline std::filesystem::path toPath(const QString& path) {
    const QByteArray bytes = QFile::encodeName(path);
    return std::filesystem::path(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

inline QString readableText(const std::filesystem::path& path) {
    const std::string& bytes = path.native();
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}
inline std::optional<QString> exactText(const std::filesystem::path& path) {
    QString text = readableText(path);
    if (toPath(text) != path) return std::nullopt;
    return text;
}

} // namespace Platform
