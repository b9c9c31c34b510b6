/*
 * Qt Test cases for the issue detail pane. Each case builds a pane from the shared fixture
 * document, drives it through setIssue, keystrokes, menu actions and link activation, then checks
 * what it shows and the updates it hands back. Host stands in for the main window: it writes each
 * update back into its model and calls setIssue again, so the tests see the same echo a window
 * would cause. Other cases drive StyledTextLabel and MetadataGridWidget directly, covering
 * plain-text display, link filtering, locale number text, cut-off text and lists, widget reuse,
 * scrolling and narrow layouts. The last case saves light and dark screenshots into
 * SNAGWELL_SCREENSHOT_DIR.
 */
#include "SnagwellWidgets/IssueDetailWidget.h"

#include "DetailFixtures.h"
#include "MetadataGridWidget.h"
#include "SnagwellViews/DisplayText.h"
#include "StyledTextLabel.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <algorithm>

using namespace Snagwell;
using namespace RuzezeRev;

namespace {

// Records every URL the pane asks to open and reports success, so a test can check which links got
// through without launching anything.
struct RecordingOpener : Platform::UrlOpener {
    std::vector<std::string> opened;
    bool openURL(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
};

// Plays the main window: takes each update into the document and shows it again at once.
struct Host {
    // Starts from the full fixture document; issue 0 is the one shown and edited.
    IssuesDocumentModel model = DetailFixtures::fullDocument();
    // Every issue passed to the update callback, in order; tests count the entries to prove how
    // many commits a step caused.
    std::vector<Issue> updates;
    IssueDetailWidget widget;

    // The callback is installed before the first setIssue, so an update fired while the editors
    // are filled would be recorded; tests rely on updates staying empty after construction.
    Host() {
        widget.resize(720, 900);
        widget.setOnUpdate([this](const Issue& updated) {
            updates.push_back(updated);
            // Writes the update into issue 0 before reshowing it, so the model and the pane agree
            // on the same issue after each commit.
            model.issues[0] = updated;
            widget.setIssue(updated, model);
        });
        widget.setIssue(model.issues[0], model);
    }
    // Looks up a named child and stops the run with qFatal when it is missing, so a renamed object
    // fails loudly instead of being dereferenced as null.
    template <typename T>
    T* find(const char* name) {
        T* child = widget.findChild<T*>(name);
        if (!child) qFatal("no child %s", name);
        return child;
    }
};

// A shown text of the pane, in a plain label or a styled one.
QWidget* labelContaining(QWidget& root, const QString& text) {
    QApplication::processEvents(); // new rows of a shown pane appear on the next turn of the loop
    // QLabel children are searched first, then StyledTextLabel; only widgets visible relative to
    // root count, so rows hidden after an earlier issue never match.
    for (QLabel* label : root.findChildren<QLabel*>())
        if (label->text().contains(text) && label->isVisibleTo(&root)) return label;
    for (StyledTextLabel* label : root.findChildren<StyledTextLabel*>())
        if (label->text().contains(text) && label->isVisibleTo(&root)) return label;
    // nullptr when nothing matches, which tests use with QVERIFY(!...) to prove a text is absent.
    return nullptr;
}

// Unlike labelContaining this does not pump events and looks only at StyledTextLabel, so a caller
// that needs freshly added rows must process events first.
StyledTextLabel* textContaining(QWidget& root, const QString& text) {
    for (StyledTextLabel* label : root.findChildren<StyledTextLabel*>())
        if (label->text().contains(text) && label->isVisibleTo(&root)) return label;
    return nullptr;
}

} // namespace

class IssueDetailWidgetTests : public QObject {
    Q_OBJECT

private slots:
    // Each keystroke in the notes editor yields exactly one update carrying the whole text: typing
    // "d" after the fixture's "abc" gives "abcd", and Backspace a second update back to "abc".
    void typingOneCharacterCommitsOnce() {
        Host host;
        auto* notes = host.find<QPlainTextEdit>("notesEditor");
        QCOMPARE(notes->toPlainText(), QString("abc"));
        // Filling the editor with the issue's text must not count as an edit.
        QVERIFY(host.updates.empty());
        notes->setFocus();
        notes->moveCursor(QTextCursor::End);
        QTest::keyClicks(notes, "d");
        QCOMPARE(host.updates.size(), std::size_t(1));
        QCOMPARE(host.updates[0].notes, std::string("abcd"));
        // The host's echo leaves the editor (and its cursor) alone.
        QCOMPARE(notes->toPlainText(), QString("abcd"));
        // Position 4 is the end of "abcd", so the reshow from the host did not move the cursor
        // back.
        QCOMPARE(notes->textCursor().position(), 4);
        QTest::keyClick(notes, Qt::Key_Backspace);
        QCOMPARE(host.updates.size(), std::size_t(2));
        QCOMPARE(host.updates[1].notes, std::string("abc"));
    }

