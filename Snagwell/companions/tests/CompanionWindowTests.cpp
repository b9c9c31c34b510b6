// The About, Help and Feedback windows on the offscreen platform: the bundled
// texts they show, where help links may go, and the feedback form's keys.

#include "SnagwellApp/SnagwellApp.h"
#include "SnagwellCompanions/AboutWidget.h"
#include "SnagwellCompanions/FeedbackWidget.h"
#include "SnagwellCompanions/HelpWidget.h"

#include "PlatformQt/FocusedValues.h"
#include "PlatformQt/FromUtf8.h"
#include "PlatformQt/ScriptedDialogPresenter.h"
#include "PlatformQt/ScriptedFilePanels.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace Snagwell;

namespace {

// Does nothing, which meets SnagwellApp's need for a reloader without any side effects.
struct NoReloader final : Platform::TimelineReloader {
    void reloadAllTimelines() override {}
};

// Records every URL in the order received and reports success, so tests can check exactly which
// links reached it.
struct RecordingOpener final : Platform::UrlOpener {
    std::vector<std::string> opened;
    bool openURL(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
};

// Returns a placeholder that names the missing label, so QCOMPARE shows which label was absent
// instead of dereferencing null.
QString labelText(QWidget* parent, const char* name) {
    auto* label = parent->findChild<QLabel*>(name);
    return label ? label->text() : QString("<missing %1>").arg(name);
}

using Platform::fromUtf8;

} // namespace

class CompanionWindowTests : public QObject {
    Q_OBJECT

private slots:
    void theWindowsShowTheBundledTexts() {
        Platform::ScriptedDialogPresenter dialogs;
        Platform::ScriptedFilePanels panels;
        Platform::FocusedValues focus;
        NoReloader reloader;
        // Builds the whole application with scripted dialogs and file panels, so windows open
        // without any real system interaction.
        SnagwellApp app({dialogs, panels, focus, reloader});

        QWidget* about = app.windows().open("about");
        QVERIFY(about);
        auto* content = about->findChild<AboutWidget*>("aboutView");
        QVERIFY(content);
        const Platform::BundleInfo& bundle = Platform::BundleInfo::main();
        // The expected strings come from AboutView using the same main bundle, so the test checks
        // wiring, not particular wording.
        QCOMPARE(labelText(content, "appName"), fromUtf8(AboutView::appName(bundle)));
        QCOMPARE(labelText(content, "versionLine"), fromUtf8(AboutView::versionLine(bundle)));
        QCOMPARE(labelText(content, "copyrightLine"), fromUtf8(AboutView::copyrightLine(bundle)));
        // The resources are compiled in: neither window shows the hint for a missing file.
        const std::vector<HelpBlock>& aboutBlocks = content->aboutText()->view().blocks();
        QVERIFY(aboutBlocks.size() > 1);

        QWidget* help = app.windows().open("help");
        QVERIFY(help);
        auto* helpText = help->findChild<HelpWidget*>("helpView");
        QVERIFY(helpText);
        const std::vector<HelpBlock>& helpBlocks = helpText->view().blocks();
        QVERIFY(helpBlocks.size() > 1);
        // The first help block must be a level-1 heading titled "Snagwell Help".
        QVERIFY((helpBlocks[0].kind == HelpBlock::Kind{HelpBlock::Heading{1, "Snagwell Help"}}));
        // Only direct children are counted. Labels nested inside heading boxes or list items are
        // not counted, so this checks one widget per block.
        QCOMPARE(helpText->column()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(),
                 static_cast<qsizetype>(helpBlocks.size()));
        app.windows().closeAll();
    }

