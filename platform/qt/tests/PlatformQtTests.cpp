#include "Platform/AtomicFile.h"
#include "Platform/BundleResources.h"
#include "Platform/FileError.h"
#include "Platform/FocusedValues.h"
#include "Platform/Fonts.h"
#include "Platform/Palette.h"
#include "Platform/ScriptedDialogPresenter.h"
#include "Platform/Sheet.h"
#include "Platform/SingleWindows.h"
#include "Platform/SymbolCatalog.h"
#include "Platform/Symbols.h"
#include "Platform/WidgetCenter.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPainter>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/mount.h>
#include <unistd.h>

class PlatformQtTests : public QObject {
    Q_OBJECT
private slots:
    void singleWindowOpenedTwiceExistsOnce();
    void focusedCommandFollowsTheActiveWindow();
    void dialogButtonActionRunsBeforeStateClears();
    void sheetClosingClearsState();
    void failedAtomicWriteLeavesTheOldFile();
    void aFullDiskIsReportedInPlainWords();
    void widgetCenterReachesARunningHostOnly();
    void bundleResourcesAreCompiledIn();
    void textStylesScaleFromTheSystemFont();
    void symbolsInEveryTint();
};

void PlatformQtTests::singleWindowOpenedTwiceExistsOnce() {
    Platform::SingleWindows windows;
    int built = 0;
    windows.declare({"about", "About Snagwell", {480, 520}, [&] {
                         ++built;
                         auto* content = new QLabel("about");
                         content->setFixedWidth(480);
                         return content;
                     }});
    QWidget* first = windows.open("about");
    QVERIFY(first);
    QWidget* second = windows.open("about");
    QCOMPARE(second, first);
    QCOMPARE(built, 1);
    QCOMPARE(first->windowTitle(), QString("About Snagwell"));
    QCOMPARE(first->size(), QSize(480, 520));
    QCOMPARE(first->minimumWidth(), 480);
    QCOMPARE(first->maximumWidth(), 480);
    QVERIFY(!windows.open("unknown"));

    // Once closed, opening builds it anew.
    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!windows.window("about"));
    QVERIFY(windows.open("about"));
    QCOMPARE(built, 2);
}

void PlatformQtTests::focusedCommandFollowsTheActiveWindow() {
    Platform::FocusedValues focus;
    QAction action("Export as Markdown\u2026");
    QStringList ran;
    Platform::bindCommand<QString>(&action, focus, "documentCommands", [&](const QString& value) { ran << value; });
    QVERIFY(!action.isEnabled());

    QWidget plain; // a window that publishes nothing (like About)
    plain.show();
    plain.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&plain));
    QVERIFY(!action.isEnabled());

    QWidget one, two;
    for (QWidget* w : {&one, &two}) w->show();
    focus.publish(&one, "documentCommands", QString("one"));
    focus.publish(&two, "documentCommands", QString("two"));
    QVERIFY(!action.isEnabled());

    two.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&two));
    QVERIFY(action.isEnabled());
    action.trigger();
    one.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&one));
    action.trigger();
    QCOMPARE(ran, QStringList({"two", "one"}));

    plain.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&plain));
    QVERIFY(!action.isEnabled());
    action.trigger(); // a stale trigger finds no value and does nothing
    QCOMPARE(ran.size(), 2);
}

void PlatformQtTests::dialogButtonActionRunsBeforeStateClears() {
    Platform::ScriptedDialogPresenter presenter;
    std::optional<QString> pending = QString("file.md");
    QString seen;
    Platform::DialogRequest request{Platform::DialogRequest::Style::confirmation, "Replace?", "Message",
                                    {{"Replace Contents", Platform::DialogButton::Role::destructive, [&] { seen = pending.value_or("none"); }},
                                     {"Cancel", Platform::DialogButton::Role::cancel, {}}}};
    presenter.answer("Replace Contents");
    QCOMPARE(presenter.present(nullptr, request, [&] { pending.reset(); }), 0);
    QCOMPARE(seen, QString("file.md"));
    QVERIFY(!pending);

    // Closed without an answer: the cancel button counts, the state clears.
    pending = QString("again");
    QCOMPARE(presenter.present(nullptr, request, [&] { pending.reset(); }), 1);
    QVERIFY(!pending);
    QCOMPARE(presenter.requests().size(), std::size_t{2});
}