    // Switching to issue 1 replaces the text of both editors without firing the update callback.
    void anotherIssueFillsTheEditorsWithoutCommitting() {
        Host host;
        Issue other = host.model.issues[1];
        other.notes = "other notes";
        other.resolution = "other resolution";
        host.widget.setIssue(other, host.model);
        QCOMPARE(host.find<QPlainTextEdit>("notesEditor")->toPlainText(), QString("other notes"));
        QCOMPARE(host.find<QPlainTextEdit>("resolutionEditor")->toPlainText(), QString("other resolution"));
        QVERIFY(host.updates.empty());
        // The navigation title comes from issue 1's number, shown here as "#012".
        QCOMPARE(host.widget.navigationTitle(), QString("#012"));
    }

    // A setIssue whose notes differ from the editor replaces the typed draft, and further typing
    // continues from the new text.
    void notesChangedElsewhereReplaceTheDraft() {
        Host host;
        auto* notes = host.find<QPlainTextEdit>("notesEditor");
        notes->moveCursor(QTextCursor::End);
        QTest::keyClicks(notes, "!");
        QCOMPARE(host.updates.size(), std::size_t(1));
        Issue fromSheet = host.model.issues[0];
        fromSheet.notes = "rewritten in the sheet";
        host.model.issues[0] = fromSheet;
        // The pushed text arrives without producing an update: the count stays at 1.
        host.widget.setIssue(fromSheet, host.model);
        QCOMPARE(notes->toPlainText(), QString("rewritten in the sheet"));
        QCOMPARE(host.updates.size(), std::size_t(1));
        notes->moveCursor(QTextCursor::End);
        QTest::keyClicks(notes, ".");
        QCOMPARE(host.updates.size(), std::size_t(2));
        QCOMPARE(host.updates[1].notes, std::string("rewritten in the sheet."));
    }

    // Resolve As… lists five resolution kinds; choosing one sets status, kind and closedAt in a
    // single update and swaps the button for Reopen, whose click clears kind and closedAt again.
    void resolveThroughTheMenuThenReopen() {
        Host host;
        // show() is needed because isVisible is only true for widgets in a shown window.
        host.widget.show();
        auto* resolveAs = host.find<QToolButton>("resolveAsButton");
        auto* reopen = host.find<QToolButton>("reopenButton");
        QVERIFY(resolveAs->isVisible());
        QVERIFY(!reopen->isVisible());
        QCOMPARE(resolveAs->text(), QString::fromUtf8("Resolve As\u2026"));
        QStringList names;
        QAction* wontFix = nullptr;
        for (QAction* action : resolveAs->menu()->actions()) {
            names << action->text();
            if (action->text() == "Won't Fix") wontFix = action;
        }
        QCOMPARE(names, (QStringList{"Fixed", "Won't Fix", "Duplicate", "Cannot Reproduce", "By Design"}));
        // trigger() runs the action as a menu click would, without opening the popup.
        wontFix->trigger();
        QCOMPARE(host.updates.size(), std::size_t(1));
        QCOMPARE(host.updates[0].status, IssueStatus::resolved);
        QCOMPARE(host.updates[0].resolutionKind, std::optional(ResolutionKind::wontFix));
        QVERIFY(host.updates[0].closedAt.has_value());
        QVERIFY(!resolveAs->isVisible());
        QVERIFY(reopen->isVisible());
        // After the host's reshow the chosen kind appears as text somewhere in the pane.
        QVERIFY(labelContaining(host.widget, "Won't Fix"));

        reopen->click();
        QCOMPARE(host.updates.size(), std::size_t(2));
        QCOMPARE(host.updates[1].status, IssueStatus::open);
        QVERIFY(!host.updates[1].resolutionKind);
        QVERIFY(!host.updates[1].closedAt);
        QVERIFY(resolveAs->isVisible());
    }

