#include "Platform/AtomicFile.h"

#include "Platform/FileError.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

namespace Platform {

namespace {

// `systemError` is errno right after the failed call: Qt keeps only its own
// category, and reports a short write on a full disk with no error at all.
FileError writeError(const QSaveFile& file, const QString& path, int systemError) {
    const std::string name = QFileInfo(path).fileName().toStdString();
    if (systemError != 0) return FileError::fromErrno(systemError, true, name);
    switch (file.error()) {
    case QFileDevice::PermissionsError: return FileError(FileError::Code::fileWriteNoPermission, name);
    case QFileDevice::ResourceError: return FileError(FileError::Code::fileWriteOutOfSpace, name);
    case QFileDevice::NoError: return FileError(FileError::Code::fileWriteUnknown, name);
    default: return FileError(FileError::Code::fileWriteUnknown, name, file.errorString().toStdString());
    }
}

// Writes everything or fails: QSaveFile returns a short count, without an
// error, when the disk fills up; asking for the rest gives the reason.
bool writeWhole(QSaveFile& file, std::string_view bytes) {
    while (!bytes.empty()) {
        const qint64 written = file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

void AtomicFile::write(const QString& path, std::string_view bytes) {
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) throw writeError(file, path, errno);
    errno = 0;
    if (!writeWhole(file, bytes)) {
        const FileError error = writeError(file, path, errno);
        file.cancelWriting();
        throw error;
    }
    errno = 0;
    if (!file.commit()) throw writeError(file, path, errno);
}

} // namespace Platform