void PlatformQtTests::sheetClosingClearsState() {
    QWidget window;
    window.show();
    bool showing = true;
    auto* sheet = Platform::Sheet::present(&window, new QLabel("editor"), "Edit Issue", [&] { showing = false; });
    QVERIFY(sheet->isVisible());
    QVERIFY(showing);
    sheet->dismiss();
    QVERIFY(!showing);
    showing = true;
    auto* other = Platform::Sheet::present(&window, new QLabel("settings"), "Settings", [&] { showing = false; });
    other->reject(); // Escape
    QVERIFY(!showing);
}

void PlatformQtTests::failedAtomicWriteLeavesTheOldFile() {
    QTemporaryDir dir;
    const QString target = dir.filePath("doc.issues");
    Platform::AtomicFile::write(target, "old");
    Platform::AtomicFile::write(target, "new");
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("new"));
    file.close();

    // A parent that is a regular file fails for every user, root included.
    QVERIFY_THROWS_EXCEPTION(Platform::FileError, Platform::AtomicFile::write(target + "/inner.issues", "x"));

    if (::geteuid() != 0) {
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        QVERIFY_THROWS_EXCEPTION(Platform::FileError, Platform::AtomicFile::write(target, "lost"));
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("new"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"doc.issues"});
    }
}

void PlatformQtTests::aFullDiskIsReportedInPlainWords() {
    // A real full disk: a tiny memory file system, which only root may mount.
    if (::geteuid() != 0) QSKIP("mounting a small file system needs root");
    QTemporaryDir dir;
    const QByteArray mountPoint = QFile::encodeName(dir.path());
    if (::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=64k") != 0) QSKIP("cannot mount a small file system here");
    const auto unmount = qScopeGuard([&] { ::umount(mountPoint.constData()); });

    const QString target = dir.filePath("doc.issues");
    Platform::AtomicFile::write(target, "old");
    try {
        Platform::AtomicFile::write(target, std::string(256 * 1024, 'x'));
        QFAIL("a write larger than the disk succeeded");
    } catch (const Platform::FileError& error) {
        QCOMPARE(error.code(), Platform::FileError::Code::fileWriteOutOfSpace);
        QCOMPARE(QString::fromStdString(error.description()),
                 QString::fromUtf8("The file \u201Cdoc.issues\u201D couldn\u2019t be saved because there isn\u2019t enough space."));
    }
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("old"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"doc.issues"});
}

void PlatformQtTests::widgetCenterReachesARunningHostOnly() {
    QTemporaryDir dir;
    const QString name = dir.filePath("glimmet-test");
    Platform::WidgetCenter center(nullptr, name);
    QSignalSpy delivered(&center, &Platform::WidgetCenter::reloadDelivered);
    center.reloadAllTimelines(); // nobody listens: nothing happens, nothing waits
    QTest::qWait(50);
    QCOMPARE(delivered.count(), 0);

    QLocalServer server;
    server.setSocketOptions(QLocalServer::UserAccessOption);
    QVERIFY(server.listen(name));
    QByteArray received;
    connect(&server, &QLocalServer::newConnection, this, [&] {
        QLocalSocket* socket = server.nextPendingConnection();
        connect(socket, &QLocalSocket::readyRead, this, [&received, socket] { received += socket->readAll(); });
    });
    center.reloadAllTimelines();
    QTRY_COMPARE(received, Platform::WidgetCenter::reloadMessage());
    QCOMPARE(delivered.count(), 1);
    QVERIFY(Platform::WidgetCenter::defaultServerName().contains("snagwell-glimmet"));
}

void PlatformQtTests::bundleResourcesAreCompiledIn() {
    Platform::BundleResources resources;
    const auto help = resources.contents("Help", "md");
    QVERIFY(help);
    QVERIFY(help->starts_with("# "));
    QVERIFY(resources.contents("About", "md"));
    QVERIFY(!resources.contents("Missing", "md"));
    QVERIFY(!resources.contents("../icons/bug", "svg"));
}

