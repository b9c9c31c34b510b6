#pragma once

// What a window's sidebar reads, row by row: the section headers and
// placeholders as shown, each issue as its number and title.

#include "SnagwellWidgets/ContentWindow.h"
#include "SnagwellWidgets/SidebarListModel.h"

#include <QListView>
#include <QStringList>

inline QStringList sidebarTexts(Snagwell::ContentWindow* content) {
    using Snagwell::SidebarListModel;
    QStringList texts;
    auto* model = static_cast<SidebarListModel*>(content->issueList()->model());
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row);
        QString text = index.data().toString();
        if (model->kind(row) == SidebarListModel::Kind::issue)
            text = index.data(SidebarListModel::numberRole).toString() + " " + text;
        texts << text;
    }
    return texts;
}
