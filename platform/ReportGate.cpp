#include "platform/ReportGate.h"

#include <atomic>

namespace ReportGate {

namespace {
std::atomic<Check> installed{nullptr};
} // namespace

void install(Check check)
{
    installed.store(check);
}

Result<void> check()
{
    if (Check c = installed.load())
        return c();
    return {};
}

} // namespace ReportGate
