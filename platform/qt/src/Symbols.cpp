/*
 * Turns symbol names into tinted images. The name is looked up in the symbol catalogue, the
 * matching SVG is read from the :/icons/ resources, its currentColor is replaced by the tint, and
 * it is drawn into a transparent square pixmap. pixmap() caches those renders by name, tint, size
 * and pixel ratio, and icon() builds a multi-size QIcon from cached pixmaps. An unknown name, an
 * unreadable file, an invalid SVG or a size of zero or less gives an empty result.
 */
#include "PlatformQt/Symbols.h"

#include "PlatformCore/SymbolCatalog.h"
#include "PlatformQt/BundleResources.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

namespace Platform {

namespace {
QByteArray svgSource(std::string_view symbolName) {
    // Called on every lookup so the :/icons/ files are registered before the first one is opened.
    initResources();
    const auto icon = SymbolCatalog::iconName(symbolName);
    if (!icon) return {};
    QFile file(":/icons/" + QString::fromUtf8(icon->data(), static_cast<qsizetype>(icon->size())) + ".svg");
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}
} // namespace

bool Symbols::has(std::string_view symbolName) { return SymbolCatalog::iconName(symbolName).has_value(); }

QPixmap Symbols::pixmap(std::string_view symbolName, const QColor& tint, int pixelSize, qreal devicePixelRatio) {
    // Panes redraw the same few tinted symbols over and over; each is rendered from its SVG once.
    static QHash<QString, QPixmap> rendered;
    // The key holds every input that changes the image. The name "star", an opaque red tint and
    // size 16 at ratio 2 give "star|#ffff0000|16|2".
    const QString key = QString::fromUtf8(symbolName.data(), static_cast<qsizetype>(symbolName.size())) + '|' +
                        tint.name(QColor::HexArgb) + '|' + QString::number(pixelSize) + '|' +
                        QString::number(devicePixelRatio);
    if (const auto found = rendered.constFind(key); found != rendered.constEnd()) return *found;
    // A bound on the cache, should tints or sizes keep changing.
    if (rendered.size() > 2000) rendered.clear();
    // A failed render is cached too, as an empty pixmap.
    QPixmap result = render(symbolName, tint, pixelSize, devicePixelRatio);
    rendered.insert(key, result);
    return result;
}

QPixmap Symbols::render(std::string_view symbolName, const QColor& tint, int pixelSize, qreal devicePixelRatio) {
    QByteArray source = svgSource(symbolName);
    if (source.isEmpty() || pixelSize <= 0) return {};
    // The icons draw with currentColor; the tint replaces it.
    source.replace("currentColor", tint.name(QColor::HexRgb).toLatin1());
    QSvgRenderer renderer(source);
    if (!renderer.isValid()) return {};
    // The pixmap is sized in device pixels: 24 at ratio 1.5 gives 36. Setting the ratio afterwards
    // makes it lay out as 24.
    const int device = qRound(pixelSize * devicePixelRatio);
    QPixmap pixmap(device, device);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // HexRgb drops alpha from the substituted colour, so the tint's transparency is applied
        // here as painter opacity instead.
        painter.setOpacity(tint.alphaF());
        renderer.render(&painter, QRectF(0, 0, device, device));
    }
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QIcon Symbols::icon(std::string_view symbolName, const QColor& tint) {
    // Checked first so an unknown name gives a null icon rather than one holding empty pixmaps.
    if (!has(symbolName)) return {};
    QIcon result;
    // Each of the five sizes goes through the cache, so repeated icons reuse the same renders.
    for (int size : {16, 24, 32, 48, 64}) result.addPixmap(pixmap(symbolName, tint, size));
    return result;
}

} // namespace Platform
