#pragma once

// Writing the review screenshots, and a sheet pictured over its window.

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSet>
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

// A picture worth reviewing: within the expected size and not one flat colour.
inline void expectPicture(const QPixmap& shot, QSize smallest, QSize largest) {
    const QSize size = shot.deviceIndependentSize().toSize();
    QVERIFY2(size.width() >= smallest.width() && size.height() >= smallest.height(),
             qPrintable(QString("%1x%2").arg(size.width()).arg(size.height())));
    QVERIFY2(size.width() <= largest.width() && size.height() <= largest.height(),
             qPrintable(QString("%1x%2").arg(size.width()).arg(size.height())));
    const QImage image = shot.toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < image.height() && colours.size() < 16; y += 3)
        for (int x = 0; x < image.width() && colours.size() < 16; x += 3) colours.insert(image.pixel(x, y));
    QVERIFY2(colours.size() >= 16, "the picture is nearly blank");
}

inline void save(const QPixmap& shot, const QString& name) {
    QDir().mkpath(QStringLiteral(SNAGWELL_SCREENSHOT_DIR));
    QVERIFY(shot.save(QStringLiteral(SNAGWELL_SCREENSHOT_DIR) + "/" + name + ".png"));
}

} // namespace Screenshots
