// The widget host on a real X server with a window manager
// (scripts/under-xvfb): a widget that grows stays on its screen, and its
// dialog opens over it, where the window manager would otherwise put it.

#include "GlimmetHost/EditWidgetDialog.h"
#include "GlimmetHost/GlimmetWindow.h"
#include "GlimmetHostRig.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

using namespace Snagwell;
using namespace GlimmetTesting;

namespace {

QString describe(const QRect& rect) {
    return QString("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

} // namespace

class GlimmetDesktopTests : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QString("xcb")); }

    void aLargeWidgetStaysOnScreenAndItsDialogOpensOverIt() {
        Rig rig;
        rig.store.publish(trackerPath, "Harbour", fixtureBytes());
        GlimmetHost host(rig.options());
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const QString id = placeLoaded(host, WidgetFamily::small, tracker());
        QVERIFY(!id.isEmpty());
        GlimmetWindow* window = host.window(id);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QPoint corner(area.right() - 180, area.bottom() - 180);
        window->move(corner);
        host.moveWidget(id, corner);
        QTRY_COMPARE(window->pos(), corner);

        for (const WidgetFamily family : {WidgetFamily::medium, WidgetFamily::large}) {
            host.setFamily(id, family);
            QTRY_COMPARE(window->size(), GlimmetView::familySize(family));
            QTRY_VERIFY2(area.contains(window->frameGeometry()),
                         qPrintable(describe(window->frameGeometry()) + " outside " + describe(area)));
        }

        // The window manager answers the moves one by one: the widget is where it ends up.
        QTest::qWait(300);
        QTRY_VERIFY(area.contains(window->frameGeometry()));
        host.editWidget(id);
        EditWidgetDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = openDialog()));
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // The window manager's frame may shift it a little; the desktop's centre is far away.
        QTRY_VERIFY2((dialog->frameGeometry().center() - window->frameGeometry().center()).manhattanLength() <= 40,
                     qPrintable(describe(dialog->frameGeometry()) + " not over " + describe(window->frameGeometry())));
        QVERIFY2(area.contains(dialog->frameGeometry()), qPrintable(describe(dialog->frameGeometry())));
        dialog->reject();
    }
};

QTEST_MAIN(GlimmetDesktopTests)
#include "GlimmetDesktopTests.moc"
