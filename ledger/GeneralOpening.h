#pragma once

#include "platform/Result.h"

#include <QSqlDatabase>
#include <QString>

// The work of opening the general-ledger window that touches only the databases.

// Opens the data folder's General.mdb under `connection`. A missing file is created with its
// whole schema first, once; an older file is brought to the latest version, and a file of a
// newer program is refused. An error here leaves the window without its book: it cannot go on.
Result<QSqlDatabase> openGeneralDatabase(const QString& connection);
