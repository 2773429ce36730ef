#include "startup/CUI.h"

#include <QApplication>
#include <QLineEdit>
#include <QPalette>

CUI FocusHighlighter;

void CUI::onGotFocus()
{
    auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!box)
        return;
    box->setSelection(0, int(box->text().size()));
    QPalette p = box->palette();
    p.setColor(QPalette::Text, Qt::yellow);
    p.setColor(QPalette::Base, QApplication::palette().color(QPalette::Highlight));
    box->setPalette(p);
}

void CUI::onLostFocus(QWidget* txt)
{
    auto* box = qobject_cast<QLineEdit*>(txt);
    if (!box)
        return;
    QPalette p = box->palette();
    p.setColor(QPalette::Text, Qt::black);
    p.setColor(QPalette::Base, Qt::white);
    box->setPalette(p);
    box->setCursorPosition(0);
    box->deselect();
}
