#pragma once

#include "platform/Result.h"

// What every report passes before it is shown, printed or written to a file, whichever window
// prints it: the check start-up installs, that no file of the books was found damaged and that
// the program still follows the books it prints from (another copy of the program on the same
// data folder may have closed their year or restored them meanwhile). A refusal stops the report
// before anything is shown or printed; its text says why.
//
// The check reads the program's settings through the connections of the thread that installed it
// (the program's main thread), so it runs there: in the report layer before a preview's worker
// prepares a page (runReport, printReport in ReportRender.h), and first in a print command, before
// the window reads its boxes (passReportGate). It never runs on a worker.
namespace ReportGate {

using Check = Result<void> (*)();

// Installs `check`, to be run on the calling thread.
void install(Check check);

// The installed check; nothing when none is installed. On another thread than the one that
// installed it, the check cannot read what it checks and refuses the report.
Result<void> check();

} // namespace ReportGate
