#pragma once

#include "platform/Result.h"

#include <QString>

// The organisation's settings as the system-information dialog edits them.
struct SystemInfoValues {
    QString name, street, city, state, zipcode, phone, fax, email;
    QString dataLocation;
    QString fiscalStart, fiscalEnd; // as typed; dates are shown and kept in the short date form
    QString textEditor;
    bool costCenter = false;
    bool receivable = false;
};

SystemInfoValues loadSystemInfo();

// The data folder offered when the folder box is left empty: the program folder's "sample".
QString defaultDataFolder();

// Saves the settings row and only then makes its data folder (trimmed, one trailing separator
// dropped) and text editor the process-wide ones.
Result<void> saveSystemInfo(const SystemInfoValues& values);
