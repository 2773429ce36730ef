#pragma once

#include "banks/BankBalances.h"

#include <QHash>
#include <QSqlDatabase>
#include <QtGlobal>

// What a tab of the bank window reads of the window around it: its connection to General.mdb,
// the balances computed when it opened, and the mode switches.
class BanksHost {
public:
    virtual ~BanksHost() = default;

    virtual QSqlDatabase generalDb() const = 0;
    // The figures of bank row `rowId` as computed from the chart and the journal (the first
    // asking since the books moved computes them); none for a row whose account is missing.
    virtual std::optional<BankBalances::Figures> figures(qint64 rowId) = 0;
    // Computes the balances of every row not yet computed: a print reads what the rows store.
    virtual void computeEveryFigure() = 0;
    // The books may have moved (an entry posted here or by another copy, a row saved): every
    // row's figures are computed again, a row's as a tab next asks for it, the others one by one.
    virtual void followBooks() = 0;

    virtual qint16 recordMode() const = 0;
    virtual void enterEntryMode(qint16 mode) = 0;
    virtual void leaveEntryMode() = 0;
    virtual void focusHideCursor() = 0;
    // The Reports tab's Letterhead and Date of Printing boxes, which every print of the window
    // follows, the statement of the Reconciliation tab included.
    virtual bool printLetterhead() const = 0;
    virtual bool printDateOfPrinting() const = 0;
};
