#pragma once

#include <QString>

// Starts the quick integrity check of the data folder's General.mdb and Others.mdb and of the
// program folder's Accsys.mdb on a thread
// of its own, so that the windows open meanwhile. A damaged file is marked at once (its writes
// are refused from then on) and a message naming it is shown on the main thread.
void CheckDataFilesInBackground();

// Waits until a check under way has ended (the program's end, and tests before they remove the
// files). Its messages are then waiting in the event queue.
void WaitForDataFileCheck();

// Checks `path` at once: a damaged file is marked and its message shown (the same message the
// background check shows); true when it was found damaged. A file found damaged so is not
// reported again by the background check.
bool ReportDamagedFile(const QString& path);
