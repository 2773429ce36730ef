#include "journal/JournalWriter.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "support/TestBook.h"
#include "utilities/BulkStatements.h"
#include "utilities/Criterion.h"
#include "utilities/DataFiles.h"
#include "utilities/DataRepair.h"
#include "utilities/FieldConversion.h"
#include "utilities/WorkFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

constexpr int Written = 5000;

using TestFiles::bytes;
using TestFiles::write;

// The question a repair of General.mdb asks, short however much was lost: the list beneath it
// tells what.
const QString GeneralQuestion =
    "General.mdb is damaged. What could be read of it was copied into a new file, which passed the check; "
    "the list below tells what was lost. The damaged file will be kept as General.mdb.damaged. Put the new "
    "file in the place of General.mdb?";

class RepairTest : public TestBook {
protected:
    // General.mdb with `Written` journal lines whose every value follows from its row id.
    void bookOfLines()
    {
        addAccount("1010", "L", "A");
        run(generalDb(),
            QString("INSERT INTO [Journal] (rowid, [Entry Number], [Account Number], "
                    "[Transaction Date], [Description], [Debit], [Costcenter], [Module]) "
                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                    "SELECT i, i, '1010', '2025-03-01', 'Line ' || i, i * 100, ' ', 'G' FROM n")
                .arg(Written));
    }
    // The lines that are not as they were written.
    int alteredLines()
    {
        return rows(generalDb(),
                    "SELECT count(*) FROM [Journal] WHERE [Entry Number] <> rowid OR [Description] "
                    "<> 'Line ' || rowid OR [Debit] <> rowid * 100")
            .value(0)
            .toInt();
    }
    int journalLines() { return rows(generalDb(), "SELECT count(*) FROM [Journal]").value(0).toInt(); }
    // The leaf pages of a table or index of General.mdb, with the rows each holds.
    QList<std::pair<int, int>> leaves(const QString& name)
    {
        QList<std::pair<int, int>> pages;
        for (const QString& row : rows(generalDb(), "SELECT pageno, ncell FROM dbstat WHERE name = '" + name
                                                        + "' AND pagetype = 'leaf' ORDER BY pageno"))
            pages << std::pair{row.section('|', 0, 0).toInt(), row.section('|', 1, 1).toInt()};
        return pages;
    }
    int pageSize() { return rows(generalDb(), "PRAGMA page_size").value(0).toInt(); }
    void closeBook() { DataFiles::closeConnectionsTo(generalPath()); }
    // Runs the repair, answering `answer` to its questions, which it keeps.
    Result<void> repair(bool answer)
    {
        closeBook();
        questions.clear();
        return DataRepair::repair(generalPath(), [&](const Question& question) {
            questions << question;
            return answer;
        });
    }
    QList<Question> questions;

    // Every entry lost whole on every other page of the journal is named; see below.
    void expectEveryEntryLostWholeNamed(bool indexLost)
    {
        addAccount("1010", "L", "A");
        addAccount("4000", "L", "R");
        for (int day = 0; day < 12; ++day)
            postNumberedEntries(250, QDate(2025, 3, 1).addDays(day).toString(Qt::ISODate), "1010", "4000");
        const QList<LeafPage> pages = leafPages(generalPath(), "Journal");
        QList<LeafPage> lost;
        for (qsizetype i = 1; i + 1 < pages.size(); i += 2)
            lost << pages[i];
        // The entries all of whose lines were on the lost pages, and the date of each entry.
        QList<qint64> gone;
        QMap<qint64, QDate> dates;
        for (const QString& row :
             rows(generalDb(), "SELECT [Entry Number], min(rowid), max(rowid), "
                               "[Transaction Date] FROM [Journal] GROUP BY 1 ORDER BY 1")) {
            const QStringList f = row.split('|');
            const qint64 entry = f[0].toLongLong();
            dates[entry] = QDate::fromString(f[3], Qt::ISODate);
            for (const LeafPage& page : lost)
                if (f[1].toLongLong() >= page.firstRow && f[2].toLongLong() <= page.lastRow)
                    gone << entry;
        }
        QStringList expected;
        for (qsizetype i = 0; i < gone.size(); ++i) {
            qsizetype j = i;
            while (j + 1 < gone.size() && gone[j + 1] == gone[j] + 1)
                ++j;
            const QDate before = dates[gone[i] - 1];
            const QDate after = dates[gone[j] + 1];
            const QString dated = before == after
                                      ? ", dated " + DateText::formatShort(before)
                                      : QString(", dated between %1 and %2")
                                            .arg(DateText::formatShort(before), DateText::formatShort(after));
            expected << (i == j ? QString("Entry %1 is missing").arg(gone[i])
                                : QString("Entries %1 to %2 are missing").arg(gone[i]).arg(gone[j]))
                            + dated + '.';
            i = j;
        }
        ASSERT_GT(expected.size(), 25);
        const int index = leaves("Journal Entry Number")[1].first;
        closeBook();
        for (const LeafPage& page : lost)
            losePage(generalPath(), page.page);
        if (indexLost)
            losePage(generalPath(), index);

        auto repaired = repair(true);
        ASSERT_TRUE(repaired) << repaired.error().message().toStdString();
        ASSERT_EQ(questions.size(), 1);
        EXPECT_EQ(questions[0].text, GeneralQuestion);
        EXPECT_TRUE(questions[0].details.contains("\n\n" + expected.join('\n') + "\n\n"))
            << questions[0].details.toStdString();
        EXPECT_EQ(rows(generalDb(), "SELECT count(DISTINCT [Entry Number]) FROM [Journal]"),
                  QStringList{QString::number(3000 - gone.size())});
    }

