#pragma once

#include "platform/Result.h"

class RecordSource;

// How the general-ledger window's record commands answer a refusal of the ledger's code.
namespace GeneralCommandMessages {

// An error the window shows as its text alone (OK, no title); a read-only refusal shows nothing.
void showError(const Error& error);
// Re-reads a data source after a write; a failed read is reported and the command goes on.
void reread(RecordSource* source);

} // namespace GeneralCommandMessages