    // No update callback is set on this pane, and it shows neither the notes editor nor the
    // resolve button; the resolution text appears under a read-only heading.
    void readOnlyPaneHasNoEditorsOrActions() {
        IssuesDocumentModel model = DetailFixtures::fullDocument();
        model.issues[0].resolution = "Done.";
        IssueDetailWidget widget;
        widget.setIssue(model.issues[0], model);
        widget.show();
        QVERIFY(!widget.findChild<QPlainTextEdit*>("notesEditor")->isVisible());
        QVERIFY(!widget.findChild<QToolButton*>("resolveAsButton")->isVisible());
        QVERIFY(labelContaining(widget, "Resolution"));
        QVERIFY(labelContaining(widget, "Done."));
        // The editor's heading is absent, so the "Resolution" match above comes from the read-only
        // row.
        QVERIFY(!labelContaining(widget, "Resolution Notes"));
    }

    // Title and description hold tag-like text, which must be shown character for character,
    // unstyled and with no link.
    void documentTextIsNeverMarkup() {
        IssuesDocumentModel model = DetailFixtures::fullDocument();
        model.issues[0].title = "<img src=x> <b>bold</b>";
        model.issues[0].description = "<a href=\"file:///etc/passwd\">x</a> & <i>y</i>";
        IssueDetailWidget widget;
        widget.setIssue(model.issues[0], model);
        auto* title = widget.findChild<StyledTextLabel*>("issueTitleLabel");
        QVERIFY(!title->isStyled());
        QCOMPARE(title->text(), QString("<img src=x> <b>bold</b>"));
        // Tags are text: shown as typed, with no style and no link.
        StyledTextLabel* description = textContaining(widget, "<a href=\"file:///etc/passwd\">x</a> & <i>y</i>");
        QVERIFY(description);
        QVERIFY(!description->isStyled());
        QCOMPARE(description->linkCount(), std::size_t(0));
    }

    // Link syntax in the description names an https, a file and a mailto target; only the web and
    // mail ones become links, and an index past the last link opens nothing.
    void onlyWebAndMailLinksOpen() {
        IssuesDocumentModel model = DetailFixtures::fullDocument();
        model.issues[0].description =
            "[site](https://example.com) [local](file:///etc/passwd) [mail](mailto:a@example.com)";
        RecordingOpener opener;
        IssueDetailWidget widget;
        widget.setUrlOpener(&opener);
        widget.setIssue(model.issues[0], model);
        StyledTextLabel* description = textContaining(widget, "site");
        QVERIFY(description);
        // The link syntax is stripped down to its labels, joined by the spaces of the source text.
        QCOMPARE(description->text(), QString("site local mail"));
        QCOMPARE(description->linkCount(), std::size_t(2));
        description->activateLink(0);
        description->activateLink(1);
        // Index 7 is out of range for two links and must not reach the opener.
        description->activateLink(7);
        QCOMPARE(opener.opened, (std::vector<std::string>{"https://example.com", "mailto:a@example.com"}));

        // Remote links: the https one is a link, the javascript one and the one without URL are text.
        QCOMPARE(widget.findChildren<StyledTextLabel*>("remoteLink").size(), 1);
        QCOMPARE(widget.findChildren<StyledTextLabel*>("remoteLinkText").size(), 2);
        widget.findChild<StyledTextLabel*>("remoteLink")->activateLink(0);
        // The single remote link opens the issue URL taken from the fixture document.
        QCOMPARE(opener.opened.back(), std::string("https://example.com/o/r/issues/42"));
    }

