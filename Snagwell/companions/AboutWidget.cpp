#include "SnagwellCompanions/AboutWidget.h"

#include "SnagwellCompanions/HelpWidget.h"
#include "SnagwellWidgets/PaintedPanel.h"
#include "SnagwellWidgets/SecondaryLabel.h"

#include "PlatformQt/BundleResources.h"
#include "PlatformQt/Fonts.h"
#include "PlatformQt/FromUtf8.h"
#include "PlatformQt/Palette.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace Snagwell {
namespace {

using Platform::fromUtf8;

// Shown exactly as the bundle has it: no Markdown, no rich text.
QLabel* centred(QLabel* label, Platform::TextStyle style) {
    // With plain text, characters in bundle strings that look like markup show literally.
    label->setTextFormat(Qt::PlainText);
    label->setFont(Platform::Fonts::font(style));
    label->setAlignment(Qt::AlignHCenter);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QLabel* textLabel(const std::string& text, Platform::TextStyle style, QWidget* parent) {
    return centred(new QLabel(fromUtf8(text), parent), style);
}

QLabel* secondaryLabel(const std::string& text, Platform::TextStyle style, QWidget* parent) {
    return centred(new SecondaryLabel(fromUtf8(text), parent), style);
}

} // namespace

AppIconImage::AppIconImage(QWidget* parent) : QWidget(parent) { setObjectName("appIcon"); }

// When the application has no window icon, the bundled SVG is used; initResources runs first so
// the ":/bundle" path can be found.
void AppIconImage::paintEvent(QPaintEvent*) {
    Platform::initResources();
    QIcon icon = QApplication::windowIcon();
    if (icon.isNull()) icon = QIcon(QStringLiteral(":/bundle/snagwell.svg"));
    const qreal ratio = devicePixelRatioF();
    // The pixmap is asked for in device pixels, so the icon stays sharp on scaled screens.
    QPixmap image = icon.pixmap(size() * ratio);
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    // The corner radius grows with the widget. A widget twice as wide as iconSize gets twice
    // iconCornerRadius.
    const qreal scale = static_cast<qreal>(width()) / AboutView::iconSize;
    clip.addRoundedRect(QRectF(rect()), AboutView::iconCornerRadius * scale, AboutView::iconCornerRadius * scale);
    painter.setClipPath(clip);
    painter.drawPixmap(rect(), image);
}

AboutWidget::AboutWidget(const Services& services, QWidget* parent) : QWidget(parent) {
    setObjectName("aboutView");
    setFixedWidth(AboutView::width);
    const Platform::BundleResources bundled;
    // The reference may point at the local bundled loader because it is only used inside this
    // constructor, by aboutText below.
    const Platform::ResourceLoader& resources = services.resources ? *services.resources : bundled;

    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);

    auto* header = new QWidget(this);
    header->setObjectName("aboutHeader");
    auto* headerStack = new QVBoxLayout(header);
    headerStack->setContentsMargins(0, AboutView::headerPadding, 0, AboutView::headerPadding);
    headerStack->setSpacing(AboutView::headerSpacing);
    auto* icon = new AppIconImage(header);
    icon->setFixedSize(AboutView::iconSize, AboutView::iconSize);
    // The icon owns the effect.
    auto* shadow = new QGraphicsDropShadowEffect(icon);
    shadow->setColor(QColor(0, 0, 0, 38));
    shadow->setBlurRadius(12); // Qt's blur radius spans about twice the Gaussian radius of 6
    shadow->setOffset(0, 3);
    icon->setGraphicsEffect(shadow);
    headerStack->addWidget(icon, 0, Qt::AlignHCenter);
    QLabel* name = textLabel(AboutView::appName(services.bundle), Platform::TextStyle::title2, header);
    // The weight is set after textLabel because centred replaces the font with the style's font.
    QFont nameFont = name->font();
    nameFont.setWeight(QFont::Bold);
    name->setFont(nameFont);
    name->setObjectName("appName");
    headerStack->addWidget(name);
    QLabel* version = secondaryLabel(AboutView::versionLine(services.bundle), Platform::TextStyle::subheadline, header);
    version->setObjectName("versionLine");
    headerStack->addWidget(version);
    stack->addWidget(header);

    stack->addWidget(PaintedPanel::divider(this));
    // The HelpWidget gets the URL opener from services. Stretch factor 1 gives it all the spare
    // height, and the minimum height keeps it from collapsing.
    text_ = new HelpWidget(AboutView::aboutText(resources), services.openURL, this);
    text_->setMinimumHeight(AboutView::minimumTextHeight);
    stack->addWidget(text_, 1);
    stack->addWidget(PaintedPanel::divider(this));

    QLabel* copyright = secondaryLabel(AboutView::copyrightLine(services.bundle), Platform::TextStyle::caption, this);
    copyright->setObjectName("copyrightLine");
    copyright->setContentsMargins(0, AboutView::copyrightPadding, 0, AboutView::copyrightPadding);
    stack->addWidget(copyright);
}

} // namespace Snagwell
