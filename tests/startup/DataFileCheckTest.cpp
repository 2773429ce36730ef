/*
 * Tests the check for damaged database files. It covers quickCheck on its own, the check that runs
 * after Main has opened its windows and names each damaged file in a Damaged File box, and the
 * refusal of writes while the General file is damaged.
 */
#include "startup/DataFileCheck.h"
#include "app/StartupSequence.h"
#include "platform/MessageBox.h"
#include "platform/WriteAccess.h"
#include "startup/BackgroundCheck.h"
#include "startup/GeneralSchema.h"
#include "startup/Globals.h"
#include "startup/OthersSchema.h"
#include "support/ui/WindowTest.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

class DataFileCheckTest : public WindowTest {
protected:
    // The check's record of damaged files is cleared so that it does not carry into the next test.
    void TearDown() override
    {
        DataFileCheck::clear();
        WindowTest::TearDown();
    }
    QString general() const { return QDir(sampleDir()).filePath("General.mdb"); }
    QString others() const { return QDir(sampleDir()).filePath("Others.mdb"); }
    static QString native(const QString& file) { return QDir::toNativeSeparators(file); }
};

TEST_F(DataFileCheckTest, QuickCheckFindsADamagedFileAndPassesSoundAndMissingOnes)
{
    ASSERT_TRUE(CreateGeneralDb(general()));
    EXPECT_TRUE(DataFileCheck::quickCheck(general()));
    // The Others file was never created here, so this shows that a missing file passes.
    EXPECT_TRUE(DataFileCheck::quickCheck(others()));

    damageTable(general(), "Journal");
    auto checked = DataFileCheck::quickCheck(general());
    ASSERT_FALSE(checked);
    EXPECT_EQ(checked.error().message(), "The file '" + native(general())
                                             + "' is damaged. Restore it from a backup, or repair it with "
                                               "Repair Database in the File menu.");
}

TEST_F(DataFileCheckTest, ADamagedFileIsNamedAtStartAndItsWritesAreRefused)
{
    // No fiscal year to settle the books with: start-up reads nothing of them.
    execOn(path("Accsys.mdb"),
           "UPDATE [System] SET [Name] = 'St. Anne', [Fiscal Start] = NULL, [Fiscal End] = NULL");
    ASSERT_TRUE(CreateGeneralDb(general()));
    ASSERT_TRUE(CreateOthersDb(others()));
    damageTable(others(), "Vendors");
    damageTable(general(), "Journal");
    // Start-up reads only the system database's settings and users.
    damageTable(path("Accsys.mdb"), "Scratchpad");

    // Main must return a window. WaitForDataFileCheck then lets the check finish, and
    // processEvents delivers its messages.
    ASSERT_NE(Main(), nullptr);
    // The windows are open before the check has ended; its messages follow.
    WaitForDataFileCheck();
    QCoreApplication::processEvents();
    // The data files can be repaired; the system database is not one the repair offers.
    const QString repair = " Restore it from a backup, or repair it with Repair Database in the File menu.";
    const QList<std::pair<QString, QString>> files{
        {general(), repair}, {others(), repair}, {path("Accsys.mdb"), " Restore it from a backup."}};
    // One box per file, in the order General, Others, system; only the two data files offer Repair
    // Database.
    ASSERT_EQ(MessageBoxScript::calls().size(), files.size());
    for (qsizetype i = 0; i < files.size(); ++i) {
        const auto& [file, remedy] = files[i];
        const MessageBoxCall& call = MessageBoxScript::calls()[i];
        EXPECT_EQ(call.text, "The file '" + native(file) + "' is damaged." + remedy);
        EXPECT_EQ(call.title, "Damaged File");
        EXPECT_EQ(call.buttons, vbCritical);
    }

    // While General is damaged, a request for write access fails for that reason rather than as
    // read-only, and the message names the file open as the General database.
    auto refused = WriteAccess::require();
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error().kind, ErrorKind::ReadOnly);
    EXPECT_EQ(refused.error().message(),
              "The file '" + native(GeneralDbPath()) + "' is damaged and is not changed." + repair);
}

TEST_F(DataFileCheckTest, AGeneralFileDamagedWhereStartUpReadsItIsNamedOnce)
{
    execOn(path("Accsys.mdb"), "UPDATE [System] SET [Name] = 'St. Anne'");
    ASSERT_TRUE(CreateGeneralDb(general()));
    ASSERT_TRUE(CreateOthersDb(others()));
    // The page that holds the file's list of tables, read by every opening.
    {
        QFile f(general());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Offset 100 lies just past SQLite's 100-byte file header, on the first page, so eight
        // 0xff bytes there spoil what every opening reads.
        ASSERT_TRUE(f.seek(100));
        ASSERT_EQ(f.write(QByteArray(8, char(0xff))), 8);
    }

    ASSERT_NE(Main(), nullptr);
    WaitForDataFileCheck();
    QCoreApplication::processEvents();
    // Start-up also reads the General file, yet only one box names it, and the check records the
    // file as damaged.
    ASSERT_EQ(MessageBoxScript::calls().size(), 1);
    const MessageBoxCall& call = MessageBoxScript::calls()[0];
    EXPECT_EQ(call.text, "The file '" + native(general())
                             + "' is damaged. Restore it from a backup, or repair it with Repair Database in "
                               "the File menu.");
    EXPECT_EQ(call.title, "Damaged File");
    EXPECT_TRUE(DataFileCheck::isDamaged(general()));
}