    // Escape and Ctrl+W close each single window, wherever in it the focus is.
    void singleWindowsCloseFromTheKeyboard_data() {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QKeySequence>("key");
        // Three windows times two keys gives six rows.
        for (const char* identifier : {"about", "help", "feedback"}) {
            QTest::addRow("%s, Escape", identifier) << QString(identifier) << QKeySequence(Qt::Key_Escape);
            QTest::addRow("%s, Ctrl+W", identifier) << QString(identifier) << QKeySequence(Qt::CTRL | Qt::Key_W);
        }
    }
    void singleWindowsCloseFromTheKeyboard() {
        QFETCH(QString, identifier);
        QFETCH(QKeySequence, key);
        Platform::ScriptedDialogPresenter dialogs;
        Platform::ScriptedFilePanels panels;
        Platform::FocusedValues focus;
        NoReloader reloader;
        SnagwellApp app({dialogs, panels, focus, reloader});
        QWidget* window = app.windows().open(identifier);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        // The key goes to the focused widget, or to the window itself if nothing has focus.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
        QTest::keySequence(target, key);
        // Closing happens through the event loop, so the check retries until the window is gone or
        // the timeout expires.
        QTRY_VERIFY(!app.windows().window(identifier));
    }

    // Traced: "#0" opens the https link. "#1" names the file link, which isOpenableLink rejects.
    // "#2" opens the mailto link. "#9" is past the three links and "x" does not parse, so only two
    // URLs are recorded.
    void helpLinksGoOnlyToWebAndMail() {
        RecordingOpener opener;
        HelpWidget help(
            HelpView(parseHelpMarkdown("[site](https://example.org) [local](file:///etc/passwd) [mail](mailto:a@b.c)")),
            &opener);
        auto* paragraph = help.column()->findChild<QLabel*>("paragraph");
        QVERIFY(paragraph);
        for (const char* anchor : {"#0", "#1", "#2", "#9", "x"}) emit paragraph->linkActivated(anchor);
        QCOMPARE(opener.opened, (std::vector<std::string>{"https://example.org", "mailto:a@b.c"}));
    }

    void feedbackKeysCancelAndSend() {
        const Platform::BundleInfo bundle({{"CFBundleName", std::string("Snagwell")}});
        RecordingOpener opener;
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        // A fixed bundle name and system version keep the feedback URL independent of the host
        // machine.
        auto* form = new FeedbackWidget({&opener, bundle, {"Linux", 6, 1, 0}});
        layout->addWidget(form);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* summary = form->findChild<QLineEdit*>("summary");
        auto* details = form->findChild<QPlainTextEdit*>("details");
        auto* send = form->findChild<QPushButton*>("sendButton");
        QVERIFY(summary && details && send);

        // Return does nothing while the button is disabled.
        QVERIFY(!send->isEnabled());
        // A summary of only spaces still leaves sending impossible, so Return opens nothing.
        QTest::keyClicks(summary, "   ");
        QTest::keyClick(summary, Qt::Key_Return);
        QVERIFY(opener.opened.empty());

        form->findChild<QPushButton*>("featureSegment")->click();
        summary->clear();
        QTest::keyClicks(summary, "Export to CSV");
        QTest::keyClicks(details, "Please");
        QTest::keyClick(details, Qt::Key_Return); // a line break in the details
        QTest::keyClicks(details, "add it.");
        QVERIFY(opener.opened.empty());
        // Return inside the details editor inserted a line break into the message rather than
        // sending.
        QCOMPARE(form->view().message, std::string("Please\nadd it."));
        QVERIFY(send->isEnabled());
        QTest::keyClick(summary, Qt::Key_Return);
        QCOMPARE(opener.opened.size(), std::size_t(1));
        QCOMPARE(opener.opened[0], *form->view().feedbackURL());
        // The subject carries the chosen kind's prefix and the summary, percent-encoded.
        QVERIFY(opener.opened[0].find("subject=%5BFeature%20Request%5D%20Export%20to%20CSV") != std::string::npos);
        // A successful send also closes the window.
        QTRY_VERIFY(!window.isVisible());

        // Escape closes without opening anything.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::keyClick(summary, Qt::Key_Escape);
        QTRY_VERIFY(!window.isVisible());
        // Escape adds nothing to the recorded URLs; the one earlier send is still the only one.
        QCOMPARE(opener.opened.size(), std::size_t(1));
    }
};

QTEST_MAIN(CompanionWindowTests)
#include "CompanionWindowTests.moc"
