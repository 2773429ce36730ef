#pragma once

#include "ledger/BudgetsAndSettings.h"

#include <QSqlDatabase>
#include <QString>

class QPushButton;

// What a tab of the payables window reads of the window around it: the two connections, the
// settings of General.mdb read afresh, and the window's mode switches.
class PayablesHost {
public:
    virtual ~PayablesHost() = default;

    virtual QSqlDatabase othersDb() const = 0;
    virtual QSqlDatabase generalDb() const = 0;
    // The settings row of General.mdb as stored now (other windows change the check number).
    virtual IntegrationSettings settings() const = 0;

    virtual qint16 recordMode() const = 0;
    // Add (2) or edit (1) mode: tabs disabled, toolbar hidden, Accept/Cancel shown.
    virtual void enterEntryMode(qint16 mode) = 0;
    // Back to browse mode.
    virtual void leaveEntryMode() = 0;
    virtual void focusHideCursor() = 0;
    virtual QPushButton* acceptButton() const = 0;

    // Shared by the Invoice and Payment tabs.
    bool CheckPrinted = false;
    QString CurrentCheckNo;
};
