#pragma once

#include "platform/Result.h"

#include <QString>

// One running copy of the program per program folder: the copies would share the staging table
// of Accsys.mdb and undo each other's work. The copy that starts first holds a lock file beside
// Accsys.mdb until it ends; a lock left by a copy that was killed is taken over.

// The lock file of the program folder.
QString ProgramLockPath();
// Takes the program folder's lock for the rest of the process (a lock held on another program
// folder is let go). Fails, naming the folder, when another running copy holds it.
Result<void> LockProgramFolder();
// Lets the lock go (the process's end does the same).
void UnlockProgramFolder();
