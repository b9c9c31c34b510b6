/*
 * Builds the modal issue-editing sheet: grouped form sections whose widgets are seeded from the
 * view's draft and text fields, and whose signals write each change straight back into them. The
 * helpers here make the section headers, captions, a self-sizing title editor and a date field
 * with ordinary Tab behaviour. lineField, textEditor and picker each create a widget parented to
 * the dialog and connect it to a writer that updates view_. Widgets are always seeded before their
 * signals are connected, so setting up the sheet writes nothing back. Cancel rejects the dialog;
 * Save hands control to view_.save().
 */
#include "IssueEditDialog.h"

#include "SheetFrame.h"

#include "PlatformQt/Fonts.h"
#include "PlatformQt/FromUtf8.h"
#include "PlatformQt/Palette.h"

#include <QAbstractTextDocumentLayout>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace Snagwell {

using namespace RuzezeRev;

namespace {

using Platform::fromUtf8;

// Makes a small plain-text note in the caption style, indented four pixels to line up with the
// section headers. Its text colour is the secondary colour taken from the parent's palette, so
// parent must not be null.
QLabel* captionLabel(std::string_view text, QWidget* parent) {
    auto* label = new QLabel(fromUtf8(text), parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(Platform::Fonts::font(Platform::TextStyle::caption));
    label->setContentsMargins(4, 0, 0, 0);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText,
                     Platform::Palette::color(Platform::NamedColor::secondary, parent->palette()));
    label->setPalette(palette);
    return label;
}

// A grouped section: its header above a framed group; the header is plain text
// (no mnemonic, so "Labels & People" keeps its ampersand).
QGroupBox* section(const char* title, QWidget* parent, QVBoxLayout* column) {
    auto* header = new QLabel(QString::fromUtf8(title), parent);
    header->setTextFormat(Qt::PlainText);
    QFont font = Platform::Fonts::font(Platform::TextStyle::subheadline);
    font.setWeight(QFont::DemiBold);
    header->setFont(font);
    header->setContentsMargins(4, 0, 0, 0);
    // The spacing and header go into the column now, but the returned box is not added anywhere;
    // the caller adds it right after, so the header always sits directly above its own group.
    column->addSpacing(4);
    column->addWidget(header);
    return new QGroupBox(parent);
}

// The title field: one paragraph that wraps and grows downward as the title gets longer.
// Return belongs to the sheet (its default button), not to the title.
class TitleField final : public QPlainTextEdit {
public:
    explicit TitleField(QWidget* parent) : QPlainTextEdit(parent) {
        setTabChangesFocus(true);
        setLineWrapMode(QPlainTextEdit::WidgetWidth);
        setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        document()->setDocumentMargin(2);
        connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
                [this] { fit(); });
        fit();
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Ignoring the event passes Return and Enter up to the parent widgets, so the title can
        // never hold a line break.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            event->ignore();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }
    void resizeEvent(QResizeEvent* event) override {
        QPlainTextEdit::resizeEvent(event);
        fit();
    }

private:
    // Sizes the editor to show every wrapped line without scrolling. For a plain text document the
    // layout height counts lines, so three lines with a 16-pixel line spacing, a document margin
    // of 2 and a 1-pixel frame give 3*16 + 4 + 2 + 4 = 58. Setting the height only when it differs
    // keeps resizing from feeding back into another layout pass.
    void fit() {
        const int lines = std::max(1, static_cast<int>(document()->size().height()));
        const QMargins frame = contentsMargins();
        const int height = lines * fontMetrics().lineSpacing() + static_cast<int>(2 * document()->documentMargin()) +
                           frame.top() + frame.bottom() + 4;
        if (height != this->height()) setFixedHeight(height);
    }
};

// The Reported date. The arrow keys and typing edit its year, month and day; Tab and
// Shift+Tab leave it for the next or previous field, as everywhere else in the sheet
// (a date edit's own Tab walks through its parts).
class DateField final : public QDateEdit {
public:
    using QDateEdit::QDateEdit;

protected:
    // Calls QWidget's version directly, skipping the date edit's own override that uses Tab to
    // step between year, month and day.
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
};

} // namespace

