#include "platform/WriteAccess.h"

#include "platform/UserRights.h"

#include <atomic>

namespace WriteAccess {

namespace {
const QString ReadOnlyDetail = QStringLiteral("The user may read the books but not change them.");
std::atomic<SoundnessCheck> soundness{nullptr};
} // namespace

Result<void> require()
{
    if (UserPermission == 1)
        return Error::fromText(QString(), ReadOnlyDetail);
    if (SoundnessCheck check = soundness.load())
        return check();
    return {};
}

bool isReadOnlyRefusal(const Error& error)
{
    return error.stringNumber == 0 && error.text.isEmpty() && error.detail == ReadOnlyDetail;
}

void setSoundnessCheck(SoundnessCheck check)
{
    soundness.store(check);
}

} // namespace WriteAccess
