#include "payables/PayablesBook.h"

#include "openitems/Parties.h"
#include "payables/Vendors.h"
#include "platform/UserRights.h"
#include "receivables/Customers.h"

#include <functional>

namespace {

// One party table as its module calls it: its kind, and its own save and read of its record
// struct with the boxes every party has and its credit box.
struct Caller {
    const char* name;
    const Parties::Kind& kind;
    std::function<Result<qint32>(const QSqlDatabase&, const QStringList&, bool)>
        save;                                                     // id, name, address, credit
    std::function<QStringList(const QSqlDatabase&, qint32)> read; // name, address, credit; none: empty
    const char* blankName;
    const char* badCredit;
};

// A party is edited as the boxes show it once read.
template <class P>
Caller callerOf(const char* name, const Parties::Table<P>& table,
                Result<qint32> (*save)(const QSqlDatabase&, const P&, bool, const EditedRow::Opened&),
                Result<std::optional<P>> (*find)(const QSqlDatabase&, qint32), QString P::*credit,
                const char* blankName, const char* badCredit)
{
    return {
        name,
        table.kind,
        [&table, save, find, credit](const QSqlDatabase& db, const QStringList& boxes, bool isNew) {
            P party;
            party.id = boxes[0].toInt();
            EditedRow::Opened opened;
            if (!isNew) {
                auto found = find(db, party.id);
                if (found && found.value()) {
                    party = *found.value();
                    opened = {table.fields(party), table.fields(party)};
                }
            }
            party.companyName = boxes[1];
            party.address1 = boxes[2];
            party.*credit = boxes[3];
            return save(db, party, isNew, opened);
        },
        [find, credit](const QSqlDatabase& db, qint32 id) {
            auto found = find(db, id);
            if (!found || !found.value())
                return QStringList();
            return QStringList{found.value()->companyName, found.value()->address1, (*found.value()).*credit};
        },
        blankName,
        badCredit};
}

QVector<Caller> callers()
{
    return {callerOf("Vendors", Vendors::table(), &Vendors::save, &Vendors::find,
                     &Vendors::Vendor::creditLine, "Company Name must have a value.",
                     "Data type conversion error."),
            callerOf("Customers", Customers::table(), &Customers::save, &Customers::find,
                     &Customers::Customer::creditLimit, "Customer must have a value.",
                     "Enter a currency value.")};
}

class PartiesTest : public PayablesBook {
protected:
    void TearDown() override
    {
        UserPermission = 0;
        PayablesBook::TearDown();
    }
};

} // namespace

// Both tables number, save, read, find and delete their parties alike: the name as typed without
// the blanks around it (as it is compared), empty boxes as nulls, the credit as a formatted amount.
TEST_F(PartiesTest, EachTableKeepsItsPartiesAlike)
{
    for (const Caller& caller : callers()) {
        SCOPED_TRACE(caller.name);
        const Parties::Kind& kind = caller.kind;
        EXPECT_EQ(Parties::nextId(others(), kind).value(), 1);
        ASSERT_TRUE(caller.save(others(), {"1", " Zion Church ", "", "1500"}, true).ok());
        EXPECT_EQ(caller.read(others(), 1), (QStringList{"Zion Church", "", "1,500.00"}));
        EXPECT_EQ(rows(others(), QString("SELECT [Address1] IS NULL, [%1] FROM [%2]")
                                     .arg(caller.kind.creditColumn, caller.name)),
                  QStringList{"1|15000000"});

        ASSERT_TRUE(caller.save(others(), {"1", "Zion  ", "1 Main Street", ""}, false).ok());
        EXPECT_EQ(caller.read(others(), 1), (QStringList{"Zion", "1 Main Street", ""}));
        EXPECT_EQ(rows(others(),
                       QString("SELECT [%1] IS NULL FROM [%2]").arg(caller.kind.creditColumn, caller.name)),
                  QStringList{"1"});
        EXPECT_EQ(caller.read(others(), 2), QStringList());

        // A name in another letter case is found, unless it is the party's own.
        EXPECT_EQ(Parties::existingName(others(), kind, "ZION").value(), std::optional<QString>("Zion"));
        EXPECT_EQ(Parties::existingName(others(), kind, "ZION", 1).value(), std::nullopt);
        EXPECT_EQ(Parties::count(others(), kind).value(), 1);
        EXPECT_EQ(Parties::nextId(others(), kind).value(), 2);

        ASSERT_TRUE(Parties::remove(others(), kind, 1).ok());
        EXPECT_EQ(caller.read(others(), 1), QStringList());
        EXPECT_EQ(Parties::remove(others(), kind, 1).error().message(), "No current record.");
    }
}

// A blank name, a credit that is no amount and a read-only user change nothing in either table;
// each table refuses the name and the credit in its own words.
TEST_F(PartiesTest, EachTableRefusesInItsOwnWords)
{
    for (const Caller& caller : callers()) {
        SCOPED_TRACE(caller.name);
        auto blank = caller.save(others(), {"1", "   ", "", ""}, true);
        ASSERT_FALSE(blank.ok());
        EXPECT_EQ(blank.error().number.value, 458);
        EXPECT_EQ(blank.error().message(), caller.blankName);
        auto credit = caller.save(others(), {"1", "Zion", "", "ten"}, true);
        ASSERT_FALSE(credit.ok());
        EXPECT_EQ(credit.error().message(), caller.badCredit);

        UserPermission = 1;
        EXPECT_EQ(caller.save(others(), {"1", "Zion", "", ""}, true).error().kind, ErrorKind::ReadOnly);
        EXPECT_EQ(Parties::remove(others(), caller.kind, 1).error().kind, ErrorKind::ReadOnly);
        UserPermission = 0;
        EXPECT_EQ(Parties::count(others(), caller.kind).value(), 0);
    }
}
