#include "startup/BooksFollow.h"

#include "platform/Database.h"
#include "startup/Globals.h"
#include "support/TestBook.h"

#include <QDir>
#include <QFile>
#include <cstdio>

namespace {

class BooksFollowTest : public TestBook {
protected:
    void SetUp() override
    {
        TestBook::SetUp();
        setSetting("Fiscal Start", "2025-01-01");
        setSetting("Fiscal End", "2025-12-31");
        openSystem();
        createGeneral();
    }
    QString programYear() const { return SystemRs().text("Fiscal Start"); }
};

} // namespace

// A running copy reads the books' year before it shows a figure: books another copy closed are
// followed and said so in the words of the start; books of its year, and books that carry no year
// (they are settled at start and after a restore), change nothing.
TEST_F(BooksFollowTest, TheProgramTakesTheYearTheBooksCarry)
{
    const QString books = "The books in " + QDir::toNativeSeparators(sampleDir());
    const struct {
        const char* what;
        QString books; // the year the books carry; empty for none
        QString said;
        QString program; // the program's Fiscal Start afterwards
    } cases[] = {
        {"books of the program's year", "2025", {}, "2025-01-01"},
        {"books without a year", "", {}, "2025-01-01"},
        {"books closed by another copy", "2026",
         books
             + " are of the fiscal year 1/1/2026 - 12/31/2026, but this program was set to the fiscal year "
               "1/1/2025 - 12/31/2025. It is now set to the books' year.",
         "2026-01-01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setProgramYear("2025-01-01", "2025-12-31");
        setBooksYear(c.books.isEmpty() ? QString() : c.books + "-01-01",
                     c.books.isEmpty() ? QString() : c.books + "-12-31");
        auto said = BooksFollow::check();
        ASSERT_TRUE(said) << said.error().message().toStdString();
        EXPECT_EQ(said.value(), c.said);
        EXPECT_EQ(programYear(), c.program);
        // Said once: the copy follows the books now.
        EXPECT_EQ(BooksFollow::check().value(), QString());
    }
}

// A program of an earlier version, or a script, put another General.mdb in place of the one a
// window of this copy has open, without the use lock that keeps copies of the program out. Read
// through that window's connection, the books would be those of the file gone; before a figure is
// shown the connection is opened again on the file in place, and the copy is told.
TEST_F(BooksFollowTest, AConnectionToAReplacedFileIsOpenedAgainOnTheFileInPlace)
{
    ASSERT_TRUE(Db::open(generalPath(), "window", Db::Access::ReadOnly));
    const auto lines = [] {
        return Db::scalar(QSqlDatabase::database("window", false), "SELECT count(*) FROM [Journal]")
            .value()
            .toInt();
    };
    ASSERT_EQ(lines(), 0);
    const QString other = path("other.mdb");
    ASSERT_TRUE(QFile::copy(generalPath(), other));
    {
        auto db = Db::open(other, "other");
        ASSERT_TRUE(db);
        run(db.value(),
            "INSERT INTO [Journal] ([Entry Number], [Account Number], [Transaction Date], [Debit]) "
            "VALUES (1, '5100', '2025-03-01', 10000)");
    }
    Db::close("other");
    ASSERT_EQ(std::rename(qPrintable(other), qPrintable(generalPath())), 0);

    auto said = BooksFollow::check();
    ASSERT_TRUE(said) << said.error().message().toStdString();
    EXPECT_EQ(said.value(),
              "The file '" + QDir::toNativeSeparators(generalPath())
                  + "' was replaced by another file of that name (restored or repaired elsewhere) "
                    "while it was open here. It is open again as it is now.");
    EXPECT_EQ(lines(), 1);
    EXPECT_EQ(BooksFollow::check().value(), QString());
    Db::close("window");
}
