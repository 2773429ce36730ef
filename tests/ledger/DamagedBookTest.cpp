#include "GeneralWindow.h"

#include "ledger/JournalPosting.h"
#include "platform/MessageBox.h"
#include "startup/DataFileCheck.h"
#include "startup/Globals.h"

#include <QAction>
#include <QDir>
#include <QSqlDatabase>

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