void PlatformQtTests::textStylesScaleFromTheSystemFont() {
    QFont system("Sans");
    system.setPointSizeF(10);
    using Platform::TextStyle;
    auto size = [&](TextStyle style) { return Platform::Fonts::font(style, system).pointSizeF(); };
    QCOMPARE(size(TextStyle::body), 10.0);
    QVERIFY(size(TextStyle::largeTitle) > size(TextStyle::title));
    QVERIFY(size(TextStyle::title) > size(TextStyle::title2));
    QVERIFY(size(TextStyle::title2) > size(TextStyle::title3));
    QVERIFY(size(TextStyle::title3) > size(TextStyle::body));
    QVERIFY(size(TextStyle::body) > size(TextStyle::callout));
    QVERIFY(size(TextStyle::callout) > size(TextStyle::caption));
    QCOMPARE(Platform::Fonts::font(TextStyle::headline, system).weight(), QFont::Bold);
    const QFontMetricsF digits(Platform::Fonts::monospacedDigits(system));
    QCOMPARE(digits.horizontalAdvance('1'), digits.horizontalAdvance('0'));
}

// Every mapped symbol in every tint, light and dark, for a person to look at.
void PlatformQtTests::symbolsInEveryTint() {
    using Platform::NamedColor;
    const NamedColor tints[] = {NamedColor::primary, NamedColor::secondary, NamedColor::red,  NamedColor::orange,
                                NamedColor::yellow,  NamedColor::green,     NamedColor::teal, NamedColor::blue,
                                NamedColor::purple,  NamedColor::pink,      NamedColor::gray};
    const auto& names = Platform::SymbolCatalog::symbolNames();
    constexpr int cell = 28, icon = 20, labelWidth = 230;
    const int tintCount = static_cast<int>(std::size(tints));
    const int width = labelWidth + 2 * tintCount * cell + 20;
    const int height = (static_cast<int>(names.size()) + 1) * cell;
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(QRect(labelWidth + tintCount * cell + 10, 0, tintCount * cell + 10, height), QColor(0x1E, 0x1E, 0x1E));
    int drawn = 0;
    for (int t = 0; t < tintCount; ++t) {
        painter.setPen(Qt::black);
        painter.drawText(QRect(labelWidth + t * cell, 0, cell, cell), Qt::AlignCenter,
                         QString::fromLatin1(Platform::colorName(tints[t]).data(), 3));
    }
    for (std::size_t row = 0; row < names.size(); ++row) {
        const int y = static_cast<int>(row + 1) * cell;
        painter.setPen(Qt::black);
        painter.drawText(QRect(4, y, labelWidth, cell), Qt::AlignVCenter,
                         QString::fromLatin1(names[row].data(), static_cast<qsizetype>(names[row].size())));
        for (int t = 0; t < tintCount; ++t) {
            for (auto scheme : {Platform::ColorScheme::light, Platform::ColorScheme::dark}) {
                const int x = labelWidth + t * cell + (scheme == Platform::ColorScheme::dark ? tintCount * cell + 20 : 0);
                const QPixmap pixmap = Platform::Symbols::pixmap(names[row], Platform::Palette::color(tints[t], scheme), icon);
                QVERIFY2(!pixmap.isNull(), names[row].data());
                QVERIFY(!pixmap.toImage().allGray() || tints[t] == NamedColor::primary || tints[t] == NamedColor::secondary ||
                        tints[t] == NamedColor::gray);
                painter.drawPixmap(x + (cell - icon) / 2, y + (cell - icon) / 2, pixmap);
                ++drawn;
            }
        }
    }
    painter.end();
    QCOMPARE(drawn, static_cast<int>(names.size()) * tintCount * 2);
    QVERIFY(Platform::Symbols::pixmap("no.such.symbol", Qt::red, 16).isNull());
    QDir().mkpath(SNAGWELL_SCREENSHOT_DIR);
    QVERIFY(image.save(SNAGWELL_SCREENSHOT_DIR "/symbols.png"));
}

QTEST_MAIN(PlatformQtTests)
#include "PlatformQtTests.moc"
