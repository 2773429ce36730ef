/*
 * Keeps one installed check and the thread that installed it in atomics. check() passes when
 * nothing is installed, refuses on any other thread, and otherwise runs the check.
 */
#include "platform/ReportGate.h"

#include <QThread>
#include <atomic>

namespace ReportGate {

namespace {
std::atomic<Check> installed{nullptr};
std::atomic<QThread*> owner{nullptr};
} // namespace

void install(Check check)
{
    // The owner is stored before the check, so with sequentially consistent atomics a thread that
    // sees the check also sees its owner.
    owner.store(QThread::currentThread());
    installed.store(check);
}

Result<void> check()
{
    Check c = installed.load();
    if (!c)
        return {};
    if (QThread::currentThread() != owner.load())
        return Error::fromText(QStringLiteral("The report was not checked against the books, since it was "
                                              "asked for outside the program's main thread. Nothing was "
                                              "printed."));
    return c();
}

} // namespace ReportGate
