#pragma once

#include <QStringList>
#include <QWidget>

// A reference window listing the main window's menu shortcuts and the keys the module
// windows share.
class QuickKeysForm : public QWidget {
public:
    explicit QuickKeysForm(QWidget* parent = nullptr);
};

// The items of a description text of the string table: each begins with "- " and is padded
// with blanks; runs of blanks inside an item become one.
QStringList QuickKeyItems(const QString& text);
