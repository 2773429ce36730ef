#include "BanksWindowTest.h"

#include <QProcess>

// The bank window's Reconciliation tab beside another copy of the program on the same books
// (tests/support/copy), the window shown before the other copy's work.

namespace {

using ReconciliationBesideACopyTest = BankWindowTest;

} // namespace

// Both copies stand on the Bank Accounts tab with many lines of 1010 above its watermark and
// enter the Reconciliation tab at one moment: one of them imports the lines, the other then finds
// them imported, so each check and each deposit day is one item. A third copy holds the books'
// write lock over that moment, as a posting does, so that both imports have looked at the
// watermark before either may write.
TEST_F(ReconciliationBesideACopyTest, TwoCopiesEnteringTheTabTogetherImportEachLineOnce)
{
    ASSERT_TRUE(open());
    ASSERT_EQ(window->currentTab(), 0);
    // Above the watermark the opening left: checks 201 to 240 of 1.00 to 40.00, and 10.00 received
    // on each of 30 days.
    for (int i = 1; i <= 40; ++i)
        check(QString("2026-12-%1").arg(1 + i % 28, 2, 10, QChar('0')), "1010", QString::number(i),
              QString::number(200 + i));
    for (int day = 1; day <= 30; ++day)
        postEntry(QString("2027-01-%1").arg(day, 2, 10, QChar('0')), "1010", "4100", "10");

    QProcess lock;
    ASSERT_EQ(startSecondCopy(lock, TOLVANE_POSTING_COPY, "lock"), "locked");
    QProcess other;
    ASSERT_EQ(startSecondCopy(other, TOLVANE_POSTING_COPY, "import", {"1010"}), "importing");
    lock.write("go\n");
    ASSERT_TRUE(lock.waitForBytesWritten());
    press(Qt::Key_F3);
    for (QProcess* copy : {&other, &lock}) {
        ASSERT_TRUE(copy->state() == QProcess::NotRunning || copy->waitForFinished(60'000));
        EXPECT_EQ(copy->exitCode(), 0) << copy->readAllStandardError().toStdString();
    }
    EXPECT_EQ(QString::fromUtf8(lock.readAll()).trimmed(), "released");
    const QString imported = QString::fromUtf8(other.readAll()).trimmed();
    EXPECT_TRUE(imported == "imported 40 30" || imported == "imported 0 0") << imported.toStdString();

    EXPECT_EQ(messages(), QStringList{});
    ASSERT_EQ(window->currentTab(), 1);
    EXPECT_EQ(rows(generalDb(),
                   "SELECT Status, COUNT(*), COUNT(DISTINCT [Transaction Date]) FROM BankEntries "
                   "GROUP BY Status ORDER BY Status"),
              (QStringList{"C|43|31", "D|31|31"}));
    // 245.50 of the book's own checks and 820.00 of the new ones; 500.00 and 300.00 received.
    EXPECT_EQ(control<QLabel>("lblAmount(0)")->text(), "43");
    EXPECT_EQ(control<QLabel>("lblTotal(0)")->text(), "$1,065.50");
    EXPECT_EQ(control<QLabel>("lblAmount(2)")->text(), "31");
    EXPECT_EQ(control<QLabel>("lblTotal(2)")->text(), "$800.00");
}

// Both copies show November's statement; the other copy clears check 101 first. Enter on 101 here
// says what became of it, and the lists, counts and totals are those of the books; the next Enter
// clears the check that now stands first.
TEST_F(ReconciliationBesideACopyTest, ACheckTheOtherCopyClearedIsNamedAndTheListsShowTheBooks)
{
    ASSERT_NO_FATAL_FAILURE(tabToTheMonthBox());
    auto* month = control<QComboBox>("cboMonth");
    QTest::keyClicks(month, "N");
    press(Qt::Key_Return);
    ASSERT_EQ(control<QLabel>("lblStatement")->text(), "November Bank Statement");
    ASSERT_EQ(focused()->objectName(), "dbgBank(0)");
    ASSERT_EQ(control<QLabel>("lblAmount(0)")->text(), "3");

    ASSERT_EQ(runSecondCopy(TOLVANE_POSTING_COPY, "clear", {"101", "11"}), "cleared");
    MessageBoxScript::clear();
    press(Qt::Key_Return);
    EXPECT_EQ(messages(), QStringList{"Check 101 is on the November statement already: another copy of the "
                                      "program has moved it there meanwhile. The lists show the items as the "
                                      "books hold them now. | "});
    EXPECT_EQ(focused()->objectName(), "dbgBank(0)");
    EXPECT_EQ(control<QLabel>("lblAmount(0)")->text(), "2");
    EXPECT_EQ(control<QLabel>("lblTotal(0)")->text(), "$125.50");
    EXPECT_EQ(control<QLabel>("lblAmount(1)")->text(), "1");
    EXPECT_EQ(control<QLabel>("lblTotal(1)")->text(), "$120.00");

    MessageBoxScript::clear();
    press(Qt::Key_Return); // 102 clears
    EXPECT_EQ(messages(), QStringList{});
    EXPECT_EQ(control<QLabel>("lblAmount(0)")->text(), "1");
    EXPECT_EQ(control<QLabel>("lblAmount(1)")->text(), "2");
    EXPECT_EQ(control<QLabel>("lblTotal(1)")->text(), "$200.00");
    EXPECT_EQ(
        rows(generalDb(), "SELECT [Check Number], Month FROM BankEntries WHERE Credit > 0 ORDER BY rowid"),
        (QStringList{"101|11", "102|11", "12345678|  "}));
}
