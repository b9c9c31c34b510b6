#include "Platform/AtomicFile.h"

#include "Platform/FileError.h"

#include <QFileInfo>
#include <QSaveFile>

namespace Platform {

namespace {
FileError writeError(const QSaveFile& file, const QString& path) {
    const std::string name = QFileInfo(path).fileName().toStdString();
    switch (file.error()) {
    case QFileDevice::PermissionsError: return FileError(FileError::Code::fileWriteNoPermission, name);
    case QFileDevice::ResourceError: return FileError(FileError::Code::fileWriteOutOfSpace, name);
    default: return FileError(FileError::Code::fileWriteUnknown, name, file.errorString().toStdString());
    }
}
} // namespace

void AtomicFile::write(const QString& path, std::string_view bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) throw writeError(file, path);
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(bytes.data(), size) != size) {
        const FileError error = writeError(file, path);
        file.cancelWriting();
        throw error;
    }
    if (!file.commit()) throw writeError(file, path);
}

} // namespace Platform
