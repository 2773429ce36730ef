#pragma once

#include "platform/EditedRow.h"
#include "platform/Result.h"

#include <QString>
#include <optional>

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

// The data folder a typed path names: trimmed, a relative path taken from the program folder
// (never from the folder the program happened to start in), one trailing separator dropped.
QString dataFolderPath(const QString& typed);
// Refuses a data folder path that names something other than a folder (a file); a path that
// does not exist yet passes, since the dialog offers to create it.
Result<void> checkDataFolderPath(const QString& folder);

// The two boxes of the fiscal year, and what makes the year they hold no year: an empty box
// ("Fiscal Year Start is empty. Enter a date from 1/1/1900 to 12/31/2100."; the start's first
// when both are), a box whose text is no date from 1/1/1900 to 12/31/2100 (read as dates are
// typed: the locale's short form or ISO), an end before the start, or an end more than 18 months
// after it (FiscalYears::tooLong); each told naming the box ("Fiscal Year Start: 02/30/2026 is not
// a date. Enter a date from 1/1/1900 to 12/31/2100."). None when both boxes hold dates of a year:
// the books always have one, from the first run on.
enum class FiscalBox { Start, End };
struct FiscalYearRefusal {
    FiscalBox box;
    QString text;
};
std::optional<FiscalYearRefusal> fiscalYearRefusal(const SystemInfoValues& values);

// Whether the logged-in user may save the settings (see saveSystemInfo).
Result<void> maySaveSystemInfo();

// The settings row's columns as `values` store them (EditedRow): the data folder as
// dataFolderPath makes it, a fiscal date that reads as one in ISO form.
EditedRow::Fields systemInfoFields(const SystemInfoValues& values);

// Saves what the user changed of the settings row (`edited` against `shown`, the dialog's boxes
// as they showed `held`, the row as loadSystemInfo read it when the dialog opened): every other
// column keeps what is stored now, and one the user changed that another copy of the program
// changed meanwhile (a fiscal year it followed) refuses the save, writing nothing (EditedRow).
// Only then are the stored data folder and text editor made the process-wide ones; a fiscal year
// changed here is written on the books of the data folder too (FiscalYears). A fiscal year that
// is none (fiscalYearRefusal) is refused, writing nothing. Refused unless an
// administrator who may write is logged in; on the first run, before anybody has logged in and
// while the organisation has no name yet, whoever starts the program sets them up. A data folder
// that is not a folder is refused. A refusal names the settings by `labels`.
Result<void> saveSystemInfo(const SystemInfoValues& held, const SystemInfoValues& shown,
                            const SystemInfoValues& edited, const EditedRow::Labels& labels = {});
