/*
 * Tests the check printing helpers: the amount label and its words, the date text, the report
 * formulas set for each check type, and the notice for checks printed but not yet posted.
 * checkAmountText feeds amountInWords, which reads only the label's text. setCheckReport fills a
 * ReportJob with numbered formulas and picks the report file by check type; when it fails it
 * returns an error carrying a message.
 */
#include "shell/CheckPrint.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(CheckAmount, FiguresAndWordsForTheCheck)
{
    // Numbers are rounded to cents and grouped by thousands, text that reads as an amount is
    // reformatted, any other text passes through unchanged, and an empty value gives an empty
    // label.
    const struct {
        QVariant amount;
        const char* label;
        const char* words;
    } cases[] = {
        {1234.25, "$1,234.25", "*** 1,234 dollars and 25 cents ***"},
        {0.5, "$0.50", "*** 0 dollars and 50 cents ***"},
        {1, "$1.00", "*** 1 dollars and 00 cents ***"},
        {-75.1, "-$75.10", "*** -75 dollars and 10 cents ***"},
        {12.3456, "$12.35", "*** 12 dollars and 35 cents ***"},
        {12345678.9, "$12,345,678.90", "*** 12,345,678 dollars and 90 cents ***"},
        {0.005, "$0.01", "*** 0 dollars and 01 cents ***"},
        {QVariant::fromValue(Currency::fromRaw(12345)), "$1.23", "*** 1 dollars and 23 cents ***"},
        {"1,234.25", "$1,234.25", "*** 1,234 dollars and 25 cents ***"},
        {"$950", "$950.00", "*** 950 dollars and 00 cents ***"},
        {"twelve", "twelve", "*** twelve dollars ***"},
        {QVariant(), "", "***  dollars ***"},
    };
    // The words are built from the label just produced, not from the original value, so text
    // labels such as twelve go into the words as they are.
    for (const auto& c : cases) {
        const QString label = checkAmountText(c.amount);
        EXPECT_EQ(label, QString(c.label)) << c.label;
        EXPECT_EQ(amountInWords(label), QString(c.words)) << c.label;
    }
    // The words follow the label as it stands: its first point and the two characters after it.
    EXPECT_EQ(amountInWords("$1,234"), "*** 1,234 dollars ***");
    // Dollars are the text before the point with the dollar sign removed; cents are at most two
    // characters after the point, so 3.5 gives 5 cents, and with no point there is no cents part.
    EXPECT_EQ(amountInWords("$3.5"), "*** 3 dollars and 5 cents ***");
}

TEST(CheckDate, ShownAsMonthDayAndYearOrAsItIs)
{
    // Dates, and text that reads as a date, are written as a short month name, the day and the
    // year; text that is not a date is kept as it is.
    EXPECT_EQ(checkDateText(QDate(2024, 3, 5)), "Mar 5, 2024");
    EXPECT_EQ(checkDateText("3/5/2024"), "Mar 5, 2024");
    EXPECT_EQ(checkDateText("2024-12-31"), "Dec 31, 2024");
    EXPECT_EQ(checkDateText("next Friday"), "next Friday");
    EXPECT_EQ(checkDateText(QVariant()), "");
}

namespace
{

// Sets the fields the report tests share; the payee holds both kinds of quote, and only the first
// address line is filled in.
CheckFields fields(int type)
{
    CheckFields f;
    f.type = type;
    f.printNumber = true;
    f.checkNumber = "1001";
    f.amount = "$1,234.25";
    f.date = "Mar 5, 2024";
    f.words = "*** 1,234 dollars and 25 cents ***";
    f.payee = "O'Hara \"Supplies\"";
    f.address[0] = "12 Main St.";
    return f;
}

// Lists each formula as its number followed by its text, in key order, so a whole report can be
// compared in one check.
QStringList texts(const ReportJob& job)
{
    QStringList out;
    const auto& formulas = job.formulas();
    for (auto it = formulas.cbegin(); it != formulas.cend(); ++it)
        out << QString("%1 %2").arg(it.key()).arg(it.value().text());
    return out;
}

} // namespace

TEST(CheckReport, JournalCheckFormulas)
{
    ReportJob job;
    CheckFields f = fields(1);
    ASSERT_TRUE(setCheckReport(job, f));
    EXPECT_TRUE(job.reportFileName().endsWith("/Reports/check1.rpt"));
    // Number, amount, date and words are wrapped in single quotes, while name, address and remarks
    // use double quotes; the payee's inner double quotes are written as they stand, and empty
    // address lines still get formulas.
    EXPECT_EQ(texts(job),
              QStringList({"0 CheckNum= '1001'", "1 CheckAmount= '$1,234.25'", "2 CheckDate= 'Mar 5, 2024'",
                           "3 TextAmount= '*** 1,234 dollars and 25 cents ***'",
                           "4 CheckName= \"O'Hara \"Supplies\"\"", "5 CheckAddress1= \"12 Main St.\"",
                           "6 CheckAddress2= \"\"", "7 CheckAddress3= \"\"", "8 Remarks= \"Reference: \""}));
    f.printNumber = false;
    f.reference = "Roof repair";
    ASSERT_TRUE(setCheckReport(job, f));
    // With printNumber off, the number becomes a single blank; the reference is placed after the
    // Remarks prefix.
    EXPECT_EQ(job.formula(0).text(), "CheckNum= ' '");
    EXPECT_EQ(job.formula(8).text(), "Remarks= \"Reference: Roof repair\"");
}

