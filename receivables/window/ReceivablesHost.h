#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QtGlobal>
#include <optional>

class QPushButton;

// What a tab of the receivables window reads of the window around it: the two connections, the
// file of General.mdb for the postings, the customer shown on the Customers tab and the
// window's mode switches.
class ReceivablesHost {
public:
    virtual ~ReceivablesHost() = default;

    virtual QSqlDatabase othersDb() const = 0;
    virtual QSqlDatabase generalDb() const = 0;
    virtual QString generalPath() const = 0;
    // The customer current on the Customers tab; none when there is no customer.
    virtual std::optional<qint32> currentCustomer() const = 0;

    virtual qint16 recordMode() const = 0;
    // Add (2) or edit (1) mode: tabs disabled, toolbar hidden, Accept/Cancel shown.
    virtual void enterEntryMode(qint16 mode) = 0;
    // Back to browse mode.
    virtual void leaveEntryMode() = 0;
    virtual QPushButton* acceptButton() const = 0;
    // Whether the customers were last sorted descending (the Sort dialog); the report grids'
    // heading sorts follow it.
    virtual bool customersSortedDescending() const = 0;
    // The field the Items tab orders the items by (empty: stored order).
    virtual QString itemOrder() const = 0;
    // Brings the Items tab to the front.
    virtual void showItems() = 0;
    // Shows an error as the window shows errors: its text, OK, no title of its own.
    virtual void showError(const QString& text) = 0;
};
