/*
 * Tests the payables vendor functions against the database that the PayablesBook fixture provides.
 * The areas covered are numbering new vendors, saving and matching names, deleting a vendor
 * together with its payables, refusing changes for a read-only user, and listing or sorting
 * vendors on a field. Each test adds vendors through fixture helpers and calls the Vendors
 * function on others(). It then checks the returned value or error, or reads the tables back with
 * rows() and count().
 */
#include "PayablesBook.h"

#include "payables/PayablesMessages.h"

#include "payables/Vendors.h"
#include "platform/Database.h"
#include "platform/WriteAccess.h"
#include "startup/Globals.h"

using namespace Vendors;

class VendorsTest : public PayablesBook {};

TEST_F(VendorsTest, NewVendorsAreNumberedAfterTheHighestId)
{
    // An empty table starts at 1. After ids 1, 2 and 7 the next id is 8, so the gap from 3 to 6 is
    // not filled and only the highest id counts.
    EXPECT_EQ(nextId(others()).value(), 1);
    for (int id : {1, 2, 7})
        addVendor(id, QString("Vendor %1").arg(id));
    EXPECT_EQ(nextId(others()).value(), 8);
    addVendor(8, "Vendor 8");
    // Removing the highest vendor makes its number available again, because the next id follows
    // whatever is highest after the removal.
    ASSERT_TRUE(remove(others(), 8).ok());
    EXPECT_EQ(nextId(others()).value(), 8);
    // Once 32767 is taken there is no next id, and nextId returns an Overflow error rather than a
    // number.
    addVendor(32767, "Last");
    auto overflow = nextId(others());
    ASSERT_FALSE(overflow.ok());
    EXPECT_EQ(overflow.error().text, "Overflow");
}

TEST_F(VendorsTest, SavesNamesWithoutTheBlanksAroundThemAndRefusesABlankOne)
{
    Vendor v;
    v.id = 1;
    v.companyName = "  ";
    auto blank = save(others(), v, true);
    ASSERT_FALSE(blank.ok());
    EXPECT_EQ(blank.error().number.value, 458);
    EXPECT_EQ(blank.error().text, "Company Name must have a value.");

    v.companyName = R"(O'Brien "Tools" )";
    v.creditLine = "1,500.00";
    ASSERT_TRUE(save(others(), v, true).ok());
    EXPECT_EQ(rows(others(), "SELECT [ID], [Company Name], [Credit Line] / 100 FROM [Vendors]"),
              QStringList{R"(1|O'Brien "Tools"|150000)"});
    // The lookup ignores case and trailing blanks and returns the spelling that is stored. A name
    // that is only the start of a stored name matches nothing.
    EXPECT_EQ(existingName(others(), R"(o'brien "tools" )").value(),
              std::optional<QString>(R"(O'Brien "Tools")"));
    EXPECT_FALSE(existingName(others(), "O'Brien").value().has_value());

    v.creditLine = "lots";
    EXPECT_FALSE(save(others(), v, false).ok());
}

TEST_F(VendorsTest, DeletingAVendorTakesItsPayablesButNotItsJournalLines)
{
    addVendor(1, "Acme");
    addPayable(1, "A-1", 1000);
    run(general(),
        "INSERT INTO [Journal] ([Entry Number], [Account Number], [Transaction Date], [Debit], [Module]) "
        "VALUES (1, '5100', '2025-03-01', 100000, 'P')");
    ASSERT_TRUE(remove(others(), 1).ok());
    EXPECT_EQ(count(others(), "Payables"), 0);
    EXPECT_EQ(count(general(), "Journal"), 1);
}

TEST_F(VendorsTest, AReadOnlyUserChangesNoVendor)
{
    addVendor(1, "Acme");
    UserPermission = 1;
    Vendor v;
    v.id = 2;
    v.companyName = "Other";
    EXPECT_TRUE(isReadOnly(save(others(), v, true).error()));
    EXPECT_TRUE(isReadOnly(remove(others(), 1).error()));
    EXPECT_EQ(count(others(), "Vendors"), 1);
}

TEST_F(VendorsTest, FindListsAFieldWithTheCompanyName)
{
    addVendor(2, "Zeta");
    addVendor(1, "Alpha");
    addVendor(3, "Mid");
    // At ten thousand units per currency unit these are 2500 for Zeta and 100 for Mid, and Alpha
    // keeps no credit line.
    run(others(), "UPDATE [Vendors] SET [Credit Line] = 25000000 WHERE [ID] = 2");
    run(others(), "UPDATE [Vendors] SET [Credit Line] = 1000000 WHERE [ID] = 3");

    auto names = lookup(others(), "Company Name", SortOrder::Ascending);
    ASSERT_TRUE(names.ok());
    ASSERT_EQ(names.value().size(), 3);
    EXPECT_EQ(names.value()[0].name, "Alpha");
    EXPECT_EQ(names.value()[0].id, 1);

    // The field name matches in any case. Alpha, which has no credit line, is left out of this
    // list, and each entry reads as the value, a dash, then the company name.
    auto credit = lookup(others(), "credit line", SortOrder::Descending);
    ASSERT_TRUE(credit.ok()) << credit.error().message().toStdString();
    ASSERT_EQ(credit.value().size(), 2);
    EXPECT_EQ(credit.value()[0].name, "2500 - Zeta");
    EXPECT_EQ(credit.value()[1].name, "100 - Mid");
    // The company name is added as the second sort key and stays ascending even when the first key
    // is descending.
    EXPECT_EQ(findOrder(others(), "ID", SortOrder::Descending).value(), "[ID] DESC, [Company Name] ASC");
}

TEST_F(VendorsTest, SortingOnAFieldThatIsNoColumnIsRefused)
{
    for (const QString field : {"Nothing", "ID] ; DROP TABLE [Vendors", ""}) {
        auto order = findOrder(others(), field, SortOrder::Ascending);
        ASSERT_FALSE(order.ok());
        EXPECT_EQ(order.error().number.value, 475);
        EXPECT_EQ(order.error().text, "You can not sort on field " + field);
    }
    // The table still exists after every refused field name.
    EXPECT_TRUE(Db::hasTable(others(), "Vendors"));
}
