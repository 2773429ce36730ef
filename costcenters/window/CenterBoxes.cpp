/*
 * Shared helpers for the cost-center window's boxes: typing-key detection, typing that replaces
 * the text, fiscal-year checks, telling user focus moves apart, and Tab wrapping inside a tab.
 */
#include "costcenters/window/CenterBoxes.h"

#include "platform/DateText.h"
#include "shell/SpecialChar.h"
#include "startup/Globals.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace CenterBoxes {

bool typesCharacter(const QKeyEvent* event)
{
    // Backspace counts as typing so that typeAtStart can handle it.
    if (event->key() == Qt::Key_Backspace)
        return true;
    const QString text = event->text();
    return !text.isEmpty() && text.at(0).isPrint();
}

void typeAtStart(QLineEdit* box, const QKeyEvent* event)
{
    // With the caret at 0 and no selection, typing replaces the whole text: "abc" plus "x" gives
    // "X". Backspace there just empties the box.
    const bool atStart = box->cursorPosition() == 0 && !box->hasSelectedText();
    if (atStart)
        box->clear();
    if (event->key() == Qt::Key_Backspace) {
        if (!atStart)
            box->backspace();
        return;
    }
    box->insert(atStart ? event->text().toUpper() : event->text());
}

bool inFiscalYear(QDate date)
{
    const QDate start = DateText::fromStored(SystemRs().value("Fiscal Start"));
    const QDate end = DateText::fromStored(SystemRs().value("Fiscal End"));
    // An unreadable fiscal bound leaves that end of the year open.
    return (!start.isValid() || date >= start) && (!end.isValid() || date <= end);
}

bool leftByUser(int reason)
{
    return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
           || reason == Qt::OtherFocusReason || reason == Qt::ShortcutFocusReason;
}

void openSpecialChar(QLineEdit* box)
{
    SpecialChar* picker = SpecialChar::OpenSpecialChar(box);
    picker->exec();
    box->setFocus();
}

bool goRound(QWidget* tab, bool next)
{
    QWidget* first = nullptr;
    QWidget* last = nullptr;
    // One pass round the focus chain finds the tab's first and last visible, enabled Tab stops.
    for (QWidget* w = tab->nextInFocusChain(); w && w != tab; w = w->nextInFocusChain()) {
        if (tab->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->isVisible()
            && w->isEnabled()) {
            if (!first)
                first = w;
            last = w;
        }
    }
    QWidget* focus = QApplication::focusWidget();
    // Wrapping happens only from the last stop going forward or the first going back. Otherwise
    // false is returned so the default move applies.
    if (!focus || focus != (next ? last : first))
        return false;
    (next ? first : last)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

} // namespace CenterBoxes
