#pragma once

#include <QString>

// The program folder: the folder of the executable, which holds Accsys.mdb, Church.bmp,
// Notepad.doc and Reports/. Tests point it at a folder of their own.
QString programFolder();
void setProgramFolder(const QString& folder);
// A file of the program folder, found in any letter case.
QString programFile(const QString& name);
