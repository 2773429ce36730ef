/*
 * Coordinates the receivables windows of several programs through a flock on a file beside
 * Others.mdb. The first program gets it exclusively and may clear drafts while alone, then calls
 * share() to take the lock down to shared. Later programs wait for that shared lock. removeLeft
 * deletes the drafts and winds the next invoice number in the ledger back past them.
 */
#include "receivables/InvoiceDrafts.h"

#include "platform/Database.h"
#include "platform/LockFile.h"
#include "platform/WriteAccess.h"
#include "receivables/InvoiceNumbers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <cerrno>
#include <sys/file.h>

namespace InvoiceDrafts {

namespace {

QByteArray windowLockPath(const QString& othersPath)
{
    // The lock file sits in the same directory as the Others.mdb it guards.
    return QFile::encodeName(QDir(QFileInfo(othersPath).absolutePath()).filePath("Invoices.lock"));
}

} // namespace

WindowLock::WindowLock(const QString& othersPath) : m_path(windowLockPath(othersPath))
{
    int error = 0;
    // Non-blocking exclusive: it succeeds only when no other program holds the lock in any mode.
    m_fd = LockFile::openLocked(m_path, LOCK_EX | LOCK_NB, &error);
    m_alone = m_fd >= 0;
    // Another window has it: shared once the first window has removed the drafts.
    if (!m_alone && error == EWOULDBLOCK)
        m_fd = LockFile::openLocked(m_path, LOCK_SH, &error);
}

WindowLock::~WindowLock()
{
    // The last window to close leaves no lock file behind.
    LockFile::letGo(m_fd, m_path);
}

void WindowLock::share()
{
    // Takes the held lock down from exclusive to shared on the same descriptor. Without a
    // descriptor there is nothing to change.
    if (m_fd >= 0 && m_alone)
        ::flock(m_fd, LOCK_SH);
    m_alone = false;
}

Result<int> removeLeft(const QSqlDatabase& othersDb, const QString& generalPath)
{
    // A refusal, whether read-only or damaged books, is not an error here: nothing is removed and
    // the count is 0.
    if (!WriteAccess::require())
        return 0;
    // Most openings find none: only then is the ledger attached and the books locked for writing.
    auto any = Db::scalar(othersDb, "SELECT 1 FROM [Invoice] WHERE [Amount] IS NULL LIMIT 1");
    if (!any)
        return any.error();
    if (any.value().isNull())
        return 0;
    int removed = 0;
    auto done = Db::withAttached(
        othersDb, {{generalPath, InvoiceNumbers::Ledger}}, [&](const QSqlDatabase& db) -> Result<void> {
            Db::Transaction transaction(db);
            if (!transaction.started())
                return transaction.startError();
            // The numbers are gathered before the delete, since the renumbering below needs them
            // once the rows are gone.
            auto drafts = Db::read(db, "SELECT [Invoice Number] FROM [main].[Invoice] WHERE [Amount] IS NULL");
            if (!drafts)
                return drafts.error();
            QSet<qint32> numbers;
            while (drafts.value().next())
                numbers.insert(drafts.value().value(0).toInt());
            // None found inside the transaction: nothing is deleted and the ledger's number is
            // left as it was.
            if (numbers.isEmpty())
                return {};
            // The lines go with their invoice (the relation cascades).
            if (auto r = Db::exec(db, "DELETE FROM [main].[Invoice] WHERE [Amount] IS NULL"); !r)
                return r.error();
            removed = int(numbers.size());
            // `System` holds the next number to issue, so `number - 1` is the last one taken.
            auto next = Db::scalar(db, "SELECT [Invoice Number] FROM [" + InvoiceNumbers::Ledger + "].[System]");
            if (!next)
                return next.error();
            // With no value in `System`, the number is left as it is.
            if (!next.value().isNull()) {
                qint32 number = next.value().toInt();
                // With next 105 and drafts {103, 104}, the loop winds back to 103. With drafts
                // {102, 104}, it stops at 104, because 103 is still taken.
                while (numbers.contains(number - 1))
                    --number;
                if (auto r = Db::exec(db, "UPDATE [" + InvoiceNumbers::Ledger + "].[System] SET [Invoice Number] = ?",
                                      {number});
                    !r)
                    return r.error();
            }
            return transaction.commit();
        });
    if (!done)
        return done.error();
    return removed;
}

} // namespace InvoiceDrafts
