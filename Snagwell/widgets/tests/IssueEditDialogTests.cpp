/*
 * Qt Test cases for the issue edit dialog, which is seeded from an issue and hands a parsed copy
 * to a save callback. Sheet builds the dialog with a callback that collects saved issues and keeps
 * the original for comparison; retype replaces a field's text by selecting it and typing. Cases
 * cover seeding, parsing of lists, numbers, steps and dates on save, an untouched save that
 * returns the issue unchanged but for updatedAt, focus and Tab order, Return as save, and Cancel
 * handing back nothing.
 */
#include "IssueEditDialog.h"

#include "DetailFixtures.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace Snagwell;
using namespace RuzezeRev;

namespace {

// saved receives every issue passed to the save callback; a non-empty saved means Save went
// through.
struct Sheet {
    std::vector<Issue> saved;
    Issue original;
    IssueEditDialog dialog;

    // Members are built in declaration order, so saved and original exist before the dialog that
    // captures this.
    explicit Sheet(Issue issue)
        : original(issue), dialog(
                               issue, [this](const Issue& i) { saved.push_back(i); }, nullptr) {}
    template <typename T>
    T* find(const char* name) {
        T* child = dialog.findChild<T*>(name);
        if (!child) qFatal("no child %s", name);
        return child;
    }
    // Line and plain-text editors get their text selected first so the keys replace it; any other
    // widget is typed into without clearing.
    void retype(const char* name, const QString& text) {
        QWidget* field = dialog.findChild<QWidget*>(name);
        if (!field) qFatal("no child %s", name);
        if (auto* line = qobject_cast<QLineEdit*>(field)) line->selectAll();
        if (auto* editor = qobject_cast<QPlainTextEdit*>(field)) editor->selectAll();
        QTest::keyClicks(field, text);
    }
};

// Each call builds a fresh fixture document and copies its first issue.
Issue fixture() { return DetailFixtures::fullDocument().issues[0]; }

} // namespace

class IssueEditDialogTests : public QObject {
    Q_OBJECT

private slots:
    // Opening shows the issue number as window title, labels joined by ", ", the estimate as 2.5,
    // pickers on the issue's values and the steps joined by newlines.
    void opensSeeded() {
        Issue issue = fixture();
        // With no resolution kind the resolution picker shows None, one of its six entries.
        issue.resolutionKind.reset();
        Sheet sheet(issue);
        QCOMPARE(sheet.dialog.windowTitle(), QString("#042"));
        QCOMPARE(sheet.find<QPushButton>("cancelButton")->text(), QString("Cancel"));
        QCOMPARE(sheet.find<QPushButton>("saveButton")->text(), QString("Save"));
        QCOMPARE(sheet.find<QPlainTextEdit>("titleField")->toPlainText(), QString::fromStdString(issue.title));
        QCOMPARE(sheet.find<QLineEdit>("labelsField")->text(), QString("crash, ui"));
        QCOMPARE(sheet.find<QLineEdit>("estimateField")->text(), QString("2.5"));
        QCOMPARE(sheet.find<QComboBox>("typePicker")->currentText(), QString("Bug"));
        QCOMPARE(sheet.find<QComboBox>("statusPicker")->currentText(), QString("In Progress"));
        QCOMPARE(sheet.find<QComboBox>("resolutionPicker")->currentText(), QString("None"));
        QCOMPARE(sheet.find<QComboBox>("resolutionPicker")->count(), 6);
        // 23:00 UTC on 14 May is 14 May in the picker, wherever the machine is.
        QCOMPARE(sheet.find<QDateEdit>("reportedPicker")->date(), QDate(2024, 5, 14));
        QCOMPARE(sheet.find<QPlainTextEdit>("stepsEditor")->toPlainText(),
                 QString::fromStdString(issue.stepsToReproduce[0] + "\n" + issue.stepsToReproduce[1]));
    }

