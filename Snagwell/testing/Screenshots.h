#pragma once

// Writing the review screenshots, and a sheet pictured over its window.

#include <QColor>
#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <QWidget>

#include <algorithm>

namespace Screenshots {

// A modal sheet drawn over its window, as the desktop shows it.
inline QPixmap over(QWidget* window, const QPixmap& sheet) {
    QPixmap shot = window->grab();
    QPainter painter(&shot);
    painter.fillRect(shot.rect(), QColor(0, 0, 0, 70));
    const QPoint at((shot.width() - sheet.width()) / 2, std::max(40, (shot.height() - sheet.height()) / 3));
    painter.drawPixmap(at, sheet);
    // The frame a window manager would draw around the sheet.
    painter.setPen(QColor(0, 0, 0, 110));
    const QSize size = sheet.deviceIndependentSize().toSize();
    painter.drawRect(QRect(at, size).adjusted(-1, -1, 0, 0));
    return shot;
}

inline void save(const QPixmap& shot, const QString& name) {
    QDir().mkpath(QStringLiteral(SNAGWELL_SCREENSHOT_DIR));
    QVERIFY(shot.save(QStringLiteral(SNAGWELL_SCREENSHOT_DIR) + "/" + name + ".png"));
}

} // namespace Screenshots
