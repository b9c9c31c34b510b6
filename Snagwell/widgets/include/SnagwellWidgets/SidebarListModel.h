#pragma once

// The sidebar list as one flat Qt model: the "Open" header, its rows (or its
// empty text), the "Resolved" header, its rows (or its empty text). It reads
// the sections of a ContentView and follows its SectionChanges: a reset only
// when the membership or order changed, otherwise one dataChanged per row.

#include "SnagwellViews/ContentView.h"

#include <QAbstractListModel>

#include <optional>

namespace Snagwell {

class SidebarListModel final : public QAbstractListModel {
public:
    enum class Kind { header, emptyText, issue };
    enum Role { kindRole = Qt::UserRole + 1, uuidRole, numberRole, rowRole };

    explicit SidebarListModel(const ContentView& view, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void apply(const SectionChange& change);

    // The issue row a list row shows, if it shows one.
    const IssueRowView* rowView(int row) const;
    Kind kind(int row) const;
    // The list row of the first issue with this uuid, or -1.
    int rowOf(const RuzezeRev::Uuid& uuid) const;

private:
    struct Position {
        Kind kind;
        SidebarSection section;
        std::size_t index; // within the section, for issue rows
    };
    Position position(int row) const;
    int firstRow(SidebarSection section) const;

    const ContentView& view_;
};

} // namespace Snagwell
