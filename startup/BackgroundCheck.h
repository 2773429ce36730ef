#pragma once

// Starts the quick integrity check of the data folder's General.mdb and Others.mdb and of the
// program folder's Accsys.mdb on a thread
// of its own, so that the windows open meanwhile. A damaged file is marked at once (its writes
// are refused from then on) and a message naming it is shown on the main thread.
void CheckDataFilesInBackground();

// Waits until a check under way has ended (the program's end, and tests before they remove the
// files). Its messages are then waiting in the event queue.
void WaitForDataFileCheck();
