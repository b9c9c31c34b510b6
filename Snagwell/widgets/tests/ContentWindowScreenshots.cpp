// Pictures of the main window for review: a fixture document with an issue
// selected, the editor sheet, the delete confirmation and a new document, in
// the light and the dark palette. Written to SNAGWELL_SCREENSHOT_DIR.

#include "AppHarness.h"
#include "ContentWindow.h"
#include "ScreenshotPalettes.h"
#include "Screenshots.h"
#include "SidebarListModel.h"

#include "Platform/BundleResources.h"
#include "Platform/MessageBoxPresenter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QIcon>
#include <QListView>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// The desktop's message box, photographed and then dismissed with its cancel button.
struct PhotographingPresenter final : Platform::DialogPresenter {
    QPixmap photo;
    int choose(QWidget* parent, const Platform::DialogRequest& request) override {
        QTimer::singleShot(150, [this] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                photo = box->grab();
                if (auto* dialog = qobject_cast<QDialog*>(box)) dialog->reject();
            }
        });
        return Platform::MessageBoxPresenter().choose(parent, request);
    }
};

using Screenshots::over;
using Screenshots::save;

} // namespace

class ContentWindowScreenshots : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QApplication::setStyle(QStyleFactory::create("Fusion"));
        // The icon that the program sets at start, which its alerts show.
        Platform::initResources();
        QApplication::setWindowIcon(QIcon(":/bundle/snagwell.svg"));
    }
    void shots_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void shots();
};

void ContentWindowScreenshots::shots() {
    QFETCH(bool, dark);
    QApplication::setPalette(dark ? ScreenshotPalettes::dark() : ScreenshotPalettes::light());
    const QString scheme = dark ? "dark" : "light";

    BasicAppHarness<PhotographingPresenter> h;
    PhotographingPresenter& dialogs = h.dialogs;
    const QString path = h.copyFixture();
    QVERIFY(!path.isEmpty());
    Platform::DocumentWindow* window = h.app.documents().openDocument(path);
    QVERIFY(window);
    window->resize(1120, 720);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto* content = dynamic_cast<Snagwell::ContentWindow*>(window->centralWidget());
    content->view().select(RuzezeRev::Uuid::fromString("A1000000-0000-4000-8000-000000000001"));
    QTest::qWait(50);
    save(window->grab(), "main-" + scheme + "-selected");

    content->view().editSelectedIssue();
    QDialog* editor = nullptr;
    QTRY_VERIFY((editor = window->findChild<QDialog*>("issueEditor")) && editor->isVisible());
    QTest::qWait(50);
    save(over(window, editor->grab()), "main-" + scheme + "-editor");
    editor->reject();
    QTRY_VERIFY(!content->view().state().draft);

    content->view().setConfirmingDelete(true);
    QTRY_VERIFY(!dialogs.photo.isNull());
    QTRY_VERIFY(!content->view().state().isConfirmingDelete);
    save(over(window, dialogs.photo), "main-" + scheme + "-delete");

    Platform::DocumentWindow* fresh = h.app.documents().newDocument();
    fresh->resize(1120, 720);
    QVERIFY(QTest::qWaitForWindowExposed(fresh));
    QTest::qWait(50);
    save(fresh->grab(), "main-" + scheme + "-new");
}

QTEST_MAIN(ContentWindowScreenshots)
#include "ContentWindowScreenshots.moc"
