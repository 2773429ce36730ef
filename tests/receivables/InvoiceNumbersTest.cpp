#include "receivables/InvoiceDrafts.h"
#include "receivables/InvoiceNumbers.h"
#include "receivables/ReceivablesBook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>

namespace {

QString nextNumber(const QSqlDatabase& general)
{
    return Db::scalar(general, "SELECT [Invoice Number] FROM [System]").value().toString();
}

} // namespace

// New reserves the number with its row; Cancel deletes the row and its lines and gives the number
// back only while no later number was taken.
TEST_F(ReceivablesBook, InvoiceNumbersAreGivenBackOnlyWhenNoLaterOneWasTaken)
{
    auto first = InvoiceNumbers::reserve(others(), generalPath(), 1);
    ASSERT_TRUE(first.ok()) << first.error().message().toStdString();
    EXPECT_EQ(first.value(), 1);
    EXPECT_EQ(nextNumber(general()), "2");
    EXPECT_EQ(rows(others(), "SELECT [Invoice Number], [Customer ID] FROM [Invoice]"), QStringList({"1|1"}));
    run(others(),
        "INSERT INTO [Invoice Details] ([Item ID], [Invoice Number], [Description]) VALUES (1, 1, 'x')");

    ASSERT_TRUE(InvoiceNumbers::cancel(others(), generalPath(), 1).ok());
    EXPECT_EQ(count(others(), "Invoice"), 0);
    EXPECT_EQ(count(others(), "Invoice Details"), 0);
    EXPECT_EQ(nextNumber(general()), "1");

    ASSERT_EQ(InvoiceNumbers::reserve(others(), generalPath(), 1).value(), 1);
    ASSERT_EQ(InvoiceNumbers::reserve(others(), generalPath(), 2).value(), 2);
    ASSERT_TRUE(InvoiceNumbers::cancel(others(), generalPath(), 1).ok());
    EXPECT_EQ(nextNumber(general()), "3");
    EXPECT_EQ(rows(others(), "SELECT [Invoice Number] FROM [Invoice]"), QStringList({"2"}));
}

TEST_F(ReceivablesBook, ASavedInvoiceIsNeverDeletedByCancel)
{
    ASSERT_EQ(InvoiceNumbers::reserve(others(), generalPath(), 1).value(), 1);
    run(others(), "UPDATE [Invoice] SET [Amount] = 10000, [Balance] = 10000");
    ASSERT_TRUE(InvoiceNumbers::cancel(others(), generalPath(), 1).ok());
    EXPECT_EQ(count(others(), "Invoice"), 1);
}

// The stored number is 16-bit: at its limit New refuses and writes nothing.
TEST_F(ReceivablesBook, NewIsRefusedAtTheLargestInvoiceNumber)
{
    setLedgerSetting("Invoice Number", 32766);
    ASSERT_EQ(InvoiceNumbers::reserve(others(), generalPath(), 1).value(), 32766);
    auto refused = InvoiceNumbers::reserve(others(), generalPath(), 1);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().message(), InvoiceNumbers::limitReachedText());
    EXPECT_EQ(nextNumber(general()), "32767");
    EXPECT_EQ(count(others(), "Invoice"), 1);
}

TEST_F(ReceivablesBook, AReadOnlyUserReservesAndCancelsNothing)
{
    ASSERT_EQ(InvoiceNumbers::reserve(others(), generalPath(), 1).value(), 1);
    UserPermission = 1;
    EXPECT_EQ(InvoiceNumbers::reserve(others(), generalPath(), 1).error().kind, ErrorKind::ReadOnly);
    EXPECT_EQ(InvoiceNumbers::cancel(others(), generalPath(), 1).error().kind, ErrorKind::ReadOnly);
    EXPECT_EQ(nextNumber(general()), "2");
    EXPECT_EQ(count(others(), "Invoice"), 1);
}

TEST_F(ReceivablesBook, OthersFileIndexesInvoiceLinesByNumber)
{
    EXPECT_EQ(rows(others(), "SELECT sql FROM sqlite_master WHERE name = 'DetailsInvoiceNumber'"),
              QStringList({"CREATE INDEX [DetailsInvoiceNumber] ON [Invoice Details] ([Invoice Number])"}));
}

// A window lets go only of the lock file it took: one swept away while it was open and made again
// by a window opened since stays, so a third window does not find itself alone and remove the
// invoice being keyed in the second.
TEST_F(ReceivablesBook, AWindowLetsGoOnlyOfItsOwnLockFile)
{
    const QString lockFile = QFileInfo(othersPath()).dir().filePath("Invoices.lock");
    auto first = std::make_unique<InvoiceDrafts::WindowLock>(othersPath());
    ASSERT_TRUE(first->alone());
    first->share();
    ASSERT_TRUE(QFile::remove(lockFile));
    InvoiceDrafts::WindowLock second(othersPath());
    ASSERT_TRUE(second.alone());
    second.share();
    first.reset();
    EXPECT_TRUE(QFileInfo::exists(lockFile));
    InvoiceDrafts::WindowLock third(othersPath());
    EXPECT_FALSE(third.alone());
}

// Invoices a killed program left in entry are removed with their lines at the next opening of
// the window; the numbers from the last taken downwards that they held are given back, a saved
// invoice stops that. Nothing is removed while another program has the window open.
TEST_F(ReceivablesBook, InvoicesLeftInEntryAreRemovedAtTheNextOpening)
{
    for (int customer = 1; customer <= 4; ++customer)
        ASSERT_EQ(InvoiceNumbers::reserve(others(), generalPath(), 1).value(), customer);
    run(others(), "UPDATE [Invoice] SET [Amount] = 10000, [Balance] = 10000 WHERE [Invoice Number] = 2");
    run(others(), "INSERT INTO [Invoice Details] ([Item ID], [Invoice Number], [Description]) VALUES (1, 3, 'x')");
    run(others(), "INSERT INTO [Invoice Details] ([Item ID], [Invoice Number], [Description]) VALUES (1, 2, 'y')");
    ASSERT_EQ(InvoiceNumbers::reserve(others(), generalPath(), 1).value(), 5);
    {
        InvoiceDrafts::WindowLock open(othersPath());
        ASSERT_TRUE(open.alone());
        open.share();
        InvoiceDrafts::WindowLock another(othersPath());
        EXPECT_FALSE(another.alone());
    }
    // The last window to close leaves no lock file behind.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(othersPath()).dir().filePath("Invoices.lock")));
    EXPECT_EQ(count(others(), "Invoice"), 5);

    InvoiceDrafts::WindowLock opening(othersPath());
    ASSERT_TRUE(opening.alone());
    auto removed = InvoiceDrafts::removeLeft(others(), generalPath());
    ASSERT_TRUE(removed) << removed.error().message().toStdString();
    EXPECT_EQ(removed.value(), 4);
    EXPECT_EQ(rows(others(), "SELECT [Invoice Number] FROM [Invoice]"), QStringList{"2"});
    EXPECT_EQ(rows(others(), "SELECT [Description] FROM [Invoice Details]"), QStringList{"y"});
    EXPECT_EQ(nextNumber(general()), "3");
}