    // Expected texts: values print with up to 17 significant digits in plain or exponent form,
    // negative zero prints as "0", and group separator, decimal mark and exponent case follow the
    // locale.
    void gridEstimateHasTheEditorsDigitsInTheLocalesForm() {
        // 2^63 as a double, exactly representable but one past the largest int64.
        const double twoTo63 = 9223372036854775808.0;
        const struct {
            const char* locale;
            double value;
            const char* text;
        } cases[] = {
            {"C", 0.0001, "0.0001"},
            {"C", 1e-5, "1e-05"},
            {"C", 5e-324, "5e-324"},
            {"C", -0.0, "0"},
            {"C", twoTo63, "9.223372036854776e+18"},
            {"C", 1e300, "1e+300"},
            {"C", 0.1 + 0.2, "0.30000000000000004"},
            {"en_US", 12345.5, "12,345.5"},
            {"en_US", -9223372036854775807.0 - 1, "-9,223,372,036,854,775,808"},
            {"en_US", 12345678901234567168.0, "1.2345678901234567E+19"},
            {"de_DE", 2.5, "2,5"},
            {"de_DE", 1e-5, "1E-05"},
            {"de_DE", 1234.0625, "1.234,0625"},
        };
        // Both sides are compared as QString so a failure prints the two texts.
        for (const auto& c : cases)
            QCOMPARE(QString::fromStdString(MetadataGridWidget::localeDecimal(c.value, QLocale(c.locale))),
                     QString(c.text));

        Host host;
        Issue issue = host.model.issues[0];
        issue.estimate = 1e300;
        host.widget.setIssue(issue, host.model);
        // With 1e300 as the estimate the grid shows the default locale's exponent form, matching
        // QLocale().toString(1e300, 'e', 0).
        QVERIFY(labelContaining(host.widget, QLocale().toString(1e300, 'e', 0)));
    }

    // Drives StyledTextLabel alone: a click on a link run opens it, a click on plain text does
    // not, a drag from the link selects, Copy fills the clipboard, and heightForWidth grows as
    // width shrinks.
    void styledTextSelectsCopiesAndOpensLinks() {
        StyledTextLabel label;
        label.resize(400, 100);
        std::vector<std::string> opened;
        label.setOnLinkActivated([&](const std::string& url) { opened.push_back(url); });
        InlineRun link{"site"};
        link.link = "https://example.com";
        label.setRuns({InlineRun{"Go to "}, link, InlineRun{" now"}});
        label.show();
        QVERIFY(QTest::qWaitForWindowExposed(&label));
        // Clicks land at the vertical middle of the laid-out text and a few pixels past the width
        // of "Go to ", inside "site".
        const int y = label.heightForWidth(label.width()) / 2;
        const int linkX = label.fontMetrics().horizontalAdvance("Go to ") + 4;

        QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(linkX, y));
        QCOMPARE(opened, std::vector<std::string>{"https://example.com"});
        QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(2, y)); // plain text opens nothing
        QCOMPARE(opened.size(), std::size_t(1));

