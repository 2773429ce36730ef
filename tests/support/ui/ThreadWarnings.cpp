/*
 * Collects the text of every Qt message in one mutex-guarded list while a ThreadWarnings object
 * lives, and picks out the warnings of a database connection misused. The constructor empties the
 * list before installing the handler; the destructor restores the previous handler.
 */
#include "support/ui/ThreadWarnings.h"

#include <QMutex>

namespace {

QMutex& guard()
{
    static QMutex mutex;
    return mutex;
}

QStringList& warnings()
{
    static QStringList noted;
    return noted;
}

// Keeps messages of every type; the lock is needed because messages may come from any thread.
void note(QtMsgType, const QMessageLogContext&, const QString& text)
{
    QMutexLocker lock(&guard());
    warnings() << text;
}

} // namespace

ThreadWarnings::ThreadWarnings()
{
    {
        QMutexLocker lock(&guard());
        warnings().clear();
    }
    m_previous = qInstallMessageHandler(note);
}

ThreadWarnings::~ThreadWarnings()
{
    qInstallMessageHandler(m_previous);
}

QStringList ThreadWarnings::noted()
{
    QMutexLocker lock(&guard());
    QStringList misused;
    for (const QString& warning : warnings()) {
        if (warning.contains("does not belong to the calling thread")
            || warning.contains("is still in use, all queries will cease to work"))
            misused << warning;
    }
    return misused;
}
