#include "PlatformQt/AppSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

// Created with mode 0600 before Qt writes it, since Qt keeps an existing file's mode when it replaces the file.
void makePrivate(const QString& fileName) {
    if (fileName.isEmpty() || !QDir().mkpath(QFileInfo(fileName).path())) return;
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 0777) != 0600) ::fchmod(fd, 0600);
    ::close(fd);
}

} // namespace

QVariant AppSettings::value(const QString& key) { return QSettings().value(key); }

void AppSettings::setValue(const QString& key, const QVariant& value) {
    QSettings settings;
    makePrivate(settings.fileName());
    settings.setValue(key, value);
}

void AppSettings::remove(const QString& key) {
    QSettings settings;
    makePrivate(settings.fileName());
    settings.remove(key);
}

} // namespace Platform
