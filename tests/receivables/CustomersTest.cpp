/*
 * Tests customer records and sales items against the ReceivablesBook fixture, whose others()
 * database starts with two customers, Acme Church Supply as 1 and Bethel Hall as 2. Customers are
 * numbered, saved, read back, counted, checked for duplicate names and removed along with their
 * invoices. Refused saves and deletes leave the table as it was. Find's lookup orders only by a
 * known column. Sales items keep their account and price when edited.
 */
#include "receivables/Customers.h"
#include "receivables/InvoiceNumbers.h"
#include "receivables/ReceivablesBook.h"
#include "receivables/SalesItems.h"

TEST_F(ReceivablesBook, CustomersAreNumberedSavedFoundAndDeletedWithTheirInvoices)
{
    // With customers 1 and 2 already present, the next free id is 3.
    EXPECT_EQ(Customers::nextId(others()).value(), 3);
    Customers::Customer c;
    c.id = 3;
    c.companyName = "Calvary Books";
    c.address1 = "1 Main Street";
    // The limit is kept as the text typed, separator included, and it reads back unchanged.
    c.creditLimit = "1,500.00";
    c.terms = "Net 30";
    ASSERT_TRUE(Customers::save(others(), c, true).ok());
    auto read = Customers::find(others(), 3);
    ASSERT_TRUE(read.ok() && read.value());
    EXPECT_EQ(read.value()->companyName, "Calvary Books");
    EXPECT_EQ(read.value()->creditLimit, "1,500.00");
    EXPECT_EQ(Customers::count(others()).value(), 3);

    // The duplicate-name question looks at the other customers only, in any letter case.
    EXPECT_EQ(Customers::existingName(others(), "bethel hall").value(),
              std::optional<QString>("Bethel Hall"));
    // Passing the customer's own id leaves it out of the check, so its unchanged name is not
    // reported as a duplicate.
    EXPECT_EQ(Customers::existingName(others(), "Calvary Books", 3).value(), std::nullopt);

    // Its saved invoices go with it. An invoice being entered with it as the stand-in customer
    // stays, lines and all, another customer its stand-in until its save stores the one chosen.
    addInvoice(3, 40, "2025-03-01", "75");
    // Customer 3 now has saved invoice 40 and invoice 1, which is still being entered; invoice 1
    // has a line.
    ASSERT_EQ(InvoiceNumbers::reserve(others(), generalPath(), 3).value(), 1);
    run(others(),
        "INSERT INTO [Invoice Details] ([Item ID], [Invoice Number], [Description]) VALUES (1, 1, 'Pew')");
    ASSERT_TRUE(Customers::remove(others(), 3).ok());
    // Invoice 40 is removed with customer 3, while invoice 1 stays and now belongs to customer 1.
    EXPECT_EQ(rows(others(), "SELECT [Invoice Number], [Customer ID] FROM [Invoice]"), QStringList{"1|1"});
    EXPECT_EQ(count(others(), "Invoice Details"), 1);

    // With no other customer left to stand in, the delete is refused in words and nothing goes.
    ASSERT_TRUE(Customers::remove(others(), 2).ok());
    auto refused = Customers::remove(others(), 1);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().message(),
              "The customer Acme Church Supply can not be deleted while invoice 1 is "
              "being entered: save or cancel that invoice first.");
    // The refused delete changed nothing: the customer and the invoice line are both still there.
    EXPECT_EQ(Customers::count(others()).value(), 1);
    EXPECT_EQ(count(others(), "Invoice Details"), 1);
}

// A name of only spaces counts as empty, and a limit that is not a number is refused. In both
// cases the message is the one shown to the user.
TEST_F(ReceivablesBook, CustomerSaveRefusals)
{
    const struct {
        const char* name;
        const char* limit;
        const char* message;
    } cases[] = {{"   ", "", "Customer must have a value."}, {"Zion", "ten", "Enter a currency value."}};
    for (const auto& c : cases) {
        Customers::Customer customer;
        customer.id = 9;
        customer.companyName = c.name;
        customer.creditLimit = c.limit;
        auto saved = Customers::save(others(), customer, true);
        ASSERT_FALSE(saved.ok());
        EXPECT_EQ(saved.error().message(), c.message);
    }
    // With permission 1, both save and remove fail as ReadOnly, and the two seeded customers
    // remain.
    UserPermission = 1;
    Customers::Customer customer;
    customer.id = 9;
    customer.companyName = "Zion";
    EXPECT_EQ(Customers::save(others(), customer, true).error().kind, ErrorKind::ReadOnly);
    EXPECT_EQ(Customers::remove(others(), 1).error().kind, ErrorKind::ReadOnly);
    EXPECT_EQ(count(others(), "Customers"), 2);
}

TEST_F(ReceivablesBook, FindOrdersByACheckedColumnOnly)
{
    run(others(), "UPDATE [Customers] SET [Terms] = 'Net 30' WHERE [ID] = 2");
    // Only Bethel Hall has Terms, so the lookup has one entry, written as the column value
    // followed by the name.
    auto entries = Customers::lookup(others(), "Terms", NameLookup::SortOrder::Descending);
    ASSERT_TRUE(entries.ok());
    ASSERT_EQ(entries->size(), 1);
    EXPECT_EQ(entries->first().name, "Net 30 - Bethel Hall");
    auto refused =
        Customers::findOrder(others(), "ID]; DROP TABLE [Customers", NameLookup::SortOrder::Ascending);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().message(), "You can not sort on field ID]; DROP TABLE [Customers");
}

// Editing an item keeps its account and, with the price box empty, its price.
TEST_F(ReceivablesBook, SalesItemsKeepTheirAccountAndPriceWhenEdited)
{
    // A new item is saved with id 0 and the new id is returned; its price reads back as "12.5"
    // because the trailing zero is dropped.
    auto id = SalesItems::save(others(), {0, "Hymnal", "each", "12.50", "4200"}, true);
    ASSERT_TRUE(id.ok());
    auto item = SalesItems::find(others(), id.value()).value();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->price, "12.5");
    EXPECT_EQ(item->revenueAccount, "4200");
    // The fields as read are passed with the edit, and with the price box emptied the stored price
    // stays 12.5.
    const EditedRow::Fields held = SalesItems::fields(*item);
    item->description = "Hymnal, large print";
    item->price.clear();
    ASSERT_TRUE(SalesItems::save(others(), *item, false, {held, held}).ok());
    auto edited = SalesItems::find(others(), id.value()).value();
    EXPECT_EQ(edited->description, "Hymnal, large print");
    EXPECT_EQ(edited->price, "12.5");
    EXPECT_EQ(edited->revenueAccount, "4200");

    // A line names its item, or takes the default item's account.
    EXPECT_EQ(SalesItems::forLine(others(), "hymnal, LARGE print").value()->revenueAccount, "4200");
    EXPECT_EQ(SalesItems::forLine(others(), "Typed freely").value()->revenueAccount, "4100");
    EXPECT_TRUE(SalesItems::defaultItemHasAccount(others()).value());
    EXPECT_EQ(SalesItems::revenueAccounts(general()).value(), QStringList({"4100", "4200"}));
    // A price like "1/2" is refused in the same words as a bad credit limit.
    EXPECT_EQ(SalesItems::save(others(), {0, "X", "", "1/2", ""}, true).error().message(),
              "Enter a currency value.");
}
