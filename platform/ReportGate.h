#pragma once

#include "platform/Result.h"

// What every report passes before it is laid out, whichever window prints it: the check start-up
// installs, that the program still follows the books it prints from (another copy of the program
// on the same data folder may have closed their year or restored them meanwhile). A refusal
// stops the report before anything is shown or printed; its text says why.
namespace ReportGate {

using Check = Result<void> (*)();

void install(Check check);

// The installed check; nothing when none is installed.
Result<void> check();

} // namespace ReportGate
