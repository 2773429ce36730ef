/*
 * Tests the questions and rows that invoice entry builds before anything is posted: asking before
 * an invoice number the vendor already has is recorded again, asking before a vendor name is
 * reused, warning when the bank holds less than is being paid, and the header and stub lines given
 * to the check dialog.
 */
#include "PayablesBook.h"

#include "payables/InvoiceEntry.h"

using namespace InvoiceEntry;

class InvoiceEntryTest : public PayablesBook {};

TEST_F(InvoiceEntryTest, AsksBeforeRecordingAnInvoiceNumberTwice)
{
    addVendor(1, "Acme");
    addPayable(1, "O'Neil-7", 1000);
    // Only the same vendor ID matches. Vendor 2 and no vendor at all ask nothing. The apostrophe
    // in the number is matched as written.
    auto asked = duplicateNumber(others(), 1, "O'Neil-7");
    ASSERT_TRUE(asked.ok());
    ASSERT_TRUE(asked.value().has_value());
    EXPECT_EQ(asked.value()->text, "Invoice O'Neil-7 has already been recorded.\rDo you want to continue?");
    EXPECT_EQ(asked.value()->title, "Invoice");
    EXPECT_FALSE(duplicateNumber(others(), 2, "O'Neil-7").value().has_value());
    EXPECT_FALSE(duplicateNumber(others(), std::nullopt, "O'Neil-7").value().has_value());

    // "ACME" finds "Acme", so names match regardless of letter case.
    auto vendor = duplicateVendor(others(), "ACME");
    ASSERT_TRUE(vendor.ok());
    ASSERT_TRUE(vendor.value().has_value());
    EXPECT_EQ(vendor.value()->text, "Acme already exists.\rCreate a new record?");
    EXPECT_EQ(vendor.value()->title, "Vendor");
}

TEST_F(InvoiceEntryTest, WarnsWhenTheBankHoldsLessThanIsPaid)
{
    EXPECT_FALSE(bankWarning(general(), "1010", "500").value().has_value());
    // The stored figure is the bank window's last; the books hold 500.00 less 100.00 paid since.
    run(general(), "INSERT INTO [Bank] ([Account Number], [Balance]) VALUES ('1010', 5000000)");
    run(general(), "UPDATE [Chart] SET [Opening] = 5000000 WHERE [Account Number] = '1010'");
    check("2025-03-01", "1010", "100.00", "1000");
    // 400.00 is exactly what the books hold, so no warning. The 1,000.00 below has a thousands
    // separator and exceeds that balance.
    EXPECT_FALSE(bankWarning(general(), "1010", "400.00").value().has_value());
    auto warned = bankWarning(general(), "1010", "1,000.00");
    ASSERT_TRUE(warned.ok());
    ASSERT_TRUE(warned.value().has_value());
    EXPECT_EQ(warned.value()->text, "You have only $400.00 in the bank.\nProceed with the payment?");
    EXPECT_EQ(warned.value()->title, "WARNING");
}

TEST(InvoiceEntry, TheCheckDialogGetsOneStubLinePerInvoice)
{
    Vendors::Vendor v;
    v.companyName = "Acme";
    v.address1 = "1 Main";
    EXPECT_EQ(checkHeader("3/15/2025", "100.00", "", v),
              (QVariantList{2, "3/15/2025", "100.00", "1", "Acme", "1 Main", "", ""}));
    // Two invoices give two stub rows plus a trailing blank row.
    const auto items = checkItems({{"A-1", "60.00"}, {"B-2", "40.00"}});
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[1], (QVariantList{"B-2", "40.00", ""}));
    EXPECT_EQ(items[2], (QVariantList{"", "", ""}));
    // A description that is only spaces falls back to the vendor's name.
    EXPECT_EQ(description("  ", "Acme"), "Acme");
    EXPECT_EQ(description("Roof", "Acme"), "Roof");
}