        // A drag that starts on the link selects instead of opening it.
        QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(linkX, y));
        // A move with the left button held is sent by hand; dragging back to x=1 makes the
        // selection "Go to " plus the link's first letter.
        QMouseEvent move(QEvent::MouseMove, QPointF(1, y), label.mapToGlobal(QPointF(1, y)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&label, &move);
        QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(1, y));
        QCOMPARE(opened.size(), std::size_t(1));
        QCOMPARE(label.selectedText(), QString("Go to s"));
        label.setFocus();
        QTest::keySequence(&label, QKeySequence::Copy);
        QCOMPARE(QApplication::clipboard()->text(), QString("Go to s"));

        // Narrower means more lines.
        label.setPlainText(QString(200, 'x'));
        QVERIFY(label.heightForWidth(100) > label.heightForWidth(400));
    }

    // Flipping between two issues three times leaves the number of child widgets unchanged and the
    // same comment label in place, so setIssue reuses rows instead of rebuilding them.
    void anotherIssueReusesThePanesWidgets() {
        Host host;
        host.widget.show();
        QApplication::processEvents();
        const auto children = [&] { return host.widget.findChildren<QWidget*>().size(); };
        const qsizetype first = children();
        // QPointer becomes null if the label is deleted, so comparing data() afterwards proves the
        // same object survived.
        const QPointer<StyledTextLabel> comment = textContaining(host.widget, "Reproduced on main the release branch.");
        QVERIFY(comment);
        for (int round = 0; round < 3; ++round) {
            host.widget.setIssue(host.model.issues[1], host.model);
            host.widget.setIssue(host.model.issues[0], host.model);
        }
        QApplication::processEvents();
        QCOMPARE(children(), first);
        QCOMPARE(textContaining(host.widget, "Reproduced on main the release branch."), comment.data());
    }

    // The reused pane keeps its scroll offset for the same issue (a keystroke, a reload), not for another one.
    void anotherIssueStartsAtTheTop() {
        Host host;
        host.widget.resize(480, 300);
        host.widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host.widget));
        auto* scroll = host.widget.findChild<QScrollArea*>();
        QVERIFY(scroll);
        QScrollBar* bar = scroll->verticalScrollBar();
        // QTRY_VERIFY waits for layout to give the scroll bar its range; at 300 pixels high the
        // card leaves more than 200 to scroll.
        QTRY_VERIFY(bar->maximum() > 200);
        bar->setValue(200);

        Issue edited = host.model.issues[0];
        edited.notes = "abcd";
        host.model.issues[0] = edited;
        host.widget.setIssue(edited, host.model);
        QApplication::processEvents();
        // Same uuid with edited notes: the offset of 200 is kept.
        QCOMPARE(bar->value(), 200);

        // Another issue as long as this one: the offset would still fit, and is dropped.
        Issue other = edited;
        // A fresh uuid and number make this another issue with the same content, so the reset
        // below comes from the change of issue and not from a shorter page.
        other.uuid = Uuid::random();
        other.number = 43;
        host.model.issues.push_back(other);
        host.widget.setIssue(other, host.model);
        QApplication::processEvents();
        QCOMPARE(bar->value(), 0);
        // The range is still past 200, so the old offset was dropped rather than clamped.
        QVERIFY(bar->maximum() > 200);
    }

    // A narrow card wraps the grid's values between words only; a word that still does not fit ends in "…".
    void narrowGridValuesKeepTheirWordsWhole() {
        using Platform::NamedColor;
        MetadataGridWidget grid;
        grid.setRows({{"Priority", "Critical", "exclamationmark.octagon.fill", NamedColor::red},
                      {"Reported", "2025-03-02", "calendar", NamedColor::secondary},
                      {"Resolution", "Cannot Reproduce", "checkmark.seal", NamedColor::green},
                      {"Area", "Documentation and release engineering", "square.grid.2x2", NamedColor::secondary},
                      {"Labels", "supercalifragilisticexpialidocious, ui", "tag", NamedColor::secondary}});
        // Width is the grid's own minimum, the narrowest it allows.
        grid.resize(grid.minimumSizeHint().width(), 400);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QApplication::processEvents();
        const QList<StyledTextLabel*> values = grid.findChildren<StyledTextLabel*>();
        // One value label per row, five rows.
        QCOMPARE(values.size(), 5);
        for (StyledTextLabel* value : values) {
            const QStringList words = value->text().split(' ');
            const QStringList lines = value->shownLines();
            // A date and the short names fit whole at the narrowest.
            if (words.size() == 1 && words[0].size() <= 10) QCOMPARE(lines, words);
            for (const QString& line : lines) {
                // A line ending in an ellipsis must be a proper prefix of one of the value's
                // words, i.e. a single word cut short.
                if (line.endsWith(QChar(0x2026))) {
                    const QString start = line.chopped(1);
                    QVERIFY2(std::any_of(words.begin(), words.end(),
                                         [&](const QString& word) { return word.startsWith(start) && word != start; }),
                             qPrintable(line));
                    continue;
                }
                // Any other line must consist only of whole words from the value.
                for (const QString& piece : line.split(' ')) QVERIFY2(words.contains(piece), qPrintable(line));
            }
        }
        // The test takes values in row order: index 3 is Area, whose several words wrap, and index
        // 4 is Labels, whose long first word is cut.
        QVERIFY(values[3]->shownLines().size() > 1); // wrapped, between words
        QVERIFY(values[4]->shownLines().front().endsWith(QChar(0x2026)));
    }

    // The narrowest pane still holds its card: nothing is cut off at the side.
    void theNarrowestPaneHoldsItsCard() {
        Host host;
        // Resized to the pane's own minimum width.
        host.widget.resize(host.widget.minimumSizeHint().width(), 600);
        host.widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host.widget));
        QApplication::processEvents();
        auto* scroll = host.widget.findChild<QScrollArea*>();
        QVERIFY(scroll);
        // Content wider than the viewport would be cut at the side; the message prints both
        // widths.
        QVERIFY2(scroll->widget()->width() <= scroll->viewport()->width(),
                 qPrintable(QString("%1 > %2").arg(scroll->widget()->width()).arg(scroll->viewport()->width())));
    }

    // A 200,000-line description and identical notes: the description label holds at most
    // DisplayText::paragraphLimit characters plus an ellipsis, while the notes editor keeps every
    // character.
    void aHugeDescriptionIsShownFromItsStart() {
        Host host;
        Issue issue = host.model.issues[0];
        issue.description.clear();
        for (int i = 0; i < 200'000; ++i) issue.description += "Line " + std::to_string(i) + "\n";
        issue.notes = issue.description;
        host.model.issues[0] = issue;
        host.widget.setIssue(issue, host.model);
        host.widget.show();
        QApplication::processEvents();
        StyledTextLabel* description = textContaining(host.widget, "Line 0\nLine 1\n");
        QVERIFY(description);
        // The +1 leaves room for the trailing ellipsis (U+2026).
        QVERIFY(description->text().size() <= qsizetype(DisplayText::paragraphLimit + 1));
        QVERIFY(description->text().endsWith(QChar(0x2026)));
        // The notes editor holds the whole text, and showing it committed nothing.
        QCOMPARE(host.find<QPlainTextEdit>("notesEditor")->toPlainText().size(), qsizetype(issue.notes.size()));
        QVERIFY(host.updates.empty());
    }

    // rowLimit + 50 comments: the first rowLimit are shown, later ones are not, and moreRows
    // counts the 50 left over.
    void aLongListShowsItsFirstRowsAndCountsTheRest() {
        Host host;
        Issue issue = host.model.issues[0];
        issue.comments.clear();
        for (std::size_t i = 0; i < DisplayText::rowLimit + 50; ++i)
            issue.comments.push_back(
                Comment{Uuid::random(), "ana", issue.reported, "Comment " + std::to_string(i + 1)});
        host.model.issues[0] = issue;
        host.widget.setIssue(issue, host.model);
        host.widget.show();
        QApplication::processEvents();
        QVERIFY(textContaining(host.widget, QString("Comment %1").arg(DisplayText::rowLimit)));
        QVERIFY(!textContaining(host.widget, QString("Comment %1").arg(DisplayText::rowLimit + 1)));
        auto* more = host.find<QLabel>("moreRows");
        QVERIFY(more->isVisible());
        QCOMPARE(more->text(), QString::fromUtf8("\u2026 and 50 more"));

        // Back to a short list: the spare rows and the count go out of sight.
        host.widget.setIssue(host.model.issues[1], host.model);
        // A fresh fixture's issue 0 has the short comment list, unlike host.model's issue 0, which
        // now holds the long one; passing through issue 1 first makes this a change of issue.
        host.widget.setIssue(DetailFixtures::fullDocument().issues[0], host.model);
        QApplication::processEvents();
        QVERIFY(!more->isVisible());
        // "Comment 3" belonged to the long list; its reused row must be hidden or gone.
        QVERIFY(!textContaining(host.widget, "Comment 3"));
        QVERIFY(textContaining(host.widget, "Reproduced on main the release branch."));
    }

    // Saves the pane in light and dark palettes as PNGs; the case fails only when a file cannot be
    // written.
    void screenshots() {
        QDir().mkpath(SNAGWELL_SCREENSHOT_DIR);
        for (const bool dark : {false, true}) {
            Host host;
            if (dark) host.widget.setPalette(DetailFixtures::darkPalette());
            host.widget.show();
            QVERIFY(QTest::qWaitForWindowExposed(&host.widget));
            host.widget.resize(720, 1500);
            QApplication::processEvents();
            const QString path =
                QString(SNAGWELL_SCREENSHOT_DIR) + (dark ? "/issue-detail-dark.png" : "/issue-detail-light.png");
            QVERIFY(host.widget.grab().save(path));
        }
    }
};

// QTEST_MAIN creates the QApplication and runs each private slot in declaration order; the moc
// include supplies the Q_OBJECT code for a class defined in this .cpp.
QTEST_MAIN(IssueDetailWidgetTests)
#include "IssueDetailWidgetTests.moc"
