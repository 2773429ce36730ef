#pragma once

#include "platform/Result.h"

#include <QString>

// The steps of start-up that touch only the databases and the process-wide state.

// Opens the program folder's Accsys.mdb as the system database through the upgrade path
// (OpenDataFile: an older file is brought to the latest version; an empty, unreadable or newer
// one is refused with its name) and checks that it holds `Users` and `System`, and that
// `System` has its row.
Result<void> OpenSystemDatabase();
// The number of columns of `Users`.
int UsersFieldCount();
// The number of registered users.
Result<int> UsersCount();
// Brings the system database to the latest version (SystemSchema.h): an older `Users` table
// gains the permission column `Write`, and the users that existed before get 0 (read and
// write), so they can still log in. Nothing happens to a file that is up to date, as the
// opened system database is.
Result<void> UpgradeUsersTable();
// Stores the default data folder (the program folder's "sample") when `Data Location` is empty,
// then sets `DataLocation` (one trailing separator dropped) and `TextEditor` ("Write.exe" when
// the field holds no value).
Result<void> SettleDataLocation();
// Brings a book file that code below start-up reads by its path (a report's data files, the
// sort dialog's table) to the latest version as every opening does (OpenDataFile), by its file
// name: Accsys.mdb, General.mdb or Others.mdb in any letter case. A missing, empty, unreadable or
// newer file is refused with its name; a file of another name passes as it is.
Result<void> PrepareBookFile(const QString& path);
// Makes PrepareBookFile the check of BookFileGate, which the report layer asks.
void InstallBookFileGate();
// The data folder for a stored `Data Location`: one trailing separator dropped.
QString DataFolderFrom(const QString& stored);

// Brings General.mdb of the data folder up to date (PrepareGeneralDb): creates it when it is
// missing and runs the upgrade steps an older file lacks. A file that exists but is not a
// database is left untouched and reported by name; so is a file of a newer program.
Result<void> UpgradeChartTables();