    // The entries lost at the start of the journal (`startLost`: its first page and the first page
    // of its index of entry numbers) and at its end (`cutShort`: the file cut to 60 %) are named,
    // and what lies between is kept; see below.
    void expectEndsNamed(bool startLost, bool cutShort)
    {
        addAccount("1010", "L", "A");
        addAccount("4000", "L", "R");
        for (int day = 0; day < 200; ++day)
            postNumberedEntries(10, QDate(2025, 1, 1).addDays(day).toString(Qt::ISODate), "1010", "4000");
        const qint64 journalPage = leafPages(generalPath(), "Journal").first().page;
        const int indexPage = leaves("Journal Entry Number").first().first;
        closeBook();
        if (startLost) {
            losePage(generalPath(), journalPage);
            losePage(generalPath(), indexPage);
        }
        if (cutShort) {
            QByteArray file = bytes(generalPath());
            file.truncate(file.size() * 6 / 10);
            write(generalPath(), file);
        }

        auto repaired = repair(true);
        ASSERT_TRUE(repaired) << repaired.error().message().toStdString();
        ASSERT_EQ(questions.size(), 1);
        EXPECT_EQ(questions[0].text, GeneralQuestion);
        // The first and the last entry kept, each with its date.
        const QStringList kept =
            rows(generalDb(), "SELECT [Entry Number], min([Transaction Date]) FROM [Journal] "
                              "WHERE [Entry Number] IN (SELECT min([Entry Number]) FROM "
                              "[Journal] UNION SELECT max([Entry Number]) FROM [Journal]) "
                              "GROUP BY 1 ORDER BY 1");
        ASSERT_EQ(kept.size(), 2);
        const qint64 first = kept[0].section('|', 0, 0).toLongLong();
        const qint64 last = kept[1].section('|', 0, 0).toLongLong();
        auto date = [&](int i) {
            return DateText::formatShort(QDate::fromString(kept[i].section('|', 1, 1), Qt::ISODate));
        };
        const QStringList listed = questions[0].details.split('\n');
        if (startLost) {
            EXPECT_GT(first, 2);
            EXPECT_TRUE(listed.contains(
                QString("Entries 1 to %1 are missing, dated %2 or earlier.").arg(first - 1).arg(date(0))))
                << questions[0].details.toStdString();
        } else {
            EXPECT_EQ(first, 1);
        }
        if (cutShort) {
            EXPECT_LT(last, 1500);
            EXPECT_TRUE(listed.contains(
                QString("Entries after %1, dated %2 or later, could not be read.").arg(last).arg(date(1))))
                << questions[0].details.toStdString();
        } else {
            EXPECT_EQ(last, 2000);
        }
        EXPECT_EQ(rows(generalDb(), "SELECT count(DISTINCT [Entry Number]) > 500 FROM [Journal]"),
                  QStringList{"1"});
    }
};

