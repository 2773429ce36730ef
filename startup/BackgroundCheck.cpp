/*
 * Runs the quick integrity check of General.mdb, Others.mdb and the system database on a worker
 * thread, skipping a file already marked damaged. A file that fails is marked at once and its
 * message is queued to the main thread, since only that thread may show a box. The thread deletes
 * itself when done, and the application waits for it before quitting; WaitForDataFileCheck waits
 * on the last thread started. ReportDamagedFile runs the same check at once on the calling thread.
 */
#include "startup/BackgroundCheck.h"

#include "platform/MessageBox.h"
#include "startup/DataFileCheck.h"
#include "startup/Globals.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

namespace {

// A QPointer turns null once the finished thread is deleted, so a later wait finds nothing to wait
// on.
QPointer<QThread>& running()
{
    static QPointer<QThread> thread;
    return thread;
}

} // namespace

void CheckDataFilesInBackground()
{
    // The paths are read on the calling thread and copied into the thread's function.
    const QStringList files{GeneralDbPath(), OthersDbPath(), SystemDbPath()};
    QThread* thread = QThread::create([files] {
        for (const QString& file : files) {
            if (DataFileCheck::isDamaged(file))
                continue;
            auto checked = DataFileCheck::quickCheck(file);
            if (checked)
                continue;
            DataFileCheck::markDamaged(file);
            const QString text = checked.error().message();
            // The queued call runs MsgBox on the main thread's event loop, after the worker has
            // moved on.
            QMetaObject::invokeMethod(
                qApp, [text] { MsgBox(text, vbCritical, "Damaged File"); }, Qt::QueuedConnection);
        }
    });
    // The thread object deletes itself on the main thread once its function returns.
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    // The check reads the files: it ends before the program does.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, thread, [thread] { thread->wait(); });
    running() = thread;
    thread->start();
}

bool ReportDamagedFile(const QString& path)
{
    // A file reported damaged here is marked before returning, so the background loop skips it.
    auto checked = DataFileCheck::quickCheck(path);
    if (checked)
        return false;
    DataFileCheck::markDamaged(path);
    MsgBox(checked.error().message(), vbCritical, "Damaged File");
    return true;
}

void WaitForDataFileCheck()
{
    if (QThread* thread = running())
        thread->wait();
}
