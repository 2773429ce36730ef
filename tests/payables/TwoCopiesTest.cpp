#include "PayablesBook.h"

#include "journal/JournalLimits.h"
#include "startup/Globals.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

// Two copies of the program, each with its own program folder, on one data folder: one keys
// general-ledger entries that pay by check on the bank, the other pays invoices at the same time.
class TwoCopiesTest : public PayablesBook {
protected:
    static constexpr int Entries = 60;
    static constexpr int Payments = 60;

    void SetUp() override
    {
        PayablesBook::SetUp();
        addVendor(7, "Acme Supply");
        // Every fifth invoice near the largest a line takes: a payment of three stays within an entry.
        for (int i = 1; i <= 3 * Payments; ++i)
            addPayable(7, QString("I-%1").arg(i), i % 5 == 0 ? 300'000'000'000 : 100 + i);
        ASSERT_TRUE(QDir(programDir()).mkdir("second"));
        ASSERT_TRUE(QFile::copy(systemPath(), path("second/Accsys.mdb")));
    }

    QProcess* start(const QString& module, const QString& programFolder, int count)
    {
        auto* copy = new QProcess;
        copy->setProcessChannelMode(QProcess::SeparateChannels);
        copy->start(TOLVANE_POSTING_COPY, {module, programFolder, DataLocation, QString::number(count)});
        EXPECT_TRUE(copy->waitForStarted()) << module.toStdString();
        return copy;
    }

    // Waits for a copy; its output line, or the test fails with what it printed.
    QString finish(QProcess* copy)
    {
        const bool ended = copy->waitForFinished(100'000);
        const QString out = QString::fromUtf8(copy->readAllStandardOutput()).trimmed();
        const QString err = QString::fromUtf8(copy->readAllStandardError()).trimmed();
        EXPECT_TRUE(ended && copy->exitStatus() == QProcess::NormalExit && copy->exitCode() == 0)
            << err.toStdString();
        if (!ended)
            copy->kill();
        copy->waitForFinished();
        delete copy;
        return out;
    }
};

} // namespace

TEST_F(TwoCopiesTest, LedgerChecksAndVendorPaymentsAtOnceShareNoCheckNumber)
{
    QProcess* ledger = start("ledger", programDir(), Entries);
    QProcess* payables = start("payables", path("second"), Payments);
    const QString ledgerRun = finish(ledger);
    const QString payablesRun = finish(payables);
    EXPECT_TRUE(ledgerRun.startsWith(QString("posted %1 ").arg(Entries))) << ledgerRun.toStdString();
    EXPECT_TRUE(payablesRun.startsWith(QString("posted %1 ").arg(Payments))) << payablesRun.toStdString();
    // The copies met: one of them was told at least once that the number it proposed was taken.
    EXPECT_GT(ledgerRun.section(' ', 3).toInt() + payablesRun.section(' ', 3).toInt(), 0);

    // Every entry of both copies is in the journal, once, by its module.
    EXPECT_EQ(rows(general(), "SELECT [Module], count(DISTINCT [Entry Number]) FROM [Journal] "
                              "GROUP BY [Module] ORDER BY [Module]"),
              QStringList({QString("G|%1").arg(Entries), QString("P|%1").arg(Payments)}));
    // No check number on two entries of the bank, and every bank line carries one.
    EXPECT_EQ(rows(general(), "SELECT [Check Number] FROM [Journal] WHERE [Account Number] = '1010' "
                              "GROUP BY [Check Number] HAVING count(DISTINCT [Entry Number]) > 1"),
              QStringList());
    EXPECT_EQ(rows(general(), "SELECT count(*) FROM [Journal] WHERE [Account Number] = '1010' "
                              "AND ifnull([Check Number], '') = ''"),
              QStringList{"0"});
    // The next check number lies beyond every check written.
    EXPECT_EQ(rows(general(), "SELECT count(*) FROM [Journal] WHERE [Account Number] = '1010' "
                              "AND CAST([Check Number] AS INTEGER) >= "
                              "(SELECT CAST([Check Number] AS INTEGER) FROM [System])"),
              QStringList{"0"});
    // Every entry balances, and no line and no side of an entry passes the journal's limits.
    const QString largest = QString::number(JournalLimits::LargestLine.toVariant().toLongLong());
    EXPECT_EQ(rows(general(), "SELECT [Entry Number] FROM [Journal] GROUP BY [Entry Number] "
                              "HAVING total([Debit]) <> total([Credit]) OR max(abs(ifnull([Debit], 0))) > "
                                  + largest + " OR max(abs(ifnull([Credit], 0))) > " + largest
                                  + " OR total(abs([Debit])) > " + largest),
              QStringList());
    // Each payment's invoices name the check of its bank lines.
    EXPECT_EQ(
        rows(others(), "SELECT count(*) FROM [Payables] WHERE [Balance] = 0 AND [Check Number] IS NULL"),
        QStringList{"0"});
}
