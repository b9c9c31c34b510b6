/*
 * Lays a ContentView's open and resolved sidebar sections out as one flat list: each section's
 * header row, then its issue rows, or a single placeholder text row when it has none. Nothing is
 * cached; every row number is worked out anew from the view's sections, and position() maps a row
 * back to its kind, section and index for data() and flags().
 */
#include "SnagwellWidgets/SidebarListModel.h"

#include "SnagwellViews/DisplayText.h"

#include "PlatformQt/FromUtf8.h"

namespace Snagwell {

namespace {
// An empty section still takes one row, for its placeholder text.
int shownCount(const std::vector<IssueRowView>& rows) { return rows.empty() ? 1 : static_cast<int>(rows.size()); }
using Platform::fromUtf8;
} // namespace

SidebarListModel::SidebarListModel(const ContentView& view, QObject* parent)
    : QAbstractListModel(parent), view_(view) {}

int SidebarListModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    const SidebarSections& sections = view_.sections();
    // Two headers plus each section's rows: with 3 open issues and no resolved ones, that is 2 + 3
    // + 1 = 6 rows.
    return 2 + shownCount(sections.open) + shownCount(sections.resolved);
}

int SidebarListModel::firstRow(SidebarSection section) const {
    // The open section starts under row 0; the resolved one starts after its own header, so with 3
    // open issues it starts at row 5.
    return section == SidebarSection::open ? 1 : 2 + shownCount(view_.sections().open);
}

SidebarListModel::Position SidebarListModel::position(int row) const {
    const SidebarSections& sections = view_.sections();
    // With 3 open issues, row 4 is the resolved header and rows 1 to 3 belong to the open section.
    const int resolvedHeader = 1 + shownCount(sections.open);
    if (row == 0) return {Kind::header, SidebarSection::open, 0};
    if (row == resolvedHeader) return {Kind::header, SidebarSection::resolved, 0};
    const SidebarSection section = row < resolvedHeader ? SidebarSection::open : SidebarSection::resolved;
    const std::size_t index = static_cast<std::size_t>(row - firstRow(section));
    // An empty section's only row is its placeholder, whatever index was worked out above.
    if (sections.rows(section).empty()) return {Kind::emptyText, section, 0};
    return {Kind::issue, section, index};
}

SidebarListModel::Kind SidebarListModel::kind(int row) const { return position(row).kind; }

const IssueRowView* SidebarListModel::rowView(int row) const {
    // Headers, placeholders and rows out of range have no issue to give.
    if (row < 0 || row >= rowCount()) return nullptr;
    const Position where = position(row);
    if (where.kind != Kind::issue) return nullptr;
    return &view_.sections().rows(where.section)[where.index];
}

int SidebarListModel::rowOf(const RuzezeRev::Uuid& uuid) const {
    const auto row = view_.rowOf(uuid);
    // -1 when the view has no row for this uuid.
    return row ? firstRow(row->section) + static_cast<int>(row->index) : -1;
}

QVariant SidebarListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const Position where = position(index.row());
    // kindRole is answered for every row, so a delegate can tell headers and placeholders from
    // issues.
    if (role == kindRole) return static_cast<int>(where.kind);
    switch (where.kind) {
    case Kind::header:
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return QString::fromUtf8(where.section == SidebarSection::open ? ContentView::openHeader
                                                                           : ContentView::resolvedHeader);
        return {};
    case Kind::emptyText:
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return QString::fromUtf8(where.section == SidebarSection::open ? ContentView::noOpenIssuesText
                                                                           : ContentView::noResolvedIssuesText);
        return {};
    case Kind::issue: break;
    }
    const IssueRowView& row = view_.sections().rows(where.section)[where.index];
    switch (role) {
    // Rows show a title on one line; a huge one is handed out only as far as a row can show it.
    case Qt::DisplayRole: return fromUtf8(DisplayText::shortened(row.titleText(), DisplayText::lineLimit));
    case numberRole: return fromUtf8(row.numberText());
    case uuidRole: return fromUtf8(row.uuid.uuidString());
    case Qt::AccessibleTextRole:
        // The spoken text joins type, shortened title, number and priority with commas.
        return fromUtf8(row.typeAccessibilityLabel() + ", " +
                        DisplayText::shortened(row.titleText(), DisplayText::lineLimit) + ", " + row.numberText() +
                        ", " + row.priorityAccessibilityLabel());
    default: return {};
    }
}

Qt::ItemFlags SidebarListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // Headers and placeholders stay enabled but cannot be selected.
    return kind(index.row()) == Kind::issue ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::ItemIsEnabled;
}

void SidebarListModel::apply(const SectionChange& change) {
    // A rebuilt change resets the whole model; otherwise each listed row is signalled at its flat
    // row number.
    if (change.rebuilt) {
        beginResetModel();
        endResetModel();
        return;
    }
    for (const SectionChange::Row& changed : change.changedRows) {
        const QModelIndex at = index(firstRow(changed.section) + static_cast<int>(changed.index));
        emit dataChanged(at, at);
    }
}

} // namespace Snagwell