// Three kinds of damage, each through the repair: what could be read is put in place after the
// question, row for row as written, and the question counts the rows against those written.
TEST_F(RepairTest, ADamagedFileIsSalvagedPastItsDamagedPages)
{
    enum class Damage { Truncated, TablePage, IndexPage };
    for (Damage damage : {Damage::Truncated, Damage::TablePage, Damage::IndexPage}) {
        SCOPED_TRACE(int(damage));
        closeBook();
        QFile::remove(generalPath());
        QFile::remove(DataRepair::damagedCopy(generalPath()));
        bookOfLines();
        const int page = pageSize();
        const auto journal = leaves("Journal");
        const auto index = leaves("AccountID");
        ASSERT_GT(journal.size(), 10);
        QByteArray file = bytes(generalPath());
        int expected = Written;
        switch (damage) {
        case Damage::Truncated: {
            const int keptPages = int(file.size() * 0.57) / page;
            file.truncate(int(file.size() * 0.57));
            expected = 0;
            for (const auto& [number, cells] : journal)
                if (number <= keptPages)
                    expected += cells;
            break;
        }
        case Damage::TablePage: {
            const auto [number, cells] = journal[journal.size() / 2];
            for (int i = 0; i < page; ++i)
                file[(number - 1) * page + i] = char(file[(number - 1) * page + i] ^ 0xff);
            expected = Written - cells;
            break;
        }
        case Damage::IndexPage: {
            const int number = index[index.size() / 2].first;
            for (int i = 0; i < page; ++i)
                file[(number - 1) * page + i] = char(file[(number - 1) * page + i] ^ 0xff);
            break;
        }
        }
        closeBook();
        write(generalPath(), file);

        auto repaired = repair(true);
        ASSERT_TRUE(repaired) << repaired.error().message().toStdString()
                              << repaired.error().detail.toStdString();
        ASSERT_EQ(questions.size(), 1);
        // A file cut short loses the index pages that would count its rows too.
        const QString counted =
            expected == Written ? QString("Journal: 5,000 rows\n")
            : damage == Damage::Truncated
                ? QString("Journal: %1 rows; more could not be read\n").arg(QLocale().toString(expected))
                : QString("Journal: %1 of 5,000 rows\n").arg(QLocale().toString(expected));
        EXPECT_TRUE(questions[0].details.contains(counted)) << questions[0].details.toStdString();
        EXPECT_TRUE(questions[0].text.startsWith("General.mdb is damaged."))
            << questions[0].text.toStdString();
        EXPECT_GT(expected, 0);
        EXPECT_EQ(journalLines(), expected);
        EXPECT_EQ(alteredLines(), 0);
        EXPECT_EQ(rows(generalDb(), "PRAGMA integrity_check"), QStringList{"ok"});
        EXPECT_EQ(rows(generalDb(), "SELECT count(*) FROM sqlite_master WHERE name = 'AccountID'"),
                  QStringList{"1"});
        EXPECT_EQ(bytes(DataRepair::damagedCopy(generalPath())), file);
        EXPECT_FALSE(QFileInfo::exists(DataFiles::workFile(sampleDir())));
    }
}

