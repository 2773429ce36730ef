#pragma once

#include "payroll/PayrollRecords.h"

#include <QSqlDatabase>
#include <QString>

class QAction;
class QPushButton;

// What a tab of the payroll window reads of the window around it: the two connections, the
// settings read afresh, the mode switches and the marks the tabs share.
class PayrollHost {
public:
    virtual ~PayrollHost() = default;

    virtual QSqlDatabase othersDb() const = 0;
    virtual QSqlDatabase generalDb() const = 0;
    // The payroll settings with the names of the deduction slots' accounts, as stored now.
    virtual Payroll::Settings settings() const = 0;
    // The ledger's bank, next check and `Print Checks`, as stored now.
    virtual Payroll::LedgerSettings ledgerSettings() const = 0;

    virtual qint16 recordMode() const = 0;
    // Add (2) or edit (1) mode: tabs disabled, toolbar hidden, Accept/Cancel shown.
    virtual void enterEntryMode(qint16 mode) = 0;
    // Back to browse mode, the focus on the hidden box.
    virtual void leaveEntryMode() = 0;
    virtual void focusHideCursor() = 0;
    virtual QPushButton* acceptButton() const = 0;
    // The toolbar's Post button, which the Paid marker disables.
    virtual QAction* postButton() const = 0;
    // The employees were added, changed or deleted: the count and the tabs that need employees.
    virtual void employeesChanged() = 0;
    // Esc in a pay box closes the window.
    virtual void closeWindow() = 0;
};
