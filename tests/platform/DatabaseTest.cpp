/*
 * Exercises the Db wrapper over Qt's SQL connections and the EditedRow save logic against a real
 * SQLite file in a temporary folder. The fixture creates a.db under the connection name "test",
 * with a parent table and a child whose reference cascades on delete. Each test reaches that
 * connection by name through db(). TearDown closes both "test" and "other", so a test that opens a
 * second connection under "other" leaves neither name in use. The file-lookup and message-box
 * tests need no database and run without the fixture.
 */
#include "platform/Database.h"
#include "platform/EditedRow.h"
#include "platform/MessageBox.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // QTemporaryDir can fail to make its folder; asserting here stops the test before file()
        // hands out paths in a folder that does not exist.
        ASSERT_TRUE(dir.isValid());
        // Db::create yields either a connection or an Error, so the assert below reads the error's
        // message only when creation failed.
        auto db = Db::create(file("a.db"), "test");
        ASSERT_TRUE(db) << db.error().message().toStdString();
        // The names carry blanks and mixed case so the quoting test can check that bracketed names
        // are found regardless of letter case.
        ASSERT_TRUE(Db::exec(db.value(),
                             "CREATE TABLE [Parent Table] ([ID] TEXT PRIMARY KEY, [Some Value] INTEGER)"));
        ASSERT_TRUE(Db::exec(db.value(), "CREATE TABLE [Child] ([ID] TEXT REFERENCES [Parent Table]([ID]) "
                                         "ON DELETE CASCADE)"));
    }
    void TearDown() override
    {
        // Both names are closed whether or not a test used "other", so the next test can take
        // either name afresh.
        Db::close("test");
        Db::close("other");
    }
    QString file(const QString& name) { return QDir(dir.path()).filePath(name); }
    // The connection is looked up by name on each call, so the fixture holds no handle that would
    // outlive Db::close.
    QSqlDatabase db() { return QSqlDatabase::database("test"); }

    // Removed with its files when the fixture is destroyed, which happens after TearDown has
    // closed the connections on them.
    QTemporaryDir dir;
};

TEST_F(DatabaseTest, OpenNeverCreatesAMissingFile)
{
    // Unlike create, open must fail on a missing path and name it in the error, rather than make
    // an empty database there.
    auto r = Db::open(file("missing.db"), "other");
    ASSERT_FALSE(r);
    EXPECT_TRUE(r.error().message().contains("missing.db"));
    EXPECT_FALSE(QFile::exists(file("missing.db")));
}