// A lost page of the journal can hold part of an entry: the list names each entry that no longer
// balances, with its date, its difference and the lines kept of it, and says how to bring the
// book back into balance. Followed (the kept lines deleted by the bulk delete, the entry keyed
// again whole), it does. Entry n debits 1010 and then credits 4000 by n dollars (entry 1 is a
// line of 0.00, so that the entries do not all begin a page). The lost page begins with an
// entry's credit, whose debit is kept ("debits exceed credits"), or ends with an entry's debit,
// whose credit is kept ("credits exceed debits"); the entries whole on the page are gone whole
// and are not named here.
TEST_F(RepairTest, TheListNamesTheEntriesThatNoLongerBalanceAndHowToBalanceThem)
{
    addAccount("1010", "L", "A");
    addAccount("4000", "L", "R");
    addJournalLine({1, "2025-03-14", "1010", "0", "null", " ", "Line", {}});
    postNumberedEntries(600, "2025-03-14", "1010", "4000");
    // A journal line as "entry|1" for a debit, "entry|0" for a credit.
    auto line = [this](qint64 row) {
        return rows(generalDb(), QString("SELECT [Entry Number], [Debit] IS NOT NULL FROM [Journal] "
                                         "WHERE rowid = %1")
                                     .arg(row))
            .value(0);
    };
    std::optional<LeafPage> lost;
    QStringList named;
    QList<qint64> cut;
    const QList<LeafPage> leaves = leafPages(generalPath(), "Journal");
    for (qsizetype i = 1; i + 1 < leaves.size() && !lost; ++i) {
        const QString first = line(leaves[i].firstRow);
        const QString last = line(leaves[i].lastRow);
        if (first.endsWith("|0")) {
            named << QString("Entry %1, dated 3/14/2025: debits exceed credits by %1.00; kept: debit %1.00 "
                             "on 1010.")
                         .arg(first.section('|', 0, 0));
            cut << first.section('|', 0, 0).toLongLong();
        }
        if (last.endsWith("|1")) {
            named << QString("Entry %1, dated 3/14/2025: credits exceed debits by %1.00; kept: credit %1.00 "
                             "on 4000.")
                         .arg(last.section('|', 0, 0));
            cut << last.section('|', 0, 0).toLongLong();
        }
        if (!named.isEmpty())
            lost = leaves[i];
    }
    ASSERT_TRUE(lost) << "no page of the journal splits an entry";
    closeBook();
    losePage(generalPath(), lost->page);

    auto repaired = repair(true);
    ASSERT_TRUE(repaired) << repaired.error().message().toStdString();
    ASSERT_EQ(questions.size(), 1);
    const qint64 lines = lost->lastRow - lost->firstRow + 1;
    const Question& question = questions[0];
    EXPECT_EQ(question.text, GeneralQuestion);
    EXPECT_TRUE(question.details.contains(
        QString("\nJournal: %1 of 1,201 rows\n").arg(QLocale().toString(1201 - lines))))
        << question.details.toStdString();
    EXPECT_TRUE(question.details.endsWith(
        "\n\nThese entries lost some of their lines and no longer balance. For each, delete the lines that "
        "were kept (System, Database Utilities, Delete records: General.mdb, Journal, User-Defined Query, "
        "Entry Number Equal to its number), then key the whole entry again:\n"
        + named.join('\n')))
        << question.details.toStdString();
    const QString unbalanced = "SELECT count(*) FROM (SELECT [Entry Number] FROM [Journal] GROUP BY [Entry "
                               "Number] HAVING sum(ifnull([Debit], 0)) <> sum(ifnull([Credit], 0)))";
    EXPECT_EQ(rows(generalDb(), unbalanced), QStringList{QString::number(named.size())});

    // The advice followed: the kept line of each such entry deleted by its number, the entry keyed
    // again whole. The book balances again.
    for (const qint64 entry : cut) {
        Criterion number;
        const auto field = FieldConversion::field(generalDb(), "Journal", "Entry Number");
        ASSERT_TRUE(field);
        number.first.choose(field->name, field->type);
        ASSERT_TRUE(number.first.setStart(QString::number(entry)));
        auto deleted = BulkStatements::deleteRows(generalDb(), "Journal", number);
        ASSERT_TRUE(deleted) << deleted.error().message().toStdString();
        EXPECT_EQ(deleted.value(), 1);
        const Currency amount = Currency::fromUnits(entry);
        auto keyed = [&](const QString& account, bool debit) {
            JournalWriter::Line l{account, QDate(2025, 3, 14), "Keyed again", {}, {}, {}, " "};
            (debit ? l.debit : l.credit) = amount;
            return l;
        };
        auto posted = JournalWriter::post(
            JournalWriter::Books{generalDb()},
            JournalWriter::Entry{'G', 0, {keyed("1010", true), keyed("4000", false)}, {}});
        ASSERT_TRUE(posted) << posted.error().message().toStdString();
    }
    EXPECT_EQ(rows(generalDb(), unbalanced), QStringList{"0"});
    EXPECT_EQ(rows(generalDb(), "SELECT sum([Debit]) = sum([Credit]) FROM [Journal]"), QStringList{"1"});
}

// Journal pages lost whole take whole entries with them: the list names every one of them, a range
// a line, with the date their kept neighbours share or the dates between which they lie, however
// many ranges there are; the question stays short. The damaged file's index of entry numbers
// names them; where a page of that index is lost too, the gaps between the entries kept name the
// same. 3,000 entries of two lines each, 250 a day from 3/1/2025; every other page of the journal
// is lost.
TEST_F(RepairTest, TheListNamesEveryEntryLostWhole)
{
    expectEveryEntryLostWholeNamed(false);
}

TEST_F(RepairTest, TheListNamesEveryEntryLostWholeWhereTheIndexOfEntryNumbersIsLostToo)
{
    expectEveryEntryLostWholeNamed(true);
}

