/*
 * Drives the bulk append window: a source file typed in the path box, a source table, a scope set
 * with the query builder, a target file and table, then Accept. The recorded messages show each
 * question, report and refusal, and the target's rows show what was appended. The tests check that
 * a file that is not a database is refused, that rows are appended only once, that source fields
 * the target lacks are named, and that a newer source file is refused. The last test checks that
 * the scope belongs to the source table it was chosen for.
 */
#include "BulkWindowsTest.h"
#include "platform/MessageBox.h"
#include "utilities/window/frmMassAppend.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>

class MassAppendTest : public BulkWindowsTest {};

TEST_F(MassAppendTest, AppendCopiesTheQueriedVendorsOfAnOlderFileOnce)
{
    // Of the three vendors only 501 and 502 pass the scope set below; 499 is there to be left out.
    const QString older = path("past/Others.mdb");
    QDir().mkpath(path("past"));
    execOn(older, "CREATE TABLE [Vendors] ([ID] SMALLINT, [Company Name] TEXT(40), [Phone] TEXT(20))");
    execOn(older, "INSERT INTO [Vendors] VALUES (501, 'Old Supply', '1'), (499, 'Kept Out', '2'), (502, "
                  "'Oldest', '3')");
    frmMassAppend dialog;
    activate(&dialog);
    auto* path = child<QLineEdit>(&dialog, "Text1");
    path->setFocus();
    // A file that is not a data file: refused, and the path box has the keys again.
    type(path, this->path("Church.bmp"));
    // The refusal keeps the keys in the path box, so the next path can be typed at once.
    press(Qt::Key_Return, path);
    EXPECT_EQ(messages().last(), this->path("Church.bmp") + " is not an Tolvane database file. | ");
    EXPECT_TRUE(path->hasFocus());
    type(path, older);
    press(Qt::Key_Return, path);
    EXPECT_EQ(path->text(), older);
    // The older file is taken with no further message, so the count stays at the single refusal.
    EXPECT_EQ(messages().size(), 1) << messages().join("\n").toStdString();
    pick(child<QComboBox>(&dialog, "Combo(2)"), "Vendors");
    // The builder's first condition keeps IDs above 500; Return closes the builder.
    queryBuilder(child<QComboBox>(&dialog, "Combo(3)"), [&](QWidget* b) {
        condition(b, 0, "ID", "Greater than", "500");
        press(Qt::Key_Return);
    });
    activate(&dialog);
    pick(child<QComboBox>(&dialog, "Combo(4)"), "Others.mdb");
    pick(child<QComboBox>(&dialog, "Combo(5)"), "Vendors");
    MessageBoxScript::clear();
    // Yes answers the proceed question asked by the first click.
    MessageBoxScript::answer(vbYes);
    QTest::mouseClick(child<QPushButton>(&dialog, "AcceptButton"), Qt::LeftButton);
    // The second click appends nothing and says the records are already appended.
    QTest::mouseClick(child<QPushButton>(&dialog, "AcceptButton"), Qt::LeftButton);
    EXPECT_EQ(
        messages(),
        (QStringList{"2 records will be appended to Vendors of Others.mdb. Proceed? | Append Records",
                     "Records Appended.\r2 records appended. | ", "Records already appended to Vendors | "}));
    // Each queried vendor appears once, with its phone copied.
    EXPECT_EQ(
        rows(othersDb(), "SELECT [ID], [Company Name], [Phone] FROM [Vendors] WHERE [ID] > 500 ORDER BY 1"),
        (QStringList{"501|Old Supply|1", "502|Oldest|3"}));
}

// The source's fields that the target lacks are named in the question, before anything is
// appended; a source of a newer version is refused; a scope that matches nothing says so.
TEST_F(MassAppendTest, AppendNamesTheFieldsLeftOutAndRefusesANewerFile)
{
    const QString older = path("past/Others.mdb");
    QDir().mkpath(path("past"));
    // Pager and Email exist only in the source, so the question must name them as left out.
    execOn(older, "CREATE TABLE [Vendors] ([ID] SMALLINT, [Company Name] TEXT(40), [Pager] TEXT(20), "
                  "[Email] TEXT(40))");
    execOn(older, "INSERT INTO [Vendors] VALUES (501, 'Old Supply', '1', 'a@b'), (502, 'Oldest', '3', NULL)");
    frmMassAppend dialog;
    activate(&dialog);
    chooseAppend(&dialog, older, "Vendors", "Others.mdb", "Vendors");
    auto* ok = child<QPushButton>(&dialog, "AcceptButton");
    MessageBoxScript::clear();
    MessageBoxScript::answer(vbNo);
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(messages(),
              QStringList{"The fields Pager, Email of Vendors are not in Vendors and are left out.\n\n"
                          "2 records will be appended to Vendors of Others.mdb. Proceed? | Append Records"});
    // No answers the question, so the book's 12 vendors stay as they were.
    EXPECT_EQ(count(othersDb(), "Vendors"), 12);

    // With the source table empty the scope matches nothing, and that is reported instead of the
    // question.
    execOn(older, "DELETE FROM [Vendors]");
    MessageBoxScript::clear();
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(messages(), QStringList{"No record matches: nothing is appended. | Append Records"});

    // A user_version of 999 marks the source as written by a newer version; it is refused with a
    // critical box.
    execOn(older, "PRAGMA user_version = 999");
    MessageBoxScript::clear();
    QTest::mouseClick(ok, Qt::LeftButton);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages().first(), QDir::toNativeSeparators(older)
                                      + " was written by a newer version of the program: its records are not "
                                        "appended. | ");
    EXPECT_EQ(MessageBoxScript::calls().first().buttons, vbCritical);
    EXPECT_EQ(count(othersDb(), "Vendors"), 12);
}

// In bulk append the scope goes with the source table too: entering the source list again keeps
// it, another table moved to with the arrow keys clears it.
TEST_F(MassAppendTest, AppendScopeGoesWithTheSourceTableItWasChosenFor)
{
    const QString older = path("past/Others.mdb");
    QDir().mkpath(path("past"));
    execOn(older, "CREATE TABLE [Vendors] ([ID] SMALLINT, [Company Name] TEXT(40))");
    execOn(older, "CREATE TABLE [Customers] ([ID] SMALLINT, [Customer Name] TEXT(40))");
    frmMassAppend dialog;
    activate(&dialog);
    auto* file = child<QLineEdit>(&dialog, "Text1");
    file->setFocus();
    type(file, older);
    press(Qt::Key_Return, file);
    auto* sources = child<QComboBox>(&dialog, "Combo(2)");
    pick(sources, "Vendors");
    auto* scope = child<QComboBox>(&dialog, "Combo(3)");
    pick(scope, "All Records");
    auto* description = child<QLabel>(&dialog, "lblSQL");
    EXPECT_EQ(description->text(), "Append all records from Vendors.");

    // Entering the source list again by Tab and closing its popup must leave the scope and its
    // description untouched.
    sources->setFocus(Qt::TabFocusReason);
    settle();
    settle();
    sources->hidePopup();
    EXPECT_EQ(description->text(), "Append all records from Vendors.");
    EXPECT_EQ(scope->currentIndex(), 0);
    // The arrow key moves to a neighbouring table; its direction keeps the move inside the list.
    press(sources->currentIndex() > 0 ? Qt::Key_Up : Qt::Key_Down, sources);
    EXPECT_NE(sources->currentText(), "Vendors");
    EXPECT_EQ(description->text(), "");
    EXPECT_EQ(scope->currentIndex(), -1);
}