TEST_F(DatabaseTest, OpenRefusesAFileThatIsNoDatabaseAndLeavesItAlone)
{
    QFile junk(file("General.mdb"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // The text is long enough to fill a file header, so the refusal comes from the content and not
    // from a short file; the read below shows the file was not overwritten.
    junk.write("this is not a database, but some text long enough to be read as a header....");
    junk.close();
    auto r = Db::open(file("General.mdb"), "other");
    ASSERT_FALSE(r);
    EXPECT_TRUE(r.error().message().contains("General.mdb"));
    QFile check(file("General.mdb"));
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_TRUE(check.readAll().startsWith("this is not a database"));
}

TEST_F(DatabaseTest, ForeignKeysCascade)
{
    ASSERT_TRUE(Db::exec(db(), "INSERT INTO [Parent Table] VALUES ('A', 1)"));
    ASSERT_TRUE(Db::exec(db(), "INSERT INTO [Child] VALUES ('A')"));
    // Parent 'B' does not exist, so the reference refuses the row.
    EXPECT_FALSE(Db::exec(db(), "INSERT INTO [Child] VALUES ('B')"));
    ASSERT_TRUE(Db::exec(db(), "DELETE FROM [Parent Table]"));
    // Deleting parent 'A' cascades to its child, leaving 0 rows.
    EXPECT_EQ(Db::scalar(db(), "SELECT count(*) FROM [Child]")->toInt(), 0);
}

TEST_F(DatabaseTest, TransactionRollsBackUnlessCommitted)
{
    {
        // Leaving the block without commit() undoes the insert, so the count after it is 0.
        Db::Transaction t(db());
        ASSERT_TRUE(t.started());
        ASSERT_TRUE(Db::exec(db(), "INSERT INTO [Parent Table] VALUES ('A', 1)"));
    }
    EXPECT_EQ(Db::scalar(db(), "SELECT count(*) FROM [Parent Table]")->toInt(), 0);
    {
        Db::Transaction t(db());
        ASSERT_TRUE(Db::exec(db(), "INSERT INTO [Parent Table] VALUES ('A', 1)"));
        // After commit() the destructor keeps the row, so the count becomes 1.
        ASSERT_TRUE(t.commit());
    }
    EXPECT_EQ(Db::scalar(db(), "SELECT count(*) FROM [Parent Table]")->toInt(), 1);
}

TEST_F(DatabaseTest, QuotingAcceptsOnlyRealNames)
{
    // The lookup ignores letter case and returns the name in its stored spelling: "parent table"
    // comes back as "[Parent Table]".
    EXPECT_EQ(Db::quoteTable(db(), "parent table").value(), "[Parent Table]");
    EXPECT_EQ(Db::quoteColumn(db(), "Parent Table", "some value").value(), "[Some Value]");
    // A name carrying a bracket and a second statement matches no table, so it is refused instead
    // of quoted.
    EXPECT_FALSE(Db::quoteTable(db(), "Parent Table]; DROP TABLE [Child"));
    EXPECT_FALSE(Db::quoteColumn(db(), "Parent Table", "ID] FROM x --"));
    EXPECT_FALSE(Db::quoteTable(db(), "Nothing"));
    // The table name is matched regardless of case, and columns come back in declared order.
    EXPECT_EQ(Db::columns(db(), "PARENT TABLE"), (QStringList{"ID", "Some Value"}));
}

TEST_F(DatabaseTest, AttachBindsThePath)
{
    // The path holds an apostrophe and brackets, which would break the statement if written into
    // the ATTACH text; the test expects it to be bound as a value.
    const QString odd = file("it's [odd].db");
    {
        auto other = Db::create(odd, "other");
        ASSERT_TRUE(other);
        ASSERT_TRUE(Db::exec(other.value(), "CREATE TABLE t (x INTEGER)"));
        ASSERT_TRUE(Db::exec(other.value(), "INSERT INTO t VALUES (42)"));
    }
    // The "other" connection still holds the new file by name, so it is closed before "test"
    // attaches it.
    Db::close("other");
    QSqlDatabase d = db();
    ASSERT_TRUE(Db::attach(d, odd, "Others"));
    EXPECT_EQ(Db::scalar(d, "SELECT x FROM Others.t")->toInt(), 42);
    EXPECT_TRUE(Db::detach(d, "Others"));
    // An alias that is no plain name is refused.
    EXPECT_FALSE(Db::attach(d, odd, "x; DROP TABLE t"));
}

TEST(Files, FindsANameInAnyLetterCase)
{
    QTemporaryDir dir;
    QFile f(QDir(dir.path()).filePath("ACCSYS.MDB"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // A file matching in any case is returned as spelled on disk; with no match, the next check
    // shows the folder joined with the name as asked.
    EXPECT_EQ(Files::findNoCase(dir.path(), "Accsys.mdb"), QDir(dir.path()).filePath("ACCSYS.MDB"));
    EXPECT_EQ(Files::findNoCase(dir.path(), "General.mdb"), QDir(dir.path()).filePath("General.mdb"));
    EXPECT_TRUE(Files::existsNoCase(dir.path(), "accsys.mdb"));
}

TEST(MessageBoxScript, RecordsCallsAndAnswers)
{
    // Clearing the script drops calls recorded by earlier tests, so exactly these three are
    // counted.
    MessageBoxScript::clear();
    // vbNo is the scripted answer for the first box.
    MessageBoxScript::answer(vbNo);
    EXPECT_EQ(MsgBox("Do it?", vbYesNo + vbQuestion, "Title"), vbNo);
    EXPECT_EQ(MsgBox("Again?", vbYesNo + vbDefaultButton2), vbNo); // the default button
    // A box with only an OK button answers vbOK.
    EXPECT_EQ(MsgBox("Done"), vbOK);
    ASSERT_EQ(MessageBoxScript::calls().size(), 3);
    EXPECT_EQ(MessageBoxScript::calls()[0].text, "Do it?");
    EXPECT_EQ(MessageBoxScript::calls()[0].title, "Title");
    EXPECT_EQ(MessageBoxScript::calls()[0].buttons, vbYesNo + vbQuestion);
}

// The engine's own text is never the message of a refusal the user can cause; an unexpected
// failure shows it below the system's words; the statement is never shown.
TEST_F(DatabaseTest, EngineFailuresAreToldInTheSystemsWords)
{
    ASSERT_TRUE(Db::exec(db(), "INSERT INTO [Parent Table] VALUES ('A1', 1)"));
    struct Case {
        const char* sql;
        QVariantList values;
        QString message;
        ErrorKind kind;
    };
    // The first case breaks the primary key and the second refers to a parent 'B2' that does not
    // exist; both are refusals the user can cause, so they come as Conflict in the system's words
    // only. The third names an unknown table and comes as Engine, with the engine's text on a
    // second line.
    const Case cases[] = {
        {"INSERT INTO [Parent Table] ([Some Value], [ID]) VALUES (?, ?)",
         {2, "A1"},
         "ID A1 is already in use.",
         ErrorKind::Conflict},
        {"INSERT INTO [Child] ([ID]) VALUES (?)",
         {"B2"},
         "Other records refer to this record, or it refers to a record that does not exist.",
         ErrorKind::Conflict},
        {"SELECT * FROM [No Such Table] WHERE [ID] = ?",
         {1},
         "The database could not do what was asked.\nno such table: No Such Table",
         ErrorKind::Engine},
    };
    // Foreign keys are switched on explicitly so the second case is refused on its reference.
    ASSERT_TRUE(Db::exec(db(), "PRAGMA foreign_keys = ON"));
    for (const Case& c : cases) {
        // Values bind to the ? marks in order; the first message still says "ID A1" though the
        // statement lists [Some Value] first.
        auto r = Db::exec(db(), c.sql, c.values);
        ASSERT_FALSE(r) << c.sql;
        EXPECT_EQ(r.error().message(), c.message) << c.sql;
        EXPECT_EQ(r.error().kind, c.kind) << c.sql;
    }
    // A file that cannot be written names the file, never the statement that wrote it.
    auto vacuum = Db::exec(db(), "VACUUM INTO ?", {file("no folder/Temp.MDB")});
    ASSERT_FALSE(vacuum);
    EXPECT_FALSE(vacuum.error().message().contains("VACUUM")) << vacuum.error().message().toStdString();
    EXPECT_FALSE(vacuum.error().detail.contains("VACUUM")) << vacuum.error().detail.toStdString();
}

// A row opened for editing takes only the fields the user changed, whatever was written into the
// others meanwhile; a field changed on both sides, or a row gone, refuses the whole save; a name
// the table does not have is never written.
TEST_F(DatabaseTest, AnEditedRowTakesOnlyTheFieldsTheUserChanged)
{
    ASSERT_TRUE(Db::exec(db(), "CREATE TABLE [System] ([Check Number] TEXT, [Bank] TEXT, [Rate] DOUBLE)"));
    ASSERT_TRUE(Db::exec(db(), "INSERT INTO [System] VALUES ('1001', '1000', NULL), ('1', '1', NULL)"));
    // Each row becomes "check|bank|rate" in rowid order; a NULL rate prints as an empty string, so
    // "1|1|" ends in a bar.
    auto rows = [this] {
        QStringList all;
        auto q = Db::exec(db(), "SELECT [Check Number], [Bank], [Rate] FROM [System] ORDER BY rowid");
        while (q && q.value().next())
            all << q.value().value(0).toString() + "|" + q.value().value(1).toString() + "|"
                       + q.value().value(2).toString();
        return all;
    };
    const EditedRow::Fields held{{"Check Number", "1001"}, {"Bank", "1000"}, {"Rate", QVariant()}};
    // The boxes show a blank for no value and the check number with a blank after it.
    const EditedRow::Opened opened{held, {{"Check Number", "1001 "}, {"Bank", "1000"}, {"Rate", ""}}};
    // Edits start from what the boxes showed, so comparing against shown and not held finds no
    // change; the blank after "1001" and the "" for NULL are what the user saw.
    EditedRow::Fields edited = opened.shown;
    EXPECT_TRUE(EditedRow::changes(opened.shown, edited).isEmpty());
    edited["Bank"] = "1100";
    edited["Rate"] = 7.5;
    // Only fields whose edited value differs from the shown one are kept: Bank and Rate.
    EXPECT_EQ(EditedRow::changes(opened.shown, edited), (EditedRow::Fields{{"Bank", "1100"}, {"Rate", 7.5}}));

    // Another window moved the counter on meanwhile: it stays.
    ASSERT_TRUE(Db::exec(db(), "UPDATE [System] SET [Check Number] = '1104' WHERE rowid = 1"));
    // Check Number was not changed by the user, so the '1104' written meanwhile stays; the second
    // row is untouched.
    ASSERT_TRUE(EditedRow::store(db(), "System", {}, opened, edited, "the settings"));
    EXPECT_EQ(rows(), (QStringList{"1104|1100|7.5", "1|1|"}));

    // Opened as before and the counter changed too: nothing is written, and the refusal names it.
    edited = opened.shown;
    // Check Number now differs both in the box and in the table ('1001' held, '1104' now), so the
    // whole save is refused and Bank stays 1100.
    edited["Check Number"] = "2001";
    const auto refused = EditedRow::store(db(), "System", {}, opened, edited, "the settings");
    ASSERT_FALSE(refused);
    EXPECT_TRUE(EditedRow::isChangedMeanwhile(refused.error()));
    EXPECT_EQ(refused.error().message(),
              "Another window or copy of the program changed the settings during your edit (Check Number). "
              "Nothing was saved; the record is shown again as the books hold it now.");
    EXPECT_EQ(rows(), (QStringList{"1104|1100|7.5", "1|1|"}));

    // A row gone meanwhile takes nothing.
    ASSERT_TRUE(Db::exec(db(), "DELETE FROM [System] WHERE rowid = 2"));
    // The key names row 2, which was just deleted, and the opened and edited values are given
    // inline.
    const auto gone = EditedRow::store(db(), "System", {"rowid", 2}, {{{"Bank", "1"}}, {{"Bank", "1"}}},
                                       {{"Bank", "2"}}, "1");
    ASSERT_FALSE(gone);
    EXPECT_EQ(gone.error().message(), "Another window or copy of the program deleted 1 during your edit. "
                                      "Nothing was saved.");

    // Names carrying a bracket and more SQL are refused without writing; the single row left
    // reflects the earlier deletion.
    for (const auto& [table, column] : {std::pair{"System", "Bank] = 'x', [Rate"}, {"System]; --", "Bank"}})
        EXPECT_FALSE(EditedRow::update(db(), table, {}, {{column, "9"}})) << table << " " << column;
    EXPECT_EQ(rows(), (QStringList{"1104|1100|7.5"}));
}

// A refusal calls each field by the label of its box, once though two boxes share it (the address
// lines), and a field whose box has no label by its column.
TEST(EditedRowLabels, ARefusalNamesTheFieldsByTheLabelsOfTheirBoxes)
{
    // Every field was changed both by the user and meanwhile. The two address lines share the
    // label "Address", named once, and Phone has no label, so its column name is used.
    const EditedRow::Fields held{{"Address1", "1 Main St"}, {"Address2", QVariant()}, {"Phone", "555-0100"}};
    const EditedRow::Opened opened{held, held, {{"Address1", "Address"}, {"Address2", "Address"}}};
    const EditedRow::Fields edited{{"Address1", "2 Elm St"}, {"Address2", "Apt 4"}, {"Phone", "555-0200"}};
    const EditedRow::Fields now{{"Address1", "3 Oak St"}, {"Address2", "Suite 9"}, {"Phone", "555-0300"}};
    // toWrite needs no database: it compares the opened values, the edited ones and the row as it
    // is now.
    const auto refused = EditedRow::toWrite(opened, edited, now, "Acme Supply");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message(),
              "Another window or copy of the program changed Acme Supply during your edit (Address, Phone). "
              "Nothing was saved; the record is shown again as the books hold it now.");
}
