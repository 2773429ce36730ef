#include "shell/EntryWatch.h"

#include "platform/BoxBehaviour.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

void EntryWatch::start(QWidget* page)
{
    stop();
    if (!page)
        return;
    // The signals below report the user's own changes only; a memo reports every change, so it
    // counts while it has the focus, where only the user's keys change it, and as a dialog
    // writes what the user chose into it.
    for (QLineEdit* box : page->findChildren<QLineEdit*>())
        m_connections << connect(box, &QLineEdit::textEdited, this, &EntryWatch::mark);
    for (QComboBox* list : page->findChildren<QComboBox*>())
        m_connections << connect(list, &QComboBox::activated, this, &EntryWatch::mark);
    for (QTextEdit* memo : page->findChildren<QTextEdit*>())
        m_connections << connect(memo, &QTextEdit::textChanged, this, [this, memo] {
            if (memo->hasFocus())
                mark();
        });
    for (QPlainTextEdit* memo : page->findChildren<QPlainTextEdit*>())
        m_connections << connect(memo, &QPlainTextEdit::textChanged, this, [this, memo] {
            if (memo->hasFocus() || BoxBehaviour::receivesChosenText(memo))
                mark();
        });
}

void EntryWatch::stop()
{
    for (const QMetaObject::Connection& c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    m_keyed = false;
}
