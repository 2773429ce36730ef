#include "platform/WriteAccess.h"

#include "platform/UserRights.h"

namespace WriteAccess {

namespace {
const QString ReadOnlyDetail = QStringLiteral("The user may read the books but not change them.");
}

Result<void> require()
{
    if (UserPermission == 1)
        return Error::fromText(QString(), ReadOnlyDetail);
    return {};
}

bool isReadOnlyRefusal(const Error& error)
{
    return error.stringNumber == 0 && error.text.isEmpty() && error.detail == ReadOnlyDetail;
}

} // namespace WriteAccess
