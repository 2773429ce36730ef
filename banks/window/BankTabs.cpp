/*
 * Helpers shared by the bank tabs: opening the bank list ordered by rowid, reading it again while
 * keeping the same bank current, and the key handling of an account list and of typed boxes.
 */
#include "banks/window/BankTabs.h"

#include "platform/BoxBehaviour.h"
#include "platform/MessageBox.h"
#include "platform/RecordSource.h"
#include "shell/ModuleKeys.h"
#include "shell/ModuleWindow.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace BankTabs {

RecordSource* openBankList(const QString& connection, QObject* parent)
{
    auto* banks = new RecordSource(connection, parent);
    ListQuery query;
    query.from = "Bank";
    query.rowKey = "rowid";
    query.order = {SortKey{"rowid", false, true}};
    banks->setQuery(query);
    return banks;
}

void readBanksAgain(RecordSource* banks)
{
    const int shown = banks->currentRow();
    // The row's key, not its index, is remembered, since a bank added or deleted shifts the rows.
    const QVariant key = shown < 0 ? QVariant() : banks->rowKey(shown);
    if (auto read = banks->refresh(); !read) {
        MsgBox(read.error().message());
        return;
    }
    if (!key.isValid())
        return;
    // Searches the rows loaded, then fetches further batches, each search starting at the first
    // new row; if the key is gone, the current row stays where the refresh left it.
    for (int from = 0;;) {
        for (int row = from; row < banks->rowCount(); ++row) {
            if (banks->rowKey(row) == key) {
                banks->setCurrentRow(row);
                return;
            }
        }
        if (!banks->canFetchMore())
            return;
        from = banks->rowCount();
        banks->fetchMore();
    }
}

bool accountListKeyPress(ModuleWindow* window, const QKeyEvent* key, QWidget* next)
{
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        next->setFocus();
        return true;
    }
    if (key->key() == Qt::Key_Escape || key->key() == Qt::Key_PageDown) {
        // Escape and PageDown go to the window as key codes and count as handled.
        window->DataKeyPress(vbKeyCode(key->key()), 0);
        return true;
    }
    return false;
}

bool typeKey(QLineEdit* box, const QKeyEvent* key, QChar lowest)
{
    const QString text = key->text();
    // Any printable key returns true, so a character outside lowest to '9' is swallowed; with
    // lowest '0' only digits reach the box, and a null lowest lets every character through.
    if (text.isEmpty() || !text.at(0).isPrint())
        return false;
    const QChar c = text.at(0);
    if (lowest.isNull() || (c >= lowest && c <= QLatin1Char('9')))
        typeAtStart(box, c);
    return true;
}

void typeAtStart(QLineEdit* box, QChar c)
{
    // At the start without a selection the box is cleared, so the first key replaces the whole
    // text; a selection is replaced by insert.
    const bool atStart = box->cursorPosition() == 0 || box->hasSelectedText();
    if (atStart && !box->hasSelectedText())
        box->clear();
    box->insert(QString(BoxBehaviour::typedCase(box, c, atStart)));
}

} // namespace BankTabs
