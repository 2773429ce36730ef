#include "startup/UnmarkedBooks.h"

#include "support/TestBook.h"

namespace {

class UnmarkedBooksTest : public TestBook {};

} // namespace

// What books without a year mark are asked or told about, in a program of 2026 (January to
// December), by where their journal lines fall. Books of 2025 whose first year began in October
// hold more lines of January to March 2026, keyed before their April close, than of their own year:
// they are asked about, not taken for books of 2026.
TEST_F(UnmarkedBooksTest, OffersTheYearTheLinesPointTo)
{
    const FiscalYear program{QDate(2026, 1, 1), QDate(2026, 12, 31)};
    const QString yesAndNo =
        "\rYes sets the program and the books to the fiscal year 1/1/2025 - 12/31/2025; No "
        "keeps the fiscal year 1/1/2026 - 12/31/2026 and sets the books to it.";
    const QString unsaid = "The restored books do not say which fiscal year they are of. ";
    const struct {
        const char* what;
        QStringList dates;
        QString question; // empty: told
        QString told;
    } cases[] = {
        {"most lines in the year before",
         {"2025-03-01", "2025-06-01", "2025-06-01", "2026-01-05"},
         unsaid
             + "Most of their journal lines, 3 of 4, fall in the fiscal year 1/1/2025 - 12/31/2025; the "
               "program is "
               "set to the fiscal year 1/1/2026 - 12/31/2026."
             + yesAndNo,
         {}},
        {"a first year begun in October",
         {"2025-10-15", "2025-12-01", "2026-01-10", "2026-02-10", "2026-03-10"},
         unsaid
             + "3 of their 5 journal lines fall in the fiscal year 1/1/2026 - 12/31/2026, which the program "
               "is set "
               "to, and 2 in the fiscal year 1/1/2025 - 12/31/2025 before it."
             + yesAndNo,
         {}},
        {"the program's year and the next",
         {"2024-12-31", "2026-01-05", "2026-02-05", "2027-01-05"},
         {},
         unsaid
             + "Most of their journal lines fall in the program's fiscal year 1/1/2026 - 12/31/2026, and "
               "none in the "
               "year before: they now carry the fiscal year 1/1/2026 - 12/31/2026."},
        {"no line",
         {},
         {},
         unsaid
             + "They hold no journal line: they now carry the program's fiscal year 1/1/2026 - 12/31/2026."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        run(generalDb(), "DELETE FROM [Journal]");
        for (const QString& date : c.dates)
            debit(date, "5100", "10");
        auto settling = UnmarkedBooks::settle(generalPath(), program, "The restored books");
        ASSERT_TRUE(settling) << settling.error().message().toStdString();
        EXPECT_EQ(settling.value().question, c.question);
        EXPECT_EQ(settling.value().told, c.told);
        if (!c.question.isEmpty()) {
            EXPECT_EQ(settling.value().offered, (FiscalYear{QDate(2025, 1, 1), QDate(2025, 12, 31)}));
        }
    }
}
