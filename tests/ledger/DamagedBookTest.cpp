#include "GeneralWindow.h"

#include "ledger/JournalPosting.h"
#include "platform/MessageBox.h"
#include "platform/ReportRender.h"
#include "startup/BackgroundCheck.h"
#include "startup/DataFileCheck.h"
#include "startup/Globals.h"

#include <QAction>
#include <QDir>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QTabWidget>

class DamagedBookTest : public GeneralWindowTest {
protected:
    void TearDown() override
    {
        DataFileCheck::clear();
        GeneralWindowTest::TearDown();
    }
    QString refusal() const
    {
        return "The file '" + QDir::toNativeSeparators(GeneralDbPath())
               + "' is damaged and is not changed. Restore it from a backup, or repair it with Repair "
                 "Database in the File menu.";
    }
};

TEST_F(DamagedBookTest, NewIsRefusedWithTheFileNamedAndNothingIsPosted)
{
    ASSERT_NE(openGeneral(), nullptr);
    DataFileCheck::markDamaged(general());

    button("A")->trigger();
    ASSERT_EQ(MessageBoxScript::calls().size(), 1);
    EXPECT_EQ(MessageBoxScript::calls()[0].text, refusal());
    EXPECT_EQ(window->RecordMode, 0);

    // The core refuses whatever reached it.
    StagedLines::Line line;
    line.entryNumber = 1;
    line.accountNumber = "5100";
    line.date = QDate(2025, 3, 15);
    auto staged = JournalPosting::stageLine(SystemDb(), line, StagedLines::Side::Debit, "10.00");
    ASSERT_FALSE(staged);
    EXPECT_EQ(staged.error().message(), refusal());
    auto posted = JournalPosting::post(QSqlDatabase::database(), SystemDbPath(), "");
    ASSERT_FALSE(posted);
    EXPECT_EQ(posted.error().message(), refusal());
}

// Books whose General.mdb the check found damaged (a page of Monthly overwritten: what the Balance
// Sheet reads survived). F9 on the Balance Sheet prints nothing and says so in the words the check
// told the damage in; so does every other way to a report, a job handed to the report layer.
TEST_F(DamagedBookTest, NothingPrintsFromBooksFoundDamaged)
{
    ASSERT_TRUE(SystemRs().update({{"Fiscal Start", "2025-01-01"}, {"Fiscal End", "2025-12-31"}}));
    addAccounts({"1010|Checking|L|A|1000", "1900|Total Assets|T|A", "3100|Retained Earnings|R|O|1000",
                 "3900|Total Funds|T|O", "4100|Offerings|R|R|0"});
    postEntry("2025-02-02", "1010", "4100", "250");
    damageTable(general(), "Monthly");
    ASSERT_TRUE(ReportDamagedFile(general()));
    const QString damaged = "The file '" + QDir::toNativeSeparators(general())
                            + "' is damaged. Restore it from a backup, or repair it with Repair Database in "
                              "the File menu.";
    ASSERT_EQ(MessageBoxScript::calls().size(), 1);
    ASSERT_EQ(MessageBoxScript::calls()[0].text, damaged);

    ASSERT_NE(openGeneral(), nullptr);
    control<QTabWidget>("SSTab1")->setCurrentIndex(3);
    settle();
    control<QRadioButton>("optReport(0)")->click();
    ReportScript::clear();
    MessageBoxScript::clear();
    press(Qt::Key_F9);
    settle();
    EXPECT_EQ(messages(), QStringList{damaged + " | Reports"});
    EXPECT_TRUE(ReportScript::runs().isEmpty());

    auto run = runReport(window->Report1());
    ASSERT_FALSE(run);
    EXPECT_EQ(run.error().message(), damaged);
    EXPECT_TRUE(ReportScript::runs().isEmpty());
}
