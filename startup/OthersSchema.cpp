#include "startup/OthersSchema.h"

Result<void> CreateOthersDb(const QString&)
{
    return Error::fromText("not yet");
}
