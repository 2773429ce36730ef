#pragma once

#include <QChar>
#include <QString>

class ModuleWindow;
class QKeyEvent;
class QLineEdit;
class QObject;
class QWidget;
class RecordSource;

// What the tabs of the bank window share: the list of bank accounts they navigate, the keys of
// an account list while editing, and how a typed character enters a box.
namespace BankTabs {

// The bank accounts on `connection` in the order they were added, owned by `parent`.
RecordSource* openBankList(const QString& connection, QObject* parent);

// Reads `banks` again: the Bank Accounts tab, or another window, may have added, changed or
// deleted a bank since it was read. The bank that was current stays current while it is still
// listed; otherwise the first is. A failed read shows its message.
void readBanksAgain(RecordSource* banks);

// A key on the account list while editing: Return and Enter move on to `next`, Escape and
// PageDown go to `window`. True when the key was taken.
bool accountListKeyPress(ModuleWindow* window, const QKeyEvent* key, QWidget* next);

// Types `c` into `box`: at the start of the box, or over a selection, it is capitalised (unless
// the box keeps its letters as typed: an e-mail address, BoxBehaviour), and a box without a
// selection is emptied before it.
void typeAtStart(QLineEdit* box, QChar c);
// The character `key` types, typed into `box` as typeAtStart does; a box that holds only figures
// (`lowest` given) takes the characters from `lowest` to '9' and drops any other. False for a key
// that types no character.
bool typeKey(QLineEdit* box, const QKeyEvent* key, QChar lowest);

} // namespace BankTabs
