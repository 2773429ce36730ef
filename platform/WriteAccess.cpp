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
        return Error{ErrorKind::ReadOnly, {}, QString(), ReadOnlyDetail};
    if (SoundnessCheck check = soundness.load())
        return check();
    return {};
}

void setSoundnessCheck(SoundnessCheck check)
{
    soundness.store(check);
}

} // namespace WriteAccess
