#pragma once

#include "platform/EditedRow.h"
#include "platform/Result.h"
#include "resources/MessageNumber.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>
#include <optional>

// The parties of Others.mdb, vendors and customers: numbering, reading, saving and deleting a
// record. One table differs from the other only by the data of its `Kind` and by the module's own
// record struct (a `Party` with the boxes only it has). Every value is bound; table and column
// names are the program's own.
namespace Parties {

// The boxes every party record has. A module's record struct derives from it and adds its own.
struct Party {
    qint32 id = 0;
    QString companyName;
    QString address1;
    QString address2;
    QString address3;
    QString areaCode;
    QString phone;
    QString fax;
    QString email;
    QString contact;
    QString terms;
    QString remarks;
};

// What tells one party table from another.
struct Kind {
    QString table;        // "Vendors"
    QString maxIdSql;     // reads the highest ID (a stored Max query)
    QStringList columns;  // the columns after [ID] in the table's order; [Company Name] first
    QString creditColumn; // the one currency column among them, held as the box's text
    // How a credit text that is no amount is refused: by this string-table text, or, with 0,
    // as the database refuses it ("Data type conversion error.").
    MessageNumber creditRefusal;
    // The label of the name's box where it is not "Company Name": an empty name is refused in
    // its words ("Customer must have a value.").
    MessageNumber nameLabel{};
};

// A record as texts, one per column of its kind, in the same order.
struct Row {
    qint32 id = 0;
    QStringList texts;
};

// The ID of a new party: the highest ID plus 1, or 1 for none. IDs are 16-bit: past 32767 the
// error "Overflow".
Result<qint32> nextId(const QSqlDatabase& othersDb, const Kind& kind);

// The number of parties of the kind.
Result<qint64> count(const QSqlDatabase& othersDb, const Kind& kind);

// The stored name of a party called `name` in any letter case and whatever blanks stand before
// or after either name, or none; `exceptId` is the party being edited (0 when adding: every
// party counts).
Result<std::optional<QString>> existingName(const QSqlDatabase& othersDb, const Kind& kind,
                                            const QString& name, qint32 exceptId = 0);

// Reads one party; none when the ID is unknown. The credit column reads as "##,##0.00".
Result<std::optional<Row>> find(const QSqlDatabase& othersDb, const Kind& kind, qint32 id);

// The columns of a party as they store `row`'s texts (EditedRow): the name as typed without the
// blanks at either end, the credit column as an amount (a text that is no amount stays as typed,
// for save to refuse), any other empty box as no value.
EditedRow::Fields fields(const Kind& kind, const Row& row);

// Saves a party and gives back its ID: a new one under `row.id`, the ID chosen at New, or under
// the next free one when another copy took that ID meanwhile (RecordTable::addNumbered); or what
// the user changed of the party `opened` (its row as find read it when Edit started and as the
// boxes showed it, each as `fields`): every other column keeps what the books hold now, and a
// column the user changed that another window or copy changed meanwhile refuses the save
// (EditedRow). Refused for a read-only user (WriteAccess); a name blank after trimming gives 458
// "Company Name must have a value.", or the kind's label of the name's box followed by 704 " must
// have a value." (numbered 458 all the same); the name is stored trimmed, as existingName compares
// it; a credit text that is no amount is refused (Kind). Empty boxes are stored as nulls.
Result<qint32> save(const QSqlDatabase& othersDb, const Kind& kind, const Row& row, bool isNew,
                    const EditedRow::Opened& opened = {});

// Deletes a party; what the relations cascade to goes with it, its journal lines stay. Refused
// for a read-only user.
Result<void> remove(const QSqlDatabase& othersDb, const Kind& kind, qint32 id);

// A kind of party as its module holds it: the kind and, for each of its columns in the same
// order, the member of the record struct `P` that holds it.
template <class P> struct Table {
    Kind kind;
    QVector<QString P::*> members;

    Result<std::optional<P>> find(const QSqlDatabase& othersDb, qint32 id) const
    {
        auto row = Parties::find(othersDb, kind, id);
        if (!row)
            return row.error();
        if (!row.value())
            return std::optional<P>();
        P party;
        party.id = row.value()->id;
        for (int i = 0; i < members.size(); ++i)
            party.*members[i] = row.value()->texts.value(i);
        return std::optional<P>(party);
    }

    Row row(const P& party) const
    {
        Row r{party.id, {}};
        for (QString P::*member : members)
            r.texts << party.*member;
        return r;
    }

    EditedRow::Fields fields(const P& party) const { return Parties::fields(kind, row(party)); }

    Result<qint32> save(const QSqlDatabase& othersDb, const P& party, bool isNew,
                        const EditedRow::Opened& opened = {}) const
    {
        return Parties::save(othersDb, kind, row(party), isNew, opened);
    }
};

} // namespace Parties