// With the index of entry numbers lost too, the entries kept still tell what went at either end
// of the journal: those below the first entry kept (entry numbers run from 1), and, where the end
// of the journal could not be read, every entry after the last one kept, however many there were.
// A file cut short, as a copy or a write stopped part-way leaves it, loses its end. 2,000 entries
// of two lines each, 10 a day from 1/1/2025.
TEST_F(RepairTest, TheListNamesTheEntriesLostBeforeTheFirstOneKept)
{
    expectEndsNamed(true, false);
}

TEST_F(RepairTest, TheListOfAFileCutShortSaysWhereTheReadableJournalEnds)
{
    expectEndsNamed(false, true);
}

// Cut short and without its first page, the file has neither end of its journal to read nor an
// index that tells where its rows lie: the rows between are still found and kept.
TEST_F(RepairTest, AFileCutShortThatLostItsStartKeepsWhatLiesBetween)
{
    expectEndsNamed(true, true);
}

// No to the question leaves the damaged file as it was, and nothing beside it.
TEST_F(RepairTest, NoToTheSalvageQuestionChangesNothing)
{
    bookOfLines();
    const int page = pageSize();
    const int number = leaves("Journal")[3].first;
    closeBook();
    QByteArray file = bytes(generalPath());
    for (int i = 0; i < 100; ++i)
        file[(number - 1) * page + i] = char(file[(number - 1) * page + i] ^ 0xff);
    write(generalPath(), file);

    auto repaired = repair(false);
    ASSERT_FALSE(repaired);
    EXPECT_TRUE(DataFiles::isDeclined(repaired.error()));
    EXPECT_EQ(questions.size(), 1);
    EXPECT_EQ(bytes(generalPath()), file);
    EXPECT_EQ(QDir(sampleDir()).entryList(QDir::Files), QStringList{"General.mdb"});
}

// A sound file that lacks what its schema defines gets it back without a question, and the
// result passes the check.
TEST_F(RepairTest, MissingIndexesAndTablesOfTheSchemaAreMadeAgain)
{
    bookOfLines();
    run(generalDb(), "DROP INDEX [AccountID]");
    run(generalDb(), "DROP INDEX [GLNumber]");
    run(generalDb(), "DROP TABLE [BankEntries]");
    auto repaired = repair(true);
    ASSERT_TRUE(repaired) << repaired.error().message().toStdString();
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(rows(generalDb(), "SELECT name FROM sqlite_master WHERE name IN ('AccountID', 'GLNumber', "
                                "'BankEntries', 'BankCode') ORDER BY name"),
              (QStringList{"AccountID", "BankCode", "BankEntries", "GLNumber"}));
    EXPECT_EQ(journalLines(), Written);
    EXPECT_EQ(rows(generalDb(), "PRAGMA integrity_check"), QStringList{"ok"});
}

// What a repair killed part-way left as its work file: a part is removed without a word; a whole
// copy is asked about (No keeps it and changes nothing); a work file another run is writing is
// left alone and the repair refused.
TEST_F(RepairTest, LeftoverWorkFileIsRemovedWhenPartAndAskedAboutWhenWhole)
{
    bookOfLines();
    const QString work = path("sample/Temp.MDB");
    write(work, "part of a copy");
    ASSERT_TRUE(repair(false));
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(work));

    closeBook();
    QFile::copy(generalPath(), work);
    ASSERT_TRUE(WorkFiles::markWhole(work, "General.mdb"));
    const QByteArray before = bytes(generalPath());
    auto refused = repair(false);
    ASSERT_FALSE(refused);
    EXPECT_TRUE(DataFiles::isDeclined(refused.error()));
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0].text,
              QDir::toNativeSeparators(work)
                  + " is a whole copy of General.mdb left by a repair that did not finish; "
                    "General.mdb itself was not changed. Delete the copy and go on?");
    EXPECT_TRUE(QFileInfo::exists(work));
    EXPECT_EQ(bytes(generalPath()), before);
    ASSERT_TRUE(repair(true));
    EXPECT_FALSE(QFileInfo::exists(work));
    EXPECT_FALSE(QFileInfo::exists(WorkFiles::wholeMark(work)));

    write(work, "being written");
    {
        WorkFiles::Lock other(work);
        ASSERT_TRUE(other.held());
        EXPECT_FALSE(repair(true));
        EXPECT_EQ(bytes(work), "being written");
    }
    EXPECT_EQ(journalLines(), Written);
}

} // namespace