// The third argument to view_ is a callback that closes the dialog with accept() whenever the view
// calls it.
IssueEditDialog::IssueEditDialog(const Issue& issue, std::function<void(const Issue&)> onSave, QWidget* parent)
    : QDialog(parent), view_(issue, std::move(onSave), [this] { accept(); }) {
    setWindowModality(Qt::WindowModal);
    setWindowTitle(fromUtf8(view_.navigationTitle()));
    setMinimumSize(420, 560);
    resize(520, 640);

    SheetFrame frame(this, QMargins(20, 16, 20, 16), 6);
    QWidget* form = frame.form();
    QVBoxLayout* column = frame.column();

    // A reference into view_, so the picker bindings below write into the draft that view_ itself
    // holds for as long as the dialog lives.
    Issue& draft = view_.draft;
    // Wraps a section's group box in a form layout with shared spacing and adds the box to the
    // column just below its header.
    auto addForm = [&](QGroupBox* box) {
        auto* layout = new QFormLayout(box);
        layout->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        layout->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        layout->setHorizontalSpacing(12);
        layout->setVerticalSpacing(8);
        column->addWidget(box);
        return layout;
    };

    // Summary
    QGroupBox* summary = section("Summary", form, column);
    QFormLayout* summaryForm = addForm(summary);
    auto* title = new TitleField(summary);
    title->setObjectName("titleField");
    title->setPlainText(fromUtf8(draft.title));
    // Only the user's edits write back: a seeded title goes back exactly as it came.
    connect(title, &QPlainTextEdit::textChanged, this,
            [this, title] { view_.draft.title = title->toPlainText().toStdString(); });
    summaryForm->addRow("Title", title);
    // The draft's current value seeds the picker, and the same member is bound by reference as the
    // target of later writes.
    summaryForm->addRow("Type", picker("typePicker", draft.type, draft.type));
    summaryForm->addRow("Priority", picker("priorityPicker", draft.priority, draft.priority));
    summaryForm->addRow("Status", picker("statusPicker", draft.status, draft.status));
    auto* resolution = new QComboBox(summary);
    resolution->setObjectName("resolutionPicker");
    // Row 0 means no resolution, and row k holds allCases<ResolutionKind>()[k - 1].
    resolution->addItem(fromUtf8(IssueEditView::noResolutionTitle()));
    for (ResolutionKind kind : allCases<ResolutionKind>()) resolution->addItem(fromUtf8(displayName(kind)));
    // Converts the enum's underlying value to a row by adding 1, so a kind with value 2 lands on
    // row 3. This matches only while the enum values follow the order of allCases.
    resolution->setCurrentIndex(draft.resolutionKind ? static_cast<int>(*draft.resolutionKind) + 1 : 0);
    connect(resolution, &QComboBox::currentIndexChanged, this, [this](int index) {
        // An index of -1, as when the list is cleared, also resets the resolution instead of
        // indexing out of range.
        if (index <= 0) view_.draft.resolutionKind.reset();
        else view_.draft.resolutionKind = allCases<ResolutionKind>()[static_cast<std::size_t>(index - 1)];
    });
    summaryForm->addRow("Resolution", resolution);

    // Details
    QGroupBox* details = section("Details", form, column);
    QFormLayout* detailsForm = addForm(details);
    auto* reported = new DateField(details);
    reported->setObjectName("reportedPicker");
    reported->setTimeSpec(Qt::UTC);
    reported->setCalendarPopup(true);
    reported->setDisplayFormat("yyyy-MM-dd");
    // Allows any date from year 1 onward, instead of the widget's default lower limit.
    reported->setMinimumDate(QDate(1, 1, 1));
    {
        // The date is set before dateChanged is connected, so seeding the control does not call
        // pickReportedDay.
        const auto day = view_.reportedDay();
        reported->setDate(QDate(static_cast<int>(day.year()), static_cast<int>(static_cast<unsigned>(day.month())),
                                static_cast<int>(static_cast<unsigned>(day.day()))));
    }
    connect(reported, &QDateEdit::dateChanged, this, [this](QDate date) {
        // Invalid dates are dropped, and the reported day stays as it was.
        if (!date.isValid()) return;
        view_.pickReportedDay(std::chrono::year_month_day(std::chrono::year(date.year()),
                                                          std::chrono::month(static_cast<unsigned>(date.month())),
                                                          std::chrono::day(static_cast<unsigned>(date.day()))));
    });
    detailsForm->addRow("Reported", reported);
    detailsForm->addRow("Reported by", lineField("reportedByField", draft.reportedBy,
                                                 [this](std::string t) { view_.draft.reportedBy = std::move(t); }));
    detailsForm->addRow("Area",
                        lineField("areaField", draft.area, [this](std::string t) { view_.draft.area = std::move(t); }));
    detailsForm->addRow("Milestone", lineField("milestoneField", view_.milestoneText,
                                               [this](std::string t) { view_.milestoneText = std::move(t); }));
    detailsForm->addRow("Estimate", lineField("estimateField", view_.estimateText,
                                              [this](std::string t) { view_.estimateText = std::move(t); }));

    // Labels & People
    QGroupBox* people = section("Labels & People", form, column);
    QFormLayout* peopleForm = addForm(people);
    peopleForm->addRow("Labels", lineField("labelsField", view_.labelsText,
                                           [this](std::string t) { view_.labelsText = std::move(t); }));
    peopleForm->addRow("Assignees", lineField("assigneesField", view_.assigneesText,
                                              [this](std::string t) { view_.assigneesText = std::move(t); }));
    // The footer caption sits under the Labels & People group, outside its frame.
    column->addWidget(captionLabel(IssueEditView::listFooter(), form));

    // The long texts.
    auto editorSection = [&](const char* heading, QPlainTextEdit* editor, std::string_view hint) {
        QGroupBox* box = section(heading, form, column);
        auto* layout = new QVBoxLayout(box);
        layout->setSpacing(6);
        // The editor starts as a child of the dialog and is moved into its section box here,
        // before the layout takes it.
        editor->setParent(box);
        layout->addWidget(editor);
        if (!hint.empty()) {
            QLabel* caption = captionLabel(hint, box);
            layout->addWidget(caption);
        }
        column->addWidget(box);
    };
    editorSection("Description",
                  textEditor("descriptionEditor", draft.description, 88,
                             [this](std::string t) { view_.draft.description = std::move(t); }),
                  {});
    editorSection(
        "Steps to Reproduce",
        textEditor("stepsEditor", view_.stepsText, 88, [this](std::string t) { view_.stepsText = std::move(t); }),
        IssueEditView::stepsHint());
    editorSection("Environment",
                  textEditor("environmentEditor", draft.environment, 66,
                             [this](std::string t) { view_.draft.environment = std::move(t); }),
                  {});
    editorSection(
        "Notes / Investigation",
        textEditor("notesEditor", draft.notes, 88, [this](std::string t) { view_.draft.notes = std::move(t); }), {});
    editorSection("Resolution",
                  textEditor("resolutionEditor", draft.resolution, 88,
                             [this](std::string t) { view_.draft.resolution = std::move(t); }),
                  {});
    // Extra height goes below the last section instead of stretching the groups.
    column->addStretch(1);

    // One label column width for every group, so that the fields line up down the sheet.
    int labelWidth = 0;
    // The search is recursive, so it finds the form layout of every group box inside form.
    const QList<QFormLayout*> forms = form->findChildren<QFormLayout*>();
    // First pass: finds the widest label size hint across all forms. Second pass: makes it the
    // minimum width of every label.
    for (QFormLayout* each : forms)
        for (int row = 0; row < each->rowCount(); ++row)
            if (QLayoutItem* item = each->itemAt(row, QFormLayout::LabelRole))
                if (item->widget()) labelWidth = std::max(labelWidth, item->widget()->sizeHint().width());
    for (QFormLayout* each : forms)
        for (int row = 0; row < each->rowCount(); ++row)
            if (QLayoutItem* item = each->itemAt(row, QFormLayout::LabelRole))
                if (item->widget()) item->widget()->setMinimumWidth(labelWidth);

    const SheetFrame::Buttons buttons = frame.addButtons(
        fromUtf8(IssueEditView::cancelTitle()), fromUtf8(IssueEditView::saveTitle()), QMargins(20, 10, 20, 14));
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Save does not close the dialog here. The dialog closes only if view_ calls the accept
    // callback it was given.
    connect(buttons.save, &QPushButton::clicked, this, [this] { view_.save(); });

    // The sheet opens ready for typing the title; an edit continues after the existing text.
    title->moveCursor(QTextCursor::End);
    // The cursor is moved before focus is given, so typing starts after the existing title.
    title->setFocus(Qt::OtherFocusReason);
}

