#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

// Invoices that a program left in entry when it ended without saving or cancelling them (it was
// killed): rows of `Invoice` without an amount, each holding its number. They are removed at the
// next opening of the receivables window, but never while another program has the window open,
// since its invoice in entry looks the same.
namespace InvoiceDrafts {

// Held while the receivables window is open: a lock shared by every program that has the window
// open on the same Others.mdb, on a file beside it. The first to open it holds it alone until
// share() and may remove the drafts meanwhile. The last program to close the window removes the
// file.
class WindowLock {
public:
    explicit WindowLock(const QString& othersPath);
    ~WindowLock();
    WindowLock(const WindowLock&) = delete;
    WindowLock& operator=(const WindowLock&) = delete;

    // Whether no other program has the window open (the lock is then held alone).
    bool alone() const { return m_alone; }
    // Lets the others in: the lock is shared from here on.
    void share();

private:
    QByteArray m_path;
    int m_fd = -1;
    bool m_alone = false;
};

// Removes every invoice without an amount and its lines, and gives its number back where no
// later number was taken (each number from the last taken downwards that a removed invoice
// held), in one transaction. A read-only user removes nothing. The number of invoices removed.
Result<int> removeLeft(const QSqlDatabase& othersDb, const QString& generalPath);

} // namespace InvoiceDrafts
