#pragma once

// Draws the sidebar list: section headers, empty-section texts and issue rows
// (type symbol, title over number, priority symbol at the trailing edge).
// Tinted symbols are rendered once per colour and size and then reused, so
// scrolling a long list draws only text and cached pixmaps.

#include <QHash>
#include <QPixmap>
#include <QStyledItemDelegate>

#include <string_view>

namespace Snagwell {

class IssueRowDelegate final : public QStyledItemDelegate {
public:
    explicit IssueRowDelegate(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QPixmap symbol(std::string_view name, const QColor& tint, int size, qreal ratio) const;
    void paintIssue(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;

    mutable QHash<QString, QPixmap> symbols_;
};

} // namespace Snagwell