QLineEdit* IssueEditDialog::lineField(const char* objectName, const std::string& text,
                                      std::function<void(std::string)> write) {
    // Parented to the dialog, and moved into its form row when the caller adds it.
    auto* field = new QLineEdit(QString::fromStdString(text), this);
    field->setObjectName(objectName);
    // Shows the start of text that is too long for the field, not its end.
    field->setCursorPosition(0);
    // Only the user's edits write back: a seeded text goes back exactly as it came.
    connect(field, &QLineEdit::textEdited, this,
            [write = std::move(write)](const QString& value) { write(value.toStdString()); });
    return field;
}

// Unlike textEdited, textChanged also fires for changes made from code. It is connected only after
// the initial text is set, so seeding writes nothing. The minimum height is in pixels.
QPlainTextEdit* IssueEditDialog::textEditor(const char* objectName, const std::string& text, int minimumHeight,
                                            std::function<void(std::string)> write) {
    auto* editor = new QPlainTextEdit(QString::fromStdString(text), this);
    editor->setObjectName(objectName);
    editor->setMinimumHeight(minimumHeight);
    editor->setTabChangesFocus(true);
    connect(editor, &QPlainTextEdit::textChanged, this,
            [editor, write = std::move(write)] { write(editor->toPlainText().toStdString()); });
    return editor;
}

// Fills the combo box with the display name of every case in allCases<E>(), in that order. Row i
// maps back to allCases<E>()[i].
template <typename E>
QComboBox* IssueEditDialog::picker(const char* objectName, E current, E& field) {
    auto* box = new QComboBox(this);
    box->setObjectName(objectName);
    for (E value : allCases<E>()) box->addItem(fromUtf8(displayName(value)));
    // Converts the enum's underlying value straight to a row, which is correct only while values
    // run 0, 1, 2… in the order of allCases.
    box->setCurrentIndex(static_cast<int>(current));
    // Captures field by reference, so the referenced member must outlive the combo box; here it
    // lives in view_.draft. An index of -1 from an emptied box is ignored.
    connect(box, &QComboBox::currentIndexChanged, this, [&field](int index) {
        if (index >= 0) field = allCases<E>()[static_cast<std::size_t>(index)];
    });
    return box;
}

} // namespace Snagwell
