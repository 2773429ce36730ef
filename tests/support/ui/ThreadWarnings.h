#pragma once

#include <QStringList>
#include <QtGlobal>

// Notes what Qt warns of while it lives (a message handler of its own, the one before it put back
// as it goes): a test looks for the warning that a thread asked for a database connection of
// another thread, which the engine's driver refuses. One at a time.
class ThreadWarnings {
public:
    ThreadWarnings();
    ~ThreadWarnings();
    ThreadWarnings(const ThreadWarnings&) = delete;
    ThreadWarnings& operator=(const ThreadWarnings&) = delete;

    // The warnings noted so far that a connection of another thread was asked for.
    static QStringList noted();

private:
    QtMessageHandler m_previous = nullptr;
};