    // Save trims milestone and estimate, splits labels on commas dropping empty items, keeps
    // duplicate assignees and the title exactly as typed, and drops blank step lines.
    void saveHandsBackTheParsedIssue() {
        Sheet sheet(fixture());
        sheet.retype("titleField", "  New title ");
        sheet.retype("labelsField", " a, ,b ,, c ");
        sheet.retype("assigneesField", "x, x");
        sheet.retype("milestoneField", "  Sprint 4 ");
        sheet.retype("estimateField", " 1e3 ");
        sheet.retype("areaField", "Sync");
        // Picker indices map to the values asserted below: priority 3 is critical, status 3
        // resolved, resolution 2 wontFix.
        sheet.find<QComboBox>("priorityPicker")->setCurrentIndex(3);
        sheet.find<QComboBox>("statusPicker")->setCurrentIndex(3);
        sheet.find<QComboBox>("resolutionPicker")->setCurrentIndex(2);
        sheet.find<QDateEdit>("reportedPicker")->setDate(QDate(2024, 6, 1));
        auto* steps = sheet.find<QPlainTextEdit>("stepsEditor");
        steps->setPlainText("one\n   \ntwo\n");
        sheet.find<QPlainTextEdit>("notesEditor")->setPlainText("new notes");
        // Taken before the click, so updatedAt can be shown to be set at save time.
        const Instant before = now();
        sheet.find<QPushButton>("saveButton")->click();

        QCOMPARE(sheet.saved.size(), std::size_t(1));
        QCOMPARE(sheet.dialog.result(), int(QDialog::Accepted));
        const Issue& saved = sheet.saved[0];
        QCOMPARE(saved.title, std::string("  New title "));
        // " a, ,b ,, c " becomes a, b, c: each item is trimmed and empty ones are dropped.
        QCOMPARE(saved.labels, (std::vector<std::string>{"a", "b", "c"}));
        QCOMPARE(saved.assignees, (std::vector<std::string>{"x", "x"}));
        QCOMPARE(saved.milestone, std::optional<std::string>("Sprint 4"));
        QCOMPARE(saved.estimate, std::optional(1000.0));
        QCOMPARE(saved.area, std::string("Sync"));
        QCOMPARE(saved.priority, IssuePriority::critical);
        QCOMPARE(saved.status, IssueStatus::resolved);
        QCOMPARE(saved.resolutionKind, std::optional(ResolutionKind::wontFix));
        // Resolved status with no close action leaves closedAt unset.
        QVERIFY(!saved.closedAt); // the status alone does not close
        QCOMPARE(IssueDate::stringFrom(saved.reported), std::string("2024-06-01"));
        // Changing only the date keeps the original 23 hours past the start of the day.
        QCOMPARE(saved.reported - IssueDate::startOfDay(saved.reported),
                 std::chrono::nanoseconds(std::chrono::hours(23)));
        // "one\n   \ntwo\n" loses the whitespace-only line and the empty line after the final
        // newline.
        QCOMPARE(saved.stepsToReproduce, (std::vector<std::string>{"one", "two"}));
        QCOMPARE(saved.notes, std::string("new notes"));
        QVERIFY(saved.updatedAt >= before);
        QCOMPARE(saved.comments, sheet.original.comments);
        QCOMPARE(saved.uuid, sheet.original.uuid);
    }

    // Surrounding spaces, a newline in the title and a CRLF in the notes survive a save with no
    // edits; only updatedAt may differ.
    void untouchedSaveKeepsEveryTextExactly() {
        Issue issue = fixture();
        issue.title = " two\nlines ";
        issue.notes = "a\r\nb";
        Sheet sheet(issue);
        sheet.find<QPushButton>("saveButton")->click();
        QCOMPARE(sheet.saved.size(), std::size_t(1));
        Issue expected = issue;
        expected.updatedAt = sheet.saved[0].updatedAt;
        QVERIFY(sheet.saved[0] == expected);
    }

