/*
 * Shows a ledger error, or the error of a failed re-read of a record source, as an OK-only
 * message, saying nothing for a read-only refusal.
 */
#include "ledger/window/GeneralCommandMessages.h"

#include "platform/MessageBox.h"
#include "platform/RecordSource.h"

namespace GeneralCommandMessages {

void showError(const Error& error)
{
    if (error.kind != ErrorKind::ReadOnly)
        MsgBox(error.message(), vbOKOnly);
}

void reread(RecordSource* source)
{
    if (auto read = source->refresh(); !read)
        MsgBox(read.error().message(), vbOKOnly);
}

} // namespace GeneralCommandMessages
