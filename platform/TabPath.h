#pragma once

#include <QAbstractItemView>
#include <QList>
#include <QPushButton>
#include <QWidget>

// Tab walks `path` in its order, as a user keys the job the controls serve. A grid or list on
// the path is left by Tab as a box is (its cells are moved through by the arrows), and a button
// on it takes the focus, so that Enter or Space presses it.
inline void tabPath(const QList<QWidget*>& path)
{
    for (QWidget* w : path) {
        if (auto* view = qobject_cast<QAbstractItemView*>(w))
            view->setTabKeyNavigation(false);
        if (auto* button = qobject_cast<QPushButton*>(w)) {
            button->setFocusPolicy(Qt::StrongFocus);
            button->setAutoDefault(true);
        }
    }
    for (qsizetype i = 1; i < path.size(); ++i)
        QWidget::setTabOrder(path[i - 1], path[i]);
}
