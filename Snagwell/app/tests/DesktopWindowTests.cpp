// The application's windows on a real X server with a window manager
// (scripts/under-xvfb, a 1600 x 1000 screen) at QT_SCALE_FACTOR=2, so an
// 800 x 500 desktop: they open inside the screen's available area, frame
// included, and at the size that they were left at.

#include "AppHarness.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

namespace {

QString describe(const QRect& rect) {
    return QString("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// The window manager has framed the window and placed it.
bool framed(QWidget* window) {
    return QTest::qWaitFor([window] { return window->frameGeometry() != window->geometry(); }, 5000);
}

void expectInside(QWidget* window) {
    const QRect area = window->screen()->availableGeometry();
    QVERIFY2(area.contains(window->frameGeometry()),
             qPrintable(describe(window->frameGeometry()) + " outside " + describe(area)));
}

} // namespace

class DesktopWindowTests : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(area.width() < 1000 && area.height() < 680, qPrintable(describe(area)));
    }

    void documentWindowsFitTheScreenAndComeBackAtTheirSize() {
        AppHarness h;
        Platform::DocumentWindow* window = h.app.documents().openDocument(Platform::toPath(h.copyFixture()));
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(framed(window));
        QTRY_VERIFY(window->screen()->availableGeometry().contains(window->frameGeometry()));
        expectInside(window);

        // Resized by the user and closed: the next window opens at that size.
        window->resize(620, 380);
        QTRY_COMPARE(window->size(), QSize(620, 380));
        window->closeWithoutAsking();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Platform::DocumentWindow* next = h.app.documents().newDocument();
        QVERIFY(QTest::qWaitForWindowExposed(next));
        QVERIFY(framed(next));
        QCOMPARE(next->size(), QSize(620, 380));
        expectInside(next);
    }

    void singleWindowsFitTheScreen() {
        AppHarness h;
        for (const char* id : {"about", "help", "feedback"}) {
            QWidget* window = h.app.windows().open(id);
            QVERIFY(window);
            QVERIFY(QTest::qWaitForWindowExposed(window));
            QVERIFY(framed(window));
            QTRY_VERIFY2(window->screen()->availableGeometry().contains(window->frameGeometry()),
                         qPrintable(QString(id) + " " + describe(window->frameGeometry()) + " min " +
                                    QString::number(window->minimumHeight())));
            expectInside(window);
        }
        h.app.windows().closeAll();
    }
};

QTEST_MAIN(DesktopWindowTests)
#include "DesktopWindowTests.moc"
