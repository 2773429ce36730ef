#include "startup/GeneralSchema.h"

Result<void> CreateGeneralDb(const QString&)
{
    return Error::fromText("not yet");
}
