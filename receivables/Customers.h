#pragma once

#include "openitems/Parties.h"
#include "platform/NameLookup.h"
#include "platform/RecordSource.h"
#include "platform/Result.h"

#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <QtGlobal>
#include <optional>

// The customers of Others.mdb: numbering, saving and deleting, and the lists the Customers tab
// finds and sorts by. Every value is bound.
namespace Customers {

// The record boxes of a customer: a party's (openitems/Parties.h) and its credit limit.
// `Outstanding` is the subledger's own and is never written from the boxes.
struct Customer : Parties::Party {
    QString creditLimit; // the box's text; empty for none
};

// The customers as a table of parties, which does the work of the calls below.
const Parties::Table<Customer>& table();

// `NewCustomerID`: the highest ID (stored query `MaxCNumber`) plus 1, or 1 for none. IDs are
// 16-bit: past 32767 the error "Overflow".
Result<qint32> nextId(const QSqlDatabase& othersDb);

// The number of customers.
Result<qint64> count(const QSqlDatabase& othersDb);

// Every customer in the order of their names, read a page at a time.
ListQuery byName();

// A customer as the list by name shows it.
struct Listed {
    qint32 id = 0;
    QString name;
};
// The first customer of the list by name called `name` in any letter case, or none.
Result<std::optional<Listed>> named(const QSqlDatabase& othersDb, const QString& name);
// The number of customers whose name sorts before `name` in the list by name (letter case
// aside): the row at which `name`, or the first name after it, stands in that list.
Result<qint64> countBefore(const QSqlDatabase& othersDb, const QString& name);
// The first name of the list by name that sorts at or after `text` (letter case aside), or none.
Result<std::optional<QString>> firstNameFrom(const QSqlDatabase& othersDb, const QString& text);

// The stored name of another customer called `name` in any letter case, leading and trailing
// blanks aside, or none; `exceptId` is the customer being edited (0 when adding).
Result<std::optional<QString>> existingName(const QSqlDatabase& othersDb, const QString& name,
                                            qint32 exceptId = 0);

// Reads one customer; none when the ID is unknown.
Result<std::optional<Customer>> find(const QSqlDatabase& othersDb, qint32 id);

// Saves a customer and gives back its ID: a new one under `customer.id`, or the next free ID when
// another copy took that one meanwhile, or only what the user changed of the customer `opened`
// (Parties::save). Refused for a read-only user (WriteAccess); a name blank after trimming is
// refused as 458, in the words of its box's label: "Customer must have a value."; a credit limit
// that is not a currency value gives 482 "Enter a currency value.".
Result<qint32> save(const QSqlDatabase& othersDb, const Customer& customer, bool isNew,
                    const EditedRow::Opened& opened = {});

// Deletes a customer; its invoices and their lines go with it (the relations cascade), the
// journal lines they posted stay. An invoice being entered (not saved yet) stays, with another
// customer as its stand-in until its save stores the customer chosen; with no other customer on
// record the delete is refused in words naming the invoice. Refused for a read-only user.
Result<void> remove(const QSqlDatabase& othersDb, qint32 id);

// Find over the customers (NameLookup on `Customers`).
inline Result<QString> findOrder(const QSqlDatabase& othersDb, const QString& field,
                                 NameLookup::SortOrder order)
{
    return NameLookup::findOrder(othersDb, QStringLiteral("Customers"), field, order);
}
inline Result<QVector<NameLookup::Entry>> lookup(const QSqlDatabase& othersDb, const QString& field,
                                                 NameLookup::SortOrder order)
{
    return NameLookup::lookup(othersDb, QStringLiteral("Customers"), field, order);
}

// The customers in Find's order: by the company name alone, or by `field` and then by company
// name. The field is checked against the columns of `Customers` (475 when it is not one).
Result<ListQuery> inFindOrder(const QSqlDatabase& othersDb, const QString& field,
                              NameLookup::SortOrder order);

// The saved invoices of a customer: all of them, or only the open ones (a balance above zero);
// ordered by `field`, a column of `Invoice` (475 when it is not one), or by number when empty.
Result<ListQuery> invoices(const QSqlDatabase& othersDb, qint32 customerId, bool outstandingOnly,
                           const QString& field = {},
                           NameLookup::SortOrder order = NameLookup::SortOrder::Ascending);

} // namespace Customers
