/*
 * Holds one process-wide check in an atomic. A later install replaces the earlier one.
 */
#include "platform/BookFileGate.h"

#include <atomic>

namespace BookFileGate {

namespace {
std::atomic<Check> installed{nullptr};
} // namespace

void install(Check check)
{
    installed.store(check);
}

Result<void> check(const QString& path)
{
    if (Check c = installed.load())
        return c(path);
    // An empty Result counts as passing when nothing is installed.
    return {};
}

} // namespace BookFileGate
