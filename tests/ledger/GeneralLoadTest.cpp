/*
 * Checks how the general ledger window loads, through the GeneralWindowTest helpers: onGeneral
 * runs SQL on the general book, openGeneral and frmGeneral::open open the window, and
 * MessageBoxScript records every message box shown. The cases cover an older chart brought up to
 * date without a message, cost center controls shown only when the option is on, and a missing
 * book being created. The failure cases each end with one critical "Loading Form" message. A book
 * that cannot be created or opened returns no window, while a failing later step leaves the window
 * open.
 */
#include "GeneralWindow.h"

#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "platform/RecordSource.h"
#include "startup/CommonRoutines.h"
#include "startup/Globals.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSqlDatabase>
#include <QWidget>

namespace {

// Returns the table's column names, or an empty list when the file cannot be opened under the
// "inspect" connection name.
QStringList columnsOf(const QString& file, const QString& table)
{
    QStringList names;
    {
        // The inner block ends the handle's life before the named connection is closed, so nothing
        // still holds it when it goes.
        auto db = Db::open(file, "inspect");
        if (db)
            names = Db::columns(db.value(), table);
    }
    Db::close("inspect");
    return names;
}

} // namespace

TEST_F(GeneralWindowTest, OpeningCompletesAnOlderChart)
{
    // A file of an older version: TempChart of 28 columns (no Debit, Credit), Chart of 27.
    onGeneral("ALTER TABLE TempChart DROP COLUMN Credit");
    onGeneral("ALTER TABLE TempChart DROP COLUMN Debit");
    for (const char* column : {"Credit", "Debit", "Legend"})
        onGeneral(QString("ALTER TABLE Chart DROP COLUMN %1").arg(column));
    // Setting the version stamp to 0 makes the file read as the older version described above.
    onGeneral("PRAGMA user_version = 0");
    // Chart had 30 columns before three were dropped, so 27 here. After opening, 27 + 3 = 30, and
    // the last four start at index 26.
    ASSERT_EQ(columnsOf(general(), "Chart").size(), 27);

    ASSERT_NE(openGeneral(), nullptr);
    const QStringList tail = {"Actual", "Legend", "Debit", "Credit"};
    EXPECT_EQ(columnsOf(general(), "Chart").mid(26), tail);
    EXPECT_EQ(columnsOf(general(), "TempChart").mid(26), tail);
    // Bringing the tables up to date shows no message.
    EXPECT_TRUE(MessageBoxScript::calls().isEmpty());
}

TEST_F(GeneralWindowTest, CostCenterPickersFollowTheOption)
{
    // Each pass writes CostCenter as 0 or 1 to Accsys.mdb, then expects the four controls to be
    // visible exactly when the option is on.
    for (bool on : {false, true}) {
        execOn(path("Accsys.mdb"), QString("UPDATE [System] SET CostCenter = %1").arg(on ? 1 : 0));
        ASSERT_NE(openGeneral(), nullptr);
        for (const char* name : {"DBCombo1(1)", "DBCombo1(3)", "Label1(5)", "Label1(3)"})
            EXPECT_EQ(!control<QWidget>(name)->isHidden(), on) << name;
        // Closes the window's parent and lets pending events run before the next pass opens the
        // window again.
        window->parentWidget()->close();
        settle();
    }
}

TEST_F(GeneralWindowTest, MissingBookIsCreatedWhenTheWindowLoads)
{
    ASSERT_TRUE(QFile::remove(general()));
    frmGeneral* w = frmGeneral::open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(QFile::exists(general()));
    EXPECT_TRUE(w->accountList()->isOpen());
    EXPECT_TRUE(MessageBoxScript::calls().isEmpty());
    delete w;
}

TEST_F(GeneralWindowTest, BookThatCannotBeCreatedEndsTheLoadWithOneMessage)
{
    SetStatusText("Main Screen", "x");
    // Points the data folder at a folder that does not exist, so the book cannot be created there.
    DataLocation = path("no such folder");
    EXPECT_EQ(frmGeneral::open(), nullptr);
    ASSERT_EQ(MessageBoxScript::calls().size(), 1);
    EXPECT_EQ(MessageBoxScript::calls()[0].title, "Loading Form");
    EXPECT_EQ(MessageBoxScript::calls()[0].buttons, vbCritical);
    // The status text set before the load is back in place after the failure.
    EXPECT_EQ(StatusText(1), "Main Screen");
}

TEST_F(GeneralWindowTest, OtherLoadFailureIsReportedAndTheWindowStaysOpen)
{
    onGeneral("DROP VIEW PostableAccounts");
    ASSERT_NE(openGeneral(), nullptr);
    ASSERT_EQ(MessageBoxScript::calls().size(), 1);
    EXPECT_EQ(MessageBoxScript::calls()[0].title, "Loading Form");
    EXPECT_EQ(MessageBoxScript::calls()[0].buttons, vbCritical);
    // The steps after the failing one were not run.
    EXPECT_FALSE(window->costCenters()->isOpen());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(StatusText(1), "General Module");
}

TEST_F(GeneralWindowTest, ABookThatCannotBeOpenedClosesTheWindowWithItsName)
{
    QFile junk(general());
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // 4096 bytes of text leave a file at the book's path that cannot be opened as a database.
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    EXPECT_EQ(frmGeneral::open(), nullptr);
    ASSERT_EQ(MessageBoxScript::calls().size(), 1);
    EXPECT_EQ(MessageBoxScript::calls()[0].title, "Loading Form");
    // The message names the book by its path in the platform's separators.
    EXPECT_TRUE(MessageBoxScript::calls()[0].text.contains(QDir::toNativeSeparators(general())))
        << MessageBoxScript::calls()[0].text.toStdString();
}
