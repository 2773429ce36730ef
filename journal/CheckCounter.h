#pragma once

#include <QString>

// A next-check-number counter: the `Check Number` of the `System` row of one file, and the bank
// account whose journal lines carry the checks it numbers. The ledger's counter is General.mdb's,
// for checks on its `Bank` setting; a payroll paying from a bank of its own keeps one in
// Others.mdb. A posting advances it past the check its lines carry (JournalWriter, rule 11), and
// the check dialog numbers a printed check from it and moves it past the check at once
// (PrintedChecks).
struct CheckCounter {
    enum class File { General, Others };
    // The file whose `System` row holds the number.
    File file = File::General;
    // The account the checks are drawn on; empty for General.mdb's `Bank` setting, read when it is
    // needed so that a changed setting counts.
    QString bank;
};