TEST(CheckReport, PayablesCheckPrintsItsInvoicesButNotTheSpareRow)
{
    ReportJob job;
    CheckFields f = fields(2);
    // Each item gives an Invoice and Amount pair after the eight shared formulas 0 to 7; the last
    // item, the spare, gets none.
    f.items = {{"INV-7", "250.00", QVariant()}, {"SPARE", "999", QVariant()}};
    ASSERT_TRUE(setCheckReport(job, f));
    EXPECT_TRUE(job.reportFileName().endsWith("/Reports/check2.rpt"));
    EXPECT_EQ(job.formulas().keys(), QList<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(job.formula(8).text(), "Invoice1= \"INV-7\"");
    EXPECT_EQ(job.formula(9).text(), "Amount1= \"250.00\"");

    ReportJob twelve;
    f.items.clear();
    // Item n takes formulas 8 + 2(n - 1) and 9 + 2(n - 1); of thirteen items twelve are written,
    // so the formulas end at 31.
    for (int n = 1; n <= 13; ++n)
        f.items.append({QString("I%1").arg(n), QString("%1.00").arg(n), QVariant()});
    ASSERT_TRUE(setCheckReport(twelve, f));
    EXPECT_EQ(twelve.formulas().lastKey(), 31);
    EXPECT_EQ(twelve.formula(30).text(), "Invoice12= \"I12\"");
    EXPECT_EQ(twelve.formula(31).text(), "Amount12= \"12.00\"");
}

TEST(CheckReport, PayCheckItemsKeepTheirNumbers)
{
    ReportJob job;
    CheckFields f = fields(3);
    // Columns: names, amounts, year-to-date amounts; the last item is the payroll window's spare.
    f.items = {{"Gross Pay", "", "Union Dues", "Net Pay", " "},
               {QVariant::fromValue(Currency::parse("1234.50").value()), 40, 0, 1194.5, 0},
               {10000, QVariant(), 0, QVariant(), 0}};
    // Item i takes formulas 8 + 3i to 10 + 3i. Item 1 has an empty name and is skipped, so keys 11
    // to 13 are absent. A zero amount is written as '', a missing year-to-date amount takes the
    // amount, amounts are bare numbers, and the spare last item is left out.
    ASSERT_TRUE(setCheckReport(job, f));
    EXPECT_TRUE(job.reportFileName().endsWith("/Reports/check3.rpt"));
    EXPECT_EQ(job.formulas().keys(), QList<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 14, 15, 16, 17, 18, 19}));
    EXPECT_EQ(job.formula(8).text(), "Item0= \"Gross Pay\"");
    EXPECT_EQ(job.formula(9).text(), "Amount0= 1234.5");
    EXPECT_EQ(job.formula(10).text(), "YTD0= 10000");
    EXPECT_EQ(job.formula(14).text(), "Item2= \"Union Dues\"");
    EXPECT_EQ(job.formula(15).text(), "Amount2= ''");
    EXPECT_EQ(job.formula(16).text(), "YTD2= 0");
    EXPECT_EQ(job.formula(18).text(), "Amount3= 1194.5");
    EXPECT_EQ(job.formula(19).text(), "YTD3= 1194.5");

    // An amount that is not a number refuses the whole report, and the message names the item.
    f.items[1][0] = "a lot";
    auto refused = setCheckReport(job, f);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().text, "The amount of the pay item Gross Pay is not a number.");
}

// The checks printed for work about to be dropped are named, one or several, with the work.
TEST(CheckPrint, UnpostedChecksAreNamedWithTheirWork)
{
    // One check takes the singular wording; several are joined with commas and a final and, and
    // take the plural wording.
    EXPECT_EQ(unpostedChecksNotice({"2001"}, "entry"),
              "Check 2001 was printed for this entry and is not in the books yet: unless it is posted with "
              "the entry, it must be voided.");
    EXPECT_EQ(
        unpostedChecksNotice({"2001", "2002", "2003"}, "pay"),
        "Checks 2001, 2002 and 2003 were printed for this pay and are not in the books yet: unless they "
        "are posted with the pay, they must be voided.");
}
