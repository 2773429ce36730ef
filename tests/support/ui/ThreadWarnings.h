#pragma once

#include <QStringList>
#include <QtGlobal>

// Notes what Qt warns of while it lives (a message handler of its own, the one before it put back
// as it goes): a test looks for the warnings of a database connection misused, that a thread asked
// for a connection of another thread, which the engine's driver refuses, and that a connection was
// removed while something still held it, which ends every query on it. One at a time.
class ThreadWarnings {
public:
    ThreadWarnings();
    ~ThreadWarnings();
    ThreadWarnings(const ThreadWarnings&) = delete;
    ThreadWarnings& operator=(const ThreadWarnings&) = delete;

    // The warnings noted so far that a connection of another thread was asked for, or that a
    // connection still in use was removed.
    static QStringList noted();

private:
    QtMessageHandler m_previous = nullptr;
};