    void aLongTitleWrapsAndReturnSaves() {
        Sheet sheet(fixture());
        sheet.dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet.dialog));
        auto* title = sheet.find<QPlainTextEdit>("titleField");
        // Height with the fixture's title, before the long text is typed.
        const int oneLine = title->height();
        title->selectAll();
        QTest::keyClicks(
            title, QString("A title long enough to need a second line in a sheet of this width, and then some more"));
        // QTRY_VERIFY waits for the editor to grow once the text needs a second line.
        QTRY_VERIFY(title->height() > oneLine);
        QVERIFY(sheet.saved.empty());
        // Return is the sheet's: it saves, and no line break enters the title.
        QTest::keyClick(title, Qt::Key_Return);
        QCOMPARE(sheet.saved.size(), std::size_t(1));
        QVERIFY(sheet.saved[0].title.find('\n') == std::string::npos);
        QVERIFY(sheet.saved[0].title.starts_with("A title long enough"));
    }

    // Typing right after the sheet opens goes into the title, for a new issue and for an edit.
    void titleTakesTheFocusWhenTheSheetOpens_data() {
        // Two rows: an empty title for a new issue and a partial one for an edit; both should end
        // up as the same typed title.
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("typed");
        QTest::newRow("new") << QString() << QString("Crash on save");
        QTest::newRow("edit") << QString("Crash") << QString("Crash on save");
    }
    void titleTakesTheFocusWhenTheSheetOpens() {
        QFETCH(QString, title);
        QFETCH(QString, typed);
        Issue issue = fixture();
        issue.title = title.toStdString();
        Sheet sheet(issue);
        sheet.dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&sheet.dialog));
        QCOMPARE(QApplication::focusWidget(), sheet.find<QPlainTextEdit>("titleField"));
        // Types only the part of the expected title after the seeded one, so the result equals
        // typed only when the caret starts at the end of the seeded text.
        QTest::keyClicks(QApplication::focusWidget(), typed.mid(title.size()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(sheet.saved.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(sheet.saved[0].title), typed);
    }

    // Tab and Shift+Tab go from field to field past the date; the arrow keys and typing edit its parts.
    void tabPassesTheDateWhichTheArrowsAndDigitsEdit() {
        Sheet sheet(fixture());
        sheet.dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&sheet.dialog));
        auto* date = sheet.find<QDateEdit>("reportedPicker");
        auto* resolution = sheet.find<QComboBox>("resolutionPicker");
        auto* reportedBy = sheet.find<QLineEdit>("reportedByField");
        const auto focused = [] { return QApplication::focusWidget(); };
        // Focus may sit in the date edit's inner line edit, so a child of the date edit also
        // counts.
        const auto inDate = [&] { return focused() == date || date->isAncestorOf(focused()); };

        resolution->setFocus();
        QTest::keyClick(focused(), Qt::Key_Tab);
        QVERIFY(inDate());
        QTest::keyClick(focused(), Qt::Key_Up); // the year, the part selected on entering
        // Up on the selected year moves 2024-05-14 to 2025.
        QCOMPARE(date->date(), QDate(2025, 5, 14));
        QTest::keyClick(focused(), Qt::Key_Tab);
        QCOMPARE(focused(), reportedBy);
        QTest::keyClick(focused(), Qt::Key_Backtab);
        QVERIFY(inDate());
        QTest::keyClick(focused(), Qt::Key_Backtab);
        QCOMPARE(focused(), resolution);

        QTest::keyClick(focused(), Qt::Key_Tab);
        QVERIFY(inDate());
        // Four digits typed over the selected year set it to 2019, keeping month and day.
        QTest::keyClicks(focused(), "2019");
        QCOMPARE(date->date().year(), 2019);
        QTest::keyClick(focused(), Qt::Key_Tab);
        QCOMPARE(focused(), reportedBy);
        sheet.find<QPushButton>("saveButton")->click();
        QCOMPARE(sheet.saved.size(), std::size_t(1));
        QCOMPARE(IssueDate::stringFrom(sheet.saved[0].reported), std::string("2019-05-14"));
    }

    // Edits followed by Cancel leave saved empty and the dialog's result Rejected.
    void cancelHandsNothingBack() {
        Sheet sheet(fixture());
        sheet.retype("titleField", "changed");
        sheet.find<QComboBox>("typePicker")->setCurrentIndex(0);
        sheet.find<QPushButton>("cancelButton")->click();
        QVERIFY(sheet.saved.empty());
        QCOMPARE(sheet.dialog.result(), int(QDialog::Rejected));
    }

    // Grabs the dialog at a tall size and again at 720 pixels high, in light and dark palettes,
    // saving the second with a "-sheet" suffix.
    void screenshots() {
        QDir().mkpath(SNAGWELL_SCREENSHOT_DIR);
        for (const bool dark : {false, true}) {
            Sheet sheet(fixture());
            if (dark) sheet.dialog.setPalette(DetailFixtures::darkPalette());
            sheet.dialog.resize(520, 1400);
            sheet.dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&sheet.dialog));
            QApplication::processEvents();
            const QString path =
                QString(SNAGWELL_SCREENSHOT_DIR) + (dark ? "/issue-editor-dark.png" : "/issue-editor-light.png");
            QVERIFY(sheet.dialog.grab().save(path));
            sheet.dialog.resize(520, 720);
            QApplication::processEvents();
            QVERIFY(sheet.dialog.grab().save(QString(path).replace(".png", "-sheet.png")));
        }
    }
};

// Runs each private slot in declaration order under a QApplication created by QTEST_MAIN.
QTEST_MAIN(IssueEditDialogTests)
#include "IssueEditDialogTests.moc"
