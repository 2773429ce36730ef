/*
 * Answers whether the current user may write, from the shared rights and an optional soundness
 * check that setSoundnessCheck stores. require looks at the read-only permission first and only
 * then asks the check, if one is set.
 */
#include "platform/WriteAccess.h"

#include "platform/UserRights.h"
#include "resources/StringTable.h"

#include <atomic>

namespace WriteAccess {

namespace {
const QString ReadOnlyDetail = QStringLiteral("The user may read the books but not change them.");
// Null until the integrity check sets it, so require passes without asking; atomic so that a store
// and a load never meet half-done.
std::atomic<SoundnessCheck> soundness{nullptr};
constexpr MessageNumber NotAuthorizedToRun{660}; // "You are not authorized to run "
} // namespace

Result<void> require()
{
    if (UserPermission == 1)
        return Error{ErrorKind::ReadOnly, {}, QString(), ReadOnlyDetail};
    if (SoundnessCheck check = soundness.load())
        return check();
    return {};
}

Result<void> requireAdministrator(const QString& command)
{
    QString name = command;
    // Strips menu accelerators, so "&Registered Users" is named "Registered Users" in the refusal.
    name.remove('&');
    // The level is checked before the permission, so a non-administrator gets the not-authorized
    // text even when read-only.
    if (UserLevel != 0)
        return Error{ErrorKind::ReadOnly,
                     NotAuthorizedToRun,
                     LoadResString(NotAuthorizedToRun) + QChar(13) + name + ".",
                     {}};
    if (UserPermission == 1)
        return Error{ErrorKind::ReadOnly,
                     {},
                     QString("Your permission is Read Only: you cannot change the %1.").arg(name),
                     {}};
    return {};
}

void setSoundnessCheck(SoundnessCheck check)
{
    soundness.store(check);
}

} // namespace WriteAccess
